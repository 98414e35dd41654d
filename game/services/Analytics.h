#pragma once

#include "engine/services/AnalyticsService.h"
#include "game/framework/ScriptBase.h"

#include <string>
#include <string_view>

namespace game {

// Turns game happenings into analytics events (a colon-separated text and one value, NaN for
// none) and hands every one to the publisher layer's single sink.
class Analytics : public ScriptBase {
public:
    // The run's analytics state, readable and writable by name.
    static bool& isConstructed();
    static int& activeLevel();
    static int& activeStage();

    // Sends "InGame:ClickCountToSpeedUp" with the count as value.
    static void LogClickCount(int count);
    static void LogRewardedOfferShown(std::string_view offerName, std::string_view value);
    static void LogRewardedOfferClicked(std::string_view offerName, std::string_view value);
    static void LogRewardedOfferClaimed(std::string_view offerName, std::string_view value);
    static void LogRewardedOfferLoseIt(std::string_view offerName, std::string_view value);
    // The analytics service's error kind for a mediation error code.
    static engine::AdError GetAdError(int errorCode);

    void LogLevelStart(int level);
    void LogLevelSuccess();
    // Sends "InGame:Levels:Failed:{level}"; registered for no event.
    void LogLevelFail();
    void LogCardTaskCompleted(const std::string& task);
    void LogMoneySpend(const PayloadList& spend);
    void LogCharacterLevel();
    static void LogCustomEvent(const std::string& text);
    static void LogCustomEventWithFloat(const PayloadList& pair);

    // Level and stage helpers nothing calls.
    void LogStageStart(int stage) { customStageBasedEventNumber = stage; }
    void LogStageSuccess() {}
    void LogStageFail() {}
    // Five digits with leading zeros.
    static std::string GetLevelNumber(int level);
    // "level_" and the five digits.
    static std::string GetLevelString(int level);
    // "level_" and the active level in three digits.
    static std::string GetLevelString3Digits();
    // "stage_" and the active stage.
    static std::string GetStageString();
    // The saved level times 1000 plus the active stage.
    static int GetCombinedLevelNumber();
    int CustomStageBasedEventNumber() const { return customStageBasedEventNumber; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    int customStageBasedEventNumber = 0;
};

}  // namespace game
