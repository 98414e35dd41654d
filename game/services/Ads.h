#pragma once

#include "engine/services/AnalyticsService.h"
#include "engine/services/MediationService.h"
#include "game/framework/ScriptBase.h"
#include "game/services/OwnedFunction.h"

#include <optional>
#include <string>

namespace game {

// The game's single entry to advertisements: the interstitial timer, rewarded advertisements
// with their placements, the banner, and the pause while a full-screen advertisement is on
// screen. Nothing advertisement-related happens before the publisher layer is initialised.
class Ads : public ScriptBase {
public:
    // The caller's completion callback; one owned by a component is dropped with it.
    using Completion = OwnedFunction<void(bool)>;

    // The run's advertisement state, readable and writable by name.
    static bool& isConstructed();
    static bool& GamePause();
    // Game time the interstitial interval counts from.
    static float& InterstitialLastShown();
    static std::string& LastInterstitialPlacement();
    static std::string& LastRewardedPlacement();
    static Completion& InterstitialCallBack();
    static Completion& RewardedCallBack();
    static float& _LastInterstitialLoad();
    static float& _LastRewardedLoad();

    static int InterstitialShownCount();
    static bool IsInterstitialAdReady();
    static bool IsRewardedAdReady();
    static void ShowInterstitialAd(const std::string& placement, Completion callback = nullptr);
    static void ShowRewardedAd(const std::string& placement, const std::string& value,
                               Completion callback);
    static void ResumeGame();
    static void StopGame();
    static void ResetInterstitialQueue();

    void ShowBanner();
    void HideBanner();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    engine::Routine TimerLoop();
    engine::Routine KeepBannerDestroyed();
    void SubscribeToMediation();
    static void PauseForAd();
    static void LogAd(engine::AdAction action, engine::AdType type,
                      const std::optional<engine::AdInfo>& info, const std::string& placement,
                      std::optional<int> errorCode = std::nullopt);
    static void OnInterstitialDisplayed(const engine::AdInfo& info);
    static void OnInterstitialHidden();
    static void OnInterstitialDisplayFailed(const engine::MediationErrorInfo& error,
                                            const engine::AdInfo& info);
    static void OnRewardedDisplayed(const engine::AdInfo& info);
    static void OnRewardReceived(const engine::AdInfo& info);
    static void OnRewardedFailed(const std::optional<engine::MediationErrorInfo>& error,
                                 const std::optional<engine::AdInfo>& info);

    bool bannerShown = false;
    engine::ServiceSubscriptions mediationSubscriptions_;
};

}  // namespace game
