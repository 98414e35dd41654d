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

namespace engine::detail {
// Each T that is not being destroyed on a live object, in the order of the loaded scenes, until
// visit returns false; the object's activity is asked only once it holds one, as that walks up its
// parents.
template <class T, class F>
void ForEachComponentOfType(bool includeInactive, F&& visit) {
    bool done = false;
    Player::Current().world().ForEachObject([&](GameObject& o) {
        if (done || o.IsDestroyRequested() || !o.IsAlive()) return;
        bool active = includeInactive;
        bool asked = includeInactive;
        for (const auto& component : o.components()) {
            T* c = GameObject::As<T>(*component);
            if (!c || component->IsDestroyRequested()) continue;
            if (!asked) {
                active = o.activeInHierarchy();
                asked = true;
            }
            if (!active) return;
            if (!visit(c)) {
                done = true;
                return;
            }
        }
    });
}
}  // namespace engine::detail

template <class T>
std::vector<T*> engine::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    detail::ForEachComponentOfType<T>(includeInactive, [&](T* c) {
        if (includeInactive || c->enabled()) found.push_back(c);
        return true;
    });
    return found;
}

template <class T>
T* engine::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    detail::ForEachComponentOfType<T>(includeInactive, [&](T* c) {
        if (includeInactive || c->enabled()) found = c;
        return !found;
    });
    return found;
}
