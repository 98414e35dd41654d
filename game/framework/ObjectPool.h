#pragma once

#include "engine/GameObject.h"
#include "engine/Resources.h"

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
        : template_(std::move(prefab)), parentOfPool_(parent), isInitialized_(true) {
        do CreateCopy();
        while (static_cast<int>(pool_.size()) < initialSize);
        poolScale_ = availableObjects_.back()->transform().localScale().x;
    }

    T* Pop(const glm::vec3& position) {
        RequireInitialized();
        if (availableObjects_.empty()) CreateCopy();
        T* copy = availableObjects_.back();
        availableObjects_.pop_back();
        copy->transform().SetLocalScale(glm::vec3(poolScale_));
        copy->transform().SetPosition(position);
        copy->gameObject().SetActive(true);
        return copy;
    }

    void Push(T* object) {
        RequireInitialized();
        if (std::find(pool_.begin(), pool_.end(), object) == pool_.end()) pool_.push_back(object);
        if (IsAvailable(object)) return;
        availableObjects_.push_back(object);
        object->transform().SetParent(parentOfPool_);
        object->gameObject().SetActive(false);
    }

    int NumActive() const { return static_cast<int>(pool_.size() - availableObjects_.size()); }

private:
    void RequireInitialized() const {
        if (!isInitialized_) throw std::logic_error("Initialize object pool!");
    }
    bool IsAvailable(const T* object) const {
        return std::find(availableObjects_.begin(), availableObjects_.end(), object) != availableObjects_.end();
    }
    void CreateCopy() {
        T* copy = engine::Instantiate<T>(template_, parentOfPool_);
        if (!copy) throw std::logic_error("Object pool template has no component of the pooled type");
        availableObjects_.push_back(copy);
        pool_.push_back(copy);
        copy->gameObject().SetActive(false);
    }

    engine::Prefab template_;
    engine::Transform* parentOfPool_ = nullptr;
    std::vector<T*> pool_;
    std::vector<T*> availableObjects_;  // a stack: the back is handed out next
    bool isInitialized_ = false;
    float poolScale_ = 1.0f;
};

}  // namespace game
