/*
 * Turns the steps of chapter routines into events, story flag changes, camera calls and tweens.
 * The plain functions do not wait for what they start, so a routine has to time a fade, walk or
 * tween itself; NpcWalk, GoToBeg, CardCompleted and OutroGate are coroutines to be awaited. The
 * story flag links the last two: CardCompleted releases it once the chapter is complete, and
 * OutroGate waits for that release before taking it for the outro.
 */
#include "game/chapters/kit/ChapterSteps.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "game/framework/Events.h"
#include "game/shell/CustomCamera.h"
#include "game/shell/StoryFlag.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/CharacterMovementParameters.h"
#include "game/story/NavMeshUtility.h"
#include "game/story/StoryBase.h"
#include "game/story/TalkBalloon.h"

#include <memory>

namespace game::steps {

void Story(bool ongoing) {
    StoryFlag::SetIsStoryOngoing(ongoing);
}

bool StoryHeld() {
    return StoryFlag::IsStoryOngoing();
}

void Animate(CharacterAnimationSituation situation) {
    Events::InvokeEvent(EventName::CharacterAnimationStart, situation);
}

void PlayerNavigation(bool enabled) {
    Events::InvokeEvent(EventName::IsPlayerNavMeshAgentEnabled, enabled);
}

void Face(FaceActivity face) {
    Events::InvokeEvent(EventName::FaceEmoteChange, face);
}

void Place(const engine::Ref<engine::Transform>& node) {
    if (node) Events::InvokeEvent(EventName::SetCharacterPositionAndRotation, node.Get());
}

void Walk(const engine::Ref<engine::Transform>& target) {
    Walk(target, nullptr);
}

void Walk(const engine::Ref<engine::Transform>& target, std::function<void()> onArrival) {
    // Without a target onArrival never runs, so a caller must not depend on it when the node may
    // be missing.
    if (!target) return;
    Events::InvokeEvent(
        EventName::CharacterMovement,
        CharacterMovementParameters{target->position(), std::move(onArrival), false});
}

void Fade(float seconds) {
    Events::InvokeEvent(EventName::UIFade, seconds);
}

void Flip(const engine::Ref<engine::GameObject>& object) {
    if (object) object->SetActive(!object->activeSelf());
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Balloon(TalkingOwner owner, std::string message, std::string key, float duration,
             float delay) {
    TalkBalloon::ShowTalkBalloon(owner, std::move(message), std::move(key), duration, delay);
}

void CloseUp(const engine::Ref<engine::Transform>& target, glm::vec3 lookOffset, float fov,
             float setTime, float unsetTime, glm::vec3 from) {
    if (target)
        CustomCamera::SetCamera(target.Get(), lookOffset, fov, setTime, unsetTime, nullptr, from);
}

void CloseUp(engine::HumanBone bone, glm::vec3 lookOffset, float fov, float setTime,
             float unsetTime, engine::VirtualCamera* customCamera) {
    CustomCamera::SetCamera(bone, lookOffset, fov, setTime, unsetTime, customCamera);
}

void Shot(glm::vec3 lookOffset, float fov, float setTime, float unsetTime, bool forced) {
    // The cast gives the null pointer a type, which selects the SetCamera overload that takes a
    // transform.
    CustomCamera::SetCamera(static_cast<engine::Transform*>(nullptr), lookOffset, fov, setTime,
                            unsetTime, nullptr, glm::vec3(0.0f), forced);
}

engine::TweenHandle TweenWalk(const engine::Ref<engine::Transform>& who, glm::vec3 target,
                              float seconds) {
    if (!who) return {};
    // The turn and the move run side by side; the returned handle belongs to the move alone.
    LookAt(who, target, 0.25f);
    return engine::Tweens::Move(*who, target, seconds);
}

void PopIn(const engine::Ref<engine::GameObject>& object, float from, float seconds, float delay,
           float overshoot) {
    if (!object) return;
    object->SetActive(true);
    engine::Transform& t = object->transform();
    // Applied at once, not after the delay: with from 0, seconds 0.5 and delay 0.2 the object is
    // active but has no size for 0.2 s, then grows past 1 and settles there at 0.7 s.
    t.SetLocalScale(glm::vec3(from));
    engine::Tweens::Scale(t, 1.0f, seconds)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutBack, overshoot);
}

void Turn(const engine::Ref<engine::Transform>& transform, glm::vec3 angles, float seconds) {
    if (transform) engine::Tweens::Rotate(*transform, angles, seconds);
}

void LookAt(const engine::Ref<engine::Transform>& transform, glm::vec3 point, float seconds) {
    if (transform) engine::Tweens::LookAt(*transform, point, seconds, engine::AxisConstraint::Y);
}

void StandAt(const engine::Ref<engine::Transform>& who, const engine::Ref<engine::Transform>& point,
             glm::vec3 facing, float seconds) {
    if (!who) return;
    // Moved first, so the turn is worked out from the new place. Without a point the character
    // still turns where it stands.
    if (point) who->SetPosition(point->position());
    LookAt(who, facing, seconds);
}

void SendWalking(const engine::Ref<NavMeshUtility>& walker,
                 const engine::Ref<engine::Transform>& target) {
    if (walker && target) walker->MoveTo(target->position(), nullptr);
}

glm::vec3 PositionOf(const engine::Ref<engine::Transform>& node) {
    return node ? node->position() : glm::vec3(0.0f);
}

glm::vec3 PositionOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->transform().position() : glm::vec3(0.0f);
}

engine::Transform* Player() {
    engine::GameObject* player = engine::FindWithTag("Player");
    if (!player) engine::Log::Warning("the scene has no object tagged 'Player'");
    return player ? &player->transform() : nullptr;
}

bool FirstVisit() {
    // Both must hold: a used card rules out the intro even if the entry was never marked as
    // passed.
    return StoryBase::ProgressCount() == 0 && !StoryBase::IsCinematicEntryPassed();
}

// The walker is taken by value, so the coroutine keeps its own reference across the frames it
// waits.
engine::Routine NpcWalk(engine::Ref<NavMeshUtility> walker, glm::vec3 target, float timeLimit) {
    if (!walker) co_return;
    // Shared with the callback, which may outlive this coroutine when the wait ends by the time
    // limit; a plain local would then be gone.
    auto arrived = std::make_shared<bool>(false);
    walker->MoveTo(target, [arrived] { *arrived = true; });
    float waited = 0.0f;
    while (!*arrived && waited < timeLimit) {
        co_await engine::NextFrame();
        // Checked again after each frame, because the walker may have disappeared during the wait.
        if (!walker) co_return;
        waited += engine::Time::deltaTime();
    }
    // An arrival in the very frame that reaches the limit still counts, so no warning is logged
    // and nothing is moved.
    if (*arrived) co_return;
    engine::Log::Warning("{} did not reach ({}, {}, {}) in {} s: placed there",
                         walker->gameObject().name(), target.x, target.y, target.z, timeLimit);
    // Stopped before it is placed, so the unfinished walk does not carry it away from the target.
    walker->Stop();
    walker->transform().SetPosition(target);
}

void BackToBegging() {
    Animate(CharacterAnimationSituation::LookCamera);
    Story(false);
    SetCharacterSpeed(1.0f);
}

// The chapter is held by reference during the walk, so it must outlive this routine.
engine::Routine GoToBeg(StoryBase& chapter, engine::Ref<engine::Transform> pointBeg) {
    if (pointBeg) co_await chapter.MovePlayerTo(pointBeg->position());
    BackToBegging();
}

void SetCharacterSpeed(float speed) {
    // The animator is fetched anew on each call and the step is skipped while there is none.
    if (engine::Animator* animator = CharacterBlendAnimationManager::CharacterAnimator())
        animator->speed = speed;
}

void SetCharacterTrigger(std::string_view trigger) {
    if (engine::Animator* animator = CharacterBlendAnimationManager::CharacterAnimator())
        animator->SetTrigger(trigger);
}

void ResetCharacterTrigger(std::string_view trigger) {
    if (engine::Animator* animator = CharacterBlendAnimationManager::CharacterAnimator())
        animator->ResetTrigger(trigger);
}

// goToBeg is taken by value because a lambda that is itself a coroutine reads its captures from
// the callable, which must live until the await ends. It also has to release the story flag
// itself, as GoToBeg does through BackToBegging.
engine::Routine CardCompleted(const StoryBase& chapter, std::function<engine::Routine()> goToBeg) {
    if (chapter.isCompleted)
        Story(false);
    else
        co_await goToBeg();
}

engine::Routine OutroGate(float delay) {
    co_await engine::Wait{delay};
    while (StoryHeld()) co_await engine::NextFrame();
    // Taken in the same resumption that found the flag free, with no frame in between. If two
    // outros wait here, the first to resume takes the flag and the second keeps waiting.
    Story(true);
}

engine::GameObject* FindNamed(std::string_view name, std::string_view chapter) {
    engine::GameObject* found = engine::GameObject::Find(name);
    if (!found) engine::Log::Warning("{}: the scene has no object '{}', skipped", chapter, name);
    return found;
}

}  // namespace game::steps
