/*
 * Drives interstitials, rewarded advertisements and the banner through the Pallax layer and turns
 * the mediation service's events into pauses, callbacks and analytics. A show call stores the
 * caller's callback, asks whether an advertisement is available, records the placement and shows
 * it; the outcome comes back later through the handlers set up in SubscribeToMediation. Those
 * handlers are static and meet the show calls only in the shared AdsState, so they work with the
 * latest callback and placement. Showing and loading need PallaxInitializer to report that it is
 * initialised. TimerLoop adds interstitials on an interval counted from InterstitialLastShown.
 */
#include "game/services/Ads.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/save/PrefsStore.h"
#include "engine/services/AnalyticsService.h"
#include "game/framework/PerRun.h"
#include "game/framework/SaveKeys.h"
#include "game/services/Analytics.h"
#include "game/services/OnePerRun.h"
#include "game/services/Pallax.h"
#include "game/services/PallaxInitializer.h"
#include "game/services/PallaxMediationBridge.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameClock.h"

namespace game {
namespace {

using engine::AdAction;
using engine::AdInfo;
using engine::AdType;
using engine::MediationErrorInfo;

// The interval is tested only this often, so a timed interstitial can come somewhat later than the
// configured interval.
constexpr float kTimerCheckSeconds = 5.0f;
// Added to InterstitialLastShown when a rewarded advertisement is shown, which puts off the next
// timed interstitial by the same amount.
constexpr float kRewardedIntervalPush = 5.0f;
constexpr float kReloadSeconds = 1.0f;
constexpr float kBannerDestroyRepeatSeconds = 1.0f;

// The run's advertisement state.
struct AdsState {
    bool isConstructed = false;
    bool GamePause = false;
    float InterstitialLastShown = 0;
    std::string LastInterstitialPlacement;
    std::string LastRewardedPlacement;
    Ads::Completion InterstitialCallBack;
    Ads::Completion RewardedCallBack;
    // Far enough in the past that the first readiness check may load at once: at time 0 the
    // difference is 999, well over kReloadSeconds.
    float _LastInterstitialLoad = -999;
    float _LastRewardedLoad = -999;
    int interstitialShownCount = 0;
    // The time scale the game ran at before the full-screen advertisement paused it.
    float timeScaleBeforeAd = 1.0f;
    // The outcome of the rewarded advertisement being shown has been told.
    bool rewardedOutcomeGiven = false;
};

AdsState& State() {
    return PerRun<AdsState>();
}

bool LayerReady() {
    return PallaxInitializer::IsInitialized();
}

// Asks for a load at most once per second of unscaled time while none is ready.
bool ReadyOrLoad(bool (*ready)(), float& lastLoad, void (*load)()) {
    // Returns before lastLoad is touched, so checks made too early don't delay the first real
    // load.
    if (!LayerReady()) return false;
    if (ready()) return true;
    if (engine::Time::unscaledTime() - lastLoad > kReloadSeconds) {
        load();
        lastLoad = engine::Time::unscaledTime();
    }
    // False even when a load has just been asked for; the caller has to check again later.
    return false;
}

}  // namespace

bool& Ads::isConstructed() {
    return State().isConstructed;
}
bool& Ads::GamePause() {
    return State().GamePause;
}
float& Ads::InterstitialLastShown() {
    return State().InterstitialLastShown;
}
std::string& Ads::LastInterstitialPlacement() {
    return State().LastInterstitialPlacement;
}
std::string& Ads::LastRewardedPlacement() {
    return State().LastRewardedPlacement;
}
Ads::Completion& Ads::InterstitialCallBack() {
    return State().InterstitialCallBack;
}
Ads::Completion& Ads::RewardedCallBack() {
    return State().RewardedCallBack;
}
float& Ads::_LastInterstitialLoad() {
    return State()._LastInterstitialLoad;
}
float& Ads::_LastRewardedLoad() {
    return State()._LastRewardedLoad;
}
int Ads::InterstitialShownCount() {
    return State().interstitialShownCount;
}

bool Ads::IsInterstitialAdReady() {
    // The load time is passed by reference so that it persists between calls. Each kind has its
    // own, so loading one never holds back the other.
    return ReadyOrLoad(&PallaxMediationBridge::IsInterstitialAdReady, State()._LastInterstitialLoad,
                       &PallaxMediationBridge::LoadInterstitialAd);
}

bool Ads::IsRewardedAdReady() {
    return ReadyOrLoad(&PallaxMediationBridge::IsRewardedAdReady, State()._LastRewardedLoad,
                       &PallaxMediationBridge::LoadRewardedAd);
}

void Ads::ShowInterstitialAd(const std::string& placement, Completion callback) {
    // Before the layer is ready the request is dropped whole: the callback is neither stored nor
    // called, and an earlier stored one stays.
    if (!LayerReady()) return;
    State().InterstitialCallBack = std::move(callback);
    // The lambdas passed here report nothing to the caller. The callback is run by
    // OnInterstitialHidden or OnInterstitialDisplayFailed when the mediation service raises its
    // event.
    Pallax::Instance().MEDIATION_HasInterstitial(
        [placement] {
            // Set just before the show because the mediation handlers read the placement from here
            // for their events and logs. A request that finds no advertisement leaves the previous
            // placement alone.
            State().LastInterstitialPlacement = placement;
            Pallax::Instance().MEDIATION_ShowInterstitial(
                placement, [] {}, [](std::string) {});
        },
        [](std::string) {});
}

void Ads::ShowRewardedAd(const std::string& placement, const std::string& value,
                         Completion callback) {
    // The callback is stored and the click logged ahead of the readiness check, so interest in an
    // offer is counted even when nothing can be shown yet.
    State().RewardedCallBack = std::move(callback);
    Analytics::LogRewardedOfferClicked(placement, value);
    if (!LayerReady()) return;
    Pallax::Instance().MEDIATION_HasRewarded(
        [placement, value] {
            State().LastRewardedPlacement = placement;
            // Opens a new outcome for this show. Left true from the previous one, it would make
            // OnRewardedFailed swallow a failure of this show.
            State().rewardedOutcomeGiven = false;
            Pallax::Instance().MEDIATION_ShowRewarded(
                placement,
                [placement, value] { Analytics::LogRewardedOfferClaimed(placement, value); },
                [](std::string) { OnRewardedFailed(std::nullopt, std::nullopt); });
            // With the last interstitial at 100 and an interval of 60, the next timed one moves
            // from 160 to 165. If a reward is then received, OnRewardReceived replaces this with a
            // full restart of the interval.
            State().InterstitialLastShown += kRewardedIntervalPush;
        },
        [](std::string) {});
}

void Ads::PauseForAd() {
    // Only the first pause saves the scale. A second one would read the 0 set below, and
    // ResumeGame would then restore 0 and leave the game frozen.
    if (!State().GamePause) State().timeScaleBeforeAd = engine::Time::timeScale();
    State().GamePause = true;
    engine::AudioListener::SetVolume(0);
    engine::Time::SetTimeScale(0);
    InvokeEvent(EventName::AdGameStop);
}

void Ads::ResumeGame() {
    // Undoes our own pause; without one (a show that failed before it displayed) a running
    // game keeps its speed and only a stopped one is started again.
    if (State().GamePause)
        engine::Time::SetTimeScale(State().timeScaleBeforeAd);
    else if (engine::Time::timeScale() == 0.0f)
        engine::Time::SetTimeScale(1.0f);
    // Cleared only after the test above has used it to choose which time scale to restore.
    State().GamePause = false;
    // The pause muted the listener whatever the setting was, so the volume returns only for
    // players with sound on; with nothing saved, sound counts as on.
    if (engine::PrefsStore::GetInt(SaveKeys::SoundEnabled, 1) == 1)
        engine::AudioListener::SetVolume(1);
    InvokeEvent(EventName::AdGameResume);
}

void Ads::StopGame() {
    PauseForAd();
}

void Ads::ResetInterstitialQueue() {
    // Restarts the interval from now, so a full AdInterval has to pass before TimerLoop asks for
    // another interstitial.
    State().InterstitialLastShown = GameClock::GameTime();
}

void Ads::OnEnable() {
    // The banner is taken away while either of these windows is open and comes back when it
    // closes.
    AddEvent<&Ads::HideBanner>(EventName::NewBeggingPopUpShown);
    AddEvent<&Ads::HideBanner>(EventName::StatsWindowShown);
    AddEvent<&Ads::ShowBanner>(EventName::NewBeggingPopUpHidden);
    AddEvent<&Ads::ShowBanner>(EventName::StatsWindowHidden);
    SubscribeToMediation();
}

void Ads::OnDisable() {
    // OnEnable adds the whole set again, so it is emptied here to keep each handler subscribed
    // once across a disable and enable.
    mediationSubscriptions_.Clear();
}

void Ads::SubscribeToMediation() {
    engine::MediationService& service = engine::MediationService::Current();
    auto& subs = mediationSubscriptions_;
    auto& inter = service.interstitial;
    auto& reward = service.rewarded;
    auto& banner = service.banner;
    // The handlers capture no placement; they read it from State() when the event arrives, which
    // gives the placement of the latest show.
    subs.Add(inter.clicked, [](const std::string&, const AdInfo& info) {
        LogAd(AdAction::Clicked, AdType::Interstitial, info, State().LastInterstitialPlacement);
    });
    subs.Add(inter.displayed,
             [](const std::string&, const AdInfo& info) { OnInterstitialDisplayed(info); });
    subs.Add(inter.hidden, [](const std::string&, const AdInfo&) { OnInterstitialHidden(); });
    subs.Add(inter.displayFailed,
             [](const std::string&, const MediationErrorInfo& error, const AdInfo& info) {
                 OnInterstitialDisplayFailed(error, info);
             });
    subs.Add(reward.clicked, [](const std::string&, const AdInfo& info) {
        LogAd(AdAction::Clicked, AdType::RewardedVideo, info, State().LastRewardedPlacement);
    });
    subs.Add(reward.displayed,
             [](const std::string&, const AdInfo& info) { OnRewardedDisplayed(info); });
    // Closing only resumes the game. Success is told by rewardReceived, which has its own handler.
    subs.Add(reward.hidden, [](const std::string&, const AdInfo&) { ResumeGame(); });
    subs.Add(reward.displayFailed, [](const std::string&, const MediationErrorInfo& error,
                                      const AdInfo& info) { OnRewardedFailed(error, info); });
    subs.Add(reward.rewardReceived,
             [](const std::string&, const AdInfo& info) { OnRewardReceived(info); });
    subs.Add(reward.loaded, [](const std::string&, const AdInfo&) {
        // Loading and failing to load raise the same event with true or false, so a listener can
        // follow availability through one registration.
        InvokeEvent(EventName::RewardedAdReady, true);
    });
    subs.Add(reward.loadFailed, [](const std::string&, const MediationErrorInfo&) {
        InvokeEvent(EventName::RewardedAdReady, false);
    });
    subs.Add(banner.clicked, [](const std::string&, const AdInfo& info) {
        // Banners are shown without a placement, so an empty one is logged.
        LogAd(AdAction::Clicked, AdType::Banner, info, "");
    });
    subs.Add(banner.loaded, [](const std::string&, const AdInfo& info) {
        LogAd(AdAction::Loaded, AdType::Banner, info, "");
    });
}

void Ads::OnStart() {
    // An instance whose claim fails stops here, which keeps a second timer from running beside the
    // first.
    if (!ClaimOnePerRun(State().isConstructed, *this)) return;
    // Starts the interval now; from the initial 0, time already on the game clock would count
    // towards the first interstitial.
    State().InterstitialLastShown = GameClock::GameTime();
    StartRoutine(TimerLoop());
}

engine::Routine Ads::TimerLoop() {
    while (!LayerReady()) co_await engine::EndOfFrame();
    ShowBanner();
    // Read once, after the layer is ready. When it is on, the routine ends here and no timed
    // interstitials are requested.
    if (QVRemoteConfig::EnableAdPanel()) co_return;
    for (;;) {
        co_await engine::Wait{kTimerCheckSeconds};
        // The interval is read on each pass, so a changed value applies from the next check. If
        // nothing gets shown, InterstitialLastShown stays as it is and the request is repeated at
        // the next check.
        if (GameClock::GameTime() - State().InterstitialLastShown >=
            static_cast<float>(QVRemoteConfig::AdInterval()))
            ShowInterstitialAd("TimeBased");
    }
}

void Ads::ShowBanner() {
    // A call made before the layer is ready leaves bannerShown false, so the call in TimerLoop can
    // still show the banner.
    if (bannerShown || !LayerReady()) return;
    Pallax::Instance().MEDIATION_ShowBanner();
    bannerShown = true;
}

void Ads::HideBanner() {
    if (!bannerShown) return;
    // Must be false before the routine starts, since KeepBannerDestroyed ends as soon as it sees
    // true.
    bannerShown = false;
    Pallax::Instance().MEDIATION_DestroyBanner();
    StartRoutine(KeepBannerDestroyed());
}

engine::Routine Ads::KeepBannerDestroyed() {
    // Repeats the destroy until ShowBanner sets the flag again; the routine notices that on its
    // next wake-up, up to one wait later.
    while (!bannerShown) {
        Pallax::Instance().MEDIATION_DestroyBanner();
        co_await engine::Wait{kBannerDestroyRepeatSeconds};
    }
}

void Ads::LogAd(AdAction action, AdType type, const std::optional<AdInfo>& info,
                const std::string& placement, std::optional<int> errorCode) {
    // Without advertisement info there is no network name to report, so nothing is logged.
    if (!info || !LayerReady()) return;
    engine::AnalyticsService& analytics = engine::AnalyticsService::Current();
    if (errorCode)
        analytics.AddAdEvent(action, type, info->networkName, placement,
                             Analytics::GetAdError(*errorCode));
    else
        analytics.AddAdEvent(action, type, info->networkName, placement);
}

void Ads::OnInterstitialDisplayed(const AdInfo& info) {
    PauseForAd();
    // Counted on display rather than on request, so failed or unavailable interstitials are left
    // out.
    ++State().interstitialShownCount;
    InvokeEvent(EventName::AdShown_INTERSTITIAL, State().LastInterstitialPlacement);
    LogAd(AdAction::Show, AdType::Interstitial, info, State().LastInterstitialPlacement);
}

void Ads::OnInterstitialHidden() {
    // Resumed first, so the callback runs with the game's time scale already restored.
    ResumeGame();
    State().InterstitialCallBack(true);
    // Counts the interval from the closing of the advertisement, not from its display.
    State().InterstitialLastShown = GameClock::GameTime();
    InvokeEvent(EventName::AdSuccess_INTERSTITIAL, State().LastInterstitialPlacement);
}

void Ads::OnInterstitialDisplayFailed(const MediationErrorInfo& error, const AdInfo& info) {
    // The failure may come before any pause; ResumeGame handles that case by leaving a running
    // game's speed alone. InterstitialLastShown is not moved, so TimerLoop can try again at its
    // next check.
    ResumeGame();
    State().InterstitialCallBack(false);
    LogAd(AdAction::FailedShow, AdType::Interstitial, info, State().LastInterstitialPlacement,
          error.code);
}

void Ads::OnRewardedDisplayed(const AdInfo& info) {
    PauseForAd();
    InvokeEvent(EventName::AdShown_REWARDED, State().LastRewardedPlacement);
    LogAd(AdAction::Show, AdType::RewardedVideo, info, State().LastRewardedPlacement);
}

void Ads::OnRewardReceived(const AdInfo& info) {
    // Set before the callback so that a failure reported afterwards for the same show can't also
    // tell the caller false.
    State().rewardedOutcomeGiven = true;
    State().RewardedCallBack(true);
    // A received reward restarts the interstitial interval, as a closed interstitial does.
    State().InterstitialLastShown = GameClock::GameTime();
    InvokeEvent(EventName::AdSuccess_REWARDED, State().LastRewardedPlacement);
    LogAd(AdAction::RewardReceived, AdType::RewardedVideo, info, State().LastRewardedPlacement);
}

void Ads::OnRewardedFailed(const std::optional<MediationErrorInfo>& error,
                           const std::optional<AdInfo>& info) {
    // A display failure reaches here twice, from the layer's show callback and from the
    // service; the caller hears of it once.
    if (!State().rewardedOutcomeGiven) {
        // Set before the callback, so a second report arriving while it runs is already ignored.
        State().rewardedOutcomeGiven = true;
        State().RewardedCallBack(false);
        InvokeEvent(EventName::AdFail_REWARDED, State().LastRewardedPlacement);
    }
    // Only the service's report carries an error; the show callback passes nullopt for both
    // arguments. Testing it outside the guard logs the failure once, whichever report comes first.
    if (error)
        LogAd(AdAction::FailedShow, AdType::RewardedVideo, info, State().LastRewardedPlacement,
              error->code);
}

}  // namespace game
