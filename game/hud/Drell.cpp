/*
 * Turns raw touches into hidden shortcuts in two stages. Hold events add up time until the
 * threshold, which changes the game speed and, the first time, arms the rest. Once armed, each
 * decided swipe is fed to both level codes, and the per-frame update counts multi-finger taps
 * while a story runs. A long enough tap series ends in the reward. The armed flag is not cleared
 * here, so arming outlasts a disable and re-enable.
 */
#include "game/hud/Drell.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/economy/Stats.h"
#include "game/framework/MultiTouchHandler.h"
#include "game/shell/GameLoop.h"
#include "game/shell/ScreenMessage.h"
#include "game/shell/StoryFlag.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

constexpr TouchType kNextLevelCode[4] = {TouchType::SwipeRight, TouchType::SwipeRight,
                                         TouchType::SwipeLeft, TouchType::SwipeRight};
constexpr TouchType kPrevLevelCode[4] = {TouchType::SwipeLeft, TouchType::SwipeLeft,
                                         TouchType::SwipeRight, TouchType::SwipeLeft};
constexpr int kHoldFingers = 4;
constexpr int kHighestTier = 11;
constexpr float kVorpGap = 1.0f;  // unscaled seconds between taps of one series

bool EndedThisFrame(int finger) {
    const auto& touches = engine::Input::touches();
    return std::ranges::any_of(touches, [finger](const engine::Touch& t) {
        return t.fingerId == finger &&
               (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled);
    });
}

}  // namespace

void Drell::OnEnable() {
    AddEvent<&Drell::ResetTouchTime>(EventName::TouchBegin);
    AddEvent<&Drell::AddTouchTime>(EventName::TouchHold);
    // A re-enabled, armed Drell keeps its codes.
    if (levelChangeInputActive) {
        AddEvent<&Drell::CheckNextLevel>(EventName::PlayerInputDecided);
        AddEvent<&Drell::CheckPrevLevel>(EventName::PlayerInputDecided);
    }
}

void Drell::OnStart() {
    SetEventData();
}

void Drell::SetEventData() {
    eventData = "Spare Change devs!";
}

void Drell::ResetTouchTime() {
    threeFingerTouchTime = 0.0f;
}

void Drell::AddTouchTime() {
    // Time is added per hold event, not per frame: if four fingers each raise one every frame, the
    // 4.0 threshold is passed after about one second.
    if (engine::Input::touchCount() == kHoldFingers)
        threeFingerTouchTime += engine::Time::deltaTime();
    if (threeFingerTouchTime <= kHoldThreshold) return;
    GameLoop::SetSpeed();
    engine::Haptics::Play(engine::HapticPattern::SoftImpact);
    // The lowest float absorbs further additions, so one hold triggers once; the next TouchBegin
    // resets it to zero.
    threeFingerTouchTime = std::numeric_limits<float>::lowest();
    if (!levelChangeInputActive) Arm();
}

void Drell::Arm() {
    if (auto* gestures = GetComponent<MultiTouchHandler>()) gestures->SetEnabled(true);
    AddEvent<&Drell::CheckNextLevel>(EventName::PlayerInputDecided);
    AddEvent<&Drell::CheckPrevLevel>(EventName::PlayerInputDecided);
    levelChangeInputActive = true;
}

bool Drell::FollowCode(std::vector<TouchType>& entered, const TouchType (&code)[4],
                       TouchType input) {
    // The number of accepted inputs is also the index of the next expected one. For right, right,
    // left, right the list grows to 3, and the fourth input clears it whether it matches or not. A
    // wrong earlier input also clears the list and is not reused as a new first step.
    const std::size_t step = entered.size();
    if (step == 3) {
        entered.clear();
        return input == code[3];
    }
    if (input == code[step])
        entered.push_back(input);
    else
        entered.clear();
    return false;
}

void Drell::CheckNextLevel(TouchType input) {
    if (!FollowCode(nextLevelList, kNextLevelCode, input)) return;
    GameLoop::LevelEnd();
    GameLoop::LoadLevel();
}

void Drell::CheckPrevLevel(TouchType input) {
    if (FollowCode(prevLevelList, kPrevLevelCode, input)) GameLoop::PreviousLevel();
}

void Drell::OnUpdate() {
    if (!StoryFlag::IsStoryOngoing() || !levelChangeInputActive) return;
    const int touches = engine::Input::touchCount();
    // VorpFingers() is int(3.14) + 2 = 5. The stored finger ids mark the tap as in progress, so
    // holding five fingers down counts once rather than every frame.
    if (touches == VorpFingers() && multiTouchFingers.empty()) {
        for (const engine::Touch& t : engine::Input::touches())
            multiTouchFingers.push_back(t.fingerId);
        const float now = engine::Time::unscaledTime();
        // Taps at 0.0, 0.8 and 1.5 s count 1, 2, 3; a next one at 2.7 s starts again at 1.
        // Unscaled time keeps the gap independent of the game speed.
        vorpCount = now - lastVorpTouch > kVorpGap ? 1 : vorpCount + 1;
        lastVorpTouch = now;
        return;
    }
    if (vorpCount <= 0 || touches == 0) return;
    std::erase_if(multiTouchFingers, EndedThisFrame);
    // The reward waits until all fingers of the tap have ended and at least five taps are in the
    // series.
    if (!multiTouchFingers.empty() || vorpCount < VorpFingers()) return;
    Reward();
}

void Drell::Reward() {
    ScreenMessage::ShowScreenMessage(eventData, 1.0f, true, glm::vec4(0.0f), glm::vec4(0.0f));
    SpawnMoneyOnGridParameters note;
    note.situation = SpawnMoneySituation::onEmptyGrid;
    note.value = static_cast<MoneyValue>(std::min(Stats::MaxMergeValue(), kHighestTier));
    InvokeEvent(EventName::SpawnMoneyOnGrid, note);
    vorpCount = 0;
    for (int i = 0; i < kBegTaps; ++i) InvokeEvent(EventName::BegTap);
}

}  // namespace game
