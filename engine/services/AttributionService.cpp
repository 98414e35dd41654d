/*
 * Writes attribution calls to the service journal and keeps two things for later reading: the
 * developer key and the list of ad revenues. The other calls leave nothing but their journal line.
 * No call depends on an earlier one, and the instance belongs to the current player's modules.
 */
#include "engine/services/AttributionService.h"

#include "engine/core/Player.h"
#include "engine/services/Secret.h"
#include "engine/services/ServiceJournal.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::string_view kService = "Attribution";

void Journal(std::string_view call, std::string args = {}) {
    ServiceJournal::Current().Record(kService, call, std::move(args));
}

std::string_view Flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

AttributionService& AttributionService::Current() {
    return Player::Current().Module<AttributionService>();
}

void AttributionService::InitSdk(std::string_view devKey, std::string_view appId,
                                 bool conversionListener) {
    // The journal gets the key only after MaskSecret, while devKey_ holds it as given. Keep the
    // raw key out of this text.
    Journal("InitSdk",
            fmt::format("{}, {}, {}", MaskSecret(devKey), appId, Flag(conversionListener)));
    devKey_ = devKey;
}

void AttributionService::SetIsDebug(bool debug) {
    Journal("SetIsDebug", std::string(Flag(debug)));
}

void AttributionService::SetCustomerUserId(std::string_view id) {
    Journal("SetCustomerUserId", std::string(id));
}

void AttributionService::StartAdRevenue(bool debug) {
    Journal("StartAdRevenue", std::string(Flag(debug)));
}

void AttributionService::StartSdk() {
    Journal("StartSdk");
}

void AttributionService::LogAdRevenue(std::string_view network, double revenue,
                                      std::string_view currency) {
    Journal("LogAdRevenue", fmt::format("{}, {}, {}", network, revenue, currency));
    // The views are copied into strings because the entry outlives the caller's text.
    revenues_.push_back({std::string(network), revenue, std::string(currency)});
}

}  // namespace engine
