/*
 * Stores the device and quality values in one DeviceState held by the current player, which the
 * methods of both classes reach through State(). Setters only record what they are given: they
 * check no range, notify nobody and apply nothing to the hardware. Code that depends on a value
 * has to read it again to notice a change.
 */
#include "engine/platform/Device.h"

#include "engine/core/Player.h"

namespace engine {
namespace {

// These initialisers are what the getters report until a setter replaces them.
struct DeviceState {
    int systemMemorySize = 4096;
    std::string applicationVersion = "2.0";
    SystemLanguage systemLanguage = SystemLanguage::English;
    std::string regionCode = "US";
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int targetFrameRate = 60;
    int antiAliasing = 4;
    int skinWeights = 4;
    int vSyncCount = 1;
};

DeviceState& State() {
    // Looked up on each call instead of cached, so the values follow whichever player is current.
    return Player::Current().Module<DeviceState>();
}

}  // namespace

int Device::systemMemorySize() {
    return State().systemMemorySize;
}
// Refers to the stored string, so a later SetApplicationVersion shows through it; copy it to keep
// the old text.
const std::string& Device::applicationVersion() {
    return State().applicationVersion;
}
SystemLanguage Device::systemLanguage() {
    return State().systemLanguage;
}
const std::string& Device::regionCode() {
    return State().regionCode;
}
NetworkReachability Device::internetReachability() {
    return State().internetReachability;
}

void Device::SetSystemMemorySize(int megabytes) {
    State().systemMemorySize = megabytes;
}
void Device::SetApplicationVersion(std::string version) {
    State().applicationVersion = std::move(version);
}
void Device::SetSystemLanguage(SystemLanguage language) {
    State().systemLanguage = language;
}
void Device::SetRegionCode(std::string code) {
    State().regionCode = std::move(code);
}
void Device::SetInternetReachability(NetworkReachability reachability) {
    State().internetReachability = reachability;
}

int Device::targetFrameRate() {
    return State().targetFrameRate;
}
// Only the number is kept; no frame is paced here.
void Device::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

// Quality values share the device's state, so they too belong to the current player.
int QualitySettings::antiAliasing() {
    return State().antiAliasing;
}
void QualitySettings::SetAntiAliasing(int samples) {
    State().antiAliasing = samples;
}
int QualitySettings::skinWeights() {
    return State().skinWeights;
}
void QualitySettings::SetSkinWeights(int bones) {
    State().skinWeights = bones;
}
int QualitySettings::vSyncCount() {
    return State().vSyncCount;
}
void QualitySettings::SetVSyncCount(int count) {
    State().vSyncCount = count;
}

}  // namespace engine
