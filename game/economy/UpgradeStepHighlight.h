#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/framework/ScriptBase.h"

#include <vector>

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace game {

// The row of level steps under an upgrade stat: reached steps are lit, the highest reached one is
// enlarged, and a step newly reached by spending a stat point shows "LEVEL UP!".
class UpgradeStepHighlight : public ScriptBase {
public:
    // value: the reached fraction of the stat (0..1).
    void UpdateSteps(float value);
    void SetSpent(const Payload& payload);

protected:
    void OnEnable() override;

private:
    engine::Routine Highlight(float value);
    void CollectSteps();

    std::vector<engine::Ref<engine::Transform>> childs;
    bool collected = false;
    float minPos = 0.0f;
    float maxPos = 0.0f;
    bool statSpent = false;
    int lastStep = -1;
};

}  // namespace game
