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
    void LogCardTaskCompleted(const std::string& task);
    void LogMoneySpend(const PayloadList& spend);
    void LogCharacterLevel();
    static void LogCustomEvent(const std::string& text);
    static void LogCustomEventWithFloat(const PayloadList& pair);

protected:
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace game
