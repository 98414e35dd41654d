/*
 * Turns finger events into a tap, tap-and-hold or swipe reading. A touch begin sets the anchor,
 * each accepted hold classifies the drag so far and queues the position, and the touch end works
 * out a release speed from that queue before the final reading goes out. The positions, speed and
 * direction live in one per-run Reading, so every handler in a run shares them, while the active
 * finger, the queue and the on/off flag belong to each handler.
 */
#include "game/framework/MultiTouchHandler.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/framework/PerRun.h"

#include <algorithm>
#include <iterator>

namespace game {
namespace {

glm::vec2 PositionOf(int fingerId) {
    return glm::vec2(MultiTouchHandler::GetTouchPositionByFinger(fingerId));
}

float ScreenWidth() {
    return static_cast<float>(engine::Screen::width());
}

// The run's reading.
struct Reading {
    glm::vec2 BeginPosition{0.0f};
    glm::vec2 CurrentPosition{0.0f};
    glm::vec2 PreviousPosition{0.0f};
    float TouchEndSpeed = 0.0f;
    float ScreenSpaceRatio = 0.0f;
    glm::vec3 InputDirection{0.0f};
};

}  // namespace

// Like the accessors below, this refers into the run's Reading, which is made zeroed on first use
// and dies with the run, so the reference must not be kept beyond it.
glm::vec2& MultiTouchHandler::BeginPosition() {
    return PerRun<Reading>().BeginPosition;
}
glm::vec2& MultiTouchHandler::CurrentPosition() {
    return PerRun<Reading>().CurrentPosition;
}
glm::vec2& MultiTouchHandler::PreviousPosition() {
    return PerRun<Reading>().PreviousPosition;
}
float& MultiTouchHandler::TouchEndSpeed() {
    return PerRun<Reading>().TouchEndSpeed;
}
float& MultiTouchHandler::ScreenSpaceRatio() {
    return PerRun<Reading>().ScreenSpaceRatio;
}
glm::vec3& MultiTouchHandler::InputDirection() {
    return PerRun<Reading>().InputDirection;
}

glm::vec3 MultiTouchHandler::GetTouchPositionByFinger(int fingerID) {
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.fingerId == fingerID) return {touch.position, 0.0f};
    return {engine::Input::GetTouch(0).position, 0.0f};
}

void MultiTouchHandler::OnEnable() {
    beginPositionQueue.clear();
    // Scales pixel speeds so that the same share of the screen height gives the same number: a
    // height of 1344 gives 2688 / 1344 * 0.2 = 0.4. It is worked out only here, so a later change
    // of height waits for the next enable.
    ScreenSpaceRatio() = 2688.0f / static_cast<float>(engine::Screen::height()) * 0.2f;
    AddEvent<&MultiTouchHandler::OnTouchBegin>(EventName::TouchBegin);
    AddEvent<&MultiTouchHandler::OnTouchHold>(EventName::TouchHold);
    AddEvent<&MultiTouchHandler::OnTouchEnd>(EventName::TouchEnd);
    AddEvent<&MultiTouchHandler::OnLevelBegin>(EventName::LevelBegin);
    AddEvent<&MultiTouchHandler::OnLevelEnd>(EventName::LevelEnd);
}

void MultiTouchHandler::OnLevelEnd() {
    // This stops holds and ends from being read, while a touch begin still records its finger and
    // anchor.
    inputActive = false;
}

void MultiTouchHandler::OnLevelBegin() {
    StartRoutine(ActivateInputAfter(0.1f));
}

engine::Routine MultiTouchHandler::ActivateInputAfter(float seconds) {
    co_await engine::Wait(seconds);
    inputActive = true;
}

void MultiTouchHandler::OnTouchBegin(int fingerId) {
    // The newest finger takes over, and holds and ends of the others are ignored from here on.
    activeFinger = fingerId;
    beginTime = engine::Time::unscaledTime();
    // All three start equal, so TouchDelta() and the drag are zero until the finger moves.
    BeginPosition() = CurrentPosition() = PreviousPosition() = PositionOf(fingerId);
    // Positions of the previous touch would otherwise count towards this touch's release speed.
    beginPositionQueue.clear();
}

void MultiTouchHandler::OnTouchHold(int fingerId) {
    if (fingerId != activeFinger || !inputActive) return;
    PreviousPosition() = CurrentPosition();
    const glm::vec2 position = PositionOf(fingerId);
    const glm::vec2 drag = position - BeginPosition();
    const float length = glm::length(drag);
    const glm::vec2 direction = length > 0.00001f ? drag / length : glm::vec2(0.0f);
    InputDirection() = {direction.x, 0.0f, direction.y};
    // Pushing before front() is read keeps the queue from being empty there.
    beginPositionQueue.push_back(position);
    // A slow drag slides the begin point along about 0.85 s behind the finger, one position a
    // frame.
    const glm::vec2 oldest = beginPositionQueue.front();
    const float frame = engine::Time::deltaTime();
    // With frames of 0.02 s, 0.85 / 0.02 = 42.5, so the queue needs at least 43 positions. A frame
    // time of zero skips the step.
    if (frame > 0.0f && static_cast<float>(beginPositionQueue.size()) > 0.85f / frame &&
        glm::length(BeginPosition() - oldest) > 0.05f * ScreenWidth()) {
        beginPositionQueue.pop_front();
        BeginPosition() = oldest;
    }
    InvokeEvent(EventName::PlayerInputActive, Classify(fingerId));
}

void MultiTouchHandler::OnTouchEnd(int fingerId) {
    if (fingerId != activeFinger || !inputActive) return;
    // Measured before the event goes out, so its listeners can already read TouchEndSpeed(). The
    // lift position itself is not queued, as only holds add to the queue.
    MeasureTouchEndSpeed();
    InvokeEvent(EventName::PlayerInputDecided, Classify(fingerId));
}

// Also moves the shared positions on by one reading, so each call changes what TouchDelta()
// returns.
TouchType MultiTouchHandler::Classify(int fingerId) {
    PreviousPosition() = CurrentPosition();
    CurrentPosition() = PositionOf(fingerId);
    InputDirection() = glm::vec3(0.0f);
    const glm::vec2 drag = CurrentPosition() - BeginPosition();
    const float distance = glm::length(drag);
    // On a screen 1000 wide with the default 0.04, a drag under 40 pixels is no swipe. With a
    // positive minimum this also catches a zero drag before the division below. Unscaled time
    // keeps the 0.2 s limit independent of the game's time scale.
    if (distance / ScreenWidth() < minSwipeMagnitude)
        return engine::Time::unscaledTime() - beginTime > 0.2f ? TouchType::TapAndHold
                                                               : TouchType::Tap;
    const glm::vec2 direction = drag / distance;
    struct Axis {
        glm::vec2 towards;
        TouchType type;
    };
    // On an exact diagonal the first axis in this order wins.
    constexpr Axis axes[] = {{{0, 1}, TouchType::SwipeUp},
                             {{0, -1}, TouchType::SwipeDown},
                             {{1, 0}, TouchType::SwipeRight},
                             {{-1, 0}, TouchType::SwipeLeft}};
    TouchType result = TouchType::Tap;
    // The larger part of a unit direction is at least about 0.707, so one axis always beats 0.5. A
    // direction of (0.6, 0.8) scores 0.8 for up and then 0.6 for right, which gives SwipeUp.
    float best = 0.5f;
    for (const Axis& axis : axes) {
        const float score = glm::dot(direction, axis.towards);
        if (score > best) {
            best = score;
            result = axis.type;
        }
    }
    return result;
}

void MultiTouchHandler::MeasureTouchEndSpeed() {
    const std::size_t count = beginPositionQueue.size();
    // A touch lifted before any accepted hold has no path, and the loop below needs at least one
    // position.
    if (count == 0) {
        TouchEndSpeed() = 0.0f;
        return;
    }
    // The path of the last five held positions, over the whole hold's count.
    const auto first =
        beginPositionQueue.begin() + static_cast<std::ptrdiff_t>(count > 5 ? count - 5 : 0);
    float path = 0.0f;
    for (auto it = first; std::next(it) != beginPositionQueue.end(); ++it)
        path += glm::length(*std::next(it) - *it);
    // Ten positions 20 pixels apart give four gaps, a path of 80, then 80 / 10 = 8, and with a
    // ratio of 0.4 a speed of 3.2.
    TouchEndSpeed() = path / static_cast<float>(count) * ScreenSpaceRatio();
}

}  // namespace game
