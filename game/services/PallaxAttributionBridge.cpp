/*
 * Starts the attribution service with the publisher's settings and forwards ad revenue to it. At
 * creation the bridge fills two function slots in Pallax; the first leads to Initialize, the
 * second to AdRevenueEvent, which logs the payment and passes it on unchanged.
 */
#include "game/services/PallaxAttributionBridge.h"

#include "engine/core/Log.h"
#include "engine/services/AttributionService.h"
#include "game/services/Pallax.h"

namespace game {

void PallaxAttributionBridge::OnCreate() {
    Pallax::ActionAttributionInit() = {
        *this, [this](const PrivacyFunctions& p, engine::Transform* t) { Initialize(p, t); }};
    Pallax::ActionAttributionAdRevenueEvent() = {
        *this, [this](std::string network, double revenue, std::string currency) {
            AdRevenueEvent(network, revenue, currency);
        }};
}

void PallaxAttributionBridge::Initialize(const PrivacyFunctions& privacy,
                                         engine::Transform* /*pallaxTransform*/) {
    _hasConsent = privacy.FuncPrivacyGetConsentByDpsTemplateIdOrName(DpsTemplateIdOrName());
    bool debug = false;
    // Without a configuration the members keep their initial values, so the service is given empty
    // keys and no conversion data, although the configuration's own default for that flag is true.
    if (const auto& config = Pallax::PallaxConfigObject()) {
        _devKey = config->attribution_devKey;
        _appId = config->attribution_iosAppId;
        _getConversionData = config->attribution_getConversionData.Value;
        debug = config->attribution_debugMode.Value;
    }
    engine::AttributionService& service = engine::AttributionService::Current();
    // The keys, the debug switch and the user id are all handed over before StartSdk(), so the
    // start already runs with them.
    service.InitSdk(_devKey, _appId, _getConversionData);
    service.SetIsDebug(debug);
    if (_hasConsent) service.SetCustomerUserId(privacy.FuncPrivacyGetUserId());
    service.StartAdRevenue(debug);
    service.StartSdk();
}

void PallaxAttributionBridge::AdRevenueEvent(const std::string& networkName, double revenue,
                                             const std::string& currency) {
    engine::Log::Info("{}.AdRevenueEvent network: {} , revenue: {} , currency: {}", name(),
                      networkName, revenue, currency);
    engine::AttributionService::Current().LogAdRevenue(networkName, revenue, currency);
}

}  // namespace game
