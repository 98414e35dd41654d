#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "game/framework/ScriptBase.h"
#include "game/story/WhichCharacter.h"

#include <string>
#include <utility>

namespace engine {
class Transform;
}  // namespace engine

namespace game {

// Shows a short text over a character for a few seconds (the scene binds it where it needs one).
class TextManager : public ScriptBase {
public:
    // Scene values
    engine::Prefab textTemplate;  // its child "Text" shows the text
    engine::Ref<engine::Transform> MainCharacter;
    engine::Ref<engine::Transform> RestourantBodyGuard;

    void SpawnText(const std::pair<WhichCharacter, std::string>& text);

private:
    engine::Routine RemoveLater(engine::Ref<engine::GameObject> shown);
};

// Marks the restaurant's entrance in a scene.
class RestorantEntrance : public engine::Component {};

}  // namespace game
