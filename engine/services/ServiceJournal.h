#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One call the game made on a service stand-in, or one answer a stand-in gave.
struct ServiceCall {
    std::string service;
    std::string call;
    std::string args;

    // "Service.Call(args)"
    std::string Line() const;
};

// The record of every call on the service stand-ins, in the order they happened, so tests can
// assert texts, placements and the order across services. One per player.
class ServiceJournal {
public:
    static ServiceJournal& Current();

    void Record(std::string_view service, std::string_view call, std::string args = {});
    const std::vector<ServiceCall>& Calls() const { return calls_; }
    // Every line of one service (all services when empty), in order.
    std::vector<std::string> Lines(std::string_view service = {}) const;
    int Count(std::string_view service, std::string_view call) const;
    bool Contains(std::string_view line) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<ServiceCall> calls_;
};

}  // namespace engine
