#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

#include <vector>

namespace engine {
class GameObject;
class Light;
}  // namespace engine

namespace game {

// Dresses the level scene for its chapter: which environment stays on, the light and the fog.
class MapEnabler : public ScriptBase {
public:
    // Scene values
    std::vector<engine::Ref<engine::GameObject>> levels;  // the environments, by chapter
    engine::Ref<engine::Light> directionalLight;

    // b is the story index of the level (0 for the first chapter's scene).
    void SetMap(int b);
    // The slot in levels of the environment that stays on at story index b.
    static int EnvironmentSlot(int b);

protected:
    void OnStart() override;
};

}  // namespace game
