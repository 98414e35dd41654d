#include "engine/scene/Resources.h"

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

#include <map>
#include <stdexcept>

namespace engine {
namespace {
std::map<std::string, PrefabBuilder, std::less<>>& Registry() {
    static std::map<std::string, PrefabBuilder, std::less<>> registry;
    return registry;
}

using AssetFolder = std::map<std::string, std::shared_ptr<void>, std::less<>>;

std::map<std::type_index, AssetFolder>& AssetRegistry() {
    static std::map<std::type_index, AssetFolder> registry;
    return registry;
}
}  // namespace

std::string ResourceName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Prefab::name() const {
    return ResourceName(path_);
}

GameObject& Prefab::Build(Transform* parent) const {
    if (!build_) throw std::logic_error("Instantiating an empty prefab");
    return build_(parent);
}

void Resources::Register(std::string path, PrefabBuilder build) {
    Registry()[std::move(path)] = std::move(build);
}

Prefab Resources::Load(std::string_view path) {
    auto it = Registry().find(path);
    if (it == Registry().end()) return {};
    return Prefab(it->first, it->second);
}

std::vector<Prefab> Resources::LoadAll(std::string_view folder) {
    std::vector<Prefab> found;
    for (auto it = Registry().lower_bound(folder);
         it != Registry().end() && it->first.starts_with(folder); ++it)
        found.emplace_back(it->first, it->second);
    return found;
}

void Resources::PutAsset(std::type_index type, std::string path, std::shared_ptr<void> asset) {
    AssetRegistry()[type][std::move(path)] = std::move(asset);
}

Resources::Stored Resources::FindAsset(std::type_index type, std::string_view path) {
    const AssetFolder& assets = AssetRegistry()[type];
    auto it = assets.find(path);
    if (it == assets.end()) return {};
    return *it;
}

std::vector<Resources::Stored> Resources::FindAssets(std::type_index type,
                                                     std::string_view folder) {
    const AssetFolder& assets = AssetRegistry()[type];
    std::vector<Stored> found;
    for (auto it = assets.lower_bound(folder); it != assets.end() && it->first.starts_with(folder);
         ++it)
        found.push_back(*it);
    return found;
}

void Resources::Clear() {
    Registry().clear();
    AssetRegistry().clear();
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    ObjectBatch batch;
    return prefab.Build(parent);
}

GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    ObjectBatch batch;
    GameObject& object = prefab.Build(parent);
    object.transform().SetPositionAndRotation(position, rotation);
    return object;
}

}  // namespace engine
