/*
 * Fills the Pallax mediation slots with this bridge's methods and turns the mediation service's
 * events back into the callbacks given to those slots. A Has or Show call either answers at once
 * or stores its callback pair in the members and asks the service to load or show; the matching
 * event later takes the pair out and calls one side. InitializeAsync supplies the ad unit ids, so
 * it must run before the banner, load and show calls can address the right units. The events
 * arrive only through the subscriptions made in OnEnable, which the start sequence also relies on
 * to learn that the service has answered.
 */
#include "game/services/PallaxMediationBridge.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Secret.h"
#include "game/framework/PerRun.h"

#include <utility>

namespace game {
namespace {

using engine::AdFormat;
using engine::MediationService;

// Handed to the rewarded show's fail callback when the ad closes while that show is still
// unresolved.
constexpr std::string_view kClosedEarly =
    "Manually failing as a failsafe, as we received ad hidden event before others, which is an "
    "unexpected behaviour; but can happen sometimes";

// Looked up at each use, so the bridge keeps no service reference of its own between calls.
MediationService& Service() {
    return MediationService::Current();
}

// The format's word in the layer's call names.
std::string_view KindName(AdFormat format) {
    return format == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
}

std::string ErrorText(const engine::MediationErrorInfo& error) {
    return fmt::format("{} : {}", engine::MediationErrorName(error.code), error.message);
}

// Takes a pending callback out before calling it, so a callback that makes a new request
// keeps that request's pair.
template <class F, class... Args>
void CallAndClear(F& pending, Args&&... args) {
    // The slot is already null when the callback runs. If it were cleared after the call instead,
    // a request made from inside the callback would lose the pair it had just stored.
    F taken = std::exchange(pending, nullptr);
    taken(std::forward<Args>(args)...);
}

// Kept per run rather than in the component because the static readiness checks and loads have no
// instance to read from. The banner id is used by instance methods only and stays a member.
struct AdUnits {
    std::string interstitial;
    std::string rewarded;
};

}  // namespace

// Returns a reference into the run's state, so InitializeAsync assigns the id through this same
// accessor.
std::string& PallaxMediationBridge::_adUnitIdInterstitial() {
    return PerRun<AdUnits>().interstitial;
}
std::string& PallaxMediationBridge::_adUnitIdRewarded() {
    return PerRun<AdUnits>().rewarded;
}

// Texts start with a dot, so a component named Bridge logs "Bridge.ShowBanner start".
void PallaxMediationBridge::Say(std::string_view text) const {
    engine::Log::Info("{}{}", name(), text);
}

void PallaxMediationBridge::OnCreate() {
    // The privacy functions are moved into a by-value parameter, which the coroutine frame owns.
    // They therefore stay valid while the routine is suspended between frames.
    Pallax::ActionMediationInitAsync() = {*this, [this](PrivacyFunctions p, engine::Transform* t) {
                                              return InitializeAsync(std::move(p), t);
                                          }};
    Pallax::ActionMediationShowBanner() = {*this, [this] { ShowBanner(); }};
    Pallax::ActionMediationDestroyBanner() = {*this, [this] { DestroyBanner(); }};
    // The callbacks are moved all the way down because they end up stored in the pending members,
    // outliving this call.
    Pallax::ActionMediationHasInterstitial() = {
        *this, [this](Pallax::SuccessCallback s, Pallax::FailCallback f) {
            HasInterstitial(std::move(s), std::move(f));
        }};
    Pallax::ActionMediationShowInterstitial() = {
        *this, [this](std::string p, Pallax::SuccessCallback s, Pallax::FailCallback f) {
            ShowInterstitial(std::move(p), std::move(s), std::move(f));
        }};
    Pallax::ActionMediationHasRewarded() = {
        *this, [this](Pallax::SuccessCallback s, Pallax::FailCallback f) {
            HasRewarded(std::move(s), std::move(f));
        }};
    Pallax::ActionMediationShowRewarded() = {
        *this, [this](std::string p, Pallax::SuccessCallback s, Pallax::FailCallback f) {
            ShowRewarded(std::move(p), std::move(s), std::move(f));
        }};
}

void PallaxMediationBridge::OnEnable() {
    Subscribe();
}

// Undoes Subscribe, so enabling the component again does not leave each handler registered twice.
void PallaxMediationBridge::OnDisable() {
    subscriptions_.Clear();
}

void PallaxMediationBridge::Subscribe() {
    MediationService& service = Service();
    // Sole writer of _initialized, which InitializeAsync polls. It has to be subscribed before
    // InitializeSdk is called; an answer raised earlier would go unnoticed and the wait would run
    // to its timeout.
    subscriptions_.Add(service.sdkInitialized, [this] { _initialized = true; });
    SubscribeFullScreen(AdFormat::Interstitial);
    SubscribeFullScreen(AdFormat::Rewarded);
    auto& interstitial = service.interstitial;
    auto& rewarded = service.rewarded;
    auto& banner = service.banner;
    // An interstitial show succeeds when the ad is closed, as there is no reward to wait for.
    subscriptions_.Add(interstitial.hidden, [this](const std::string&, const engine::AdInfo&) {
        OnShowEnded(AdFormat::Interstitial);
    });
    // A rewarded show succeeds on the reward, not on closing. The closing event is handled
    // separately below and matters only if the show is still unresolved.
    subscriptions_.Add(rewarded.rewardReceived, [this](const std::string&, const engine::AdInfo&) {
        OnShowEnded(AdFormat::Rewarded);
    });
    subscriptions_.Add(rewarded.hidden,
                       [this](const std::string&, const engine::AdInfo&) { OnRewardedHidden(); });
    // Banner loads have no pending callbacks: their results are only logged, with the unit id
    // masked.
    subscriptions_.Add(banner.loaded, [this](const std::string& unit, const engine::AdInfo&) {
        Say(".OnBannerLoaded " + engine::MaskSecret(unit));
    });
    subscriptions_.Add(banner.loadFailed, [this](const std::string& unit,
                                                 const engine::MediationErrorInfo& error) {
        Say(".OnBannerLoadFailed " + engine::MaskSecret(unit) + " " + ErrorText(error));
    });
    subscriptions_.Add(banner.clicked, [this](const std::string& unit, const engine::AdInfo&) {
        Say(".OnBannerClicked " + engine::MaskSecret(unit));
    });
    subscriptions_.Add(banner.revenuePaid, [this](const std::string&, const engine::AdInfo& info) {
        OnRevenuePaid(info);
    });
}

// Registers the events that both full-screen formats share. The format is captured by value, so
// one set of handlers can pick the right callback pair for either format.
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
        Say(".OnAdDisplayed " + engine::MaskSecret(unit));
    });
    subscriptions_.Add(events.clicked, [this](const std::string& unit, const engine::AdInfo&) {
        Say(".OnAdClicked " + engine::MaskSecret(unit));
    });
    subscriptions_.Add(events.revenuePaid, [this](const std::string&, const engine::AdInfo& info) {
        OnRevenuePaid(info);
    });
}

// Passes on the privacy choices and keys, starts the service, then waits frame by frame for its
// answer. Both the answer and the timeout end the routine normally, so its caller can go on either
// way; the timeout shows only in the log.
engine::Routine PallaxMediationBridge::InitializeAsync(PrivacyFunctions privacy,
                                                       engine::Transform* /*pallaxTransform*/) {
    Say(".Initialize start");
    MediationService& service = Service();
    // Consent, user id and the do-not-sell flag are set before InitializeSdk, so the service
    // starts with them in place. The user id is handed over only with consent, while the other two
    // settings are passed in both cases.
    _hasConsent = privacy.FuncPrivacyGetConsentByDpsTemplateIdOrName(DpsTemplateIdOrName());
    if (_hasConsent) service.SetUserId(privacy.FuncPrivacyGetUserId());
    service.SetHasUserConsent(_hasConsent);
    service.SetDoNotSell(privacy.FuncPrivacyGetCcpaFlag());
    // Without a config object the key and ids keep the values they already had, and the start
    // still goes ahead.
    if (const auto& config = Pallax::PallaxConfigObject()) {
        _sdkKey = config->mediation_sdkKey;
        _adUnitIdBanner = config->mediation_adUnitAndroidBanner;
        _adUnitIdInterstitial() = config->mediation_adUnitAndroidInterstitial;
        _adUnitIdRewarded() = config->mediation_adUnitAndroidRewarded;
    }
    service.SetSdkKey(_sdkKey);
    service.InitializeSdk();
    // Unscaled time keeps the timeout at real length when the game's time is slowed or paused.
    const float startedAt = engine::Time::unscaledTime();
    // If the service answers within InitializeSdk itself, the flag is already set and no frame is
    // waited.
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

// The banner's parameter and background are set for the unit first, so they are known when the
// banner is created.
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
    Has(AdFormat::Interstitial, std::move(onSuccess), std::move(onFail));
}

void PallaxMediationBridge::ShowInterstitial(std::string placement,
                                             Pallax::SuccessCallback onSuccess,
                                             Pallax::FailCallback onFail) {
    Show(AdFormat::Interstitial, placement, std::move(onSuccess), std::move(onFail));
}

void PallaxMediationBridge::HasRewarded(Pallax::SuccessCallback onSuccess,
                                        Pallax::FailCallback onFail) {
    Has(AdFormat::Rewarded, std::move(onSuccess), std::move(onFail));
}

void PallaxMediationBridge::ShowRewarded(std::string placement, Pallax::SuccessCallback onSuccess,
                                         Pallax::FailCallback onFail) {
    Show(AdFormat::Rewarded, placement, std::move(onSuccess), std::move(onFail));
}

// Returns references to the members, not copies: assigning or clearing through the result changes
// the bridge's own pending callbacks.
PallaxMediationBridge::Pending PallaxMediationBridge::LoadPair(AdFormat format) {
    if (format == AdFormat::Interstitial)
        return {_interstitialOnLoadSuccess, _interstitialOnLoadFail};
    return {_rewardedOnLoadSuccess, _rewardedOnLoadFail};
}

// Kept apart from the load pair, so requesting the next load while an ad is showing leaves the
// show's callbacks alone.
PallaxMediationBridge::Pending PallaxMediationBridge::ShowPair(AdFormat format) {
    if (format == AdFormat::Interstitial)
        return {_interstitialOnShowSuccess, _interstitialOnShowFail};
    return {_rewardedOnShowSuccess, _rewardedOnShowFail};
}

// Reports whether an ad is available, loading one if needed. A ready ad calls onSuccess before
// this returns; otherwise OnLoaded or OnLoadFailed answers later.
void PallaxMediationBridge::Has(AdFormat format, Pallax::SuccessCallback onSuccess,
                                Pallax::FailCallback onFail) {
    const std::string_view kind = KindName(format);
    Say(fmt::format(".Has{} start", kind));
    Pending pending = LoadPair(format);
    if (IsReady(format)) {
        // Drops the pair of an earlier load request without calling it, so a late load event
        // cannot answer that request after this one.
        pending.Clear();
        Say(fmt::format(".Has{} end was ready", kind));
        onSuccess();
        return;
    }
    // Stored before the load starts, so an event raised during the load call already finds this
    // pair. A pair still waiting here is replaced and its callbacks are not called.
    pending.onSuccess = std::move(onSuccess);
    pending.onFail = std::move(onFail);
    Say(fmt::format(".Has{} end loading", kind));
    format == AdFormat::Interstitial ? LoadInterstitialAd() : LoadRewardedAd();
}

void PallaxMediationBridge::Show(AdFormat format, const std::string& placement,
                                 Pallax::SuccessCallback onSuccess, Pallax::FailCallback onFail) {
    const std::string_view kind = KindName(format);
    Say(fmt::format(".Show{} start", kind));
    Pending pending = ShowPair(format);
    // Showing does not load by itself. For a rewarded ad that is not ready, onFail gets
    // ".ShowRewarded end error: you must invoke HasRewarded first!" at once, and any older pending
    // show pair is dropped uncalled.
    if (!IsReady(format)) {
        const std::string error =
            fmt::format(".Show{0} end error: you must invoke Has{0} first!", kind);
        Say(error);
        pending.Clear();
        onFail(error);
        return;
    }
    // As with loads, the pair must be in place before the service is asked to show, since events
    // resolve whatever pair is stored.
    pending.onSuccess = std::move(onSuccess);
    pending.onFail = std::move(onFail);
    if (format == AdFormat::Interstitial)
        Service().ShowInterstitial(_adUnitIdInterstitial(), placement);
    else
        Service().ShowRewardedAd(_adUnitIdRewarded(), placement);
    Say(fmt::format(".Show{} end showing", kind));
}

bool PallaxMediationBridge::IsReady(AdFormat format) {
    return format == AdFormat::Interstitial ? IsInterstitialAdReady() : IsRewardedAdReady();
}

bool PallaxMediationBridge::IsInterstitialAdReady() {
    return Service().IsInterstitialReady(_adUnitIdInterstitial());
}

bool PallaxMediationBridge::IsRewardedAdReady() {
    return Service().IsRewardedAdReady(_adUnitIdRewarded());
}

void PallaxMediationBridge::LoadInterstitialAd() {
    Service().LoadInterstitial(_adUnitIdInterstitial());
}

void PallaxMediationBridge::LoadRewardedAd() {
    Service().LoadRewardedAd(_adUnitIdRewarded());
}

// Resolves the pending load of the format. Exactly one side of a pair is meant to run, so the
// other is discarded first.
void PallaxMediationBridge::OnLoaded(AdFormat format) {
    Pending pending = LoadPair(format);
    // Cleared before onSuccess runs, not after: that callback may call Has again, and a later
    // clear would wipe the new request's fail callback.
    pending.onFail = nullptr;
    CallAndClear(pending.onSuccess);
}

void PallaxMediationBridge::OnLoadFailed(AdFormat format, const engine::MediationErrorInfo& error) {
    Say(fmt::format(".OnAdLoadFailed code: {} , message: {}", error.code, error.message));
    Pending pending = LoadPair(format);
    // The same order as in OnLoaded, so a retry made from the fail callback keeps its own success
    // callback.
    pending.onSuccess = nullptr;
    CallAndClear(pending.onFail, ErrorText(error));
}

// Reached from the interstitial's hidden event and from the rewarded ad's reward event, the two
// points at which a show counts as done.
void PallaxMediationBridge::OnShowEnded(AdFormat format) {
    Pending pending = ShowPair(format);
    pending.onFail = nullptr;
    CallAndClear(pending.onSuccess);
}

// The show was accepted but the ad could not be displayed, so the pending show gets the error name
// and message.
void PallaxMediationBridge::OnDisplayFailed(AdFormat format,
                                            const engine::MediationErrorInfo& error) {
    Say(".OnAdDisplayFailed " + ErrorText(error));
    Pending pending = ShowPair(format);
    pending.onSuccess = nullptr;
    CallAndClear(pending.onFail, ErrorText(error));
}

void PallaxMediationBridge::OnRewardedHidden() {
    // A reward or display failure has already emptied this callback, so the usual order of reward
    // then hidden stops here. If hidden comes first, the success side is dropped and the show
    // fails with kClosedEarly.
    if (!_rewardedOnShowFail) return;
    _rewardedOnShowSuccess = nullptr;
    CallAndClear(_rewardedOnShowFail, std::string(kClosedEarly));
}

// Serves banner, interstitial and rewarded revenue alike. The amount goes on to the attribution
// slot only if that slot is filled, and is labelled as US dollars.
void PallaxMediationBridge::OnRevenuePaid(const engine::AdInfo& info) {
    Say(fmt::format(".OnAdRevenuePaid network: {} , revenue: {}", info.networkName, info.revenue));
    if (Pallax::ActionAttributionAdRevenueEvent())
        Pallax::ActionAttributionAdRevenueEvent()(info.networkName, info.revenue, "USD");
}

}  // namespace game
