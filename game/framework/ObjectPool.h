/*
 * Lends out copies of a template and takes them back instead of destroying them. One list refers
 * to every object the pool knows and the other to the idle ones; Pop takes from the idle list and
 * Push returns to it, making a new copy only when none is left. A default-constructed pool throws
 * on Pop and Push until an initialized one is assigned to it.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace game {

// Reusable, deactivated copies of a template object kept under a parent object.
template <class T>
class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(int initialSize, engine::Transform* parent, engine::Prefab prefab)
        : template_(std::move(prefab)),
          parentOfPool_(parent ? &parent->gameObject() : nullptr),
          isInitialized_(true) {
        // Runs at least once even for a size of zero, so back() below has a copy to read.
        do CreateCopy();
        while (static_cast<int>(pool_.size()) < initialSize);
        // The x scale stands for all three axes. Pop restores it, so a copy resized while in use
        // comes back at its usual size.
        poolScale_ = availableObjects_.back()->transform().localScale().x;
    }

    T* Pop(const glm::vec3& position) {
        RequireInitialized();
        // Copies die with their scene; a pool that outlives it makes new ones.
        while (!availableObjects_.empty() && !availableObjects_.back())
            availableObjects_.pop_back();
        if (availableObjects_.empty()) CreateCopy();
        T* copy = availableObjects_.back().Get();
        availableObjects_.pop_back();
        // Scale and position are set before activation, so the copy never becomes active at its
        // old place.
        copy->transform().SetLocalScale(glm::vec3(poolScale_));
        copy->transform().SetPosition(position);
        copy->gameObject().SetActive(true);
        return copy;
    }

    void Push(T* object) {
        RequireInitialized();
        // An object the pool did not make is adopted here, which keeps every idle object in the
        // full list too, as NumActive needs.
        if (std::find(pool_.begin(), pool_.end(), object) == pool_.end())
            pool_.emplace_back(object);
        // A second push of an idle object must not add it again, or two callers would be handed
        // the same copy.
        if (IsAvailable(object)) return;
        availableObjects_.emplace_back(object);
        object->transform().SetParent(Parent());
        object->gameObject().SetActive(false);
    }

    // Destroyed objects read as null and are left out of both counts: 5 live objects with 3 idle
    // give 2.
    int NumActive() const {
        auto live = [](const auto& refs) {
            return std::count_if(refs.begin(), refs.end(), [](const auto& r) { return r; });
        };
        return static_cast<int>(live(pool_) - live(availableObjects_));
    }

private:
    void RequireInitialized() const {
        if (!isInitialized_) throw std::logic_error("Initialize object pool!");
    }
    bool IsAvailable(const T* object) const {
        return std::find(availableObjects_.begin(), availableObjects_.end(), object) !=
               availableObjects_.end();
    }
    engine::Transform* Parent() const {
        // Once the parent object is gone, copies are made and returned without a parent.
        if (!parentOfPool_) return nullptr;
        return &parentOfPool_->transform();
    }
    void CreateCopy() {
        T* copy = engine::Instantiate<T>(template_, Parent());
        if (!copy)
            throw std::logic_error("Object pool template has no component of the pooled type");
        availableObjects_.emplace_back(copy);
        pool_.emplace_back(copy);
        copy->gameObject().SetActive(false);
    }

    engine::Prefab template_;
    engine::Ref<engine::GameObject> parentOfPool_;
    std::vector<engine::Ref<T>> pool_;
    std::vector<engine::Ref<T>> availableObjects_;  // a stack: the back is handed out next
    bool isInitialized_ = false;
    float poolScale_ = 1.0f;
};

}  // namespace game
