#include "game/services/PallaxMediationBridge.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <utility>

namespace game {
namespace {

using engine::AdFormat;
using engine::MediationService;

constexpr std::string_view kNotLoaded = "you must invoke HasInterstitial first!";
constexpr std::string_view kRewardedNotLoaded = "you must invoke HasRewarded first!";
constexpr std::string_view kClosedEarly =
    "Manually failing as a failsafe, as we received ad hidden event before others, which is an "
    "unexpected behaviour; but can happen sometimes";

MediationService& Service() {
    return MediationService::Current();
}

std::string ErrorText(const engine::MediationErrorInfo& error) {
    return fmt::format("{} : {}", engine::MediationErrorName(error.code), error.message);
}

// Takes a pending callback out before calling it, so a callback that makes a new request
// keeps that request's pair.
template <class F, class... Args>
void CallAndClear(F& pending, Args&&... args) {
    F taken = std::exchange(pending, nullptr);
    taken(std::forward<Args>(args)...);
}

}  // namespace

void PallaxMediationBridge::Say(std::string_view text) const {
    engine::Log::Info("{}{}", name(), text);
}

void PallaxMediationBridge::OnCreate() {
    Pallax::ActionMediationInitAsync = {*this, [this](PrivacyFunctions p, engine::Transform* t) {
                                            return InitializeAsync(std::move(p), t);
                                        }};
    Pallax::ActionMediationShowBanner = {*this, [this] { ShowBanner(); }};
    Pallax::ActionMediationDestroyBanner = {*this, [this] { DestroyBanner(); }};
    Pallax::ActionMediationHasInterstitial = {
        *this, [this](Pallax::SuccessCallback s, Pallax::FailCallback f) {
            HasInterstitial(std::move(s), std::move(f));
        }};
    Pallax::ActionMediationShowInterstitial = {
        *this, [this](std::string p, Pallax::SuccessCallback s, Pallax::FailCallback f) {
            ShowInterstitial(std::move(p), std::move(s), std::move(f));
        }};
    Pallax::ActionMediationHasRewarded = {
        *this, [this](Pallax::SuccessCallback s, Pallax::FailCallback f) {
            HasRewarded(std::move(s), std::move(f));
        }};
    Pallax::ActionMediationShowRewarded = {
        *this, [this](std::string p, Pallax::SuccessCallback s, Pallax::FailCallback f) {
            ShowRewarded(std::move(p), std::move(s), std::move(f));
        }};
}

void PallaxMediationBridge::OnEnable() {
    Subscribe();
}

void PallaxMediationBridge::OnDisable() {
    subscriptions_.Clear();
}

void PallaxMediationBridge::Subscribe() {
    MediationService& service = Service();
    subscriptions_.Add(service.sdkInitialized, [this] { _initialized = true; });
    SubscribeFullScreen(AdFormat::Interstitial);
    SubscribeFullScreen(AdFormat::Rewarded);
    auto& interstitial = service.interstitial;
    auto& rewarded = service.rewarded;
    auto& banner = service.banner;
    subscriptions_.Add(interstitial.hidden, [this](const std::string&, const engine::AdInfo&) {
        OnShowEnded(AdFormat::Interstitial);
    });
    subscriptions_.Add(rewarded.rewardReceived, [this](const std::string&, const engine::AdInfo&) {
        OnShowEnded(AdFormat::Rewarded);
    });
    subscriptions_.Add(rewarded.hidden,
                       [this](const std::string&, const engine::AdInfo&) { OnRewardedHidden(); });
    subscriptions_.Add(banner.loaded, [this](const std::string& unit, const engine::AdInfo&) {
        Say(".OnBannerLoaded " + unit);
    });
    subscriptions_.Add(banner.loadFailed,
                       [this](const std::string& unit, const engine::MediationErrorInfo& error) {
                           Say(".OnBannerLoadFailed " + unit + " " + ErrorText(error));
                       });
    subscriptions_.Add(banner.clicked, [this](const std::string& unit, const engine::AdInfo&) {
        Say(".OnBannerClicked " + unit);
    });
    subscriptions_.Add(banner.revenuePaid, [this](const std::string&, const engine::AdInfo& info) {
        OnRevenuePaid(info);
    });
}

void PallaxMediationBridge::SubscribeFullScreen(AdFormat format) {
    auto& events = Service().Events(format);
    subscriptions_.Add(events.loaded, [this, format](const std::string&, const engine::AdInfo&) {
        OnLoaded(format);
    });
    subscriptions_.Add(events.loadFailed,
                       [this, format](const std::string&, const engine::MediationErrorInfo& error) {
                           OnLoadFailed(format, error);
                       });
    subscriptions_.Add(events.displayFailed,
                       [this, format](const std::string&, const engine::MediationErrorInfo& error,
                                      const engine::AdInfo&) { OnDisplayFailed(format, error); });
    subscriptions_.Add(events.displayed, [this](const std::string& unit, const engine::AdInfo&) {
        Say(".OnAdDisplayed " + unit);
    });
    subscriptions_.Add(events.clicked, [this](const std::string& unit, const engine::AdInfo&) {
        Say(".OnAdClicked " + unit);
    });
    subscriptions_.Add(events.revenuePaid, [this](const std::string&, const engine::AdInfo& info) {
        OnRevenuePaid(info);
    });
}

engine::Routine PallaxMediationBridge::InitializeAsync(PrivacyFunctions privacy,
                                                       engine::Transform* /*pallaxTransform*/) {
    Say(".Initialize start");
    MediationService& service = Service();
    _hasConsent = privacy.FuncPrivacyGetConsentByDpsTemplateIdOrName(DpsTemplateIdOrName());
    if (_hasConsent) service.SetUserId(privacy.FuncPrivacyGetUserId());
    service.SetHasUserConsent(_hasConsent);
    service.SetDoNotSell(privacy.FuncPrivacyGetCcpaFlag());
    if (const auto& config = Pallax::PallaxConfigObject) {
        _sdkKey = config->mediation_sdkKey;
        _adUnitIdBanner = config->mediation_adUnitAndroidBanner;
        _adUnitIdInterstitial = config->mediation_adUnitAndroidInterstitial;
        _adUnitIdRewarded = config->mediation_adUnitAndroidRewarded;
    }
    service.SetSdkKey(_sdkKey);
    service.InitializeSdk();
    const float startedAt = engine::Time::unscaledTime();
    while (!_initialized) {
        if (engine::Time::unscaledTime() - startedAt >= Pallax::ServiceAnswerTimeout) {
            engine::Log::Error("{}.Initialize mediation service did not answer in {} s", name(),
                               Pallax::ServiceAnswerTimeout);
            co_return;
        }
        co_await engine::NextFrame();
    }
    Say(".Initialize end");
}

void PallaxMediationBridge::ShowBanner() {
    Say(".ShowBanner start");
    MediationService& service = Service();
    service.SetBannerExtraParameter(_adUnitIdBanner, "adaptive_banner", "false");
    service.SetBannerBackgroundColor(_adUnitIdBanner, "#FFFFFFFF");
    service.CreateBanner(_adUnitIdBanner, "BottomCenter");
    Say(".ShowBanner end");
}

void PallaxMediationBridge::DestroyBanner() {
    Say(".DestroyBanner");
    Service().DestroyBanner(_adUnitIdBanner);
}

void PallaxMediationBridge::HasInterstitial(Pallax::SuccessCallback onSuccess,
                                            Pallax::FailCallback onFail) {
    Say(".HasInterstitial start");
    if (IsInterstitialAdReady()) {
        _interstitialOnLoadSuccess = nullptr;
        _interstitialOnLoadFail = nullptr;
        Say(".HasInterstitial end was ready");
        onSuccess();
        return;
    }
    _interstitialOnLoadSuccess = std::move(onSuccess);
    _interstitialOnLoadFail = std::move(onFail);
    Say(".HasInterstitial end loading");
    LoadInterstitialAd();
}

void PallaxMediationBridge::ShowInterstitial(std::string placement,
                                             Pallax::SuccessCallback onSuccess,
                                             Pallax::FailCallback onFail) {
    Say(".ShowInterstitial start");
    if (!IsInterstitialAdReady()) {
        const std::string error = std::string(kNotLoaded);
        Say(".ShowInterstitial end error: " + error);
        _interstitialOnShowSuccess = nullptr;
        _interstitialOnShowFail = nullptr;
        onFail(error);
        return;
    }
    _interstitialOnShowSuccess = std::move(onSuccess);
    _interstitialOnShowFail = std::move(onFail);
    Service().ShowInterstitial(_adUnitIdInterstitial, placement);
    Say(".ShowInterstitial end showing");
}

void PallaxMediationBridge::HasRewarded(Pallax::SuccessCallback onSuccess,
                                        Pallax::FailCallback onFail) {
    Say(".HasRewarded start");
    if (IsRewardedAdReady()) {
        _rewardedOnLoadSuccess = nullptr;
        _rewardedOnLoadFail = nullptr;
        Say(".HasRewarded end was ready");
        onSuccess();
        return;
    }
    _rewardedOnLoadSuccess = std::move(onSuccess);
    _rewardedOnLoadFail = std::move(onFail);
    Say(".HasRewarded end loading");
    LoadRewardedAd();
}

void PallaxMediationBridge::ShowRewarded(std::string placement, Pallax::SuccessCallback onSuccess,
                                         Pallax::FailCallback onFail) {
    Say(".ShowRewarded start");
    if (!IsRewardedAdReady()) {
        const std::string error = std::string(kRewardedNotLoaded);
        Say(".ShowRewarded end error: " + error);
        _rewardedOnShowSuccess = nullptr;
        _rewardedOnShowFail = nullptr;
        onFail(error);
        return;
    }
    _rewardedOnShowSuccess = std::move(onSuccess);
    _rewardedOnShowFail = std::move(onFail);
    Service().ShowRewardedAd(_adUnitIdRewarded, placement);
    Say(".ShowRewarded end showing");
}

bool PallaxMediationBridge::IsInterstitialAdReady() {
    return Service().IsInterstitialReady(_adUnitIdInterstitial);
}

bool PallaxMediationBridge::IsRewardedAdReady() {
    return Service().IsRewardedAdReady(_adUnitIdRewarded);
}

void PallaxMediationBridge::LoadInterstitialAd() {
    Service().LoadInterstitial(_adUnitIdInterstitial);
}

void PallaxMediationBridge::LoadRewardedAd() {
    Service().LoadRewardedAd(_adUnitIdRewarded);
}

void PallaxMediationBridge::OnLoaded(AdFormat format) {
    const bool interstitial = format == AdFormat::Interstitial;
    (interstitial ? _interstitialOnLoadFail : _rewardedOnLoadFail) = nullptr;
    CallAndClear(interstitial ? _interstitialOnLoadSuccess : _rewardedOnLoadSuccess);
}

void PallaxMediationBridge::OnLoadFailed(AdFormat format, const engine::MediationErrorInfo& error) {
    Say(fmt::format(".OnAdLoadFailed code: {} , message: {}", error.code, error.message));
    const bool interstitial = format == AdFormat::Interstitial;
    (interstitial ? _interstitialOnLoadSuccess : _rewardedOnLoadSuccess) = nullptr;
    CallAndClear(interstitial ? _interstitialOnLoadFail : _rewardedOnLoadFail, ErrorText(error));
}

void PallaxMediationBridge::OnShowEnded(AdFormat format) {
    const bool interstitial = format == AdFormat::Interstitial;
    (interstitial ? _interstitialOnShowFail : _rewardedOnShowFail) = nullptr;
    CallAndClear(interstitial ? _interstitialOnShowSuccess : _rewardedOnShowSuccess);
}

void PallaxMediationBridge::OnDisplayFailed(AdFormat format,
                                            const engine::MediationErrorInfo& error) {
    Say(".OnAdDisplayFailed " + ErrorText(error));
    const bool interstitial = format == AdFormat::Interstitial;
    (interstitial ? _interstitialOnShowSuccess : _rewardedOnShowSuccess) = nullptr;
    CallAndClear(interstitial ? _interstitialOnShowFail : _rewardedOnShowFail, ErrorText(error));
}

void PallaxMediationBridge::OnRewardedHidden() {
    if (!_rewardedOnShowFail) return;
    _rewardedOnShowSuccess = nullptr;
    CallAndClear(_rewardedOnShowFail, std::string(kClosedEarly));
}

void PallaxMediationBridge::OnRevenuePaid(const engine::AdInfo& info) {
    Say(fmt::format(".OnAdRevenuePaid network: {} , revenue: {}", info.networkName, info.revenue));
    if (Pallax::ActionAttributionAdRevenueEvent)
        Pallax::ActionAttributionAdRevenueEvent(info.networkName, info.revenue, "USD");
}

}  // namespace game
