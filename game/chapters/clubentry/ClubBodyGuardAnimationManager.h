#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class Animator;
}

namespace game {

// What the club's bouncer does: the payload of BodyGuardAnimTrigger.
enum class BodyGuardAnimations { NoAnim = 0, LetTrought = 1, LetTroughtReverse = 2 };

// The club's bouncer: refuses, lets someone in, or steps back into place.
class ClubBodyGuardAnimationManager : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Animator> _anim;

    void TriggerNoAnim(BodyGuardAnimations animation);

protected:
    void OnEnable() override;
};

// The club's door.
class ClubBuildingScript : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Animator> ClubAnimator;

    void OpenAndCloseClubDoor();

protected:
    void OnEnable() override;
};

}  // namespace game
