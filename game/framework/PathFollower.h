#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/SmoothLine.h"

namespace game::SmoothLineExamples {

// Moves its object along a path at a steady speed, facing the way it travels.
class PathFollower : public engine::Component {
public:
    // Scene values
    engine::Ref<SmoothLineCreation::SmoothLine> smoothLine;
    SmoothLineCreation::MoveType moveType = SmoothLineCreation::MoveType::Stop;
    float distanceTravelled = 0.0f;
    float speed = 3.0f;

protected:
    void OnUpdate() override;
};

// Shows sample points of the path on its object while a development view has it selected.
class PathPlacer : public engine::Component {
public:
    // Scene values
    engine::Ref<SmoothLineCreation::SmoothLine> smoothLine;
    int numObject = 20;
    float radius = 0.5f;
    bool autoUpdate = true;

    void Init();
    // Called by a development view each frame the object is selected.
    void OnDrawGizmosSelected();
};

}  // namespace game::SmoothLineExamples
