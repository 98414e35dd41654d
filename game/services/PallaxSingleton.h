#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "game/framework/Singleton.h"

#include <string>

namespace game {

// A component that exists once per run, created on first access on an object of its own that
// survives scene loads.
template <class T>
class PallaxSingleton : public engine::Component {
public:
    static T& Instance() {
        engine::Ref<T>& instance = InstanceOf<T>();
        if (!instance) {
            engine::GameObject& object = engine::GameObject::Create(ObjectName());
            engine::DontDestroyOnLoad(object);
            instance = &object.AddComponent<T>();
        }
        return *instance.Get();
    }

private:
    static std::string ObjectName() {
        std::string_view type = engine::TypeName<T>();
        if (auto colons = type.rfind("::"); colons != std::string_view::npos)
            type.remove_prefix(colons + 2);
        return std::string(type) + " (singleton)";
    }
};

}  // namespace game
