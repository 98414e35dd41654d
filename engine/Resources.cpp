/*
 * Keeps one program-wide table of prefab builders by path and makes objects by running them. A
 * prefab carries its own copy of the builder, so those already loaded still work after Clear or a
 * new registration at the same path.
 */
#include "engine/Resources.h"

#include "engine/GameObject.h"
#include "engine/Player.h"

#include <map>
#include <stdexcept>

namespace engine {
namespace {
std::map<std::string, PrefabBuilder, std::less<>>& Registry() {
    static std::map<std::string, PrefabBuilder, std::less<>> registry;
    return registry;
}
}  // namespace

// "Story/TalkBalloon" gives "TalkBalloon"; a path without a slash is returned whole.
std::string Prefab::name() const {
    const auto slash = path_.find_last_of('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

GameObject& Prefab::Build(Transform* parent) const {
    if (!build_) throw std::logic_error("Instantiating an empty prefab");
    return build_(parent);
}

void Resources::Register(std::string path, PrefabBuilder build) { Registry()[std::move(path)] = std::move(build); }

Prefab Resources::Load(std::string_view path) {
    auto it = Registry().find(path);
    if (it == Registry().end()) return {};
    return Prefab(it->first, it->second);
}

std::vector<Prefab> Resources::LoadAll(std::string_view folder) {
    std::vector<Prefab> found;
    // The map is sorted, so matching paths stand together from lower_bound on. The match is on
    // plain text: "Emoji" would also find "EmojiBig/A".
    for (auto it = Registry().lower_bound(folder); it != Registry().end() && it->first.starts_with(folder); ++it)
        found.emplace_back(it->first, it->second);
    return found;
}

void Resources::Clear() { Registry().clear(); }

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    ObjectBatch batch;
    return prefab.Build(parent);
}

GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    // Must outlive the placement below, so that the hooks run with the object already in position.
    ObjectBatch batch;
    GameObject& object = prefab.Build(parent);
    object.transform().SetPositionAndRotation(position, rotation);
    return object;
}

}  // namespace engine
