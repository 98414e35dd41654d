#include "engine/services/DeviceServices.h"

#include "engine/services/AnalyticsService.h"
#include "engine/services/CloudAnalyticsService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/StoreReviewService.h"

#include <stdexcept>

namespace engine {

void UseDeviceServices(const DeviceServiceOptions& options) {
    MediationService::Current().UseDevice(options.ads);
    ConsentService::Current().UseDevice(options.consentDialog);
    CloudAnalyticsService::Current().UseDevice(options.cloudAnalyticsAvailable);
    StoreReviewService::Current().UseDevice();
    AnalyticsService& analytics = AnalyticsService::Current();
    analytics.SetRemoteConfigsDelay(options.remoteValuesDelay);
    // An empty path means no choice was made, so a file set earlier stays in place.
    if (!options.remoteValuesFile.empty()) analytics.SetRemoteValuesFile(options.remoteValuesFile);
}

// Returns false for a flag it does not know, leaving the options unchanged so the caller can try
// it elsewhere. A known flag with a bad value throws instead.
bool ReadDeviceServiceFlag(std::string_view flag, DeviceServiceOptions& options) {
    constexpr std::string_view kAds = "--ads=";
    constexpr std::string_view kRemoteValues = "--remote-values=";
    if (flag == "--consent-dialog") {
        options.consentDialog = true;
        return true;
    }
    if (flag.starts_with(kRemoteValues)) {
        // The rest after the prefix is the path: "--remote-values=cfg/a.json" stores "cfg/a.json".
        options.remoteValuesFile = flag.substr(kRemoteValues.size());
        if (options.remoteValuesFile.empty())
            throw std::invalid_argument("--remote-values needs a path");
        return true;
    }
    if (!flag.starts_with(kAds)) return false;
    const std::string_view mode = flag.substr(kAds.size());
    if (mode == "watched") {
        options.ads.available = options.ads.watched = true;
    } else if (mode == "skipped") {
        options.ads.available = true;
        options.ads.watched = false;
    } else if (mode == "unavailable") {
        // The watched setting is left as it was.
        options.ads.available = false;
    } else {
        throw std::invalid_argument("--ads takes watched, skipped or unavailable, not '" +
                                    std::string(mode) + "'");
    }
    return true;
}

}  // namespace engine
