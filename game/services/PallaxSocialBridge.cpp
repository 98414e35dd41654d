/*
 * Adds its start to the layer's list of social initialisers; when called, it reads the consent,
 * starts the social service if it is not running yet, and then applies the privacy settings and
 * activates the app.
 */
#include "game/services/PallaxSocialBridge.h"

#include "engine/core/Log.h"
#include "engine/services/SocialService.h"
#include "game/services/Pallax.h"

namespace game {

void PallaxSocialBridge::OnCreate() {
    Pallax::ActionsSocialsInit().push_back(
        {*this, [this](const PrivacyFunctions& p, engine::Transform* t) { Initialize(p, t); }});
}

void PallaxSocialBridge::Initialize(const PrivacyFunctions& privacy,
                                    engine::Transform* /*pallaxTransform*/) {
    _hasConsent = privacy.FuncPrivacyGetConsentByDpsTemplateIdOrName(DpsTemplateIdOrName());
    // Keeps the function rather than its result, so the opt-out is read when the settings are
    // applied, possibly later in the service's callback.
    _getOptedOut = privacy.FuncPrivacyGetCcpaFlag;
    engine::SocialService& service = engine::SocialService::Current();
    if (service.IsInitialized()) {
        ApplyPrivacyAndActivate();
        return;
    }
    service.Init(OwnedFunction<void(bool)>(*this, [this](bool ok) {
        if (!ok) {
            engine::Log::Error("{}.Initialize failed to initialize the social service", name());
            return;
        }
        ApplyPrivacyAndActivate();
    }));
}

void PallaxSocialBridge::ApplyPrivacyAndActivate() {
    engine::SocialService& service = engine::SocialService::Current();
    // Privacy options are set ahead of ActivateApp, so activation already runs under them.
    if (_getOptedOut()) service.SetDataProcessingOptions({"LDU"});
    service.SetAutoLogAppEventsEnabled(_hasConsent);
    service.ActivateApp();
}

}  // namespace game
