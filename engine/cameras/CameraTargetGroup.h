#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

namespace engine {

// Several transforms framed as one: after every frame's updates the group's own object stands at
// the weighted mean of its live targets' positions, so a virtual camera that follows or looks at
// the group frames them all. Without a live target of positive weight it stays where it is.
class CameraTargetGroup : public Component {
public:
    struct Target {
        Ref<Transform> target;
        float weight = 1.0f;
    };

    // Scene values
    std::vector<Target> targets;

    void AddMember(Transform& target, float weight) { targets.push_back({&target, weight}); }
    // Moves the group's object to its targets' mean now.
    void DoUpdate();

protected:
    void OnLateUpdate() override { DoUpdate(); }
};

}  // namespace engine
