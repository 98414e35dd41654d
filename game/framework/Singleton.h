#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/framework/PerRun.h"

namespace game {

namespace detail {
template <class T>
struct InstanceSlot {
    engine::Ref<T> instance;
};
}  // namespace detail

// The registered instance of T for this run of the game: the one storage behind every
// singleton's static name (`Singleton<T>::Ins`, `PallaxSingleton<T>::Instance`, the managers'
// `Instance`). None until one registers, none again once it is destroyed, and none at the start
// of every run. Each class keeps its own rule for who registers.
template <class T>
engine::Ref<T>& InstanceOf() {
    return PerRun<detail::InstanceSlot<T>>().instance;
}

// One reachable live instance of a manager per scene; a duplicate destroys its own object.
template <class T>
class Singleton : public engine::Component {
public:
    static engine::Ref<T>& Ins() { return InstanceOf<T>(); }

protected:
    void OnCreate() override {
        if (Ins()) {
            engine::Log::Error("İki tane {} var", name());
            engine::Destroy(gameObject());
            return;
        }
        Ins() = GetComponent<T>();
    }
};

}  // namespace game
