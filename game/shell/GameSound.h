#pragma once

#include "engine/audio/AudioClip.h"
#include "game/framework/PerRun.h"
#include "game/framework/ScriptBase.h"
#include "game/shell/SoundName.h"

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <vector>

namespace game {

// The scene's table of named sound effects. GameLoop drops the table when it is created, so a
// scene's GameSound must be created after its GameLoop.
class GameSound : public ScriptBase {
public:
    struct SoundSet {
        SoundName soundName = SoundName::DragMoneyBegin;
        std::vector<engine::AudioClip> soundClip;  // one is picked at random per play
        float volume = 1.0f;
    };

    // Scene values
    std::vector<SoundSet> soundSets;

    // At the scene camera; silent without one.
    static void Play(SoundName name, float volumeMultiplier = 1.0f);
    // Once at a point, at the set's volume x volumeMultiplier. Silent for a name without clips.
    static void Play(SoundName name, glm::vec3 position, float volumeMultiplier = 1.0f);
    static void Reset();

protected:
    void OnCreate() override;

private:
    struct Statics {
        std::optional<std::map<SoundName, SoundSet>> _SoundDictionary;
    };
    // The run's.
    static std::optional<std::map<SoundName, SoundSet>>& _SoundDictionary() {
        return PerRun<Statics>()._SoundDictionary;
    }
};

}  // namespace game
