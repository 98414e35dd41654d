#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A mixer's exposed parameters (a group's volume in decibels, a pitch), set by name.
class AudioMixer {
public:
    void SetFloat(std::string_view name, float value);
    // Empty when the parameter was never set.
    std::optional<float> GetFloat(std::string_view name) const;
    // Back to the mixer's own value.
    void ClearFloat(std::string_view name);

private:
    std::map<std::string, float, std::less<>> parameters_;
};

// A group of a mixer that sources play through (the music, the sound effects). The group's sounds
// are heard at the mixer's "Pitch" times their own pitch.
struct AudioMixerGroup {
    std::string name;
    std::shared_ptr<AudioMixer> audioMixer;

    // The mixer's "Pitch", 1 while it has none of its own.
    float pitch() const;
};

}  // namespace engine
