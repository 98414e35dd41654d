#include "engine/services/DeviceServices.h"

#include "engine/services/AnalyticsService.h"
#include "engine/services/CloudAnalyticsService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/StoreReviewService.h"

namespace engine {

void UseDeviceServices(const DeviceServiceOptions& options) {
    MediationService::Current().UseDevice(options.ads);
    ConsentService::Current().UseDevice(options.consentDialog);
    CloudAnalyticsService::Current().UseDevice(options.cloudAnalyticsAvailable);
    StoreReviewService::Current().UseDevice();
    AnalyticsService& analytics = AnalyticsService::Current();
    analytics.SetRemoteConfigsDelay(options.remoteValuesDelay);
    if (!options.remoteValuesFile.empty()) analytics.SetRemoteValuesFile(options.remoteValuesFile);
}

}  // namespace engine
