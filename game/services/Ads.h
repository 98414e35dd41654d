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

    static inline bool isConstructed = false;
    static inline bool GamePause = false;
    // Game time the interstitial interval counts from.
    static inline float InterstitialLastShown = 0;
    static inline std::string LastInterstitialPlacement;
    static inline std::string LastRewardedPlacement;
    static inline Completion InterstitialCallBack;
    static inline Completion RewardedCallBack;
    static inline float _LastInterstitialLoad = -999;
    static inline float _LastRewardedLoad = -999;

    static int InterstitialShownCount() { return interstitialShownCount_; }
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

    static inline int interstitialShownCount_ = 0;
    // The time scale the game ran at before the full-screen advertisement paused it.
    static inline float timeScaleBeforeAd_ = 1.0f;
    // The outcome of the rewarded advertisement being shown has been told.
    static inline bool rewardedOutcomeGiven_ = false;
    bool bannerShown = false;
    engine::ServiceSubscriptions mediationSubscriptions_;
};

}  // namespace game
