/*
 * Turns story events into animator calls, body turns, face blend shapes and sweat on the
 * character. PlayCharacterAnim looks a situation up in the fade table, then in the trigger table,
 * then in a switch for those that need other steps. The animator and the current face live in
 * PerRun, so static callers share them, and an animator must be set before animation requests have
 * an effect. Face and sweat tweens, and the turn and sweat routines, keep a handle so that the old
 * one is stopped before a new one begins.
 */
#include "game/story/CharacterBlendAnimationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/tween/TransformPlugins.h"
#include "engine/tween/Tweens.h"
#include "game/economy/BegController.h"
#include "game/framework/PerRun.h"
#include "game/framework/TweenExtensions.h"
#include "game/shell/GameSound.h"

#include <glm/gtx/vector_angle.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace game {
namespace {

// Shared by the whole run rather than held by one component, so Character can reach the head bone
// without a reference to this script. The sad face is only the value before OnCreate, which
// replaces it once an animator is found.
struct CharacterAnimation {
    engine::Ref<engine::Animator> characterAnimator;
    FaceActivity currentFaceActivity = FaceActivity::SadSoft;
};

using S = CharacterAnimationSituation;

// The situations that only cross-fade to a state, with the normalized transition duration.
struct SituationFade {
    S situation;
    const char* state;
    float duration;
};

// PlayCharacterAnim returns at the first match, so a situation listed here never reaches the
// triggers or the switch. Two rows may share a state and differ in duration:
// BeachShark_SwimIdleInstant and BeachShark_SwimIdle both go to animBeach_Char_SwimBack, the first
// with 0 for an immediate change, the second with a 0.1 blend.
constexpr std::array kSituationFades{
    SituationFade{S::HangoverSleep, "animHang_charSleep", 0.0f},
    SituationFade{S::FootBurn, "BeachFootBurn", 0.0f},
    SituationFade{S::BeachShark_SwimIdleInstant, "animBeach_Char_SwimBack", 0.0f},
    SituationFade{S::MarketPart1_WakeUpInGarbage, "animMarketFront_Char_Garbage", 0.0f},
    SituationFade{S::FixBedroom_KissTheGirl, "animHang_Char_Excited", 0.0f},
    SituationFade{S::Limo_Idle, "animLimo_Char_idle", 0.0f},
    SituationFade{S::Limo_Phone, "animLimo_Char_Phone", 0.0f},
    SituationFade{S::Limo_Talking, "animLimo_Char_Talking", 0.0f},
    SituationFade{S::SadPhysicalExpression, "AnimSpace_Char_SadPhysicalExpression", 0.01f},
    SituationFade{S::StandUp, "SitToStand", 0.02f},
    SituationFade{S::RingTheBell, "HangoverRingTheBell", 0.05f},
    SituationFade{S::BeachStandToSit, "Beach StandToSit", 0.05f},
    SituationFade{S::BeachPutOnSunscreenToLandlady, "StandToKneel", 0.05f},
    SituationFade{S::WipeBrow, "WipeBrow", 0.05f},
    SituationFade{S::BeachNight_PlayGuitar, "aniBeachNighht_Char_PlayingGuitar", 0.05f},
    SituationFade{S::BeachNight_StandUp, "animBeachNight_Char_Standup", 0.05f},
    SituationFade{S::BeachNight_LightSkyLantern, "animBeachNight_Char_SkyLantern", 0.05f},
    SituationFade{S::BeachNight_Warming, "animBeachNight_Char_Warming", 0.05f},
    SituationFade{S::BeachNight_UfoCatch, "animBeachNight_Char_UfoCatch", 0.05f},
    SituationFade{S::BeachNight_LoungeSit, "animBeachNight_Char_MaleSitting", 0.05f},
    SituationFade{S::MarketPart1_Skate, "animMarket_Char_Skate", 0.05f},
    SituationFade{S::MarketPart1_SecretWalk, "animMarket_Char_SecretWalk", 0.05f},
    SituationFade{S::MarketPart1_SecretIdle, "animMarket_Char_SecretIdle", 0.05f},
    SituationFade{S::MarketPart2_JumpCart, "animMarket_Char_JumpCart", 0.05f},
    SituationFade{S::MarketPart1_EatingNoodle, "animMarket_Char_EatingNoodle", 0.05f},
    SituationFade{S::MarketPart2_DriveCart, "animMarket_Char_DriveCart", 0.05f},
    SituationFade{S::SpaceEp1_BrokeCapsule, "AnimSpace_Char_BrokeCapsule", 0.05f},
    SituationFade{S::SpaceEp1_CapsuleIdle, "AnimSpace_Char_CapsuleIdle", 0.05f},
    SituationFade{S::SpaceEp1_CapsulePunch, "AnimSpace_Char_CapsulePunch", 0.05f},
    SituationFade{S::SpaceEp1_FallingStep1, "AnimSpace_Char_FallingStep1", 0.05f},
    SituationFade{S::SpaceEp1_FallingStep2, "AnimSpace_Char_FallingStep2", 0.05f},
    SituationFade{S::SpaceEp1_FinalPose, "AnimSpace_Char_FinalPose", 0.05f},
    SituationFade{S::SpaceEp1_GunAtack, "AnimSpace_Char_GunAtack", 0.05f},
    SituationFade{S::SpaceEp1_GunEscape, "AnimSpace_Char_GunEscape", 0.05f},
    SituationFade{S::SpaceEp1_Mjolnir, "AnimSpace_Char_Mjolnir", 0.05f},
    SituationFade{S::SpaceEp1_ToiletPaper, "AnimSpace_Char_ToiletPaper", 0.05f},
    SituationFade{S::SpaceEp1_Turning, "AnimSpace_Char_Turning", 0.05f},
    SituationFade{S::SpaceEp1_WallIdle, "AnimSpace_Char_WallIdle", 0.05f},
    SituationFade{S::SpaceEp1_WomenBallerine, "AnimSpace_Char_WomenBallerine", 0.05f},
    SituationFade{S::SpaceEp1_WomenDance, "AnimSpace_Char_WomenDance", 0.05f},
    SituationFade{S::SpaceEp1_WomenKiss, "AnimSpace_Char_WomenKiss", 0.05f},
    SituationFade{S::SpaceEp1_WomenWalk, "AnimSpace_Char_WomenWalk", 0.05f},
    SituationFade{S::SneakWalk, "AnimChar_Space_Sneak", 0.05f},
    SituationFade{S::RunWhileLookBehind, "LookBehindRun", 0.05f},
    SituationFade{S::UsingAFillingCabinet, "UsingAFillingCabinet", 0.05f},
    SituationFade{S::Fail, "Fail", 0.05f},
    SituationFade{S::Eat, "Cut", 0.1f},
    SituationFade{S::EatAbnormally, "Eat2", 0.1f},
    SituationFade{S::Full, "Full", 0.1f},
    SituationFade{S::Scared, "Scared", 0.1f},
    SituationFade{S::BeachSitToStand, "Beach SitToStand", 0.1f},
    SituationFade{S::BeachShark_BatAttack, "animShark_Char_BatAtack", 0.1f},
    SituationFade{S::BeachShark_BatIdle, "animShark_Char_BatIdle", 0.1f},
    SituationFade{S::BeachShark_BoxIdle, "animShark_Char_BoxIdle", 0.1f},
    SituationFade{S::BeachShark_PunchShark, "animShark_Char_PunchShark", 0.1f},
    SituationFade{S::BeachShark_ShowBat, "animShark_Char_ShowBat", 0.1f},
    SituationFade{S::BeachShark_SwimUp, "animShark_Char_SwimUp", 0.1f},
    SituationFade{S::BeachShark_ThrowMeat, "animShark_Char_ThrowMeat", 0.1f},
    SituationFade{S::BeachShark_Snorkel, "animShark_Char_WatchingEscape", 0.1f},
    SituationFade{S::BeachShark_WinPose1, "animShark_Char_WinPose1", 0.1f},
    SituationFade{S::BeachShark_WinPose2, "animShark_Char_WinPose2", 0.1f},
    SituationFade{S::BeachShark_SwimIdle, "animBeach_Char_SwimBack", 0.1f},
    SituationFade{S::BeachShark_Wave, "animBeach_Char_Wave", 0.1f},
    SituationFade{S::BeachRunToTheSea, "RunToSea", 0.15f},
    SituationFade{S::HandUpWhileSitting, "HandUpWhileSitting", 0.2f},
    SituationFade{S::ClapWhileSitting, "ClapWhileSitting", 0.2f},
    SituationFade{S::TakeMenu, "TakeMenu", 0.2f},
    SituationFade{S::WatchChef, "WatchChef", 0.2f},
};

// The situations that only set a trigger.
struct SituationTrigger {
    S situation;
    const char* trigger;
};

// The strings are animator parameter names and need not equal the enumerator: GiveFlowers sets
// "GiveFlower".
constexpr std::array kSituationTriggers{
    SituationTrigger{S::MugClear, "MugClear"},
    SituationTrigger{S::LookWearing, "LookWearing"},
    SituationTrigger{S::GetIntoCarAnimation, "GetIntoCar"},
    SituationTrigger{S::GetOutCarAnimation, "GetOutCar"},
    SituationTrigger{S::GiveMoney, "GiveMoney"},
    SituationTrigger{S::Dance, "Dance"},
    SituationTrigger{S::GiveFlowers, "GiveFlower"},
    SituationTrigger{S::Propose, "Propose"},
    SituationTrigger{S::HangoverWakeUp, "HangoverWakeUp"},
};

// Indexed by the numeric value of FaceActivity, so the order must follow that enum. The eleven
// entries serve values 0 to 10; MakeFaceAnim plays nothing outside that range.
constexpr std::array kFaceSounds{
    SoundName::FaceSadSoft,      SoundName::FaceSadMiddle,      SoundName::FaceSadHard,
    SoundName::FaceConfusedSoft, SoundName::FaceConfusedMiddle, SoundName::FaceConfusedHard,
    SoundName::FaceAngrySoft,    SoundName::FaceAngryMiddle,    SoundName::FaceAngryHard,
    SoundName::FaceHappyHard,    SoundName::FaceHappySoft,
};

// These faces keep moving after their fade, in an endless loop started by MakeFaceAnim; the others
// hold still at full weight.
bool Quivers(FaceActivity face) {
    return face == FaceActivity::SadSoft || face == FaceActivity::SadHard ||
           face == FaceActivity::HappyHard;
}

void KillIfActive(engine::TweenHandle& tween) {
    if (tween.IsActive()) tween.Kill();
}

}  // namespace

engine::Animator* CharacterBlendAnimationManager::CharacterAnimator() {
    return PerRun<CharacterAnimation>().characterAnimator.Get();
}

void CharacterBlendAnimationManager::SetCharacterAnimator(engine::Animator* animator) {
    PerRun<CharacterAnimation>().characterAnimator = animator;
}

FaceActivity CharacterBlendAnimationManager::CurrentFaceActivity() {
    return PerRun<CharacterAnimation>().currentFaceActivity;
}

// The animator sits on the model's "mesh/charMain"; simpler rigs carry it below the root.
void CharacterBlendAnimationManager::OnCreate() {
    engine::Animator* animator = nullptr;
    if (engine::Transform* mesh = transform().Find("mesh"))
        if (engine::Transform* main = mesh->Find("charMain"))
            animator = main->gameObject().GetComponent<engine::Animator>();
    if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (!animator) {
        engine::Log::Warning("'{}' has no character animator", gameObject().name());
        return;
    }
    SetCharacterAnimator(animator);
    // A new scene's face shows nothing yet, whatever the last scene's face showed.
    PerRun<CharacterAnimation>().currentFaceActivity = FaceActivity::Default;
}

void CharacterBlendAnimationManager::OnEnable() {
    AddEvent<&CharacterBlendAnimationManager::OnClickableObjectClicked>(
        EventName::ClickableObjectClicked);
    AddEvent<&CharacterBlendAnimationManager::OnMiniGameStopped>(EventName::MiniGameStopped);
    AddEvent<&CharacterBlendAnimationManager::MakeFaceAnim>(EventName::FaceEmoteChange);
    AddEvent<&CharacterBlendAnimationManager::PlayCharacterAnim>(
        EventName::CharacterAnimationStart);
    AddEvent<&CharacterBlendAnimationManager::OnSweat>(EventName::Sweat);
    // Raised after the handlers are registered, so this component's own MakeFaceAnim receives it.
    InvokeEvent(EventName::FaceEmoteChange, BegController::DefaultSoftFaceActivity);
}

void CharacterBlendAnimationManager::OnClickableObjectClicked() {
    // A trigger stays set until a transition uses it. Clearing it keeps a Reset left over from a
    // stopped mini game from cutting off what the click starts.
    if (engine::Animator* animator = CharacterAnimator()) animator->ResetTrigger("Reset");
}

void CharacterBlendAnimationManager::OnMiniGameStopped() {
    Trigger("Reset");
}

// Situations ----------------------------------------------------------------------------------

void CharacterBlendAnimationManager::Trigger(const char* trigger) {
    if (engine::Animator* animator = CharacterAnimator()) animator->SetTrigger(trigger);
}

void CharacterBlendAnimationManager::CrossFade(const char* state,
                                               float normalizedTransitionDuration) {
    if (engine::Animator* animator = CharacterAnimator())
        animator->CrossFade(state, normalizedTransitionDuration);
}

// Slides the parameter over 0.2 seconds instead of setting it, with 0 for sad and 1 for happy.
// Callers set their trigger right afterwards, so the movement can start while the value is still
// on its way.
void CharacterBlendAnimationManager::Happiness(float happiness) {
    if (engine::Animator* animator = CharacterAnimator())
        TweenExtensions::DOAnimatorFloat(*animator, "Happiness", happiness, 0.2f);
}

void CharacterBlendAnimationManager::PlayCharacterAnim(CharacterAnimationSituation situation) {
    // Checked once here because the switch below uses CharacterAnimator() without testing the
    // result.
    if (!CharacterAnimator()) {
        engine::Log::Warning("No character animator for {}", engine::EnumName(situation));
        return;
    }
    for (const SituationFade& fade : kSituationFades)
        if (fade.situation == situation) return CrossFade(fade.state, fade.duration);
    for (const SituationTrigger& trigger : kSituationTriggers)
        if (trigger.situation == situation) return Trigger(trigger.trigger);
    engine::Transform& self = transform();
    switch (situation) {
        case S::SadWalk:
            Happiness(0.0f);
            return Trigger("LetsWalk");
        case S::HappyWalk:
            Happiness(1.0f);
            return Trigger("LetsWalk");
        case S::SadIdle:
            Happiness(0.0f);
            return Trigger("GoIdle");
        case S::HappyIdle:
            Happiness(1.0f);
            return Trigger("GoIdle");
        case S::LookCamera:
            // The vectors are world directions, not relative to where the character faces, so
            // asking for the same look twice doesn't turn it further.
            return LookCamera({0.0f, 0.0f, -1.0f});
        case S::LookRight:
            return LookCamera({-1.0f, 0.0f, 0.0f});
        case S::LookLeft:
            return LookCamera({1.0f, 0.0f, 0.0f});
        case S::LookBehind:
            return LookCamera({0.0f, 0.0f, 1.0f});
        case S::SuccesJump:
            // GoSucces starts the celebration and WhichSucces picks it: 1 for the jump, 0 for the
            // dance, 2 for the yeah.
            Trigger("GoSucces");
            return CharacterAnimator()->SetInteger("WhichSucces", 1);
        case S::SuccesDance:
            Trigger("GoSucces");
            return CharacterAnimator()->SetInteger("WhichSucces", 0);
        case S::SuccesYeah:
            Trigger("GoSucces");
            return CharacterAnimator()->SetInteger("WhichSucces", 2);
        case S::LetsWalkImmadiateHappy:
            Happiness(1.0f);
            return Trigger("LetsWalkImmadiate");
        case S::LetsWalkImmadiateSad:
            Happiness(0.0f);
            return Trigger("LetsWalkImmadiate");
        case S::CallFearAndFall:
            // The agent is switched off first because it would otherwise drive the position along
            // with the tween, and it is not switched on again here. From z = 10 the character
            // slides to 7 in 8 seconds.
            if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
            Trigger("Fear03");
            engine::Tweens::MoveZ(self, self.position().z - 3.0f, 8.0f);
            return;
        case S::GetOutLimousine:
            // The target is worked out now, not after the delay: from z = 2 it is 2.75, reached
            // 2.5 seconds after the call, 1 of delay and 1.5 of movement.
            engine::Tweens::MoveZ(self, self.position().z + 0.75f, 1.5f).SetDelay(1.0f);
            return Trigger("GetOutLimousine");
        case S::WakeUp:
            return CharacterAnimator()->SetBool("WakeUp", true);
        case S::StandToSit:
            StartRoutine(StandToSit());
            return;
        default:
            return;  // Turn90 and values without a member do nothing
    }
}

// The 0.8 seconds run from the start of the first fade; a shorter wait would cut into the sitting
// movement.
engine::Routine CharacterBlendAnimationManager::StandToSit() {
    CrossFade("StandToSit", 0.2f);
    co_await engine::Wait(0.8f);
    CrossFade("Sitting Idle", 0.2f);
}

void CharacterBlendAnimationManager::LookCamera(glm::vec3 direction) {
    if (turnRoutine_) StopRoutine(turnRoutine_);
    turnRoutine_ = StartRoutine(Turn(direction));
}

engine::Routine CharacterBlendAnimationManager::Turn(glm::vec3 direction) {
    for (;;) {
        co_await engine::EndOfFrame();
        const glm::vec3 forward = transform().forward();
        // Normalizing a vector of zero length would give NaN, so the loop ends before that.
        if (glm::length(direction) < 1e-6f || glm::length(forward) < 1e-6f) break;
        const glm::vec3 to = glm::normalize(direction);
        const float angle = glm::angle(glm::normalize(forward), to);
        if (glm::degrees(angle) <= 1.0f) break;
        // glm::angle gives radians, so kTurnSpeed is in radians per second. The cap prevents
        // overshoot: if the frame allows 0.2 and 0.05 is left, the step is 0.05.
        const float step = std::min(kTurnSpeed * engine::Time::deltaTime(), angle);
        // The cross product vanishes for opposite directions, as with LookBehind while facing -Z,
        // and cannot be normalized. The up axis then gives a level half turn.
        const glm::vec3 axis = glm::length(glm::cross(forward, to)) > 1e-6f
                                   ? glm::normalize(glm::cross(forward, to))
                                   : glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec3 turned = glm::angleAxis(step, axis) * glm::normalize(forward);
        transform().SetRotation(engine::LookRotation(turned));
        co_await engine::NextFrame();
    }
    // Removes the last degree or less that the loop leaves; a zero direction keeps the present
    // rotation.
    if (glm::length(direction) > 1e-6f)
        transform().SetRotation(engine::LookRotation(glm::normalize(direction)));
    turnRoutine_ = {};
}

void CharacterBlendAnimationManager::EndIdleAnimation() {
    Trigger("IdleFinish");
}

void CharacterBlendAnimationManager::GoWalk() {
    Trigger("LetsWalk");
}

void CharacterBlendAnimationManager::MakeSad() {
    Happiness(0.0f);
    Trigger("IdleFinish");
}

void CharacterBlendAnimationManager::MakeHappy() {
    Happiness(1.0f);
    Trigger("IdleFinish");
}

// The face -----------------------------------------------------------------------------------

void CharacterBlendAnimationManager::MakeFaceAnim(FaceActivity face) {
    FaceActivity& current = PerRun<CharacterAnimation>().currentFaceActivity;
    // Asking for the present face again changes nothing: the fade isn't restarted and the sound
    // isn't replayed.
    if (face == current) return;
    const FaceActivity previous = current;
    current = face;
    // The enum's number doubles as blend shape index, tween key and sound index.
    const int t = static_cast<int>(face);
    const int p = static_cast<int>(previous);
    // Both shapes may still be in motion: the old face fading in or looping, the new one fading
    // out from an earlier change. Those tweens would fight the new ones over the same weight, and
    // the endless loop would never stop by itself. A third face still fading out is left to
    // finish.
    for (int index : {t, p}) {
        if (auto it = _faceActivityTweens.find(index); it != _faceActivityTweens.end()) {
            KillIfActive(it->second);
            _faceActivityTweens.erase(it);
        }
    }
    if (Face && t >= 0) {
        // The callback runs after the fade, when the component or the mesh may be gone, so it
        // holds references it can test instead of a bare this.
        engine::Ref<CharacterBlendAnimationManager> self = this;
        engine::Ref<engine::SkinnedMeshRenderer> mesh = Face;
        _faceActivityTweens[t] =
            TweenExtensions::DOBlendShape(*Face, t, 100.0f, kFaceFade)
                .OnComplete([self, mesh, t, face] {
                    if (!self || !mesh || !Quivers(face)) return;
                    // The loop's handle replaces that of the finished fade under the same key, so
                    // the next face change finds and kills it. The weight swings between 100 and
                    // 90, 0.1 seconds each way.
                    self->_faceActivityTweens[t] =
                        TweenExtensions::DOBlendShape(*mesh, t, 90.0f, 0.1f, engine::Ease::Linear)
                            .SetLoops(-1, engine::LoopType::Yoyo);
                });
    }
    // Takes as long as the fade in, so the old face leaves while the new one arrives. A negative
    // value has no shape to fade.
    if (Face && p >= 0)
        _faceActivityTweens[p] = TweenExtensions::DOBlendShape(*Face, p, 0.0f, kFaceFade);
    if (t >= 0 && t < static_cast<int>(kFaceSounds.size()))
        GameSound::Play(kFaceSounds[static_cast<std::size_t>(t)], 1.0f);
}

void CharacterBlendAnimationManager::OnSweat(float duration) {
    if (sweatRoutine_) StopRoutine(sweatRoutine_);
    sweatRoutine_ = StartRoutine(Sweat(duration));
}

engine::Routine CharacterBlendAnimationManager::Sweat(float duration) {
    auto& meshes = _sweatHandler._skinnedMeshRenderers;
    for (const auto& mesh : meshes)
        if (mesh) mesh->gameObject().SetActive(true);
    // The duration drops before each wait, so a part step counts as a whole one: a duration of 2.5
    // steps gives three passes. Zero or less gives none, and the meshes are hidden again at once.
    for (std::size_t i = 0; duration > 0.0f; ++i) {
        duration -= kSweatStep;
        if (!meshes.empty()) {
            // Alternates between the first two meshes: with three in the list the passes use 0, 1,
            // 0, 1, and with one they stay on 0. The test for an empty list keeps the divisor from
            // being zero.
            const auto& mesh = meshes[i % std::min<std::size_t>(meshes.size(), 2)];
            KillIfActive(_sweatHandler._tweenSweat);
            if (mesh) {
                // This mesh's last pass raised the weight towards 100, so it is set back for the
                // rise to show again.
                mesh->SetBlendShapeWeight(0, 0.0f);
                _sweatHandler._tweenSweat =
                    TweenExtensions::DOBlendShape(*mesh, 0, 100.0f, kSweatStep);
            }
        }
        co_await engine::Wait(kSweatStep);
    }
    // Reached only when the time has run out. A run stopped by OnSweat skips this, and the new run
    // hides the meshes at its own end.
    for (const auto& mesh : meshes)
        if (mesh) mesh->gameObject().SetActive(false);
    sweatRoutine_ = {};
}

}  // namespace game
