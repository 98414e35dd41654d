#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;

namespace detail {
// One type's assets.
struct AssetKind;
}  // namespace detail

// Builds a fresh copy of a template object under the given parent (or at the root).
using PrefabBuilder = std::function<GameObject&(Transform* parent)>;

// A template object: scene values that the game copies hold one of these.
class Prefab {
public:
    Prefab() = default;
    Prefab(std::string path, PrefabBuilder build)
        : path_(std::move(path)), build_(std::move(build)) {}
    const std::string& path() const { return path_; }
    // The last part of the path, which copies are named after.
    std::string name() const;
    explicit operator bool() const { return static_cast<bool>(build_); }
    GameObject& Build(Transform* parent) const;

private:
    std::string path_;
    PrefabBuilder build_;
};

// The last part of a resource path, which resources are named after.
std::string ResourceName(std::string_view path);

// A text file among the resources (a data table).
struct TextAsset {
    std::string text;
};

// A sprite among the resources. Headless it is only its path, which UI images name.
struct Sprite {};

// A loaded resource that is not an object template: a text, a sprite, a data record.
template <class T>
struct Asset {
    std::string path;
    std::shared_ptr<T> value;

    std::string name() const { return ResourceName(path); }
    explicit operator bool() const { return value != nullptr; }
    T* operator->() const { return value.get(); }
};

// Prefabs and other assets registered by path, loaded by path (the engine's resource folders).
class Resources {
public:
    static void Register(std::string path, PrefabBuilder build);
    // An empty prefab when nothing is registered at that path.
    static Prefab Load(std::string_view path);
    // Every prefab whose path starts with folder, in path order.
    static std::vector<Prefab> LoadAll(std::string_view folder);

    // Assets are kept per type: a text and a sprite may share a path.
    template <class T>
    static void RegisterAsset(std::string path, std::shared_ptr<T> asset) {
        PutAsset(KindOf<T>(), std::move(path), std::move(asset));
    }
    // An asset made only when it is first loaded, by its path or its folder: load runs then,
    // once, and what it gives is kept (null: nothing is at that path). Loaders a folder's load
    // meets run in the order they were registered.
    template <class T>
    static void RegisterAssetLoader(std::string path, std::function<std::shared_ptr<T>()> load) {
        PutLoader(KindOf<T>(), std::move(path),
                  [load = std::move(load)]() -> std::shared_ptr<void> { return load(); });
    }
    // An empty asset when nothing of that type is registered at that path.
    template <class T>
    static Asset<T> LoadAsset(std::string_view path) {
        auto [found, value] = FindAsset(KindOf<T>(), path);
        return {std::move(found), std::static_pointer_cast<T>(value)};
    }
    // Every asset of that type whose path starts with folder, in path order.
    template <class T>
    static std::vector<Asset<T>> LoadAllAssets(std::string_view folder) {
        std::vector<Asset<T>> found;
        for (auto& [path, value] : FindAssets(KindOf<T>(), folder))
            found.push_back({std::move(path), std::static_pointer_cast<T>(value)});
        return found;
    }

    static void Clear();

private:
    using Stored = std::pair<std::string, std::shared_ptr<void>>;
    // A type's kind stays where it is for the whole process (Clear only empties it), so each
    // type finds it once.
    template <class T>
    static detail::AssetKind& KindOf() {
        static detail::AssetKind& kind = Kind(typeid(T));
        return kind;
    }
    static detail::AssetKind& Kind(std::type_index type);
    static void PutAsset(detail::AssetKind& kind, std::string path, std::shared_ptr<void> asset);
    static void PutLoader(detail::AssetKind& kind, std::string path,
                          std::function<std::shared_ptr<void>()> load);
    static Stored FindAsset(detail::AssetKind& kind, std::string_view path);
    static std::vector<Stored> FindAssets(detail::AssetKind& kind, std::string_view folder);
};

// Copies a prefab; its objects run their hooks once the whole copy is built.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::Instantiate(const Prefab& prefab, Transform* parent) {
    return Instantiate(prefab, parent).GetComponent<T>();
}
