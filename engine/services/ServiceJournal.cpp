/*
 * Appends each recorded call to a list and answers queries by scanning it from the start, so Lines
 * keeps the order of the calls. Texts are built on demand by Line, which Lines and Contains share.
 */
#include "engine/services/ServiceJournal.h"

#include "engine/core/Player.h"

#include <algorithm>

namespace engine {

std::string ServiceCall::Line() const {
    return service + "." + call + "(" + args + ")";
}

ServiceJournal& ServiceJournal::Current() {
    return Player::Current().Module<ServiceJournal>();
}

void ServiceJournal::Record(std::string_view service, std::string_view call, std::string args) {
    calls_.push_back({std::string(service), std::string(call), std::move(args)});
}

std::vector<std::string> ServiceJournal::Lines(std::string_view service) const {
    std::vector<std::string> lines;
    for (const ServiceCall& c : calls_)
        if (service.empty() || c.service == service) lines.push_back(c.Line());
    return lines;
}

int ServiceJournal::Count(std::string_view service, std::string_view call) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const ServiceCall& c) {
        return c.service == service && c.call == call;
    }));
}

// The whole line has to match, arguments and brackets included: "Social.Init()" is found after an
// Init call, "Social.Init" is not.
bool ServiceJournal::Contains(std::string_view line) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const ServiceCall& c) { return c.Line() == line; });
}

}  // namespace engine
