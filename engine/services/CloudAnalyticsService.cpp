/*
 * Journals cloud analytics calls, stores both forms of event and runs a dependency check that is
 * answered later through a callback. CheckDependencies parks the callback in onCheck_, and
 * AnswerDependencyCheck takes it out and calls it. In device mode the scheduler makes that second
 * call; otherwise it has to be made from outside. Events keep the collection setting that was in
 * force when they were logged.
 */
#include "engine/services/CloudAnalyticsService.h"

#include "engine/core/Player.h"
#include "engine/services/ServiceJournal.h"
#include "engine/services/ServiceScheduler.h"

#include <fmt/format.h>

#include <stdexcept>
#include <type_traits>

namespace engine {
namespace {

constexpr std::string_view kService = "CloudAnalytics";
constexpr float kDeviceAnswerSeconds = 0.2f;

void Journal(std::string_view call, std::string args = {}) {
    ServiceJournal::Current().Record(kService, call, std::move(args));
}

}  // namespace

// A level of 2.5 and a mode of "hard" give "{level: 2.5, mode: hard}"; an empty map gives "{}".
// Texts are neither quoted nor escaped, so this is for reading, not parsing.
std::string EventParametersText(const EventParameters& parameters) {
    std::string text = "{";
    for (const auto& [name, value] : parameters) {
        // A length above 1 means something already follows the opening brace, so a separator is
        // due.
        if (text.size() > 1) text += ", ";
        text += name + ": ";
        text += std::visit(
            [](const auto& v) {
                // std::visit needs the same return type for both alternatives, so the number is
                // formatted into a std::string as well.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    return v;
                else
                    return fmt::format("{}", v);
            },
            value);
    }
    return text + "}";
}

CloudAnalyticsService& CloudAnalyticsService::Current() {
    return Player::Current().Module<CloudAnalyticsService>();
}

void CloudAnalyticsService::CheckDependencies(CheckCallback onDone) {
    Journal("CheckDependencies");
    onCheck_ = std::move(onDone);
    if (!device_) return;
    // The setting is copied now, so a UseDevice call during the wait does not change this answer.
    const bool available = *device_;
    ServiceScheduler::Current().After(kDeviceAnswerSeconds, [this, available] {
        AnswerDependencyCheck(available, available ? "Available" : "UnavailableOther");
    });
}

void CloudAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    Journal("SetUserProperty", fmt::format("{}, {}", name, value));
}

void CloudAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    Journal("SetAnalyticsCollectionEnabled", enabled ? "true" : "false");
    collection_ = enabled;
}

void CloudAnalyticsService::SetUserId(std::string_view id) {
    Journal("SetUserId", std::string(id));
}

void CloudAnalyticsService::LogEvent(std::string_view name, std::string_view parameter,
                                     double value) {
    Journal("LogEvent", fmt::format("{}, {}, {}", name, parameter, value));
    events_.push_back({std::string(name), std::string(parameter), value, collection_});
}

void CloudAnalyticsService::LogEvent(std::string_view name, EventParameters parameters) {
    // The text must be made before the next line moves the parameters away.
    Journal("LogEvent", fmt::format("{}, {}", name, EventParametersText(parameters)));
    parametersEvents_.push_back({std::string(name), std::move(parameters), collection_});
}

void CloudAnalyticsService::AnswerDependencyCheck(bool available, std::string_view status) {
    if (!onCheck_) throw std::logic_error("No dependency check is running");
    // The slot is emptied before the call, so the callback can start a new check without its own
    // callback being wiped afterwards.
    CheckCallback done = std::exchange(onCheck_, {});
    done(available, std::string(status));
}

}  // namespace engine
