/*
 * Starts the run's services in a fixed order and then passes the game's calls on to them. Bridges
 * put their callbacks into a per-run record of slots through the static accessors. Once an
 * initializer has reported, StartSequence runs the consent stage first and then calls the init
 * slots with the privacy functions. Level, custom event and advertisement calls go straight to the
 * slots without a queue, so a bridge does not receive what was sent before it registered.
 */
#include "game/services/Pallax.h"

#include "engine/core/Log.h"
#include "game/framework/PerRun.h"

#include <cmath>

namespace game {
namespace {

// The run's slots.
struct PallaxSlots {
    // The type is written with its namespace because the member has the same name. It points to
    // const, so those who share the configuration cannot change it through this pointer.
    std::shared_ptr<const game::PallaxConfigObject> PallaxConfigObject;
    OwnedFunction<engine::Routine(engine::Transform*)> FuncPrivacyGdprPopup;
    OwnedFunction<bool(std::string)> FuncPrivacyGetConsentByDpsTemplateIdOrName;
    OwnedFunction<std::string()> FuncPrivacyGetUserId;
    OwnedFunction<bool()> FuncPrivacyGetCcpaFlag;
    OwnedFunction<bool()> FuncPrivacyGetCoppaFlag;
    OwnedFunction<bool()> FuncPrivacyGetAttFlag;
    // A single slot holds one bridge, and a second assignment replaces the first. The vectors hold
    // several, called in the order they were added.
    Pallax::InitAction ActionAttributionInit;
    OwnedFunction<void(std::string, double, std::string)> ActionAttributionAdRevenueEvent;
    std::vector<Pallax::InitAction> ActionsSocialsInit;
    Pallax::InitAction ActionMediationInit;
    Pallax::InitRoutine ActionMediationInitAsync;
    OwnedFunction<void()> ActionMediationShowBanner;
    OwnedFunction<void()> ActionMediationDestroyBanner;
    Pallax::HasAction ActionMediationHasInterstitial;
    Pallax::HasAction ActionMediationHasRewarded;
    Pallax::ShowAction ActionMediationShowInterstitial;
    Pallax::ShowAction ActionMediationShowRewarded;
    std::vector<Pallax::InitAction> ActionsAnalyticsInit;
    std::vector<Pallax::InitRoutine> ActionsAnalyticsInitAsync;
    std::vector<Pallax::LevelAction> ActionsAnalyticsLevelStart;
    std::vector<Pallax::LevelAction> ActionsAnalyticsLevelComplete;
    std::vector<Pallax::LevelAction> ActionsAnalyticsLevelFail;
    // The two custom event forms have separate lists; a sender in one does not receive events sent
    // through the other.
    std::vector<OwnedFunction<void(std::string, float)>> ActionsAnalyticsCustomEvent;
    std::vector<Pallax::DictionaryEventAction> ActionsAnalyticsCustomEventDictionary;
};

PallaxSlots& Slots() {
    return PerRun<PallaxSlots>();
}

}  // namespace

// Like the accessors after it, returns the slot itself and not a copy, so assigning to the result,
// or push_back on a list, is the registration.
std::shared_ptr<const game::PallaxConfigObject>& Pallax::PallaxConfigObject() {
    return Slots().PallaxConfigObject;
}
OwnedFunction<engine::Routine(engine::Transform*)>& Pallax::FuncPrivacyGdprPopup() {
    return Slots().FuncPrivacyGdprPopup;
}
OwnedFunction<bool(std::string)>& Pallax::FuncPrivacyGetConsentByDpsTemplateIdOrName() {
    return Slots().FuncPrivacyGetConsentByDpsTemplateIdOrName;
}
OwnedFunction<std::string()>& Pallax::FuncPrivacyGetUserId() {
    return Slots().FuncPrivacyGetUserId;
}
OwnedFunction<bool()>& Pallax::FuncPrivacyGetCcpaFlag() {
    return Slots().FuncPrivacyGetCcpaFlag;
}
OwnedFunction<bool()>& Pallax::FuncPrivacyGetCoppaFlag() {
    return Slots().FuncPrivacyGetCoppaFlag;
}
OwnedFunction<bool()>& Pallax::FuncPrivacyGetAttFlag() {
    return Slots().FuncPrivacyGetAttFlag;
}
Pallax::InitAction& Pallax::ActionAttributionInit() {
    return Slots().ActionAttributionInit;
}
OwnedFunction<void(std::string, double, std::string)>& Pallax::ActionAttributionAdRevenueEvent() {
    return Slots().ActionAttributionAdRevenueEvent;
}
std::vector<Pallax::InitAction>& Pallax::ActionsSocialsInit() {
    return Slots().ActionsSocialsInit;
}
Pallax::InitAction& Pallax::ActionMediationInit() {
    return Slots().ActionMediationInit;
}
Pallax::InitRoutine& Pallax::ActionMediationInitAsync() {
    return Slots().ActionMediationInitAsync;
}
OwnedFunction<void()>& Pallax::ActionMediationShowBanner() {
    return Slots().ActionMediationShowBanner;
}
OwnedFunction<void()>& Pallax::ActionMediationDestroyBanner() {
    return Slots().ActionMediationDestroyBanner;
}
Pallax::HasAction& Pallax::ActionMediationHasInterstitial() {
    return Slots().ActionMediationHasInterstitial;
}
Pallax::HasAction& Pallax::ActionMediationHasRewarded() {
    return Slots().ActionMediationHasRewarded;
}
Pallax::ShowAction& Pallax::ActionMediationShowInterstitial() {
    return Slots().ActionMediationShowInterstitial;
}
Pallax::ShowAction& Pallax::ActionMediationShowRewarded() {
    return Slots().ActionMediationShowRewarded;
}
std::vector<Pallax::InitAction>& Pallax::ActionsAnalyticsInit() {
    return Slots().ActionsAnalyticsInit;
}
std::vector<Pallax::InitRoutine>& Pallax::ActionsAnalyticsInitAsync() {
    return Slots().ActionsAnalyticsInitAsync;
}
std::vector<Pallax::LevelAction>& Pallax::ActionsAnalyticsLevelStart() {
    return Slots().ActionsAnalyticsLevelStart;
}
std::vector<Pallax::LevelAction>& Pallax::ActionsAnalyticsLevelComplete() {
    return Slots().ActionsAnalyticsLevelComplete;
}
std::vector<Pallax::LevelAction>& Pallax::ActionsAnalyticsLevelFail() {
    return Slots().ActionsAnalyticsLevelFail;
}
std::vector<OwnedFunction<void(std::string, float)>>& Pallax::ActionsAnalyticsCustomEvent() {
    return Slots().ActionsAnalyticsCustomEvent;
}
std::vector<Pallax::DictionaryEventAction>& Pallax::ActionsAnalyticsCustomEventDictionary() {
    return Slots().ActionsAnalyticsCustomEventDictionary;
}

std::string FloatText(float value) {
    // fmt would write "nan" and "inf" for these values, so they get their own spelling before it
    // is reached.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{}", value);
}

// The text follows the object's name directly, so callers begin it with a dot or a space. It is an
// argument and not the format, so braces in a key or placement print as they are.
void Pallax::Say(std::string_view text) const {
    engine::Log::Info("{}{}", name(), text);
}

// Copies the slots in the field order of PrivacyFunctions. The last three have the same type, so a
// swap there would compile and mix up the flags. Calling an empty one gives false or an empty
// string.
PrivacyFunctions Pallax::Privacy() {
    return {Slots().FuncPrivacyGetUserId, Slots().FuncPrivacyGetConsentByDpsTemplateIdOrName,
            Slots().FuncPrivacyGetCcpaFlag, Slots().FuncPrivacyGetCoppaFlag,
            Slots().FuncPrivacyGetAttFlag};
}

void Pallax::OnCreate() {
    Say(" is initializing the publisher service layer");
}

void Pallax::OnStart() {
    StartRoutine(StartSequence());
}

engine::Routine Pallax::StartSequence() {
    // OnStart can come before the initializer, so the routine looks again each frame until
    // OnInitializerCreated sets the flag. There is no time limit: without an initializer no
    // service starts.
    if (!hasInitializer_) {
        Say(".StartSequence waits for its initializer");
        while (!hasInitializer_) co_await engine::NextFrame();
    }
    Say(".StartSequence begin");
    onSdkInitializationStart.Raise();
    // Consent must be finished before the stages below, because they hand each bridge copies of
    // the slots that the consent bridge fills.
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
    // The slot also reads as empty once its owner has been destroyed. Then no popup is shown, and
    // the start goes on after the warning.
    if (Slots().FuncPrivacyGdprPopup)
        co_await Slots().FuncPrivacyGdprPopup(&transform());
    else
        engine::Log::Warning(
            "{}.HandlePrivacyGdprPopup: no consent bridge, services start without consent", name());
    onPrivacyGdprPopupEnd.Raise();
    Say(".HandlePrivacyGdprPopup end");
}

void Pallax::HandleAttribution() {
    Say(".HandleAttribution start");
    // The start and end notifications are raised even when the slot is empty, so a listener may
    // count on both.
    onAttributionInitializationStart.Raise();
    if (Slots().ActionAttributionInit) Slots().ActionAttributionInit(Privacy(), &transform());
    onAttributionInitializationEnd.Raise();
    Say(".HandleAttribution end");
}

void Pallax::HandleSocials() {
    Say(".HandleSocials start");
    onSocialsInitializationStart.Raise();
    // Goes through a copy, so a bridge that registers another one while it starts cannot
    // invalidate the loop; the newcomer is not called in this pass.
    for (const InitAction& init : std::vector<InitAction>(Slots().ActionsSocialsInit))
        init(Privacy(), &transform());
    onSocialsInitializationEnd.Raise();
    Say(".HandleSocials end");
}

engine::Routine Pallax::HandleMediation() {
    Say(".HandleMediation start");
    onMediationInitializationStart.Raise();
    // The synchronous start wins when both slots are filled, and the routine is then not run.
    if (Slots().ActionMediationInit)
        Slots().ActionMediationInit(Privacy(), &transform());
    else if (Slots().ActionMediationInitAsync)
        co_await Slots().ActionMediationInitAsync(Privacy(), &transform());
    onMediationInitializationEnd.Raise();
    Say(".HandleMediation end");
}

engine::Routine Pallax::HandleAnalytics() {
    Say(".HandleAnalytics start");
    onAnalyticsInitializationStart.Raise();
    for (const InitAction& init : std::vector<InitAction>(Slots().ActionsAnalyticsInit))
        init(Privacy(), &transform());
    // One routine ends before the next begins, so their times add up: two bridges that each wait
    // out the 10 seconds of ServiceAnswerTimeout hold the sequence for about 20. The copied list
    // stays valid across these waits, whatever is registered meanwhile.
    for (const InitRoutine& init : std::vector<InitRoutine>(Slots().ActionsAnalyticsInitAsync))
        co_await init(Privacy(), &transform());
    onAnalyticsInitializationEnd.Raise();
    Say(".HandleAnalytics end");
}

void Pallax::ANALYTICS_CustomEvent(const std::string& key, float value) {
    Say(fmt::format(".ANALYTICS_CustomEvent start key: {} , value: {}", key, FloatText(value)));
    // The copy lets a sender change the list while it runs. With no senders the event is only
    // logged.
    for (const auto& send : std::vector(Slots().ActionsAnalyticsCustomEvent)) send(key, value);
    Say(".ANALYTICS_CustomEvent end");
}

void Pallax::ANALYTICS_CustomEvent(const std::string& key,
                                   const engine::EventParameters& parameters) {
    Say(fmt::format(".ANALYTICS_CustomEvent start key: {} , parameters: {}", key,
                    engine::EventParametersText(parameters)));
    for (const auto& send : std::vector(Slots().ActionsAnalyticsCustomEventDictionary))
        send(key, parameters);
    Say(".ANALYTICS_CustomEvent end");
}

// Common path of the three level calls. The caller passes the list for its kind of event;
// operation only names the call in the log and does not select anything.
void Pallax::SendLevel(std::string_view operation, std::vector<LevelAction>& senders,
                       int level) const {
    Say(fmt::format(".{} start level: {}", operation, level));
    for (const auto& send : std::vector(senders)) send(level);
    Say(fmt::format(".{} end", operation));
}

void Pallax::ANALYTICS_LevelStart(int level) {
    SendLevel("ANALYTICS_LevelStart", Slots().ActionsAnalyticsLevelStart, level);
}
void Pallax::ANALYTICS_LevelComplete(int level) {
    SendLevel("ANALYTICS_LevelComplete", Slots().ActionsAnalyticsLevelComplete, level);
}
void Pallax::ANALYTICS_LevelFail(int level) {
    SendLevel("ANALYTICS_LevelFail", Slots().ActionsAnalyticsLevelFail, level);
}

void Pallax::MEDIATION_ShowBanner() {
    Say(".MEDIATION_ShowBanner start");
    if (Slots().ActionMediationShowBanner) Slots().ActionMediationShowBanner();
    Say(".MEDIATION_ShowBanner end");
}

void Pallax::MEDIATION_DestroyBanner() {
    if (Slots().ActionMediationDestroyBanner) Slots().ActionMediationDestroyBanner();
}

// The answer comes only through the two callbacks. If no bridge has filled the slot, neither is
// called, so a caller must not depend on getting one.
void Pallax::MEDIATION_HasInterstitial(SuccessCallback onSuccess, FailCallback onFail) {
    Say(".MEDIATION_HasInterstitial start");
    if (Slots().ActionMediationHasInterstitial)
        Slots().ActionMediationHasInterstitial(std::move(onSuccess), std::move(onFail));
    Say(".MEDIATION_HasInterstitial end");
}

void Pallax::MEDIATION_ShowInterstitial(const std::string& placement, SuccessCallback onSuccess,
                                        FailCallback onFail) {
    Say(".MEDIATION_ShowInterstitial start placement: " + placement);
    if (Slots().ActionMediationShowInterstitial)
        Slots().ActionMediationShowInterstitial(placement, std::move(onSuccess), std::move(onFail));
    Say(".MEDIATION_ShowInterstitial end");
}

void Pallax::MEDIATION_HasRewarded(SuccessCallback onSuccess, FailCallback onFail) {
    Say(".MEDIATION_HasRewarded start");
    if (Slots().ActionMediationHasRewarded)
        Slots().ActionMediationHasRewarded(std::move(onSuccess), std::move(onFail));
    Say(".MEDIATION_HasRewarded end");
}

void Pallax::MEDIATION_ShowRewarded(const std::string& placement, SuccessCallback onSuccess,
                                    FailCallback onFail) {
    Say(".MEDIATION_ShowRewarded start placement: " + placement);
    if (Slots().ActionMediationShowRewarded)
        Slots().ActionMediationShowRewarded(placement, std::move(onSuccess), std::move(onFail));
    // Tells that the bridge's function has returned, not that the advertisement was shown; the
    // outcome comes through the callbacks.
    Say(".MEDIATION_ShowRewarded end");
}

}  // namespace game
