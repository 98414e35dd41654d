#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/ServiceEvent.h"
#include "game/services/PallaxConfigObject.h"

#include <memory>

namespace game {

class Pallax;

// Starts the publisher service layer from a scene; the bridge components sit on its children
// and are handed over to the layer's persistent object on its first frame.
class PallaxInitializer : public engine::Component {
public:
    // Scene values
    std::shared_ptr<const PallaxConfigObject> pallaxConfigObject;
    engine::ServiceEvent<> onSdkInitializationEnd;

    // True once the run's layer has ended its start sequence; never cleared within the run.
    static bool& IsInitialized();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // Runs when the sequence ends, also after this initializer's scene is gone: the layer
    // counts as initialised either way.
    static void OnSdkInitializationEnd(const engine::Ref<PallaxInitializer>& initializer);

    engine::Ref<Pallax> _instance;
};

}  // namespace game
