#include "game/services/Pallax.h"

#include "engine/core/Log.h"

#include <cmath>

namespace game {

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{}", value);
}

void Pallax::Say(std::string_view text) const {
    engine::Log::Info("{}{}", name(), text);
}

PrivacyFunctions Pallax::Privacy() {
    return {FuncPrivacyGetUserId, FuncPrivacyGetConsentByDpsTemplateIdOrName,
            FuncPrivacyGetCcpaFlag, FuncPrivacyGetCoppaFlag, FuncPrivacyGetAttFlag};
}

void Pallax::OnCreate() {
    Say(" is initializing the publisher service layer");
}

void Pallax::OnStart() {
    StartRoutine(StartSequence());
}

engine::Routine Pallax::StartSequence() {
    if (!hasInitializer_) {
        Say(".StartSequence waits for its initializer");
        while (!hasInitializer_) co_await engine::NextFrame();
    }
    Say(".StartSequence begin");
    onSdkInitializationStart.Raise();
    co_await HandlePrivacy();
    HandleAttribution();
    HandleSocials();
    co_await HandleMediation();
    co_await HandleAnalytics();
    onSdkInitializationEnd.Raise();
    Say(".StartSequence end");
}

engine::Routine Pallax::HandlePrivacy() {
    Say(".HandlePrivacy start");
    onPrivacyInitializationStart.Raise();
    co_await HandlePrivacyGdprPopup();
    onPrivacyInitializationEnd.Raise();
    Say(".HandlePrivacy end");
}

engine::Routine Pallax::HandlePrivacyGdprPopup() {
    Say(".HandlePrivacyGdprPopup start");
    onPrivacyGdprPopupStart.Raise();
    if (FuncPrivacyGdprPopup)
        co_await FuncPrivacyGdprPopup(&transform());
    else
        engine::Log::Warning(
            "{}.HandlePrivacyGdprPopup: no consent bridge, services start without consent", name());
    onPrivacyGdprPopupEnd.Raise();
    Say(".HandlePrivacyGdprPopup end");
}

void Pallax::HandleAttribution() {
    Say(".HandleAttribution start");
    onAttributionInitializationStart.Raise();
    if (ActionAttributionInit) ActionAttributionInit(Privacy(), &transform());
    onAttributionInitializationEnd.Raise();
    Say(".HandleAttribution end");
}

void Pallax::HandleSocials() {
    Say(".HandleSocials start");
    onSocialsInitializationStart.Raise();
    for (const InitAction& init : std::vector<InitAction>(ActionsSocialsInit))
        init(Privacy(), &transform());
    onSocialsInitializationEnd.Raise();
    Say(".HandleSocials end");
}

engine::Routine Pallax::HandleMediation() {
    Say(".HandleMediation start");
    onMediationInitializationStart.Raise();
    if (ActionMediationInit)
        ActionMediationInit(Privacy(), &transform());
    else if (ActionMediationInitAsync)
        co_await ActionMediationInitAsync(Privacy(), &transform());
    onMediationInitializationEnd.Raise();
    Say(".HandleMediation end");
}

engine::Routine Pallax::HandleAnalytics() {
    Say(".HandleAnalytics start");
    onAnalyticsInitializationStart.Raise();
    for (const InitAction& init : std::vector<InitAction>(ActionsAnalyticsInit))
        init(Privacy(), &transform());
    for (const InitRoutine& init : std::vector<InitRoutine>(ActionsAnalyticsInitAsync))
        co_await init(Privacy(), &transform());
    onAnalyticsInitializationEnd.Raise();
    Say(".HandleAnalytics end");
}

void Pallax::ANALYTICS_CustomEvent(const std::string& key, float value) {
    Say(fmt::format(".ANALYTICS_CustomEvent start key: {} , value: {}", key, FloatText(value)));
    for (const auto& send : std::vector(ActionsAnalyticsCustomEvent)) send(key, value);
    Say(".ANALYTICS_CustomEvent end");
}

void Pallax::MEDIATION_ShowBanner() {
    Say(".MEDIATION_ShowBanner start");
    if (ActionMediationShowBanner) ActionMediationShowBanner();
    Say(".MEDIATION_ShowBanner end");
}

void Pallax::MEDIATION_DestroyBanner() {
    if (ActionMediationDestroyBanner) ActionMediationDestroyBanner();
}

void Pallax::MEDIATION_HasInterstitial(SuccessCallback onSuccess, FailCallback onFail) {
    Say(".MEDIATION_HasInterstitial start");
    if (ActionMediationHasInterstitial)
        ActionMediationHasInterstitial(std::move(onSuccess), std::move(onFail));
    Say(".MEDIATION_HasInterstitial end");
}

void Pallax::MEDIATION_ShowInterstitial(const std::string& placement, SuccessCallback onSuccess,
                                        FailCallback onFail) {
    Say(".MEDIATION_ShowInterstitial start placement: " + placement);
    if (ActionMediationShowInterstitial)
        ActionMediationShowInterstitial(placement, std::move(onSuccess), std::move(onFail));
    Say(".MEDIATION_ShowInterstitial end");
}

void Pallax::MEDIATION_HasRewarded(SuccessCallback onSuccess, FailCallback onFail) {
    Say(".MEDIATION_HasRewarded start");
    if (ActionMediationHasRewarded)
        ActionMediationHasRewarded(std::move(onSuccess), std::move(onFail));
    Say(".MEDIATION_HasRewarded end");
}

void Pallax::MEDIATION_ShowRewarded(const std::string& placement, SuccessCallback onSuccess,
                                    FailCallback onFail) {
    Say(".MEDIATION_ShowRewarded start placement: " + placement);
    if (ActionMediationShowRewarded)
        ActionMediationShowRewarded(placement, std::move(onSuccess), std::move(onFail));
    Say(".MEDIATION_ShowRewarded end");
}

}  // namespace game
