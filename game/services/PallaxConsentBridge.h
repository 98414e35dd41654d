#pragma once

#include "engine/core/Component.h"
#include "engine/services/ConsentService.h"

#include <string>
#include <vector>

namespace game {

// Bridge to the consent-management service: the consent dialog step of the start sequence and
// the consent answers every other bridge asks for.
class PallaxConsentBridge : public engine::Component {
public:
    engine::Routine InitGdpr(engine::Transform* pallaxTransform);
    bool GetConsentByTemplateIdOrName(std::string idOrName);
    std::string GetUserId();
    bool GetCcpaFlag();
    bool GetCoppaFlag();
    bool GetAttFlag();

protected:
    void OnCreate() override;

private:
    void OnReady(bool shouldCollectConsent);
    void StoreConsents(std::vector<engine::ServiceConsent> consents);
    void LogConsents() const;

    std::vector<engine::ServiceConsent> _consents;
    bool _initializedGdpr = false;
    bool _attStatus = false;
    bool answered_ = false;
    bool failed_ = false;
};

}  // namespace game
