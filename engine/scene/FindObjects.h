#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

#include <vector>

namespace engine {

// The first enabled component of that type on an active object in the loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
// Every such component; with includeInactive also those of inactive objects and disabled ones.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
// The first active object with that tag, or none.
inline GameObject* FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Player::Current().world().ForEachObject([&](GameObject& o) {
        if (!found && !o.IsDestroyRequested() && o.IsAlive() && o.activeInHierarchy() &&
            o.CompareTag(tag))
            found = &o;
    });
    return found;
}

// Every active object with that tag, in the order of the loaded scenes.
inline std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    Player::Current().world().ForEachObject([&](GameObject& o) {
        if (!o.IsDestroyRequested() && o.IsAlive() && o.activeInHierarchy() && o.CompareTag(tag))
            found.push_back(&o);
    });
    return found;
}

}  // namespace engine

template <class T>
std::vector<T*> engine::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    Player::Current().world().ForEachObject([&](GameObject& o) {
        if (o.IsDestroyRequested() || !o.IsAlive() || (!includeInactive && !o.activeInHierarchy()))
            return;
        for (T* c : o.GetComponents<T>())
            if (includeInactive || c->enabled()) found.push_back(c);
    });
    return found;
}

template <class T>
T* engine::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    Player::Current().world().ForEachObject([&](GameObject& o) {
        if (found || o.IsDestroyRequested() || !o.IsAlive() ||
            (!includeInactive && !o.activeInHierarchy()))
            return;
        for (T* c : o.GetComponents<T>())
            if (!found && (includeInactive || c->enabled())) found = c;
    });
    return found;
}
