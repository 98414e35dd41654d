/*
 * Moves the scene's sound sets into a per-run table keyed by name, from which the static Play
 * calls pick a random clip. Callers need no component, but while no table exists their requests
 * are dropped silently.
 */
#include "game/shell/GameSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/shell/SceneCamera.h"

namespace game {

void GameSound::OnCreate() {
    // Replaces a table left by an earlier instance, so its sets don't mix with these.
    _SoundDictionary().emplace();
    // If two sets share a name, the first one stays, as emplace doesn't overwrite.
    for (SoundSet& set : soundSets) _SoundDictionary()->emplace(set.soundName, std::move(set));
    soundSets.clear();
}

void GameSound::Play(SoundName name, float volumeMultiplier) {
    const engine::Camera* camera = SceneCamera::main();
    if (!camera) return;
    Play(name, camera->transform().position(), volumeMultiplier);
}

void GameSound::Play(SoundName name, glm::vec3 position, float volumeMultiplier) {
    if (!_SoundDictionary()) return;
    auto found = _SoundDictionary()->find(name);
    if (found == _SoundDictionary()->end() || found->second.soundClip.empty()) return;
    const SoundSet& set = found->second;
    // Used as an index unchecked, so Range must exclude its upper bound.
    const int pick = engine::Random::Range(0, static_cast<int>(set.soundClip.size()));
    engine::AudioSource::PlayClipAtPoint(set.soundClip[static_cast<std::size_t>(pick)], position,
                                         set.volume * volumeMultiplier);
}

void GameSound::Reset() {
    _SoundDictionary().reset();
}

}  // namespace game
