#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

#include <vector>

namespace engine {
class GameObject;
class VirtualCamera;
}  // namespace engine

namespace game {

// Names the first character of a selection: its first child, which it shows.
class CharSelector : public engine::Component {
public:
    static engine::GameObject* BeginCharacter();
    // "LastSelectedCharacter"; nothing in the game calls these.
    static void SetSelectedCharacter(int index);
    static int GetSelectedCharacter();

protected:
    void OnCreate() override;
};

// Swaps the shown character among several, keeping the pose, the animation and the cameras'
// targets.
class CharacterSetter : public ScriptBase {
public:
    // Scene values
    std::vector<engine::Ref<engine::GameObject>> characters;
    engine::Ref<engine::VirtualCamera> vcam;
    engine::Ref<engine::VirtualCamera> vcamSelection;
    engine::Ref<engine::VirtualCamera> vcamSkate;  // optional
    engine::Ref<engine::VirtualCamera> vcamEnd;
    int beginWith = 0;

    // The run's instance (InstanceOf): the last one created; it destroys an earlier one.
    static CharacterSetter* Instance();
    static engine::GameObject* CurrentChar();
    static bool CharacterOptionClicked();

    void SetCharacter(int index);
    engine::GameObject* GetCharacter(int index) const;
    void FalseSelection() {}

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace game
