#include "game/services/PallaxInitializer.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/services/Pallax.h"

namespace game {

void PallaxInitializer::OnCreate() {
    Pallax::PallaxConfigObject = pallaxConfigObject;
    if (!pallaxConfigObject)
        engine::Log::Warning("{}: no publisher configuration, services start unconfigured", name());
    _instance = &Pallax::Instance();
    engine::Log::Info("{}: started {}", name(), _instance->name());
}

void PallaxInitializer::OnStart() {
    Pallax& pallax = *_instance;
    engine::Ref<PallaxInitializer> self = this;
    pallax.onSdkInitializationEnd.Add([self] { OnSdkInitializationEnd(self); });
    while (transform().childCount() > 0) transform().GetChild(0)->SetParent(&pallax.transform());
}

void PallaxInitializer::OnSdkInitializationEnd(const engine::Ref<PallaxInitializer>& initializer) {
    engine::Log::Info("PallaxInitializer.OnSdkInitializationEnd");
    if (initializer) initializer->onSdkInitializationEnd.Raise();
    IsInitialized = true;
}

}  // namespace game
