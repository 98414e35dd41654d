#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// Knows the house's floor areas: the objects named with "ground" under it.
class MetaHouseHandler : public engine::Component {
public:
    // The colliders of the floor objects active now, in the order found; one list, refilled.
    const std::vector<engine::Collider*>& ActiveGroundColliders();
    const std::vector<engine::Ref<engine::GameObject>>& grounds() const { return _grounds; }

protected:
    void OnCreate() override;

private:
    void Collect(engine::Transform& parent);

    std::vector<engine::Ref<engine::GameObject>> _grounds;
    std::vector<engine::Ref<engine::Collider>> _groundColliders;
    std::vector<engine::Collider*> _cacheColliders;
};

}  // namespace game
