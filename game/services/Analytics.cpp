/*
 * Builds analytics texts from game events and direct calls and passes them to one Pallax call,
 * with the total game time, a caller's number or NaN as the value. OnEnable connects the game
 * events to the Log methods. The rewarded offer methods are static and take a detour: they raise
 * CustomAnalyticEvent, which reaches the sink through LogCustomEvent, so they depend on an enabled
 * instance. The active level set by LogLevelStart is shared with the later level events.
 */
#include "game/services/Analytics.h"

#include "engine/save/PrefsStore.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/framework/PerRun.h"
#include "game/framework/SaveKeys.h"
#include "game/services/OnePerRun.h"
#include "game/services/Pallax.h"
#include "game/shell/GameClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {
namespace {

// NaN keeps "no value" apart from a real 0, such as a click count of 0. It never compares equal,
// even to itself, so a test for it needs std::isnan.
constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

void Send(const std::string& text, float value) {
    Pallax::Instance().ANALYTICS_CustomEvent(text, value);
}

void SendWithGameTime(const std::string& text) {
    Send(text, GameClock::TotalGameTime());
}

// "SpecialOffers:{step}:{level}:{offer}", with ":{value}" when the offer has one.
void LogOfferStep(std::string_view step, std::string_view offerName, std::string_view value) {
    // The level is the saved one, 1 if none is saved, not activeLevel. With level 7 saved, step
    // "Clicked", offer "Chest" and value "x2" give "SpecialOffers:Clicked:7:Chest:x2"; an empty
    // value drops the last colon too.
    std::string text =
        fmt::format("SpecialOffers:{}:{}:{}", step,
                    engine::PrefsStore::GetInt(SaveKeys::CurrentLevel, 1), offerName);
    if (!value.empty()) text += fmt::format(":{}", value);
    Events::InvokeEvent(EventName::CustomAnalyticEvent, text);
}

// The run's analytics state.
struct AnalyticsState {
    bool isConstructed = false;
    // Stays 0 until LogLevelStart runs, and is separate from the level in the saved preferences.
    int activeLevel = 0;
    int activeStage = 0;
};

AnalyticsState& State() {
    return PerRun<AnalyticsState>();
}

}  // namespace

bool& Analytics::isConstructed() {
    return State().isConstructed;
}
int& Analytics::activeLevel() {
    return State().activeLevel;
}
int& Analytics::activeStage() {
    return State().activeStage;
}

void Analytics::OnCreate() {
    // Claimed on creation, so that OnEnable can tell whether this instance is to be destroyed.
    ClaimOnePerRun(State().isConstructed, *this);
}

void Analytics::OnEnable() {
    // An instance on its way out registers nothing; otherwise its handlers would send events a
    // second time beside the remaining one's.
    if (IsDestroyRequested()) return;
    AddEvent<&Analytics::LogLevelStart>(EventName::LevelBegin);
    AddEvent<&Analytics::LogLevelSuccess>(EventName::LevelEnd);
    AddEvent<&Analytics::LogCardTaskCompleted>(EventName::CardTaskActivated);
    AddEvent<&Analytics::LogMoneySpend>(EventName::MoneySpentOnCard);
    AddEvent<&Analytics::LogCharacterLevel>(EventName::LevelUp);
    // These two handlers are static, so they are registered through Handler::Of instead of the
    // member form used above.
    AddEvent(EventName::CustomAnalyticEvent, Handler::Of<&Analytics::LogCustomEvent>());
    AddEvent(EventName::CustomAnalyticEventWithFloat,
             Handler::Of<&Analytics::LogCustomEventWithFloat>());
}

void Analytics::LogLevelStart(int level) {
    // Remembered because the handler for LevelEnd receives no level and takes it from here.
    State().activeLevel = level;
    State().activeStage = 0;
    SendWithGameTime(fmt::format("InGame:Levels:Started:{}", State().activeLevel));
}

void Analytics::LogLevelSuccess() {
    SendWithGameTime(fmt::format("InGame:Levels:Completed:{}", State().activeLevel));
}

void Analytics::LogLevelFail() {
    SendWithGameTime(fmt::format("InGame:Levels:Failed:{}", State().activeLevel));
}

std::string Analytics::GetLevelNumber(int level) {
    // Five is a minimum width: 42 becomes "00042", while 123456 keeps its six digits.
    return fmt::format("{:05}", level);
}
std::string Analytics::GetLevelString(int level) {
    return "level_" + GetLevelNumber(level);
}
std::string Analytics::GetLevelString3Digits() {
    return fmt::format("level_{:03}", State().activeLevel);
}
std::string Analytics::GetStageString() {
    return fmt::format("stage_{}", State().activeStage);
}
int Analytics::GetCombinedLevelNumber() {
    // Level 12 and stage 3 give 12003. The product is formed in 64 bits, since a saved level of
    // 2147484 times 1000 already exceeds a 32-bit int; the clamp then holds the result within int.
    const std::int64_t combined =
        std::int64_t{engine::PrefsStore::GetInt(SaveKeys::CurrentLevel, 1)} * 1000 +
        State().activeStage;
    return static_cast<int>(std::clamp<std::int64_t>(combined, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void Analytics::LogCardTaskCompleted(const std::string& task) {
    SendWithGameTime("InGame:Tasks:Completed:" + task);
}

void Analytics::LogMoneySpend(const PayloadList& values) {
    // Checked before indexing, because the list comes from whoever raised the event.
    if (values.size() < 2) throw PayloadCastError("MoneySpentOnCard needs {amount, task}");
    // The payload holds the amount first, but the text names the task first: {250, "Rent"} ends in
    // ":Rent:250".
    Send(fmt::format("InGame:Tasks:MoneySpend:{}:{}", values[1].As<std::string>(),
                     values[0].As<int>()),
         kNoValue);
}

void Analytics::LogCharacterLevel() {
    SendWithGameTime(fmt::format("InGame:CharacterLevel:ReachedLevel:{}",
                                 CharacterLevelManager::CurrentCharacterLevel()));
}

void Analytics::LogCustomEvent(const std::string& text) {
    Send(text, kNoValue);
}

void Analytics::LogCustomEventWithFloat(const PayloadList& values) {
    // CustomEventParameters raises this event with its milestone text and the total game time, in
    // this order.
    if (values.size() < 2)
        throw PayloadCastError("CustomAnalyticEventWithFloat needs {text, value}");
    Send(values[0].As<std::string>(), values[1].As<float>());
}

void Analytics::LogClickCount(int count) {
    Send("InGame:ClickCountToSpeedUp", static_cast<float>(count));
}

void Analytics::LogRewardedOfferShown(std::string_view offerName, std::string_view value) {
    LogOfferStep("Shown", offerName, value);
}

void Analytics::LogRewardedOfferClicked(std::string_view offerName, std::string_view value) {
    LogOfferStep("Clicked", offerName, value);
}

void Analytics::LogRewardedOfferClaimed(std::string_view offerName, std::string_view value) {
    LogOfferStep("Claimed", offerName, value);
}

void Analytics::LogRewardedOfferLoseIt(std::string_view offerName, std::string_view value) {
    LogOfferStep("LoseIt", offerName, value);
}

engine::AdError Analytics::GetAdError(int errorCode) {
    // Several codes can share one kind: -1009, -1001 and -1000 all give Offline.
    switch (errorCode) {
        case -5001:
        case -24:
            return engine::AdError::UnableToPrecache;
        case -4205:
            return engine::AdError::InternalError;
        case -1009:
        case -1001:
        case -1000:
            return engine::AdError::Offline;
        case -23:
            return engine::AdError::InvalidRequest;
        case 204:
            return engine::AdError::NoFill;
        // Codes not listed, 0 included, still give a kind, so Ads::LogAd can pass on whatever code
        // the mediation service reports.
        default:
            return engine::AdError::Unknown;
    }
}

}  // namespace game
