/*
 * Keeps two process-wide tables: prefab builders by path, and for each type its finished assets
 * beside the loaders still to run. An asset load first runs the loaders its path or folder
 * matches, which moves their results into the asset map, and then answers from that map alone.
 * Instantiate runs a prefab's builder inside an object batch.
 */
#include "engine/scene/Resources.h"

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace engine {

// One type's assets, and the loaders not yet run, in registration order.
struct detail::AssetKind {
    using Loader = std::pair<std::string, std::function<std::shared_ptr<void>()>>;
    std::map<std::string, std::shared_ptr<void>, std::less<>> assets;
    std::vector<Loader> loaders;
};

namespace {
using detail::AssetKind;
using Loader = AssetKind::Loader;

std::map<std::string, PrefabBuilder, std::less<>>& Registry() {
    static std::map<std::string, PrefabBuilder, std::less<>> registry;
    return registry;
}

// Map nodes keep their address as types are added, which the references cached by KindOf rely on,
// so an entry must not be erased.
std::map<std::type_index, AssetKind>& AssetRegistry() {
    static std::map<std::type_index, AssetKind> registry;
    return registry;
}

// Runs, in registration order, the loaders whose path the test picks; a loader may register
// more assets or loaders meanwhile.
template <class Picks>
void RunLoaders(AssetKind& kind, Picks picks) {
    if (kind.loaders.empty()) return;
    std::vector<Loader> due;
    // Due loaders leave the list before the first one runs, since a loader that registers another
    // would otherwise change the vector being walked. One registered meanwhile waits for a later
    // load, even if its path matches.
    std::erase_if(kind.loaders, [&](Loader& loader) {
        if (!picks(loader.first)) return false;
        due.push_back(std::move(loader));
        return true;
    });
    // A null result stores nothing, and as its loader is already gone the path is not tried again.
    for (auto& [path, load] : due)
        if (std::shared_ptr<void> asset = load()) kind.assets[std::move(path)] = std::move(asset);
}
}  // namespace

std::string ResourceName(std::string_view path) {
    // "ui/icons/star" gives "star", a path without a slash is returned whole, and "ui/" gives an
    // empty name.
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
    // Paths sharing a prefix are neighbours in the sorted map, so the walk stops at the first
    // mismatch. The folder is a plain prefix: "ui/a" also finds "ui/ab".
    for (auto it = Registry().lower_bound(folder);
         it != Registry().end() && it->first.starts_with(folder); ++it)
        found.emplace_back(it->first, it->second);
    return found;
}

AssetKind& Resources::Kind(std::type_index type) {
    return AssetRegistry()[type];
}

void Resources::PutAsset(AssetKind& kind, std::string path, std::shared_ptr<void> asset) {
    // A loader left waiting here would replace this asset at the next load.
    std::erase_if(kind.loaders, [&](const Loader& loader) { return loader.first == path; });
    kind.assets[std::move(path)] = std::move(asset);
}

void Resources::PutLoader(AssetKind& kind, std::string path,
                          std::function<std::shared_ptr<void>()> load) {
    // With the old asset gone, a path has either an asset or one loader, and the newest
    // registration wins.
    kind.assets.erase(path);
    std::erase_if(kind.loaders, [&](const Loader& loader) { return loader.first == path; });
    kind.loaders.emplace_back(std::move(path), std::move(load));
}

Resources::Stored Resources::FindAsset(AssetKind& kind, std::string_view path) {
    RunLoaders(kind, [path](std::string_view at) { return at == path; });
    auto it = kind.assets.find(path);
    if (it == kind.assets.end()) return {};
    return *it;
}

std::vector<Resources::Stored> Resources::FindAssets(AssetKind& kind, std::string_view folder) {
    RunLoaders(kind, [folder](std::string_view at) { return at.starts_with(folder); });
    std::vector<Stored> found;
    for (auto it = kind.assets.lower_bound(folder);
         it != kind.assets.end() && it->first.starts_with(folder); ++it)
        found.push_back(*it);
    return found;
}

void Resources::Clear() {
    Registry().clear();
    for (auto& [type, kind] : AssetRegistry()) {
        kind.assets.clear();
        kind.loaders.clear();
    }
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    ObjectBatch batch;
    return prefab.Build(parent);
}

GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    // The batch is still open while the copy is placed, so its hooks already see the final
    // position.
    ObjectBatch batch;
    GameObject& object = prefab.Build(parent);
    object.transform().SetPositionAndRotation(position, rotation);
    return object;
}

}  // namespace engine
