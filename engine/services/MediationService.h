#pragma once

#include "engine/services/ServiceEvent.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner };

// What the mediation service tells about one advertisement.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    double revenue = 0;
};

struct MediationErrorInfo {
    int code = 0;
    std::string message;
};

// The name of a mediation error code ("Unspecified" for codes it does not know).
std::string_view MediationErrorName(int code);

// Stand-in for the advertisement mediation service.
//
// It keeps one advertisement per full-screen format. Loads and shows are answered either by the
// test, step by step (FinishLoad, FailLoad, Display, Hide, ReceiveReward, ...), or, once
// UseDevice was called, on their own like a device whose advertisements are always available
// and watched (unless told otherwise).
class MediationService {
public:
    using AdEvent = ServiceEvent<std::string, AdInfo>;
    using AdErrorEvent = ServiceEvent<std::string, MediationErrorInfo>;
    using AdDisplayErrorEvent = ServiceEvent<std::string, MediationErrorInfo, AdInfo>;

    // The callbacks of one advertisement format; each passes the ad unit id first.
    struct FormatEvents {
        AdEvent loaded;
        AdErrorEvent loadFailed;
        AdEvent displayed;
        AdDisplayErrorEvent displayFailed;
        AdEvent hidden;
        AdEvent clicked;
        AdEvent revenuePaid;
        AdEvent rewardReceived;  // rewarded advertisements only
    };

    struct DeviceBehaviour {
        bool available = true;   // loads succeed (otherwise they fail with no fill)
        bool watched = true;     // full-screen ads are watched to the end
        float adSeconds = 2.0f;  // unscaled seconds a full-screen ad stays on screen
        std::string network = "DeviceNetwork";
        double revenue = 0.01;
    };

    static MediationService& Current();

    // The service's own calls -------------------------------------------------------
    void SetSdkKey(std::string_view key);
    void SetUserId(std::string_view id);
    void SetHasUserConsent(bool consent);
    void SetDoNotSell(bool doNotSell);
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }

    void CreateBanner(std::string_view adUnitId, std::string_view position);
    void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                 std::string_view value);
    void SetBannerBackgroundColor(std::string_view adUnitId, std::string_view color);
    void DestroyBanner(std::string_view adUnitId);

    bool IsInterstitialReady(std::string_view adUnitId) const;
    void LoadInterstitial(std::string_view adUnitId);
    void ShowInterstitial(std::string_view adUnitId, std::string_view placement);
    bool IsRewardedAdReady(std::string_view adUnitId) const;
    void LoadRewardedAd(std::string_view adUnitId);
    void ShowRewardedAd(std::string_view adUnitId, std::string_view placement);

    ServiceEvent<> sdkInitialized;
    FormatEvents interstitial;
    FormatEvents rewarded;
    FormatEvents banner;
    FormatEvents& Events(AdFormat format);

    // What the game set, for tests --------------------------------------------------------
    const std::string& SdkKey() const { return sdkKey_; }
    const std::string& UserId() const { return userId_; }
    bool HasUserConsent() const { return hasConsent_; }
    bool DoNotSell() const { return doNotSell_; }
    // The banner's ad unit while one is on screen.
    const std::optional<std::string>& Banner() const { return banner_; }
    bool IsShowing(AdFormat format) const;

    // Stand-in controls ----------------------------------------------------------------
    void UseDevice(DeviceBehaviour behaviour);
    void CompleteInitialization();
    void FinishLoad(AdFormat format, std::string_view network = "TestNetwork");
    void FailLoad(AdFormat format, int code, std::string_view message);
    void Display(AdFormat format);
    void FailDisplay(AdFormat format, int code, std::string_view message);
    void Click(AdFormat format);
    void ReceiveReward();
    void Hide(AdFormat format);
    void PayRevenue(AdFormat format, double revenue);

private:
    struct Slot {
        std::string adUnitId;
        std::string network;
        std::string placement;
        bool loading = false;
        bool loaded = false;
        bool showing = false;
    };
    Slot& SlotOf(AdFormat format);
    const Slot& SlotOf(AdFormat format) const;
    AdInfo InfoOf(AdFormat format, double revenue = 0) const;
    void Load(AdFormat format, std::string_view adUnitId);
    void Show(AdFormat format, std::string_view adUnitId, std::string_view placement);
    void PlayOnDevice(AdFormat format);

    std::string sdkKey_;
    std::string userId_;
    bool hasConsent_ = false;
    bool doNotSell_ = false;
    bool initialized_ = false;
    std::optional<std::string> banner_;
    Slot interstitial_;
    Slot rewarded_;
    Slot bannerSlot_;
    std::optional<DeviceBehaviour> device_;
};

}  // namespace engine
