/*
 * Sets the frame pacing, hands the publisher configuration to Pallax and passes on its
 * end-of-initialization signal. OnCreate must run before OnStart, which uses the instance stored
 * there to move this object's children under the layer's transform.
 */
#include "game/services/PallaxInitializer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "game/framework/PerRun.h"
#include "game/services/Pallax.h"

namespace game {
namespace {
constexpr int kTargetFrameRate = 60;

struct InitializerState {
    bool IsInitialized = false;
};
}  // namespace

// Returns a reference, so callers can set the flag as well as read it.
bool& PallaxInitializer::IsInitialized() {
    return PerRun<InitializerState>().IsInitialized;
}

void PallaxInitializer::OnCreate() {
    engine::Device::SetTargetFrameRate(kTargetFrameRate);
    engine::QualitySettings::SetVSyncCount(0);
    // Stored before the instance is fetched below, so the layer and its bridges find it when they
    // start.
    Pallax::PallaxConfigObject() = pallaxConfigObject;
    if (pallaxConfigObject)
        pallaxConfigObject->LogSettings(name());
    else
        engine::Log::Warning("{}: no publisher configuration, services start unconfigured", name());
    Pallax& pallax = Pallax::Instance();
    _instance = &pallax;
    engine::Log::Info("{}: started {}", name(), pallax.name());
    pallax.OnInitializerCreated();
    // Listening from creation: a sequence with nothing to wait for ends on its first frame.
    engine::Ref<PallaxInitializer> self = this;
    pallax.onSdkInitializationEnd.Add([self] { OnSdkInitializationEnd(self); });
}

void PallaxInitializer::OnStart() {
    // Taking child 0 each time works because SetParent removes it from this transform, so the
    // count falls to zero.
    Pallax& pallax = *_instance;
    while (transform().childCount() > 0) transform().GetChild(0)->SetParent(&pallax.transform());
}

void PallaxInitializer::OnSdkInitializationEnd(const engine::Ref<PallaxInitializer>& initializer) {
    engine::Log::Info("PallaxInitializer.OnSdkInitializationEnd");
    // Listeners are called before the flag is set, so they still read it as false. The flag is set
    // even when the initializer is gone.
    if (initializer) initializer->onSdkInitializationEnd.Raise();
    IsInitialized() = true;
}

}  // namespace game
