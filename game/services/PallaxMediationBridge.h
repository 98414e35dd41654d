#pragma once

#include "engine/core/Component.h"
#include "engine/services/MediationService.h"
#include "game/services/IPallaxThirdPartySdk.h"
#include "game/services/Pallax.h"

#include <string>

namespace game {

// Bridge to the advertisement mediation service: its start, and the banner, interstitial and
// rewarded calls behind the layer's slots. Each format keeps one pending load and one pending
// show callback pair; a new request replaces the pair.
class PallaxMediationBridge : public engine::Component,
                              public IPallaxThirdPartySdkAsyncInitialization {
public:
    std::string DpsTemplateIdOrName() const override { return "MEDIATION"; }
    engine::Routine InitializeAsync(PrivacyFunctions privacy,
                                    engine::Transform* pallaxTransform) override;

    void ShowBanner();
    void DestroyBanner();
    void HasInterstitial(Pallax::SuccessCallback onSuccess, Pallax::FailCallback onFail);
    void ShowInterstitial(std::string placement, Pallax::SuccessCallback onSuccess,
                          Pallax::FailCallback onFail);
    void HasRewarded(Pallax::SuccessCallback onSuccess, Pallax::FailCallback onFail);
    void ShowRewarded(std::string placement, Pallax::SuccessCallback onSuccess,
                      Pallax::FailCallback onFail);

    // Readiness and loads for the stored ad units, without logging or initialisation checks.
    static bool IsInterstitialAdReady();
    static bool IsRewardedAdReady();
    static void LoadInterstitialAd();
    static void LoadRewardedAd();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One pending callback pair of a full-screen format.
    struct Pending {
        Pallax::SuccessCallback& onSuccess;
        Pallax::FailCallback& onFail;
        void Clear() {
            onSuccess = nullptr;
            onFail = nullptr;
        }
    };
    Pending LoadPair(engine::AdFormat format);
    Pending ShowPair(engine::AdFormat format);
    void Has(engine::AdFormat format, Pallax::SuccessCallback onSuccess,
             Pallax::FailCallback onFail);
    void Show(engine::AdFormat format, const std::string& placement,
              Pallax::SuccessCallback onSuccess, Pallax::FailCallback onFail);
    static bool IsReady(engine::AdFormat format);
    void Subscribe();
    void SubscribeFullScreen(engine::AdFormat format);
    void OnLoaded(engine::AdFormat format);
    void OnLoadFailed(engine::AdFormat format, const engine::MediationErrorInfo& error);
    void OnShowEnded(engine::AdFormat format);
    void OnDisplayFailed(engine::AdFormat format, const engine::MediationErrorInfo& error);
    void OnRewardedHidden();
    void OnRevenuePaid(const engine::AdInfo& info);
    void Say(std::string_view text) const;

    bool _hasConsent = false;
    bool _initialized = false;
    std::string _sdkKey;
    std::string _adUnitIdBanner;
    // The run's: the static readiness checks and loads use them.
    static std::string& _adUnitIdInterstitial();
    static std::string& _adUnitIdRewarded();
    Pallax::SuccessCallback _interstitialOnLoadSuccess;
    Pallax::FailCallback _interstitialOnLoadFail;
    Pallax::SuccessCallback _interstitialOnShowSuccess;
    Pallax::FailCallback _interstitialOnShowFail;
    Pallax::SuccessCallback _rewardedOnLoadSuccess;
    Pallax::FailCallback _rewardedOnLoadFail;
    Pallax::SuccessCallback _rewardedOnShowSuccess;
    Pallax::FailCallback _rewardedOnShowFail;
    engine::ServiceSubscriptions subscriptions_;
};

}  // namespace game
