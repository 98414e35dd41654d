#pragma once

#include "engine/services/MediationService.h"

#include <string>
#include <string_view>

namespace engine {

// How the service stand-ins behave when they answer on their own, as on a device.
struct DeviceServiceOptions {
    MediationService::DeviceBehaviour ads;
    bool consentDialog = false;  // ask for consent with the dialog (accepted) first
    bool cloudAnalyticsAvailable = true;
    float remoteValuesDelay = 1.0f;  // unscaled seconds after the analytics service starts
    std::string remoteValuesFile;  // fetch the remote values from here instead of the shipped file
};

// Switches every service stand-in of the running player to answer on its own.
void UseDeviceServices(const DeviceServiceOptions& options);

// Reads one command-line flag into the options; false when the flag is not one of these:
//   --ads=watched|skipped|unavailable   --consent-dialog   --remote-values=PATH
// Throws std::invalid_argument for one of these flags with a value it does not know.
bool ReadDeviceServiceFlag(std::string_view flag, DeviceServiceOptions& options);

}  // namespace engine
