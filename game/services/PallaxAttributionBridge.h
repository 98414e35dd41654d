#pragma once

#include "engine/core/Component.h"
#include "game/services/IPallaxThirdPartySdk.h"

#include <string>

namespace game {

// Bridge to the attribution service: its start, and the ad-revenue events of paid impressions.
class PallaxAttributionBridge : public engine::Component, public IPallaxThirdPartySdk {
public:
    std::string DpsTemplateIdOrName() const override { return "ATTRIBUTN"; }
    void Initialize(const PrivacyFunctions& privacy, engine::Transform* pallaxTransform) override;
    void AdRevenueEvent(const std::string& networkName, double revenue,
                        const std::string& currency);

protected:
    void OnCreate() override;

private:
    bool _hasConsent = false;
    std::string _devKey;
    std::string _appId;
    bool _getConversionData = false;
};

}  // namespace game
