/*
 * Records analytics calls in the service journal and keeps the events in lists that can be read
 * back, while serving remote values from a string map. Initialize starts the clock for the
 * readiness delay and loads the chosen values file, so the file has to be set before it runs. File
 * loading passes through LoadRemoteValues, which swaps in a complete new map or leaves the old one
 * alone. Reading a value does not check readiness; callers ask IsRemoteConfigsReady for that.
 */
#include "engine/services/AnalyticsService.h"

#include "engine/core/EnumName.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/platform/TextFile.h"
#include "engine/services/ServiceJournal.h"

#include <stdexcept>

namespace engine {
namespace {

constexpr std::string_view kService = "Analytics";

void Journal(std::string_view call, std::string args = {}) {
    ServiceJournal::Current().Record(kService, call, std::move(args));
}

// Strings lose their JSON quotes, while a number or boolean keeps its JSON spelling, so true
// becomes the text "true". Null, arrays and nested objects throw, and the key in the message shows
// which member was refused.
std::string ValueText(std::string_view key, const JsonValue& value) {
    if (value.IsString()) return std::string(value.Text());
    if (value.IsNumber() || value.IsBoolean()) return value.Dump();
    throw std::invalid_argument("Remote value '" + std::string(key) +
                                "' is not a string, number or boolean");
}

}  // namespace

AnalyticsService& AnalyticsService::Current() {
    return Player::Current().Module<AnalyticsService>();
}

void AnalyticsService::Initialize() {
    Journal("Initialize");
    initialized_ = true;
    // Calling Initialize again moves this start time, so a delay that had already run out begins
    // anew.
    initializedAt_ = Time::unscaledTime();
    const std::string& file = pointedFile_.empty() ? defaultFile_ : pointedFile_;
    // A file that fails to load is logged inside the call and its result is ignored here: the
    // service still counts as initialised and keeps the values it had.
    if (!file.empty()) LoadRemoteValuesFile(file);
}

void AnalyticsService::SetEnabledEventSubmission(bool enabled) {
    Journal("SetEnabledEventSubmission", enabled ? "true" : "false");
    submission_ = enabled;
}

void AnalyticsService::SetCustomId(std::string_view id) {
    Journal("SetCustomId", std::string(id));
    customId_ = id;
}

void AnalyticsService::SubscribeToImpressions() {
    Journal("SubscribeToImpressions");
}

void AnalyticsService::AddDesignEvent(std::string_view key) {
    Journal("AddDesignEvent", std::string(key));
    // The submission flag is copied into the event, so switching submission later does not change
    // events already recorded. Events are stored even while submission is off.
    designEvents_.push_back({std::string(key), std::nullopt, submission_});
}

void AnalyticsService::AddDesignEvent(std::string_view key, float value) {
    Journal("AddDesignEvent", fmt::format("{}, {}", key, value));
    designEvents_.push_back({std::string(key), value, submission_});
}

void AnalyticsService::AddProgressionEvent(ProgressionStatus status, std::string_view progression) {
    Journal("AddProgressionEvent", fmt::format("{}, {}", EnumName(status), progression));
    progressionEvents_.push_back({status, std::string(progression), submission_});
}

void AnalyticsService::AddAdEvent(AdAction action, AdType type, std::string_view network,
                                  std::string_view placement) {
    RecordAd(
        {action, type, std::string(network), std::string(placement), std::nullopt, submission_});
}

void AnalyticsService::AddAdEvent(AdAction action, AdType type, std::string_view network,
                                  std::string_view placement, AdError error) {
    RecordAd({action, type, std::string(network), std::string(placement), error, submission_});
}

// Both AddAdEvent overloads end here, so an ad event gets the same journal line with or without an
// error. The error adds a fifth argument only when present. The text is built before the event is
// moved into the list, since the move empties its strings.
void AnalyticsService::RecordAd(AdEvent event) {
    std::string args = fmt::format("{}, {}, {}, {}", EnumName(event.action), EnumName(event.type),
                                   event.network, event.placement);
    if (event.error) args += fmt::format(", {}", EnumName(*event.error));
    Journal("AddAdEvent", std::move(args));
    adEvents_.push_back(std::move(event));
}

bool AnalyticsService::IsRemoteConfigsReady() const {
    if (!initialized_) return false;
    if (remoteReady_) return true;
    // Without a delay the answer stays false until SetRemoteConfigsReady(true). With
    // initialisation at 10 and a delay of 1.5, it turns true at 11.5.
    return remoteDelay_ && Time::unscaledTime() - initializedAt_ >= *remoteDelay_;
}

std::string AnalyticsService::GetRemoteConfigsValueAsString(std::string_view key) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    auto it = remoteValues_.find(key);
    return it == remoteValues_.end() ? std::string() : it->second;
}

void AnalyticsService::LoadRemoteValues(const JsonValue& values) {
    if (!values.IsObject()) throw std::invalid_argument("Remote values must be a JSON object");
    // Values are gathered aside because ValueText may throw halfway; the current values then stay
    // untouched.
    std::map<std::string, std::string, std::less<>> loaded;
    // A key given twice takes its last value.
    for (const auto& [key, value] : values.Members())
        if (values.Find(key) == &value) loaded[std::string(key)] = ValueText(key, value);
    remoteValues_ = std::move(loaded);
}

bool AnalyticsService::LoadRemoteValuesFile(const std::string& path) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text) {
        Log::Error("Analytics: cannot open remote values file '{}'", path);
        return false;
    }
    std::size_t stoppedAt = 0;
    const std::optional<JsonValue> values = JsonValue::Parse(*text, &stoppedAt);
    if (!values) {
        // The offset counts from zero, so one is added: stopping at offset 0 is reported as byte
        // 1.
        Log::Error("Analytics: remote values file '{}' is not valid JSON (byte {})", path,
                   stoppedAt + 1);
        return false;
    }
    // Valid JSON may still have the wrong shape, such as a top-level array or a null value. That
    // exception becomes a logged false here, so a bad file does not stop Initialize.
    try {
        LoadRemoteValues(*values);
    } catch (const std::exception& e) {
        Log::Error("Analytics: remote values file '{}' is not usable: {}", path, e.what());
        return false;
    }
    return true;
}

void AnalyticsService::SetRemoteValue(std::string_view key, std::string_view text) {
    // Adds the key or overwrites it; a later successful LoadRemoteValues drops it unless the new
    // object has it too.
    remoteValues_[std::string(key)] = text;
}

}  // namespace engine
