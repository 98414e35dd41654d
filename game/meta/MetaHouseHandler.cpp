/*
 * Walks the child transforms once at creation and records those whose name contains "ground" in
 * any letter case. Later queries filter that list by active state, so objects added afterwards are
 * not found.
 */
#include "game/meta/MetaHouseHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace game {
namespace {

bool NamesGround(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("ground") != std::string::npos;
}

}  // namespace

void MetaHouseHandler::OnCreate() {
    Collect(transform());
}

void MetaHouseHandler::Collect(engine::Transform& parent) {
    for (engine::Transform* child : parent.children()) {
        // A name that does not match ends the whole branch: a ground object below a differently
        // named parent is not collected.
        if (!NamesGround(child->gameObject().name())) continue;
        _grounds.push_back(&child->gameObject());
        if (auto* collider = child->gameObject().GetComponent<engine::Collider>())
            _groundColliders.push_back(collider);
        Collect(*child);
    }
}

const std::vector<engine::Collider*>& MetaHouseHandler::ActiveGroundColliders() {
    // Callers get a reference to this list, so another call changes what an earlier caller still
    // holds.
    _cacheColliders.clear();
    for (const auto& ground : _grounds) {
        if (!ground || !ground->activeInHierarchy()) continue;
        if (auto* collider = ground->GetComponent<engine::Collider>())
            _cacheColliders.push_back(collider);
    }
    return _cacheColliders;
}

}  // namespace game
