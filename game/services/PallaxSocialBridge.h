#pragma once

#include "engine/core/Component.h"
#include "game/services/IPallaxThirdPartySdk.h"

#include <string>

namespace game {

// Bridge to the social service: initialisation with the user's privacy settings.
class PallaxSocialBridge : public engine::Component, public IPallaxThirdPartySdk {
public:
    std::string DpsTemplateIdOrName() const override { return "SOCIALSVC"; }
    void Initialize(const PrivacyFunctions& privacy, engine::Transform* pallaxTransform) override;

protected:
    void OnCreate() override;

private:
    void ApplyPrivacyAndActivate();

    bool _hasConsent = false;
    OwnedFunction<bool()> _getOptedOut;
};

}  // namespace game
