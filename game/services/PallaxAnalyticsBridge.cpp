/*
 * Connects the layer's analytics hooks to two services. At creation each bridge puts closures into
 * the action lists of Pallax, and initialization, custom events and level events reach it through
 * those. Both work out consent the same way, from the privacy functions handed to their
 * initialization, and pass on the user id only when it is granted. The first bridge sets up its
 * service in one synchronous pass and forwards events without checking any state of its own. The
 * second waits in a coroutine for a dependency callback and drops events until that callback has
 * set _initialized.
 */
#include "game/services/PallaxAnalyticsBridge.h"

#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/CloudAnalyticsService.h"
#include "game/services/Pallax.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Unscaled seconds between two looks at the flags in InitializeAsync, so an answer may be noticed
// about this much late.
constexpr float kPollSeconds = 0.1f;

// Consent for a service, withheld from a user who opted out of sale.
bool ConsentOf(const PrivacyFunctions& privacy, const std::string& templateId) {
    const bool consent = privacy.FuncPrivacyGetConsentByDpsTemplateIdOrName(templateId);
    // Both conditions must hold: consent given but the opt-out flag set yields false. The flag is
    // asked for only when consent was given.
    return consent && !privacy.FuncPrivacyGetCcpaFlag();
}

void LogCustomEvent(const engine::Component& bridge, const std::string& key, float value) {
    engine::Log::Info("{}.CustomEvent key: {} , value: {}", bridge.name(), key, FloatText(value));
}

// The cloud service's event names have no spaces, colons or dashes.
std::string CloudEventName(const std::string& key) {
    // Works on a copy and replaces one character for one, so the length stays the same: "Shop:
    // item-1" becomes "Shop__item_1". Keys that differ only in these characters, such as "a b" and
    // "a-b", end up as the same event.
    std::string eventName = key;
    for (char from : {' ', ':', '-'}) std::replace(eventName.begin(), eventName.end(), from, '_');
    return eventName;
}

// One sender in each of the layer's level lists.
template <class Send>
void AddLevelSenders(engine::Component& owner, Send send) {
    using engine::ProgressionStatus;
    // Each closure holds its own copy of send and fixes one status, because the lists pass on
    // nothing but the level number.
    Pallax::ActionsAnalyticsLevelStart().push_back(
        {owner, [send](int level) { send(ProgressionStatus::Start, level); }});
    Pallax::ActionsAnalyticsLevelComplete().push_back(
        {owner, [send](int level) { send(ProgressionStatus::Complete, level); }});
    Pallax::ActionsAnalyticsLevelFail().push_back(
        {owner, [send](int level) { send(ProgressionStatus::Fail, level); }});
}

}  // namespace

// Only registers closures; the service is first touched when one of them runs.
void PallaxAnalyticsBridge::OnCreate() {
    Pallax::ActionsAnalyticsInit().push_back(
        {*this, [this](const PrivacyFunctions& p, engine::Transform* t) { Initialize(p, t); }});
    Pallax::ActionsAnalyticsCustomEvent().push_back(
        {*this, [this](std::string key, float value) { CustomEvent(key, value); }});
    AddLevelSenders(
        *this, [this](engine::ProgressionStatus status, int level) { LevelEvent(status, level); });
}

void PallaxAnalyticsBridge::Initialize(const PrivacyFunctions& privacy,
                                       engine::Transform* /*pallaxTransform*/) {
    engine::AnalyticsService& service = engine::AnalyticsService::Current();
    _hasConsent = ConsentOf(privacy, DpsTemplateIdOrName());
    // The submission switch and the user id are set before Initialize() so that the service starts
    // with the consent decision in place. Without consent it is still initialized, but with
    // submission off and no user id.
    service.SetEnabledEventSubmission(_hasConsent);
    if (_hasConsent) service.SetCustomId(privacy.FuncPrivacyGetUserId());
    service.Initialize();
    service.SubscribeToImpressions();
}

void PallaxAnalyticsBridge::CustomEvent(const std::string& key, float value) {
    LogCustomEvent(*this, key, value);
    engine::AnalyticsService& service = engine::AnalyticsService::Current();
    // NaN means "no value" here and sends the key alone. A value of 0 is a real value and is sent.
    if (std::isnan(value))
        service.AddDesignEvent(key);
    else
        service.AddDesignEvent(key, value);
}

void PallaxAnalyticsBridge::LevelEvent(engine::ProgressionStatus status, int level) {
    engine::Log::Info("{}.LevelEvent {} level: {}", name(), engine::EnumName(status), level);
    // The service takes the level as text, so level 7 goes out as "7". Consent is not tested here;
    // the submission switch set in Initialize covers it.
    engine::AnalyticsService::Current().AddProgressionEvent(status, std::to_string(level));
}

void PallaxCloudAnalyticsBridge::OnCreate() {
    Pallax::ActionsAnalyticsInitAsync().push_back(
        {*this, [this](PrivacyFunctions p, engine::Transform* t) {
             // The privacy functions are taken by value and moved on because the coroutine can
             // resume long after this closure has returned, when a reference might dangle.
             return InitializeAsync(std::move(p), t);
         }});
    Pallax::ActionsAnalyticsCustomEvent().push_back(
        {*this, [this](std::string key, float value) { CustomEvent(key, value); }});
    Pallax::ActionsAnalyticsCustomEventDictionary().push_back(
        {*this, [this](std::string key, engine::EventParameters parameters) {
             CustomEvent(key, parameters);
         }});
    AddLevelSenders(
        *this, [this](engine::ProgressionStatus status, int level) { LevelEvent(status, level); });
}

// Starts the dependency check, then polls the two flags that OnDependencies sets. Success, failure
// and timeout all end the routine normally and differ only in the flags and the log.
engine::Routine PallaxCloudAnalyticsBridge::InitializeAsync(
    PrivacyFunctions privacy, engine::Transform* /*pallaxTransform*/) {
    // Must be set before the check starts, since OnDependencies reads it and may run as soon as
    // the check answers.
    _hasConsent = ConsentOf(privacy, DpsTemplateIdOrName());
    engine::CloudAnalyticsService::Current().CheckDependencies(
        OwnedFunction<void(bool, std::string)>(*this, [this, privacy](bool ok, std::string status) {
            OnDependencies(ok, status, privacy);
        }));
    const float startedAt = engine::Time::unscaledTime();
    // The flags are tested before the first wait, so a check that answers at once ends the loop
    // without a suspension.
    while (!_initialized && !_error) {
        // Unscaled time keeps this limit working while game time is slowed or stopped.
        if (engine::Time::unscaledTime() - startedAt >= Pallax::ServiceAnswerTimeout) {
            engine::Log::Error("{}.InitializeAsync dependency check did not answer in {} s", name(),
                               Pallax::ServiceAnswerTimeout);
            _error = true;
            break;
        }
        co_await engine::WaitUnscaled{kPollSeconds};
    }
    if (_error)
        engine::Log::Error("{}.InitializeAsync end with error!", name());
    else
        engine::Log::Info("{}.InitializeAsync end", name());
}

void PallaxCloudAnalyticsBridge::OnDependencies(bool available, const std::string& status,
                                                PrivacyFunctions privacy) {
    if (!available) {
        engine::Log::Error("{}.InitializeAsync dependency check failed: {}", name(), status);
        _error = true;
        return;
    }
    engine::CloudAnalyticsService& service = engine::CloudAnalyticsService::Current();
    service.SetUserProperty("allow_personalized_ads", _hasConsent ? "YES" : "NO");
    service.SetAnalyticsCollectionEnabled(_hasConsent);
    if (_hasConsent) service.SetUserId(privacy.FuncPrivacyGetUserId());
    // Set last, because this flag opens the event methods: by then the collection switch and user
    // id have been handed over. It also ends the polling in InitializeAsync.
    _initialized = true;
}

void PallaxCloudAnalyticsBridge::CustomEvent(const std::string& key, float value) {
    // Events that arrive before the dependency check has passed are dropped without a log line;
    // they are not queued for later.
    if (!_initialized) return;
    LogCustomEvent(*this, key, value);
    // A key without text is logged above but not sent, as it would give an event without a name.
    if (key.empty()) return;
    engine::CloudAnalyticsService::Current().LogEvent(CloudEventName(key), "value",
                                                      static_cast<double>(value));
}

void PallaxCloudAnalyticsBridge::CustomEvent(const std::string& key,
                                             const engine::EventParameters& parameters) {
    if (!_initialized) return;
    engine::Log::Info("{}.CustomEvent key: {} , parameters: {}", name(), key,
                      engine::EventParametersText(parameters));
    if (key.empty()) return;
    engine::CloudAnalyticsService::Current().LogEvent(CloudEventName(key), parameters);
}

void PallaxCloudAnalyticsBridge::LevelEvent(engine::ProgressionStatus status, int level) {
    if (!_initialized) return;
    // Anything other than Start and Complete counts as a failure, so a status added to the enum
    // would be reported as "level_fail" until it gets a case here.
    const std::string_view eventName = status == engine::ProgressionStatus::Start ? "level_start"
                                       : status == engine::ProgressionStatus::Complete
                                           ? "level_complete"
                                           : "level_fail";
    engine::CloudAnalyticsService::Current().LogEvent(
        eventName, engine::EventParameters{{"level", static_cast<double>(level)}});
}

}  // namespace game
