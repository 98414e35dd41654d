/*
 * Shows a pulsing hint, either from a one-time check shortly after start or whenever
 * ShowBegTutorial is raised. Both routes go through ShowTutorial into a routine that waits for a
 * live board, checks that the hint is still wanted, then subscribes one hide handler and starts
 * the pulse. Which handler it is depends on the auto-tap setting, and that handler later shrinks
 * the hint and unsubscribes itself.
 */
#include "game/economy/TapTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/economy/BegController.h"
#include "game/economy/GridManager.h"
#include "game/economy/GridTotalValueCalculator.h"
#include "game/economy/MoneyObject.h"
#include "game/framework/PerRun.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/QVLocalization.h"

#include <algorithm>

namespace game {
namespace {

struct Statics {
    bool _IsShownOnBegin = false;
};

// A board worth this much or less at the first level start still needs the hint.
constexpr int kMostValueForHint = 11;
// The meter is more than about a third full.
constexpr float kBegRateForAutoTap = -0.35f;

// The board's notes when the wait ends: the spawner's live list is the one raisers pass.
bool HasPieces(const MoneyList& given) {
    if (const MoneySpawner* spawner = MoneySpawner::Instance())
        return !spawner->moneylist().empty();
    // With no spawner the given list decides; null entries do not count, so a list of dead
    // references reads as empty.
    return std::any_of(given.begin(), given.end(), [](const auto& money) { return bool(money); });
}

}  // namespace

bool& TapTutorial::_IsShownOnBegin() {
    return PerRun<Statics>()._IsShownOnBegin;
}

void TapTutorial::OnEnable() {
    AddEvent<&TapTutorial::ShowTutorial>(EventName::ShowBegTutorial);
    AddEvent<&TapTutorial::SetText>(EventName::ConfigFetched);
}

void TapTutorial::OnStart() {
    StartRoutine(ShowOnBegin());
}

engine::Routine TapTutorial::ShowOnBegin() {
    // Scale zero hides the hint while its object stays active, so its events and routines keep
    // running.
    transform().SetLocalScale(glm::vec3(0.0f));
    SetText();
    co_await engine::Wait(0.25f);
    if (_IsShownOnBegin()) co_return;
    if (GridTotalValueCalculator::TotalValue() <= kMostValueForHint) ShowTutorial(Payload{});
    // Set even when the board was worth too much for a hint, so the check is not repeated later.
    _IsShownOnBegin() = true;
}

void TapTutorial::SetText() {
    if (!text) return;
    text->text = QVRemoteConfig::EnableAutoTap()
                     ? QVLocalization::GetLocalizedString("tapTutorial1", "TAP TO BEG FASTER!")
                     : QVLocalization::GetLocalizedString("tapTutorial2", "TAP TAP TO BEG!");
}

void TapTutorial::ShowTutorial(const Payload& o) {
    // Remembered apart from the list, because a null payload and an empty list look alike
    // afterwards; only a given list leads to the piece check.
    const bool listGiven = !o.IsNull();
    MoneyList list = listGiven ? o.As<MoneyList>() : MoneyList{};
    StartRoutine(ShowWhenBoardIsLive(listGiven, std::move(list)));
}

engine::Routine TapTutorial::ShowWhenBoardIsLive(bool listGiven, MoneyList list) {
    while (!GridManager::IsGridShown() || BegController::IsStoryOngoing())
        co_await engine::NextFrame();
    co_await engine::Wait(1.0f);
    // The grid can disappear or a piece can arrive during the one-second wait, so both are tested
    // again.
    if (!GridManager::IsGridShown() || (listGiven && HasPieces(list))) co_return;
    if (QVRemoteConfig::EnableAutoTap())
        AddEvent<&TapTutorial::HideTutorialAutoTap>(EventName::TouchEnd);
    else
        AddEvent<&TapTutorial::HideTutorial>(EventName::SpawnMoney);
    // A shrink left over from Dismiss would fight the pulse. Setting scale 1 next makes the loop
    // run between 1 and 1.03.
    engine::Tweens::Kill(transform());
    transform().SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::Scale(transform(), 1.03f, 0.15f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void TapTutorial::HideTutorial() {
    Dismiss();
    RemoveEvent<&TapTutorial::HideTutorial>(EventName::SpawnMoney);
}

void TapTutorial::HideTutorialAutoTap() {
    // The rate falls below zero as the meter fills: -0.2 keeps the hint and this subscription,
    // -0.5 dismisses it.
    if (BegController::CurrentBegRate() >= kBegRateForAutoTap) return;
    Dismiss();
    RemoveEvent<&TapTutorial::HideTutorialAutoTap>(EventName::TouchEnd);
}

void TapTutorial::Dismiss() {
    // The pulse loops forever, so it has to be killed before the shrink can own the scale.
    engine::Tweens::Kill(transform());
    engine::Tweens::Scale(transform(), 0.0f, 0.1f);
}

}  // namespace game
