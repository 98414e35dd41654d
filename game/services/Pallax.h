#pragma once

#include "engine/services/CloudAnalyticsService.h"
#include "engine/services/ServiceEvent.h"
#include "game/services/IPallaxThirdPartySdk.h"
#include "game/services/PallaxConfigObject.h"
#include "game/services/PallaxSingleton.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// The publisher service layer: brings up consent, attribution, social, mediation and analytics
// in that order, and forwards the game's advertisement and analytics calls to whatever the
// service bridges registered in its slots. A slot no bridge filled is skipped.
class Pallax : public PallaxSingleton<Pallax> {
public:
    using Notification = engine::ServiceEvent<>;
    using SuccessCallback = OwnedFunction<void()>;
    using FailCallback = OwnedFunction<void(std::string)>;
    using InitAction = OwnedFunction<void(const PrivacyFunctions&, engine::Transform*)>;
    using InitRoutine = OwnedFunction<engine::Routine(PrivacyFunctions, engine::Transform*)>;
    using HasAction = OwnedFunction<void(SuccessCallback, FailCallback)>;
    using ShowAction = OwnedFunction<void(std::string, SuccessCallback, FailCallback)>;
    using LevelAction = OwnedFunction<void(int)>;
    using DictionaryEventAction = OwnedFunction<void(std::string, engine::EventParameters)>;

    Notification onSdkInitializationStart;
    Notification onPrivacyInitializationStart;
    Notification onPrivacyGdprPopupStart;
    Notification onPrivacyGdprPopupEnd;
    Notification onPrivacyAttPopupStart;
    Notification onPrivacyAttPopupEnd;
    Notification onPrivacyInitializationEnd;
    Notification onAttributionInitializationStart;
    Notification onAttributionInitializationEnd;
    Notification onSocialsInitializationStart;
    Notification onSocialsInitializationEnd;
    Notification onMediationInitializationStart;
    Notification onMediationInitializationEnd;
    Notification onAnalyticsInitializationStart;
    Notification onAnalyticsInitializationEnd;
    Notification onSdkInitializationEnd;

    // The run's slots, readable and writable by name: each run of the game fills its own.
    static std::shared_ptr<const game::PallaxConfigObject>& PallaxConfigObject();
    static OwnedFunction<engine::Routine(engine::Transform*)>& FuncPrivacyGdprPopup();
    static OwnedFunction<bool(std::string)>& FuncPrivacyGetConsentByDpsTemplateIdOrName();
    static OwnedFunction<std::string()>& FuncPrivacyGetUserId();
    static OwnedFunction<bool()>& FuncPrivacyGetCcpaFlag();
    static OwnedFunction<bool()>& FuncPrivacyGetCoppaFlag();
    static OwnedFunction<bool()>& FuncPrivacyGetAttFlag();
    static InitAction& ActionAttributionInit();
    static OwnedFunction<void(std::string, double, std::string)>& ActionAttributionAdRevenueEvent();
    static std::vector<InitAction>& ActionsSocialsInit();
    static InitAction& ActionMediationInit();
    static InitRoutine& ActionMediationInitAsync();
    static OwnedFunction<void()>& ActionMediationShowBanner();
    static OwnedFunction<void()>& ActionMediationDestroyBanner();
    static HasAction& ActionMediationHasInterstitial();
    static HasAction& ActionMediationHasRewarded();
    static ShowAction& ActionMediationShowInterstitial();
    static ShowAction& ActionMediationShowRewarded();
    static std::vector<InitAction>& ActionsAnalyticsInit();
    static std::vector<InitRoutine>& ActionsAnalyticsInitAsync();
    static std::vector<LevelAction>& ActionsAnalyticsLevelStart();
    static std::vector<LevelAction>& ActionsAnalyticsLevelComplete();
    static std::vector<LevelAction>& ActionsAnalyticsLevelFail();
    static std::vector<OwnedFunction<void(std::string, float)>>& ActionsAnalyticsCustomEvent();
    static std::vector<DictionaryEventAction>& ActionsAnalyticsCustomEventDictionary();

    // How long (unscaled seconds) a bridge waits for its service to answer before it gives up
    // and lets the start sequence go on.
    static constexpr float ServiceAnswerTimeout = 10.0f;

    // The calls the game makes.
    void ANALYTICS_CustomEvent(const std::string& key, float value);
    // Offered to the game, which sends everything through the form above.
    void ANALYTICS_CustomEvent(const std::string& key, const engine::EventParameters& parameters);
    void ANALYTICS_LevelStart(int level);
    void ANALYTICS_LevelComplete(int level);
    void ANALYTICS_LevelFail(int level);
    void MEDIATION_ShowBanner();
    void MEDIATION_DestroyBanner();
    void MEDIATION_HasInterstitial(SuccessCallback onSuccess, FailCallback onFail);
    void MEDIATION_ShowInterstitial(const std::string& placement, SuccessCallback onSuccess,
                                    FailCallback onFail);
    void MEDIATION_HasRewarded(SuccessCallback onSuccess, FailCallback onFail);
    void MEDIATION_ShowRewarded(const std::string& placement, SuccessCallback onSuccess,
                                FailCallback onFail);

    static PrivacyFunctions Privacy();

    // Called by the initializer that brings the layer its configuration and bridges; the start
    // sequence waits for it, so a layer reached earlier (by an analytics event, say) still
    // starts the bridges of the initializer's scene.
    void OnInitializerCreated() { hasInitializer_ = true; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine StartSequence();
    engine::Routine HandlePrivacy();
    engine::Routine HandlePrivacyGdprPopup();
    void HandleAttribution();
    void HandleSocials();
    engine::Routine HandleMediation();
    engine::Routine HandleAnalytics();
    void Say(std::string_view text) const;
    void SendLevel(std::string_view operation, std::vector<LevelAction>& senders, int level) const;

    bool hasInitializer_ = false;
};

// A float as the layer writes it in its log lines ("NaN" for no value).
std::string FloatText(float value);

}  // namespace game
