#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Resources.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class BoxCollider;
class ParticleSystem;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game::SmoothLineCreation {
class SmoothLine;
class SmoothLineRoadCreator;
}  // namespace game::SmoothLineCreation

namespace game {

class DriftPole;
class DriftPoleManager;

// The drift game's car: it drives on by itself, a held finger hooks it to the nearest pole and
// swings it round the corner once it has driven in, and a free car steers toward the way on
// with a damped spring.
class DriftPlayer : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::Transform> backLeftWheel;
    engine::Ref<engine::Transform> backRightWheel;
    engine::Prefab wheelTrailTemplate;
    std::vector<engine::Ref<engine::ParticleSystem>> wheelSmokeParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> wheelSmokeParticlesAlways;
    std::vector<engine::Ref<engine::ParticleSystem>> fireParticles;
    float forwardSpeed = 9.0f;
    float turnSpeed = 3.0f;
    float maxAngleY = 45.0f;
    float springK = 4.0f;
    float damping = 2.75f;
    float hookScaleExpandSpeed = 5.0f;
    glm::vec3 hookOffset{0.0f, 1.0f, 0.0f};
    engine::Ref<engine::Transform> hookT;

    static constexpr float kStretchExit = 0.7f;
    static constexpr float kCornerReach = 1.0f;

    SmoothLineCreation::SmoothLine* smoothLine() const;
    SmoothLineCreation::SmoothLineRoadCreator* smoothLineRoadCreator() const;
    DriftPoleManager* driftPoleManager() const;

    float ClosestDstTravelled() const { return closestDstTravelled_; }
    int EarnedEnergy() const { return earnedEnergy_; }
    void SetEarnedEnergy(int energy) { earnedEnergy_ = energy; }
    bool IsHooked() const { return pressDown; }
    bool IsCircling() const { return carHasEnterAtIntersection && pressDown; }
    DriftPole* CurrPole() const { return currPole.Get(); }
    float CarIntersectionPercentLocationWhenPressedUp() const {
        return carIntersectionPercentLocationWhenPressedUp;
    }

    void Stop();
    void Die();
    bool CalculateCarAtIntersection() const;
    void MakeTrail(engine::TrailRenderer& trail);

protected:
    void OnUpdate() override;

private:
    void Press();
    void Bookkeep();
    void Held(const glm::vec3& pathDir);
    void Free();
    void Release(const glm::vec3& pathDir);
    void DetachTrails();
    engine::Routine CheckHasCarEnterAtIntersectionIE();
    engine::TrailRenderer* TrailBelow(const engine::Ref<engine::Transform>& wheel) const;

    float closestDstTravelled_ = 0.0f;
    int earnedEnergy_ = 0;
    bool pressDown = false;
    bool pressUp = false;
    engine::Ref<DriftPole> currPole;
    engine::RoutineHandle hasCarEnterAtIntersectionIE{};
    bool carHasEnterAtIntersection = false;
    float angleToTurnIntersection = 0.0f;
    glm::vec3 dirVectorToTurnIntersection{0.0f};
    float angleVelocity = 0.0f;
    float currAngleY = 0.0f;
    bool isInsideIntersection = false;
    glm::vec3 exitDirection{0.0f};
    glm::vec3 pressedUpDirection{0.0f};
    float carIntersectionPercentLocationWhenPressedUp = -1.0f;
    engine::Ref<engine::Transform> trailHolder;
};

// Kills the car once a bottom corner of its box leaves the road, checked after every frame; it
// fires once, and the finish switches it off.
class DriftPlayerFailControl : public ScriptBase {
public:
    // Scene values
    engine::Ref<DriftPlayer> driftPlayer;

    bool HasDie(const glm::vec3& point) const;

protected:
    void OnLateUpdate() override;
};

}  // namespace game
