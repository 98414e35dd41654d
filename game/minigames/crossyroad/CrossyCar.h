#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

namespace game {

// A car of a road lane: drives along its generator's z and starts again at the generator once it
// has passed the far side of the lane.
class CrossyCar : public engine::Component {
public:
    // Scene values
    float speed = 0.0f;
    engine::Ref<engine::BoxCollider> boxCollider;
    std::vector<engine::Ref<engine::Transform>> wheels;
    float turnSpeeMultiplier = 50.0f;

    // The car's length: its collider's depth.
    float CarLength() const;

protected:
    void OnUpdate() override;
};

// Fills its road lane with cars of one template, at one speed, spaced by one gap; it stands at
// one side of the lane and the cars drive along its z.
class CrossyCarGenerator : public engine::Component {
public:
    // Scene values
    glm::ivec2 rangeInitialSpeedToShuffle{10, 20};
    glm::vec2 rangeSpeed{1.0f, 2.0f};
    glm::vec2 rangeBetweenCarDistance{2.0f, 4.0f};
    glm::ivec2 rangeCarCount{2, 4};
    std::vector<engine::Prefab> carTemplates;

    // The lane's length.
    float CarMovementBoundry() const;
    void GenerateCar();

    const std::vector<engine::Ref<CrossyCar>>& Cars() const { return cars_; }

protected:
    void OnCreate() override { GenerateCar(); }

private:
    std::vector<engine::Ref<CrossyCar>> cars_;
};

}  // namespace game
