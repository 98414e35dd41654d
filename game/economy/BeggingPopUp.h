#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// After a character level-up, offers the next begging performance for a rewarded advertisement;
// begging stands still and the character previews the performance while it is open.
class BeggingPopUp : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::CanvasGroup> inGameCanvasGroup;
    engine::Ref<engine::GameObject> beggingPopUp;  // carries a canvas group
    engine::Ref<engine::CanvasGroup> loseItButton;
    engine::Ref<engine::Transform> claimButton;  // carries the rewarded button

    void ShowPopUp();
    void HidePopUp();
    void LoseIt();
    void ClaimNewBegging();

    bool isShown() const { return isShown_; }

protected:
    void OnEnable() override;

private:
    engine::Routine ShowAfterDelay();

    bool isShown_ = false;
    bool isClaimed_ = false;
    bool storyFlagFound_ = false;
};

}  // namespace game
