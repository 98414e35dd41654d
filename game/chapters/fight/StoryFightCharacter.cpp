/*
 * Turns each bought card into one attack. OnStoryCardBought starts the card's routine, which picks
 * a target from the saved attack count, times the throw or kick with waits and then either beats
 * the gangster or lets the big one mock the player. That count is the state shared by the whole
 * class: it chooses the target, marks the last card and tells Restore what to rebuild. A routine
 * must pick its target before the count goes up and test IsLastCard after it, so the fifth attack
 * picks at 4 and is judged at 5.
 */
#include "game/chapters/fight/StoryFightCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/fight/Gangster.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/framework/SaveKeys.h"
#include "game/story/CustomAnimationState.h"
#include "game/story/TalkBalloonParameters.h"

#include <algorithm>
#include <utility>

namespace game {

using engine::Wait;

namespace {

constexpr float kCloseUpFov = 45.0f;

engine::Routine ThreeFrames() {
    for (int frame = 0; frame < 3; ++frame) co_await engine::NextFrame();
}

// Kicks make a beaten gangster fly back and wait longer before running off.
bool IsKick(StoryCard card) {
    return card == StoryCard::Fight_HurricaneKick || card == StoryCard::Fight_FlyingKick;
}

}  // namespace

// Read from the store at each call, so a routine that resumes after a wait sees the count raised
// since it started.
int StoryFightCharacter::numAttack() {
    return engine::PrefsStore::GetIntIn(SaveKeys::StoryFightNumAttack, 0, 0);
}

void StoryFightCharacter::SetNumAttack(int count) {
    engine::PrefsStore::SetInt(SaveKeys::StoryFightNumAttack, count);
}

// Counts 0 to 2 give the normal gangsters and anything higher the big one: the fourth and fifth
// attacks, picked at counts 3 and 4, both get index 3. An empty slot gives null.
Gangster* StoryFightCharacter::GetNextAliveGangster() const {
    return gangsters[static_cast<std::size_t>(std::clamp(numAttack(), 0, 3))].Get();
}

void StoryFightCharacter::OnEnable() {
    Restore();
    AddEvent<&StoryFightCharacter::OnStoryCardBought>(EventName::StoryCardBought);
}

void StoryFightCharacter::OnStart() {
    // World positions are taken once, so the path stays where it was at the start even if the
    // points move later. Empty slots are skipped.
    boomerangWayPoints.clear();
    for (const auto& point : boomerangPath)
        if (point) boomerangWayPoints.push_back(point->position());
}

// Puts the gang in the state the saved count implies. At 2 the first two are gone and the third
// still stands; from 3 on all three are gone and the big one is set on the middle point at once.
// His own active state is not touched.
void StoryFightCharacter::Restore() {
    const int count = numAttack();
    const std::array<bool, 3> standing{count <= 0, count < 2, count < 3};
    for (std::size_t i = 0; i < standing.size(); ++i)
        if (gangsters[i]) gangsters[i]->gameObject().SetActive(standing[i]);
    if (count > 2) StartRoutine(SendBigGangsterToMiddle(0.0f, 0.0f));
}

void StoryFightCharacter::OnStoryCardBought(const Payload& payload) {
    steps::Animate(CharacterAnimationSituation::LookLeft);
    steps::Face(FaceActivity::HappySoft);
    using Move = engine::Routine (StoryFightCharacter::*)();
    static constexpr std::array<std::pair<StoryCard, Move>, 6> kMoves{{
        {StoryCard::Fight_ThrowChicken, &StoryFightCharacter::ThrowChicken},
        {StoryCard::Fight_ThrowCone, &StoryFightCharacter::ThrowCone},
        {StoryCard::Fight_HurricaneKick, &StoryFightCharacter::HurricaneKick},
        {StoryCard::Fight_FlyingKick, &StoryFightCharacter::FlyingKick},
        {StoryCard::Fight_ThrowBoomerang, &StoryFightCharacter::ThrowBoomerang},
        {StoryCard::Fight_ThrowTrash, &StoryFightCharacter::ThrowTrash},
    }};
    // A payload of another type becomes Undefined, which matches no table entry: no move starts,
    // but the count still goes up.
    const StoryCard bought =
        payload.Is<StoryCard>() ? payload.As<StoryCard>() : StoryCard::Undefined;
    // Started before the count goes up, because the move picks its target from the old value; the
    // other way round the first attack would go to the second gangster.
    for (const auto& [card, move] : kMoves)
        if (card == bought) StartRoutine((this->*move)());
    // Every bought card is an attack, a fight card or not.
    SetNumAttack(numAttack() + 1);
}

// Once detached, the prop no longer follows the hand's animation while a tween moves it.
void StoryFightCharacter::Throw(engine::GameObject& prop) {
    prop.transform().SetParent(nullptr, true);
}

void StoryFightCharacter::CloseUpOn(engine::Transform& target, float setTime, float unsetTime) {
    steps::CloseUp(&target, glm::vec3(0.0f), kCloseUpFov, setTime, unsetTime);
}

// After 1.5 s of wind-up the chicken jumps for 0.25 s, and the wait of the same length makes the
// reaction start on landing. The target is tested after each wait, since the gangster may be gone
// by then.
engine::Routine StoryFightCharacter::ThrowChicken() {
    engine::Ref<Gangster> target = GetNextAliveGangster();
    steps::Show(boomerang, false);
    steps::Show(cone, false);
    steps::Show(chicken, true);
    co_await Wait{1.5f};
    if (!target) co_return;
    if (chicken) {
        Throw(*chicken);
        engine::Tweens::Jump(chicken->transform(), target->HeadPos(), 0.3f, 1, 0.25f)
            .SetEase(engine::Ease::Linear);
    }
    CloseUpOn(target->transform(), 1.5f, 0.0f);
    co_await Wait{0.25f};
    if (!target) co_return;
    CommonCardBehaviour(*target, StoryCard::Fight_ThrowChicken, "YOU'RE WEAK!", "gangster1", 2.0f,
                        0.0f);
    target->FeatherParticle();
    steps::Show(chicken, false);
    steps::Face(FaceActivity::SadMiddle);
}

// Same course as ThrowChicken but with a straight flight; the tween and the wait after it must
// both stay 0.4 s for the reaction to meet the hit.
engine::Routine StoryFightCharacter::ThrowCone() {
    engine::Ref<Gangster> target = GetNextAliveGangster();
    steps::Show(boomerang, false);
    steps::Show(chicken, false);
    steps::Show(cone, true);
    co_await Wait{1.5f};
    if (!target) co_return;
    if (cone) {
        Throw(*cone);
        engine::Tweens::Move(cone->transform(), target->HeadPos(), 0.4f)
            .SetEase(engine::Ease::Linear);
    }
    CloseUpOn(target->transform(), 1.5f, 0.0f);
    co_await Wait{0.4f};
    if (!target) co_return;
    CommonCardBehaviour(*target, StoryCard::Fight_ThrowCone, "YOU CAN'T BEAT ME!", "gangster2",
                        2.0f, 1.0f);
    steps::Show(cone, false);
}

// A kick has no prop to fly, so the wait alone times the reaction, 2.0 s here and 2.85 s in
// FlyingKick. The walk to the kicking position is made by Story_Fight::FightState.
engine::Routine StoryFightCharacter::HurricaneKick() {
    engine::Ref<Gangster> target = GetNextAliveGangster();
    co_await ThreeFrames();
    co_await Wait{2.0f};
    if (target)
        CommonCardBehaviour(*target, StoryCard::Fight_HurricaneKick, "YOU CAN'T BEAT ME!",
                            "gangster2", 2.0f, 1.0f);
}

engine::Routine StoryFightCharacter::FlyingKick() {
    engine::Ref<Gangster> target = GetNextAliveGangster();
    co_await ThreeFrames();
    co_await Wait{2.85f};
    if (target)
        CommonCardBehaviour(*target, StoryCard::Fight_FlyingKick, "YOU CAN'T BEAT ME!", "gangster2",
                            2.0f, 1.0f);
}

engine::Routine StoryFightCharacter::ThrowTrash() {
    engine::Ref<Gangster> target = GetNextAliveGangster();
    co_await Wait{0.5f};
    steps::Show(trash, true);
    co_await Wait{1.25f};
    if (!target) co_return;
    if (trash) {
        Throw(*trash);
        engine::Tweens::Move(trash->transform(), target->HeadPos(), 0.2f)
            .SetEase(engine::Ease::Linear);
    }
    // The reaction starts as the trash leaves the hand; the wait after it lets the 0.2 s flight
    // finish before the prop is hidden.
    CommonCardBehaviour(*target, StoryCard::Fight_ThrowTrash, "THAT'S A TOUGH ONE!", "gangster4",
                        2.0f, 1.0f);
    co_await Wait{0.2f};
    steps::Show(trash, false);
}

// Makes its own choice instead of using CommonCardBehaviour: the last card beats whoever is the
// target, a normal gangster is beaten at once, and the big one lets the boomerang turn back on the
// thrower.
engine::Routine StoryFightCharacter::ThrowBoomerang() {
    engine::Ref<Gangster> target = GetNextAliveGangster();
    steps::Show(chicken, false);
    steps::Show(cone, false);
    steps::Show(boomerang, true);
    co_await Wait{1.2f};
    if (!target) co_return;
    if (boomerang) Throw(*boomerang);
    // Read after the wait, when this card is already counted.
    if (IsLastCard()) {
        if (boomerang)
            engine::Tweens::Move(boomerang->transform(), target->HeadPos(), 0.1f)
                .SetEase(engine::Ease::Linear);
        target->HeadHit();
        target->Escape(kEscapePoint, 1.0f);
        co_await Wait{0.1f};
        steps::Show(boomerang, false);
        steps::Face(FaceActivity::SadHard);
        co_return;
    }
    if (!target->IsBig) {
        OnGangsterBeaten(*target, StoryCard::Fight_ThrowBoomerang);
        steps::Show(boomerang, false);
        steps::Face(FaceActivity::SadHard);
        co_return;
    }
    // The big one ducks: the boomerang flies its round and comes back at the thrower.
    if (boomerang) {
        engine::Transform& flying = boomerang->transform();
        CloseUpOn(flying, 1.5f, 0.5f);
        engine::Ref<engine::GameObject> prop = boomerang;
        engine::Tweens::Path(flying, boomerangWayPoints, 2.0f, engine::PathType::CatmullRom,
                             engine::PathMode::Full3D, 10)
            .SetEase(engine::Ease::Linear)
            .OnComplete([prop] { steps::Show(prop, false); });
        // Three turns of 0.7 s make 2.1 s, enough to keep it spinning for the whole two-second
        // path.
        engine::Tweens::LocalRotate(flying, {0.0f, 360.0f, 0.0f}, 0.7f,
                                    engine::RotateMode::LocalAxisAdd)
            .SetEase(engine::Ease::Linear)
            .SetLoops(3, engine::LoopType::Incremental);
    }
    target->LookOverShoulder();
    target->LookAt(transform());
    co_await Wait{1.74f};
    // Story_Fight::FightState listens to this event too, so the hit also restarts the wait before
    // the character walks back.
    InvokeEvent(EventName::CustomAnimatorState, CustomAnimationState::GetHit);
    InvokeEvent(EventName::ShowTalkingBalloon,
                TalkBalloonParameters{TalkingOwner::Gangster, "gangster3", "HAHA! YOU HIT YOURSELF",
                                      1.0f, 2.0f});
    if (target) target->SillyDance2(1.5f);
    steps::Show(boomerang, false);
    steps::Face(FaceActivity::SadHard);
}

void StoryFightCharacter::CommonCardBehaviour(Gangster& targetGangster, StoryCard storyCard,
                                              std::string mockText, std::string mockKey,
                                              float mockTextDuration, float mockTextDelay) {
    CloseUpOn(targetGangster.transform(), 2.0f, 0.0f);
    // A normal gangster is beaten at any count. The big one mocks at a count of 4 and is beaten at
    // 5.
    if (!targetGangster.IsBig || IsLastCard())
        OnGangsterBeaten(targetGangster, storyCard);
    else
        MockingGangsterAfterTakingHit(targetGangster, storyCard, std::move(mockText),
                                      std::move(mockKey), mockTextDuration, mockTextDelay);
}

void StoryFightCharacter::OnGangsterBeaten(Gangster& gangster, StoryCard storyCard) {
    gangster.Stun();
    gangster.LookAt(transform());
    steps::Face(FaceActivity::HappySoft);
    const bool kicked = IsKick(storyCard);
    if (kicked)
        gangster.FlyBack();
    else
        gangster.HeadHit();
    // A kicked gangster gets 2.9 s instead of 1.25 s, which leaves room for FlyBack before the
    // run.
    gangster.Escape(kEscapePoint, kicked ? 2.9f : 1.25f);
    // The current attack is already counted, so this is the gangster after the beaten one. After
    // the third attack the count is 3 and the big one is called forward, 1.5 s after the run
    // begins (4.4 - 2.9 or 2.75 - 1.25). On the last card the clamp still returns the big one,
    // hence the IsLastCard test.
    const Gangster* next = GetNextAliveGangster();
    if (!IsLastCard() && next && next->IsBig)
        StartRoutine(SendBigGangsterToMiddle(kicked ? 4.4f : 2.75f, 0.5f));
}

void StoryFightCharacter::MockingGangsterAfterTakingHit(Gangster& targetGangster,
                                                        StoryCard storyCard, std::string text,
                                                        std::string key, float mockTextDuration,
                                                        float mockTextDelay) {
    targetGangster.Stun();
    targetGangster.ReactBack();
    // TalkBalloonParameters takes the delay before the duration, the reverse of this method's
    // parameters.
    InvokeEvent(EventName::ShowTalkingBalloon,
                TalkBalloonParameters{TalkingOwner::Gangster, std::move(key), std::move(text),
                                      mockTextDelay, mockTextDuration});
    if (storyCard == StoryCard::Fight_ThrowChicken)
        targetGangster.ChickenDance(0.0f);
    else
        targetGangster.SillyDance(1.0f);
}

// The paths are swapped at once, while the camera and the big one wait for the delay. A duration
// of zero, as Restore passes, snaps him into place instead of tweening.
engine::Routine StoryFightCharacter::SendBigGangsterToMiddle(float delay, float duration) {
    steps::Show(_pathBigGangsters, true);
    steps::Show(_pathNormalGangsters, false);
    if (delay > 0.0f) co_await Wait{delay};
    steps::Show(bigGangsterCamera, true);
    // Looked up after the wait, so the pointers are not held across it.
    Gangster* big = gangsters[3].Get();
    engine::GameObject* middle = steps::FindNamed(kMiddlePoint, gameObject().name());
    if (!big || !middle) co_return;
    engine::Transform& body = big->transform();
    if (duration <= 0.0f) {
        body.SetPositionAndRotation(middle->transform().position(), middle->transform().rotation());
        co_return;
    }
    engine::Tweens::Move(body, middle->transform().position(), duration);
    engine::Tweens::RotateQuaternion(body, middle->transform().rotation(), duration);
}

void StoryFightCharacter::TeleportGangTo(engine::Transform& pointGangster1,
                                         engine::Transform& pointGangster2,
                                         engine::Transform& pointGangster3,
                                         engine::Transform& pointBigGangster) {
    const GangPoints points{&pointGangster1, &pointGangster2, &pointGangster3, &pointBigGangster};
    for (std::size_t i = 0; i < points.size(); ++i)
        if (gangsters[i])
            gangsters[i]->transform().SetPositionAndRotation(points[i]->position(),
                                                             points[i]->rotation());
}

void StoryFightCharacter::MoveGangTo(engine::Transform& pointGangster1,
                                     engine::Transform& pointGangster2,
                                     engine::Transform& pointGangster3,
                                     engine::Transform& pointBigGangster) {
    // The turn takes 1 s but the walk lasts as long as the distance: over 3 units the last 2 s are
    // walked already facing the final way.
    const GangPoints points{&pointGangster1, &pointGangster2, &pointGangster3, &pointBigGangster};
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!gangsters[i]) continue;
        engine::Transform& body = gangsters[i]->transform();
        engine::Tweens::RotateQuaternion(body, points[i]->rotation(), 1.0f);
        // One unit a second.
        engine::Tweens::Move(body, points[i]->position(), 1.0f).SetSpeedBased();
    }
}

void StoryFightCharacter::LetGangThreatTheLandlady() {
    // The index picks Threat1 to Threat3, and the big one shares Threat1. Even with no delay the
    // threat goes through a routine, so an inactive gangster ignores it.
    for (std::size_t i = 0; i < 3; ++i)
        if (gangsters[i]) gangsters[i]->Threat(static_cast<int>(i) + 1, 0.0f);
    if (gangsters[3]) gangsters[3]->Threat1(0.0f);
}

void StoryFightCharacter::ResetAnimatorsOfGang() {
    for (const auto& gangster : gangsters)
        if (gangster) gangster->ResetAnimator();
}

}  // namespace game
