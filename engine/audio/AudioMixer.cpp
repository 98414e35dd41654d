/*
 * Stores mixer parameters by name and tells one never set from one set to 0, so a group falls back
 * to pitch 1 only for the former.
 */
#include "engine/audio/AudioMixer.h"

namespace engine {

void AudioMixer::SetFloat(std::string_view name, float value) {
    parameters_.insert_or_assign(std::string(name), value);
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return std::nullopt;
    return it->second;
}

void AudioMixer::ClearFloat(std::string_view name) {
    // Searches first because erasing goes by iterator; a name that was never set changes nothing.
    if (auto it = parameters_.find(name); it != parameters_.end()) parameters_.erase(it);
}

float AudioMixerGroup::pitch() const {
    if (!audioMixer) return 1.0f;
    return audioMixer->GetFloat("Pitch").value_or(1.0f);
}

}  // namespace engine
