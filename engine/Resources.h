#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Builds a fresh copy of a template object under the given parent (or at the root).
using PrefabBuilder = std::function<GameObject&(Transform* parent)>;

// A template object: scene values that the game copies hold one of these.
class Prefab {
public:
    Prefab() = default;
    Prefab(std::string path, PrefabBuilder build) : path_(std::move(path)), build_(std::move(build)) {}
    const std::string& path() const { return path_; }
    // The last part of the path, which copies are named after.
    std::string name() const;
    explicit operator bool() const { return static_cast<bool>(build_); }
    GameObject& Build(Transform* parent) const;

private:
    std::string path_;
    PrefabBuilder build_;
};

// Prefabs registered by path, loaded by path (the engine's resource folders).
class Resources {
public:
    static void Register(std::string path, PrefabBuilder build);
    // An empty prefab when nothing is registered at that path.
    static Prefab Load(std::string_view path);
    // Every prefab whose path starts with folder, in path order.
    static std::vector<Prefab> LoadAll(std::string_view folder);
    static void Clear();
};

// Copies a prefab; its objects run their hooks once the whole copy is built.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine

#include "engine/GameObject.h"

template <class T>
T* engine::Instantiate(const Prefab& prefab, Transform* parent) {
    return Instantiate(prefab, parent).GetComponent<T>();
}
