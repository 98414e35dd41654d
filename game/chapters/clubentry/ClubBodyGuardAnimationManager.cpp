/*
 * Turns two bus events into animator triggers, one for the bouncer's action and one for the door.
 * The bouncer's refusal and welcome also show speech balloons, which appear even when no animator
 * is set. Neither class remembers what it did last.
 */
#include "game/chapters/clubentry/ClubBodyGuardAnimationManager.h"

#include "engine/animation/Animator.h"
#include "engine/tween/Tween.h"
#include "game/story/TalkBalloon.h"

namespace game {

void ClubBodyGuardAnimationManager::OnEnable() {
    AddEvent<&ClubBodyGuardAnimationManager::TriggerNoAnim>(EventName::BodyGuardAnimTrigger);
}

void ClubBodyGuardAnimationManager::TriggerNoAnim(BodyGuardAnimations animation) {
    const auto trigger = [this](const char* name) {
        if (_anim) _anim->SetTrigger(name);
    };
    switch (animation) {
        case BodyGuardAnimations::NoAnim:
            trigger("NoTrigger");
            // Both balloons are asked for at once and kept apart by their delays: the first lasts
            // 3.0 seconds and the second starts at 3.25, a quarter of a second after it.
            TalkBalloon::ShowTalkBalloon(TalkingOwner::ClubBodyguard, "YOU'RE NOT SUITABLE!",
                                         "bodyGuardNotSuitable", 3.0f, 0.0f);
            TalkBalloon::ShowTalkBalloon(TalkingOwner::ClubBodyguard, "GET LOST!",
                                         "bodyGuardGetLost", 2.5f, 3.25f);
            return;
        case BodyGuardAnimations::LetTrought:
            trigger("LetTrought");
            TalkBalloon::ShowTalkBalloon(TalkingOwner::ClubBodyguard, "HAVE FUN INSIDE!",
                                         "bodyGuardHaveFun", 2.0f, 0.0f);
            return;
        case BodyGuardAnimations::LetTroughtReverse:
            trigger("LetTroughtReverse");
            // Runs MotionTime from its present value back to 0 in one second, for example from 0.8
            // down to 0. The two callbacks hold the plain animator pointer, so the animator must
            // live as long as the tween.
            if (engine::Animator* anim = _anim.Get())
                engine::Tween::To(
                    *anim, [anim] { return anim->GetFloat("MotionTime"); },
                    [anim](float v) { anim->SetFloat("MotionTime", v); }, 0.0f, 1.0f);
            return;
    }
}

void ClubBuildingScript::OnEnable() {
    AddEvent<&ClubBuildingScript::OpenAndCloseClubDoor>(EventName::OpenClubDoor);
}

void ClubBuildingScript::OpenAndCloseClubDoor() {
    // The same trigger is set on each call; no open or closed state is kept here.
    if (ClubAnimator) ClubAnimator->SetTrigger("ClubDoor");
}

}  // namespace game
