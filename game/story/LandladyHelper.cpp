/*
 * Drives the partner's body: plays named animator states, opens talk balloons, sends the
 * navigation agent and fits the model to the player. Repair events start RandomCheer, which waits
 * and then picks one of the cheers. The pose methods go through Fade, which holds the animator
 * check and the warning; calls that need more than a plain crossfade check the animator themselves
 * and do nothing without it. CharacterChanged reruns UpdateModel, so the avatar and the mesh
 * follow a change of the player's body.
 */
#include "game/story/LandladyHelper.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/FindObjects.h"
#include "game/chapters/outerhouse/Story3_FixOuterHouse.h"
#include "game/framework/TweenExtensions.h"
#include "game/shell/StoryFlag.h"
#include "game/story/CharacterCardMechanics.h"
#include "game/story/NavMeshUtility.h"
#include "game/story/TalkBalloon.h"

namespace game {
namespace {

constexpr int kCheerTypes = 4;  // the members of LandladyCheerType

}  // namespace

void LandladyHelper::OnEnable() {
    // Set on each enable, so a value reached through SetHappiness goes back to 1 when the
    // component is enabled again.
    if (_animLandladyGirl) _animLandladyGirl->SetFloat("Happiness", 1.0f);
    _numOfCheerType = kCheerTypes;
    // The two repair handlers take no argument, so which step was done has no effect on the cheer.
    AddEvent<&LandladyHelper::OnExteriorRepair>(EventName::HouseProgressUpdate);
    AddEvent<&LandladyHelper::OnIndoorRepair>(EventName::HouseIndoorProgressMechanicEvent);
    AddEvent<&LandladyHelper::UpdateModel>(EventName::CharacterChanged);
    _outerHouse = engine::FindObjectOfType<Story3_FixOuterHouse>();
    // Run once here, because the event reports later changes and not the body already chosen.
    UpdateModel();
}

// Exterior repairs cheer only until the outer house's cards are all done.
void LandladyHelper::OnExteriorRepair() {
    // If no outer house was found, this check holds no cheer back.
    if (_outerHouse && _outerHouse->IsCardsCompleted()) return;
    StartRoutine(RandomCheer());
}

void LandladyHelper::OnIndoorRepair() {
    StartRoutine(RandomCheer());
}

engine::Routine LandladyHelper::RandomCheer() {
    // The flag is read before the delay, so a story that starts during the wait does not cancel
    // the cheer.
    if (StoryFlag::IsStoryOngoing()) co_return;
    co_await engine::Wait(kCheerDelay);
    // The number drawn is cast straight to the type, so the cheer values have to run from 0
    // without gaps and agree with _numOfCheerType.
    LandladyCheer(static_cast<LandladyCheerType>(engine::Random::Range(0, _numOfCheerType)));
}

// State names are plain strings and must match the animator's own; a duration of 0 switches with
// no blend.
void LandladyHelper::Fade(const char* state, float normalizedTransitionDuration) {
    if (_animLandladyGirl)
        _animLandladyGirl->CrossFade(state, normalizedTransitionDuration);
    else
        engine::Log::Warning("'{}' has no animator for '{}'", gameObject().name(), state);
}

void LandladyHelper::LandladyCheer(LandladyCheerType type) {
    // Yess plays a move and opens a balloon, Thanks opens a balloon alone, and the other two play
    // a move alone.
    switch (type) {
        case LandladyCheerType::Yess:
            Fade("FistBump", 0.05f);
            TalkBalloon::ShowTalkBalloon(TalkingOwner::LandladyGirl, "YESS!", "landLadyYes", 1.5f,
                                         0.5f);
            return;
        case LandladyCheerType::Thanks:
            TalkBalloon::ShowTalkBalloon(TalkingOwner::LandladyGirl, "THANKS!",
                                         "landLadyThanksShort", 1.5f, 0.5f);
            return;
        case LandladyCheerType::JustFistBump:
            Fade("FistBump", 0.05f);
            return;
        case LandladyCheerType::Yey:
            Fade("animSpace_Girl_LoveAlien", 0.05f);
            return;
    }
}

void LandladyHelper::PleaseHelpMe(std::string text, std::string key) {
    Fade("Please", 0.1f);
    // The strings are this call's own copies, so they can be moved on; neither may be read after
    // this line.
    TalkBalloon::ShowTalkBalloon(TalkingOwner::LandladyGirl, std::move(text), std::move(key), 2.0f,
                                 0.0f);
}

void LandladyHelper::ThankYouSoMuch() {
    Fade("Please", 0.1f);
    TalkBalloon::ShowTalkBalloon(TalkingOwner::LandladyGirl, "THANK YOU SOO MUCH!",
                                 "landLadyThanks", 2.0f, 1.0f);
}

void LandladyHelper::PlayAnim(GirlAnim anim, float normalizedTransitionDuration) {
    switch (anim) {
        case GirlAnim::Locomotion:
            return Fade("Locomotion", normalizedTransitionDuration);
        case GirlAnim::Limo_Idle:
            return Fade("animLimo_Girl_idle", normalizedTransitionDuration);
        case GirlAnim::Limo_Talk:
            return Fade("animLimo_Girl_Talking", normalizedTransitionDuration);
        case GirlAnim::Limo_Phone:
            return Fade("animLimo_Girl_Phone", normalizedTransitionDuration);
        // Undefined leaves the current animation running.
        case GirlAnim::Undefined:
            return;
    }
}

void LandladyHelper::Dance() {
    Fade("animFemale_Dance01", 0.05f);
}
void LandladyHelper::Wave() {
    Fade("Wave", 0.1f);
}
void LandladyHelper::FixBedroom_KissThePlayer() {
    Fade("animHang_Girl_SittingBed", 0.0f);
}
void LandladyHelper::CapsuleIdle() {
    Fade("AnimSpace_Char_CapsuleIdle", 0.0f);
}
void LandladyHelper::FallFromCapsule() {
    Fade("animSpace_Girl_FallingCapsule", 0.05f);
}
void LandladyHelper::SpaceEp1FinalPose() {
    Fade("AnimSpace_Girl_FinalPose", 0.05f);
}
void LandladyHelper::GetOnBike() {
    Fade("animSpace_Girl_GetMotoCycle", 0.05f);
}
void LandladyHelper::BeachNight_SkyLantern() {
    Fade("animBeachNight_Girl_SkyLantern", 0.05f);
}
void LandladyHelper::BeachNight_UfoCatch() {
    Fade("animBeachNight_Char_UfoCatch", 0.05f);
}
void LandladyHelper::BeachNight_Warming() {
    Fade("animBeachNight_Girl_Warming", 0.25f);
}
void LandladyHelper::LoungeSit() {
    Fade("animBeachNight_Girl_Sitting", 0.1f);
}
void LandladyHelper::LayDownOnSea() {
    Fade("LayingDownOnSeabed", 0.0f);
}
void LandladyHelper::LayDownOnBeach() {
    Fade("LayingDownIdle", 0.0f);
}
void LandladyHelper::LayDownOnBeach_Sunscreen() {
    Fade("LayingDownSunscreen", 0.05f);
}

void LandladyHelper::LayDownOnBeach_LookToPlayer(bool isInstant) {
    Fade("LayingDownLookPlayer", isInstant ? 0.0f : 0.05f);
}

void LandladyHelper::BeachNight_KissPlayer() {
    // CrossFade is called directly because Fade cannot pass the two extra arguments; without an
    // animator nothing is logged.
    if (_animLandladyGirl)
        _animLandladyGirl->CrossFade("animBeachNight_Char_UfoCatch_KissPlayer", 0.05f, 0, 0.05f);
}

void LandladyHelper::ResetAnimator() {
    if (_animLandladyGirl) _animLandladyGirl->SetTrigger("Reset");
}

void LandladyHelper::SetAnimatorSpeed(float speed) {
    // The speed stays until it is set again, for ResetAnimator just fires a trigger and does not
    // write it.
    if (_animLandladyGirl) _animLandladyGirl->speed = speed;
}

void LandladyHelper::SetHappiness(float happiness, float duration) {
    if (_animLandladyGirl)
        TweenExtensions::DOAnimatorFloat(*_animLandladyGirl, "Happiness", happiness, duration);
}

void LandladyHelper::SetDestination(glm::vec3 targetPos) {
    if (_agentLandlady) _agentLandlady->SetDestination(targetPos);
}

// The partner is always of the other sex than the player's body.
void LandladyHelper::UpdateModel() {
    // A type other than MainMale, Undefined included, gives the landlord. One flag picks both the
    // avatar and the mesh, so the two cannot come from different bodies.
    const bool landlady = CharacterCardMechanics::ActiveCharacterType() == CharacterType::MainMale;
    if (_animLandladyGirl) _animLandladyGirl->avatar = landlady ? _avatarLandlady : _avatarLandlord;
    if (auto* mesh = gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true))
        mesh->sharedMesh = landlady ? _meshLandlady : _meshLandlord;
}

}  // namespace game
