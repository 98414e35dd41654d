#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// An analytics event's parameters by name: numbers or texts.
using EventParameters = std::map<std::string, std::variant<double, std::string>, std::less<>>;
// "{name: value, ...}", in name order.
std::string EventParametersText(const EventParameters& parameters);

// Stand-in for the cloud analytics service: a dependency check before use, then named events
// with one double parameter. The test answers the check (AnswerDependencyCheck); on a device
// (UseDevice) it answers on its own.
class CloudAnalyticsService {
public:
    struct Event {
        std::string name;
        std::string parameter;
        double value;
        bool collected;
    };
    struct ParametersEvent {
        std::string name;
        EventParameters parameters;
        bool collected;
    };
    using CheckCallback = std::function<void(bool available, std::string status)>;

    static CloudAnalyticsService& Current();

    void CheckDependencies(CheckCallback onDone);
    void SetUserProperty(std::string_view name, std::string_view value);
    void SetAnalyticsCollectionEnabled(bool enabled);
    void SetUserId(std::string_view id);
    void LogEvent(std::string_view name, std::string_view parameter, double value);
    void LogEvent(std::string_view name, EventParameters parameters);

    const std::vector<Event>& Events() const { return events_; }
    const std::vector<ParametersEvent>& ParametersEvents() const { return parametersEvents_; }
    bool IsCollectionEnabled() const { return collection_; }

    void UseDevice(bool available) { device_ = available; }
    void AnswerDependencyCheck(bool available, std::string_view status);

private:
    CheckCallback onCheck_;
    bool collection_ = true;
    std::vector<Event> events_;
    std::vector<ParametersEvent> parametersEvents_;
    std::optional<bool> device_;
};

}  // namespace engine
