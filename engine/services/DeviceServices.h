#pragma once

#include "engine/services/MediationService.h"

#include <string>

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

}  // namespace engine
