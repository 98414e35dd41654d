/*
 * Runs the consent step of the start sequence and answers privacy questions through function slots
 * in Pallax. InitGdpr starts the consent service and polls, while the service's callbacks lead
 * through OnReady to StoreConsents, which fills _consents and sets the flag that ends the wait.
 * Consent for a single service is looked up in that stored list, so it is false until the list is
 * filled. The user id and the opt-out flag are asked of the service on each call.
 */
#include "game/services/PallaxConsentBridge.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/Pallax.h"

namespace game {
namespace {
constexpr float kPollSeconds = 0.1f;
}

void PallaxConsentBridge::OnCreate() {
    Pallax::FuncPrivacyGdprPopup() = {*this, [this](engine::Transform* t) { return InitGdpr(t); }};
    Pallax::FuncPrivacyGetUserId() = {*this, [this] { return GetUserId(); }};
    Pallax::FuncPrivacyGetConsentByDpsTemplateIdOrName() = {
        *this, [this](std::string id) { return GetConsentByTemplateIdOrName(std::move(id)); }};
    Pallax::FuncPrivacyGetCcpaFlag() = {*this, [this] { return GetCcpaFlag(); }};
    Pallax::FuncPrivacyGetCoppaFlag() = {*this, [this] { return GetCoppaFlag(); }};
    Pallax::FuncPrivacyGetAttFlag() = {*this, [this] { return GetAttFlag(); }};
}

engine::Routine PallaxConsentBridge::InitGdpr(engine::Transform* /*pallaxTransform*/) {
    engine::Log::Info("{}.InitGdpr start", name());
    engine::ConsentService::Current().Initialize(
        OwnedFunction<void(bool)>(*this, [this](bool shouldCollect) { OnReady(shouldCollect); }),
        OwnedFunction<void(std::string)>(*this, [this](std::string message) {
            // Sets both flags: failed_ ends the polling loop, and answered_ records that the
            // service did respond.
            answered_ = failed_ = true;
            engine::Log::Error("{}.InitGdpr consent service error: {}", name(), message);
        }));
    const float startedAt = engine::Time::unscaledTime();
    while (!_initializedGdpr && !failed_) {
        // The limit applies only until the service has answered. After that the consent dialog may
        // be open, and the user can take as long as needed.
        if (!answered_ &&
            engine::Time::unscaledTime() - startedAt >= Pallax::ServiceAnswerTimeout) {
            engine::Log::Error("{}.InitGdpr consent service did not answer in {} s", name(),
                               Pallax::ServiceAnswerTimeout);
            // Only the waiting stops. The callbacks are not cancelled here, so a late answer can
            // still fill _consents.
            break;
        }
        co_await engine::WaitUnscaled{kPollSeconds};
    }
    // Both an error and a timeout end up here. The routine returns normally, and lookups answer
    // false as long as no consents are stored.
    if (!_initializedGdpr) {
        engine::Log::Warning("{}.InitGdpr end without consent", name());
        co_return;
    }
    LogConsents();
    engine::Log::Info("{}.InitGdpr end", name());
}

void PallaxConsentBridge::OnReady(bool shouldCollectConsent) {
    // Set before the dialog is requested, so that the time limit in InitGdpr no longer counts
    // while the user decides.
    answered_ = true;
    engine::ConsentService& service = engine::ConsentService::Current();
    // With nothing to collect, the answers the service already holds are used and no dialog is
    // shown.
    if (!shouldCollectConsent) {
        StoreConsents(service.CachedConsents());
        return;
    }
    service.ShowFirstLayer(OwnedFunction<void(std::vector<engine::ServiceConsent>)>(
        *this,
        [this](std::vector<engine::ServiceConsent> answer) { StoreConsents(std::move(answer)); }));
}

void PallaxConsentBridge::StoreConsents(std::vector<engine::ServiceConsent> consents) {
    _consents = std::move(consents);
    // Set after the list is in place, since InitGdpr logs the list once it sees this flag. An
    // empty list also counts as an answer.
    _initializedGdpr = true;
}

void PallaxConsentBridge::LogConsents() const {
    for (const engine::ServiceConsent& c : _consents)
        engine::Log::Info(
            "{}.InitGdpr dataProcessor: {} , templateId: {} , status: {} , version: {} , "
            "isEssential: {}",
            name(), c.dataProcessor, c.templateId, c.status, c.version, c.isEssential);
}

bool PallaxConsentBridge::GetConsentByTemplateIdOrName(std::string idOrName) {
    bool consent = false;
    // The text may match either the template id or the processor name, exactly and with case. The
    // first match decides, and no match leaves consent false.
    for (const engine::ServiceConsent& c : _consents) {
        if (c.templateId != idOrName && c.dataProcessor != idOrName) continue;
        consent = c.status;
        break;
    }
    engine::Log::Info("{}.GetConsentByTemplateIdOrName {}: {}", name(), idOrName, consent);
    return consent;
}

std::string PallaxConsentBridge::GetUserId() {
    return engine::ConsentService::Current().ControllerId();
}

bool PallaxConsentBridge::GetCcpaFlag() {
    return engine::ConsentService::Current().CcpaOptedOut();
}

bool PallaxConsentBridge::GetCoppaFlag() {
    return false;
}

bool PallaxConsentBridge::GetAttFlag() {
    return _attStatus;
}

}  // namespace game
