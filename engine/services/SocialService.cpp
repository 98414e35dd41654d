/*
 * Records each service call in the journal and otherwise keeps just the outcome of Init, which is
 * decided by a switch set beforehand.
 */
#include "engine/services/SocialService.h"

#include "engine/core/Player.h"
#include "engine/services/ServiceJournal.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace engine {
namespace {

constexpr std::string_view kService = "Social";

void Journal(std::string_view call, std::string args = {}) {
    ServiceJournal::Current().Record(kService, call, std::move(args));
}

}  // namespace

SocialService& SocialService::Current() {
    return Player::Current().Module<SocialService>();
}

void SocialService::Init(std::function<void(bool ok)> onDone) {
    Journal("Init");
    // Stored before the callback, which runs inside Init, so IsInitialized already agrees with the
    // result there. A failing Init also clears an earlier success.
    initialized_ = !initFails_;
    onDone(initialized_);
}

void SocialService::SetDataProcessingOptions(std::vector<std::string> options) {
    Journal("SetDataProcessingOptions", fmt::format("{}", fmt::join(options, ", ")));
}

void SocialService::SetAutoLogAppEventsEnabled(bool enabled) {
    Journal("SetAutoLogAppEventsEnabled", enabled ? "true" : "false");
}

void SocialService::ActivateApp() {
    Journal("ActivateApp");
}

}  // namespace engine
