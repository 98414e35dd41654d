#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// A development aid: once go is set, the navigation agent on this object walks to the target.
class NavMeshTest : public engine::Component {
public:
    // Scene values
    bool go = false;
    engine::Ref<engine::Transform> target;

protected:
    void OnUpdate() override;
};

}  // namespace game
