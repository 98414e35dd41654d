/*
 * Plays the bouncer's refusal or approval, each as an animator trigger plus a balloon line.
 * Story1_EatInRestaruant raises BodyGuardNoAnim in its intro and BodyGuardYesAnim in its outro.
 */
#include "game/chapters/entrance/RestorantBodyGuardScript.h"

#include "engine/animation/Animator.h"
#include "game/story/TalkBalloon.h"

namespace game {

void RestorantBodyGuardScript::OnEnable() {
    AddEvent<&RestorantBodyGuardScript::NoAnimationTrigger>(EventName::BodyGuardNoAnim);
    AddEvent<&RestorantBodyGuardScript::YesAnimationTrigger>(EventName::BodyGuardYesAnim);
}

// The bouncer speaks through the chef's balloon.
void RestorantBodyGuardScript::NoAnimationTrigger() {
    // Only the gesture depends on the animator; the balloon is shown without one too.
    if (_anim) _anim->SetTrigger("NoTrigger");
    TalkBalloon::ShowTalkBalloon(TalkingOwner::RestaurantChef, "YOU NEED TO BE CLEAN!",
                                 "chefYouNeedClean", 2.0f, 1.0f);
}

void RestorantBodyGuardScript::YesAnimationTrigger() {
    if (_anim) _anim->SetTrigger("YesTrigger");
    TalkBalloon::ShowTalkBalloon(TalkingOwner::RestaurantChef, "GOOD ENOUGH!", "chefGoodEnough",
                                 2.0f, 0.0f);
}

}  // namespace game
