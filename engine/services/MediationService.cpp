/*
 * Keeps one state slot per ad format, moves it through loading, loaded and showing, and raises
 * events as answers come in. Calls from the game are journalled first; with a device behaviour set
 * they also schedule their own answers, otherwise they wait for someone to call the answering
 * methods. Initialization has to complete before loads count, a load has to finish before a show,
 * and Hide or FailDisplay has to end that show before the format loads again. Answers that change
 * a slot do so before raising their event, so listeners see the new state.
 */
#include "engine/services/MediationService.h"

#include "engine/core/Player.h"
#include "engine/services/Secret.h"
#include "engine/services/ServiceJournal.h"
#include "engine/services/ServiceScheduler.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {
namespace {

constexpr std::string_view kService = "Mediation";
constexpr int kNoFill = 204;
constexpr int kNotReady = -24;
constexpr float kDeviceLoadSeconds = 0.5f;
constexpr float kDeviceOpenSeconds = 0.1f;

void Journal(std::string_view call, std::string args = {}) {
    ServiceJournal::Current().Record(kService, call, std::move(args));
}

// The names complete "Load" and "Show" in the journal, so a rewarded show reads
// "Mediation.ShowRewardedAd(unit, placement)", matching the public method.
std::string_view FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "RewardedAd";
        case AdFormat::Banner:
            return "Banner";
    }
    return {};
}

}  // namespace

std::string_view MediationErrorName(int code) {
    switch (code) {
        case 204:
            return "NoFill";
        case -5001:
            return "AdLoadFailed";
        case -4205:
            return "AdDisplayFailed";
        case -1000:
            return "NetworkError";
        case -1001:
            return "NetworkTimeout";
        case -1009:
            return "NoNetwork";
        case -23:
            return "FullscreenAdAlreadyShowing";
        case -24:
            return "FullscreenAdNotReady";
        default:
            return "Unspecified";
    }
}

MediationService& MediationService::Current() {
    return Player::Current().Module<MediationService>();
}

void MediationService::SetSdkKey(std::string_view key) {
    // The journal gets the masked key while sdkKey_ keeps it whole; a 20-character key is recorded
    // as its first four characters and 16 stars.
    Journal("SetSdkKey", MaskSecret(key));
    sdkKey_ = key;
}

void MediationService::SetUserId(std::string_view id) {
    Journal("SetUserId", std::string(id));
    userId_ = id;
}

void MediationService::SetHasUserConsent(bool consent) {
    Journal("SetHasUserConsent", consent ? "true" : "false");
    hasConsent_ = consent;
}

void MediationService::SetDoNotSell(bool doNotSell) {
    Journal("SetDoNotSell", doNotSell ? "true" : "false");
    doNotSell_ = doNotSell;
}

// Without a device behaviour initialized_ stays false until CompleteInitialization is called, and
// Load ignores requests until then.
void MediationService::InitializeSdk() {
    Journal("InitializeSdk");
    if (device_)
        ServiceScheduler::Current().After(kDeviceOpenSeconds, [this] { CompleteInitialization(); });
}

void MediationService::CompleteInitialization() {
    // Set before the event so that a listener can start its first loads from inside the callback;
    // Load would drop them otherwise.
    initialized_ = true;
    sdkInitialized.Raise();
}

void MediationService::CreateBanner(std::string_view adUnitId, std::string_view position) {
    Journal("CreateBanner", fmt::format("{}, {}", adUnitId, position));
    banner_ = std::string(adUnitId);
    bannerSlot_.adUnitId = adUnitId;
    if (device_)
        ServiceScheduler::Current().After(kDeviceLoadSeconds, [this] {
            // The banner may be destroyed during the half second before this runs, and then no
            // loaded event is raised.
            if (banner_) FinishLoad(AdFormat::Banner, device_->network);
        });
}

void MediationService::SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                               std::string_view value) {
    Journal("SetBannerExtraParameter", fmt::format("{}, {}, {}", adUnitId, key, value));
}

void MediationService::SetBannerBackgroundColor(std::string_view adUnitId, std::string_view color) {
    Journal("SetBannerBackgroundColor", fmt::format("{}, {}", adUnitId, color));
}

void MediationService::DestroyBanner(std::string_view adUnitId) {
    Journal("DestroyBanner", std::string(adUnitId));
    // Destroying another unit, or a banner already gone, leaves the state alone, because an empty
    // optional equals no id.
    if (banner_ == adUnitId) banner_.reset();
}

bool MediationService::IsInterstitialReady(std::string_view adUnitId) const {
    // The slot holds one ad, so readiness depends on the unit it was loaded for. A fresh slot has
    // an empty id, hence the separate test that keeps an empty id from matching it.
    return !adUnitId.empty() && interstitial_.loaded && interstitial_.adUnitId == adUnitId;
}

bool MediationService::IsRewardedAdReady(std::string_view adUnitId) const {
    return !adUnitId.empty() && rewarded_.loaded && rewarded_.adUnitId == adUnitId;
}

void MediationService::LoadInterstitial(std::string_view adUnitId) {
    Load(AdFormat::Interstitial, adUnitId);
}

void MediationService::LoadRewardedAd(std::string_view adUnitId) {
    Load(AdFormat::Rewarded, adUnitId);
}

void MediationService::ShowInterstitial(std::string_view adUnitId, std::string_view placement) {
    Show(AdFormat::Interstitial, adUnitId, placement);
}

void MediationService::ShowRewardedAd(std::string_view adUnitId, std::string_view placement) {
    Show(AdFormat::Rewarded, adUnitId, placement);
}

MediationService::FormatEvents& MediationService::Events(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::Banner:
            break;
    }
    return banner;
}

bool MediationService::IsShowing(AdFormat format) const {
    return SlotOf(format).showing;
}

MediationService::Slot& MediationService::SlotOf(AdFormat format) {
    return const_cast<Slot&>(std::as_const(*this).SlotOf(format));
}

const MediationService::Slot& MediationService::SlotOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return interstitial_;
        case AdFormat::Rewarded:
            return rewarded_;
        case AdFormat::Banner:
            break;
    }
    return bannerSlot_;
}

AdInfo MediationService::InfoOf(AdFormat format, double revenue) const {
    const Slot& slot = SlotOf(format);
    return {slot.adUnitId, slot.network, slot.placement, revenue};
}

void MediationService::Load(AdFormat format, std::string_view adUnitId) {
    Journal(fmt::format("Load{}", FormatName(format)), std::string(adUnitId));
    Slot& slot = SlotOf(format);
    // An ignored request raises no event, though it is already in the journal. A slot that is
    // loading, loaded or showing keeps its unit, so a load for a second unit cannot overwrite the
    // first.
    if (adUnitId.empty() || !initialized_ || slot.loaded || slot.loading || slot.showing) return;
    slot.adUnitId = adUnitId;
    slot.loading = true;
    if (!device_) return;
    ServiceScheduler::Current().After(kDeviceLoadSeconds, [this, format] {
        // Availability is read when the answer falls due, so a UseDevice call made during the wait
        // decides this load.
        if (device_->available)
            FinishLoad(format, device_->network);
        else
            FailLoad(format, kNoFill, "No fill");
    });
}

void MediationService::Show(AdFormat format, std::string_view adUnitId,
                            std::string_view placement) {
    Journal(fmt::format("Show{}", FormatName(format)), fmt::format("{}, {}", adUnitId, placement));
    Slot& slot = SlotOf(format);
    // The failure is raised at once, before Show returns, and the slot is left alone: with unit a
    // loaded, showing b fails for b while a stays ready.
    if (!slot.loaded || slot.adUnitId != adUnitId) {
        Events(format).displayFailed.Raise(std::string(adUnitId), {kNotReady, "Ad is not ready"},
                                           InfoOf(format));
        return;
    }
    // The show uses up the loaded ad, and showing is set now, before Display runs. Loads are
    // refused until Hide or FailDisplay clears it.
    slot.loaded = false;
    slot.showing = true;
    slot.placement = placement;
    if (device_) PlayOnDevice(format);
}

void MediationService::PlayOnDevice(AdFormat format) {
    ServiceScheduler& scheduler = ServiceScheduler::Current();
    scheduler.After(kDeviceOpenSeconds, [this, format] {
        Display(format);
        PayRevenue(format, device_->revenue);
    });
    // Both delays count from the show: with the default 2 seconds the ad opens at 0.1 and closes
    // at 2.1. The reward has to come before Hide, since ReceiveReward throws once showing is
    // cleared.
    scheduler.After(kDeviceOpenSeconds + device_->adSeconds, [this, format] {
        if (format == AdFormat::Rewarded && device_->watched) ReceiveReward();
        Hide(format);
    });
}

void MediationService::UseDevice(DeviceBehaviour behaviour) {
    device_ = std::move(behaviour);
}

void MediationService::FinishLoad(AdFormat format, std::string_view network) {
    Slot& slot = SlotOf(format);
    slot.loading = false;
    // A banner has no show step, so loaded stays false for it; for the other formats it is what
    // Show requires.
    slot.loaded = format != AdFormat::Banner;
    slot.network = network;
    Events(format).loaded.Raise(slot.adUnitId, InfoOf(format));
}

void MediationService::FailLoad(AdFormat format, int code, std::string_view message) {
    Slot& slot = SlotOf(format);
    slot.loading = false;
    Events(format).loadFailed.Raise(slot.adUnitId, {code, std::string(message)});
}

void MediationService::Display(AdFormat format) {
    if (!SlotOf(format).showing) throw std::logic_error("No advertisement is being shown");
    Events(format).displayed.Raise(SlotOf(format).adUnitId, InfoOf(format));
}

// Show has already cleared loaded, so a failed display needs a new load before the next try.
void MediationService::FailDisplay(AdFormat format, int code, std::string_view message) {
    Slot& slot = SlotOf(format);
    slot.showing = false;
    Events(format).displayFailed.Raise(slot.adUnitId, {code, std::string(message)}, InfoOf(format));
}

// Needs no showing ad, unlike Display and Hide, so it also serves banners, whose slot is never
// marked showing.
void MediationService::Click(AdFormat format) {
    Events(format).clicked.Raise(SlotOf(format).adUnitId, InfoOf(format));
}

void MediationService::ReceiveReward() {
    if (!rewarded_.showing) throw std::logic_error("No rewarded advertisement is being shown");
    rewarded.rewardReceived.Raise(rewarded_.adUnitId, InfoOf(AdFormat::Rewarded));
}

void MediationService::Hide(AdFormat format) {
    Slot& slot = SlotOf(format);
    if (!slot.showing) throw std::logic_error("No advertisement is being shown");
    // Cleared before the event, because a listener that loads the next ad from hidden would be
    // refused while showing is set.
    slot.showing = false;
    Events(format).hidden.Raise(slot.adUnitId, InfoOf(format));
}

void MediationService::PayRevenue(AdFormat format, double revenue) {
    Events(format).revenuePaid.Raise(SlotOf(format).adUnitId, InfoOf(format, revenue));
}

}  // namespace engine
