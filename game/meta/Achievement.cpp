/*
 * Counts a player's actions toward one target and keeps the result in the saved store. An On...
 * handler checks that the achievement is active, unachieved and of the matching kind, then adds to
 * a count or to a duration in seconds. TestCompletion compares that figure with the target, and
 * OnAchieved saves the completion and announces it. TryPerform changes no progress: it decides
 * whether an action may count and runs or passes on the caller's callback. Activate must come
 * before any progress, because isActive starts out false.
 */
#include "game/meta/Achievement.h"

#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/MoniesController.h"
#include "game/economy/Stats.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"
#include "game/hud/FloatingText.h"
#include "game/meta/AchievementsUIController.h"
#include "game/shell/GameClock.h"
#include "game/shell/QVLocalization.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

// The upper bound for both InTable and GetPercent. A type added after it in the enum is treated as
// unknown until this is moved.
constexpr int kLastType = static_cast<int>(AchievementType::Story_NumOfTap);

// Unidentified passes this test, so callers have to deal with it separately.
bool InTable(AchievementType type) {
    const int v = static_cast<int>(type);
    return v >= static_cast<int>(AchievementType::Unidentified) && v <= kLastType;
}

// Whole values print without a decimal part: 50.0 gives "50", while 2.5 stays "2.5".
std::string Float(float value) {
    return fmt::format("{}", value);
}

int Truncated(float value) {
    return static_cast<int>(std::clamp(value, static_cast<float>(std::numeric_limits<int>::min()),
                                       static_cast<float>(std::numeric_limits<int>::max())));
}

}  // namespace

// Prefix and index together pick out the saved record. Changing either one makes the achievement
// read another record, so both must be set before any saved state is touched.
std::string Achievement::Key(std::string_view name) const {
    return SaveKeys::AchievementKey(prefsPrefix, name, _index);
}

// Flags are stored as integers. A missing key reads as 0, so an achievement that was never saved
// counts as not achieved; the flags below work the same way.
bool Achievement::IsAchieved() const {
    return engine::PrefsStore::GetInt(Key("Achievement_IsAchieved"), 0) == 1;
}
void Achievement::SetIsAchieved(bool value) {
    engine::PrefsStore::SetInt(Key("Achievement_IsAchieved"), value ? 1 : 0);
}
bool Achievement::IsCollected() const {
    return engine::PrefsStore::GetInt(Key("IsAchvPrizeCollected"), 0) == 1;
}
void Achievement::SetIsCollected(bool value) {
    engine::PrefsStore::SetInt(Key("IsAchvPrizeCollected"), value ? 1 : 0);
}
bool Achievement::IsShowedToday() const {
    return engine::PrefsStore::GetInt(Key("Achievement_IsShowedToday"), 0) == 1;
}
void Achievement::SetIsShowedToday(bool value) {
    engine::PrefsStore::SetInt(Key("Achievement_IsShowedToday"), value ? 1 : 0);
}
bool Achievement::IsShowedThisWeek() const {
    return engine::PrefsStore::GetInt(Key("Achievement_IsShowedThisWeek"), 0) == 1;
}
void Achievement::SetIsShowedThisWeek(bool value) {
    engine::PrefsStore::SetInt(Key("Achievement_IsShowedThisWeek"), value ? 1 : 0);
}
int Achievement::PerformedActionCount() const {
    return engine::PrefsStore::GetIntIn(Key("Achievement_PerformedActionCount"), 0, 0);
}
void Achievement::SetPerformedActionCount(int value) {
    engine::PrefsStore::SetInt(Key("Achievement_PerformedActionCount"), value);
}
float Achievement::PerformedActionDuration() const {
    return engine::PrefsStore::GetFloatIn(Key("Achievement_DurationActionPerformed"), 0.0f, 0.0f);
}
void Achievement::SetPerformedActionDuration(float value) {
    engine::PrefsStore::SetFloat(Key("Achievement_DurationActionPerformed"), value);
}
Date::Day Achievement::ShowedDate() const {
    return Date::LoadDate(Key("Achievement_ShowedDate"));
}
void Achievement::SetShowedDate(Date::Day day) {
    Date::SaveDate(Key("Achievement_ShowedDate"), day);
}

bool Achievement::IsActivateableDaily() const {
    return !Date::IsPastDate(ShowedDate()) || IsShowedToday();
}

bool Achievement::IsActivateableWeekly() const {
    return !Date::IsPastWeek(ShowedDate()) || IsShowedThisWeek();
}

// Any nonzero override wins before the period is looked at. An unsupported period only logs a
// warning and still yields the default prize.
int Achievement::Prize() const {
    if (_prizeOverride != 0) return _prizeOverride;
    if (Period != AchievementPeriod::Daily && Period != AchievementPeriod::Weekly)
        engine::Log::Warning("Implement new achievement period ({}) Achievements.Prize",
                             engine::EnumToString(Period));
    return kDefaultPrize;
}

// Gives the cash worth of the target tier, not the tier's number.
std::string Achievement::GoldValueString() const {
    return std::to_string(MoniesController::CashOf(TargetMoneyValue));
}

std::string Achievement::AchievementIsUndefinedErrorString() const {
    return fmt::format(
        "Achievement type is undefined! You must define an achievement type. Prefix: {}, Index: "
        "{}",
        prefsPrefix, _index);
}

std::string Achievement::DescriptionText() const {
    using T = AchievementType;
    // The template comes from the localization table at run time, so the compiler cannot check its
    // placeholders. A translation that asks for an argument not passed here makes fmt throw a
    // format_error.
    auto text = [](std::string_view key, std::string_view fallback, const auto&... args) {
        return fmt::format(fmt::runtime(QVLocalization::GetLocalizedString(key, fallback)),
                           args...);
    };
    // Texts that use this drop the fraction, so a target of 30.9 seconds reads as 30. The texts
    // that use Float keep it.
    const int whole = Truncated(_target);
    switch (_achievementType) {
        case T::Story_Merge:
            return text("achievementMerge", "{0}x MERGE {1}", whole, GoldValueString());
        case T::Story_ConsecutiveSpend:
            return text("achievementConsecutiveSpend", "{0}x SPEND {1} IN A ROW", whole,
                        GoldValueString());
        case T::Story_TotalCollectedGold:
            // A negative target is shown as 0.
            return text("achievementTotalCollectedGold", "BEG {0}", Float(std::max(_target, 0.0f)));
        case T::MetaHouse_DurationUseBed:
            return text("achievementMetaUseBed", "SLEEP FOR {0} SECONDS", whole);
        case T::MetaHouse_DurationSitCouch:
            return text("achievementMetaSitCouch", "SIT FOR {0} SECONDS", whole);
        case T::MetaHouse_DurationUseHeater:
            return text("achievementMetaUseHeater", "WARM UP FOR {0} SECONDS", whole);
        case T::MetaHouse_DurationUseTVUnit:
            return text("achievementMetaUseTV", "WATCH TV FOR {0} SECONDS", whole);
        case T::MetaHouse_NumberOfFoldedShirt:
            return text("achievementMetaFoldShirt", "{0}x FOLD CLOTHES", Float(_target));
        case T::MetaHouse_DurationTakeShower:
            return text("achievementMetaTakeShower", "TAKE SHOWER FOR {0} SECONDS", whole);
        case T::Story_NumOfTap:
            return text("achievementNumOfTap", "TAP {0} TIMES", Float(_target));
        case T::Unidentified:
            engine::Log::Error("{}", AchievementIsUndefinedErrorString());
            break;
        default:
            engine::Log::Error("Implement description text of {}",
                               engine::EnumToString(_achievementType));
            break;
    }
    // Reached by the undefined and unhandled types after their error is logged, so the caller
    // still gets a text to show.
    return QVLocalization::GetLocalizedString("achievementUndefined",
                                              "UNDEFINED ACHIEVEMENT TEXT!!");
}

// Decides which of the two saved figures is the progress. A new duration type must be listed here,
// or its progress would be read from the action count while OnTimerStepped adds to the duration.
bool Achievement::IsCountType() const {
    switch (_achievementType) {
        case AchievementType::MetaHouse_DurationUseBed:
        case AchievementType::MetaHouse_DurationSitCouch:
        case AchievementType::MetaHouse_DurationUseHeater:
        case AchievementType::MetaHouse_DurationUseTVUnit:
        case AchievementType::MetaHouse_DurationTakeShower:
            return false;
        default:
            return true;
    }
}

std::string Achievement::GetValueText() const {
    if (_achievementType == AchievementType::Unidentified) return "";
    if (!InTable(_achievementType)) {
        // A row refresh goes on without a progress text.
        engine::Log::Error("Imlement valueText format of new AchievementType");
        return "";
    }
    // Seconds are rounded down so that the text does not claim a second early: 29.9 of 30 shows
    // "29/30".
    const int done = IsCountType() ? PerformedActionCount()
                                   : static_cast<int>(std::floor(PerformedActionDuration()));
    return fmt::format("{}/{}", done, Float(_target));
}

// The result is a fraction, not a percentage, and has no upper limit: 12 of 10 gives 1.2.
// Unidentified is -1 and so takes the warning path as well.
float Achievement::GetPercent() const {
    const int v = static_cast<int>(_achievementType);
    if (v < 0 || v > kLastType) {
        engine::Log::Warning("Implement percent format of new AchievementType");
        return 0.0f;
    }
    const float done =
        IsCountType() ? static_cast<float>(PerformedActionCount()) : PerformedActionDuration();
    return done / _target;
}

bool Achievement::CanPerform(AchievementType performedActionType) const {
    if (performedActionType != _achievementType || !Counts()) return false;
    // Two Unidentified values pass the equality test above, so that case needs its own refusal.
    if (_achievementType == AchievementType::Unidentified) return false;
    if (!InTable(_achievementType)) {
        engine::Log::Error("Implement new achievement type!!! ({})",
                           engine::EnumToString(_achievementType));
        return false;
    }
    const float done =
        IsCountType() ? static_cast<float>(PerformedActionCount()) : PerformedActionDuration();
    return done < _target;
}

// When the action does not count, onComplete is dropped without being called. Without floating
// text it runs before this returns, so it must hold a function; otherwise it is handed to the
// floating text together with the flight time.
void Achievement::TryPerform(bool floatText, AchievementType performedAchievementType,
                             std::optional<std::string> floatingText, glm::vec3 uiTextSpawnPos,
                             std::function<void()> onComplete) {
    if (!CanPerform(performedAchievementType)) return;
    if (!floatText) {
        onComplete();
        return;
    }
    FloatingText::FloatText_UI(std::move(floatingText), uiTextSpawnPos,
                               AchievementsUIController::TrophyIconPos(), ACH_TEXT_FLOAT_DUR,
                               std::move(onComplete));
}

void Achievement::Activate(AchievementPeriod period) {
    Period = period;
    isActive = true;
    const int lowest = Stats::MinDropValue();
    const int tier = static_cast<int>(TargetMoneyValue);
    // With a lowest drop of 3 and a highest merge of 8, tier 1 becomes 3 and tier 12 becomes 8.
    // The result overwrites the pool value, so later activations start from the adjusted tier.
    TargetMoneyValue =
        static_cast<MoneyValue>(tier < lowest ? lowest : std::min(tier, Stats::MaxMergeValue()));
    // A merge never makes the lowest thrown tier.
    if (_achievementType == AchievementType::Story_Merge &&
        static_cast<int>(TargetMoneyValue) == lowest &&
        TargetMoneyValue != MoniesController::HIGHEST_MONEY_VALUE())
        TargetMoneyValue = static_cast<MoneyValue>(lowest + 1);
}

// Clears progress and flags in one batch. The shown date survives unless the reset is complete,
// and isActive and Period are not touched.
void Achievement::Reset(bool resetCompletely) {
    engine::PrefsStore::Batch reset;
    SetIsAchieved(false);
    SetIsCollected(false);
    SetIsShowedToday(false);
    SetIsShowedThisWeek(false);
    SetPerformedActionCount(0);
    SetPerformedActionDuration(0.0f);
    if (resetCompletely) SetShowedDate(Date::Unset);
}

void Achievement::AddCount(int amount, bool refreshRow) {
    engine::PrefsStore::Batch step;  // the count and the completion it brings
    SetPerformedActionCount(engine::AddSaturated(PerformedActionCount(), amount));
    // Raised after the new count is stored but before completion is tested, so on the last step
    // listeners see the full count with the achievement still unachieved.
    if (refreshRow) Events::InvokeEvent(EventName::UpdatePaddleText, this);
    TestCompletion();
}

void Achievement::OnMerged(MoneyValue tier) {
    if (!Counts() || _achievementType != AchievementType::Story_Merge) return;
    if (tier == TargetMoneyValue) AddCount(1, true);
}

void Achievement::OnConsecutiveSpended(MoneyValue tier) {
    if (!Counts() || _achievementType != AchievementType::Story_ConsecutiveSpend) return;
    // A spend of another tier breaks the run: after three matching spends it drops from 3 to 0,
    // and the breaking spend does not count as a first one.
    if (tier != TargetMoneyValue) {
        SetPerformedActionCount(0);
        Events::InvokeEvent(EventName::UpdatePaddleText, this);
        return;
    }
    AddCount(1, true);
}

void Achievement::OnGoldCollected(int cash) {
    if (!Counts() || _achievementType != AchievementType::Story_TotalCollectedGold) return;
    // The count advances by the amount of cash, not by one for each pickup.
    AddCount(cash, true);
}

void Achievement::OnTapped() {
    if (!Counts() || _achievementType != AchievementType::Story_NumOfTap) return;
    AddCount(1, true);
}

void Achievement::OnClothFolded() {
    if (!Counts() || _achievementType != AchievementType::MetaHouse_NumberOfFoldedShirt) return;
    // No row refresh is announced for folding, though completion is still tested.
    AddCount(1, false);
}

// Adds elapsed seconds to the saved duration without announcing a row refresh. The batch joins the
// new duration with the completion it may bring.
void Achievement::OnTimerStepped(AchievementType type, float seconds) {
    if (!Counts() || type != _achievementType) return;
    engine::PrefsStore::Batch step;
    SetPerformedActionDuration(PerformedActionDuration() + seconds);
    TestCompletion();
}

void Achievement::TestCompletion() {
    const float done =
        IsCountType() ? static_cast<float>(PerformedActionCount()) : PerformedActionDuration();
    // Reaching the target exactly is enough, the counterpart of CanPerform's strict comparison.
    if (done >= _target) OnAchieved();
}

void Achievement::OnAchieved() {
    // Both marks change before the events go out, so a listener that reports another action finds
    // Counts() false and cannot complete the achievement twice. The batch opened by the caller is
    // still open while the listeners run.
    SetIsAchieved(true);
    isActive = false;
    Events::InvokeEvent(EventName::CustomAnalyticEventWithFloat,
                        PayloadList{fmt::format("InGame:Achievements:{}:{}", prefsPrefix, _index),
                                    GameClock::TotalGameTime()});
    Events::InvokeEvent(EventName::AchievementAchieved, this);
}

}  // namespace game
