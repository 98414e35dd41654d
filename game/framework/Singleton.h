#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

// One reachable live instance of a manager per scene; a duplicate destroys its own object.
template <class T>
class Singleton : public engine::Component {
public:
    static inline engine::Ref<T> Ins;

protected:
    void OnCreate() override {
        if (Ins) {
            engine::Log::Error("İki tane {} var", name());
            engine::Destroy(gameObject());
            return;
        }
        Ins = GetComponent<T>();
    }
};

}  // namespace game
