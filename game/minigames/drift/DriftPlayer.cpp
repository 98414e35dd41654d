/*
 * Drives the car, swings it round poles and ends the run when it leaves the road. Each frame first
 * measures the car's place along the path, then takes input, then moves. Exactly one of three
 * movers is meant to act: Free while no finger is down, the corner routine while hooked but not
 * yet at a corner, and Held once the routine has reported the corner. Release picks the direction
 * Free steers toward next. The fail control tests the car's box later in the frame and calls Die.
 */
#include "game/minigames/drift/DriftPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/VectorMath.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/TrailRenderer.h"
#include "game/framework/Events.h"
#include "game/framework/SmoothLine.h"
#include "game/framework/SmoothLineRoadCreator.h"
#include "game/framework/TouchController.h"
#include "game/framework/UtilityCorvyn.h"
#include "game/minigames/EnergyGameResult.h"
#include "game/minigames/drift/DriftGameManager.h"

#include <algorithm>
#include <numbers>
#include <string>

namespace game {
namespace {

using SmoothLineCreation::MoveType;
using SmoothLineCreation::SmoothLine;
using SmoothLineCreation::SmoothLineRoadCreator;

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

void StopEmitting(const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
    for (const auto& system : systems)
        if (system) system->Stop(true);
}

}  // namespace

// Looked up through the manager on each call, so the car keeps no track pointer of its own; null
// without a manager or when the manager has no path.
SmoothLine* DriftPlayer::smoothLine() const {
    const auto& manager = DriftGameManager::Ins();
    return manager ? manager->smoothLine.Get() : nullptr;
}

SmoothLineRoadCreator* DriftPlayer::smoothLineRoadCreator() const {
    const auto& manager = DriftGameManager::Ins();
    return manager ? manager->smoothLineRoadCreator.Get() : nullptr;
}

DriftPoleManager* DriftPlayer::driftPoleManager() const {
    const auto& manager = DriftGameManager::Ins();
    return manager ? manager->driftPoleManager.Get() : nullptr;
}

void DriftPlayer::OnUpdate() {
    const SmoothLine* line = smoothLine();
    if (!line) return;
    const glm::vec3 at = transform().position();
    // Measured before the car moves and shared by this frame's steps; the pole manager and the
    // hold hint read the same value.
    closestDstTravelled_ = line->GetClosestDistanceTravelled(at, MoveType::Stop);
    const glm::vec3 pathDir =
        line->GetDirectionAtDistanceTravelled(closestDstTravelled_, MoveType::Stop);
    const bool released = engine::Input::GetMouseButtonUp(0) && pressDown;
    // Over the interface nothing is taken but a release: a hook never stays on by mistake.
    if (TouchController::HasPressedUIObject()) {
        if (released) Release(pathDir);
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        Press();
        if (!pressDown) return;
    }
    Bookkeep();
    if (pressDown)
        Held(pathDir);
    else
        Free();
    // Asked again instead of reusing released, which was computed before Press: a tap that starts
    // and ends within one frame has set pressDown only since then, and would otherwise stay
    // hooked.
    if (engine::Input::GetMouseButtonUp(0) && pressDown) Release(pathDir);
}

void DriftPlayer::Press() {
    if (hookT) {
        hookT->SetPosition(transform().position() + hookOffset);
        glm::vec3 scale = hookT->localScale();
        // The hook starts with no length, and Held lets it grow toward the pole.
        scale.z = 0.0f;
        hookT->SetLocalScale(scale);
        hookT->gameObject().SetActive(true);
    }
    DriftPoleManager* poles = driftPoleManager();
    // Without poles the search returns index 0, which looks like a valid first pole, so the empty
    // list has to be caught before indexing.
    if (!poles || poles->driftHoleList.empty()) return;
    const PointIndexDistance nearest = poles->GetClosestPoleData(transform().position());
    currPole = poles->driftHoleList[static_cast<std::size_t>(nearest.index)];
    // The routine moves the car itself, so a second one running beside it would drive the car
    // twice per frame.
    if (hasCarEnterAtIntersectionIE) StopRoutine(hasCarEnterAtIntersectionIE);
    pressDown = true;
    pressUp = false;
    hasCarEnterAtIntersectionIE = StartRoutine(CheckHasCarEnterAtIntersectionIE());
}

// Tracks passage through a crossing and fixes the way on. Passing 0.7 of the crossing counts as
// leaving, and the direction is read one unit beyond the exit, where the path has left the
// crossing. The flag makes this happen once per crossing. The path is not checked here: OnUpdate
// has already returned if there is none.
void DriftPlayer::Bookkeep() {
    const SmoothLine* line = smoothLine();
    const float p = line->GetPercentOfCarIntersectionLocation(closestDstTravelled_);
    if (p > 0.0f && p < kStretchExit && !isInsideIntersection) {
        isInsideIntersection = true;
    } else if (p > kStretchExit && isInsideIntersection) {
        isInsideIntersection = false;
        const float exit = line->GetMinMaxCarIntersectionLocation(closestDstTravelled_).y;
        exitDirection = line->GetDirectionAtDistanceTravelled(exit + 1.0f, MoveType::Stop);
    }
}

void DriftPlayer::Held(const glm::vec3& pathDir) {
    if (!currPole) return;
    const glm::vec3 pole = currPole->transform().position();
    glm::vec3 d = pole - transform().position();
    // The pole's height is left out, so the radius and the hook's direction are flat.
    d.y = 0.0f;
    const float r = glm::length(d);
    const glm::vec3 n = r > 0.00001f ? d / r : glm::vec3(0.0f);
    const float side = UtilityCorvyn::Sign(glm::dot(transform().right(), n));
    // Speed over circumference gives the turn: at speed 9 and radius 2 that is 9 * 360 / 12.57,
    // about 258 degrees a second, or 5.2 degrees in a 0.02 s frame. The tiny radius limit avoids
    // dividing by zero.
    if (carHasEnterAtIntersection && r > 0.00001f) {
        const float dt = engine::Time::deltaTime();
        // Round the pole at the car's speed.
        angleToTurnIntersection +=
            forwardSpeed * 360.0f / (2.0f * std::numbers::pi_v<float> * r) * dt * side;
        // Rebuilt from the pole and the offset stored on entry, not added to the last position, so
        // rounding errors cannot pull the car off its circle.
        transform().SetPosition(pole + engine::YawRotation(angleToTurnIntersection) *
                                           dirVectorToTurnIntersection);
        const glm::quat drift =
            engine::LookRotation(pathDir) * engine::YawRotation(side * maxAngleY);
        // The nose eases toward the path direction plus up to maxAngleY in the sense of the
        // circling; with turnSpeed 3 and a 0.02 s frame it covers 6% of what is left.
        transform().SetRotation(glm::slerp(transform().rotation(), drift, dt * turnSpeed));
    }
    if (!hookT) return;
    hookT->SetPosition(transform().position() + hookOffset);
    hookT->SetRotation(engine::LookRotation(n));
    // Measured again because the car may have moved above. The length grows by 5 a second at the
    // default speed, so a pole 2 units away is reached after 0.4 s, and the clamp shortens the
    // hook if the pole comes nearer.
    glm::vec3 reach = pole - transform().position();
    reach.y = 0.0f;
    glm::vec3 scale = hookT->localScale();
    scale.z = std::clamp(scale.z + hookScaleExpandSpeed * engine::Time::deltaTime(), 0.0f,
                         glm::length(reach));
    hookT->SetLocalScale(scale);
}

void DriftPlayer::Free() {
    const float dt = engine::Time::deltaTime();
    const glm::vec3 fwd = transform().forward();
    const float percent = carIntersectionPercentLocationWhenPressedUp;
    // The percent changes only on release, so this choice holds for the whole free drive: a
    // release within the first 0.7 of a crossing keeps the path direction of that moment, any
    // other follows the last exit direction.
    const glm::vec3 target =
        percent < 0.0f || percent > kStretchExit ? exitDirection : pressedUpDirection;
    const float s = engine::SignedAngle(fwd, target, kUp);
    currAngleY = -s;
    // Since currAngleY starts at -s, turning the target by it gives the present heading, and only
    // the velocity changes it. With the target 30 degrees away and a 0.02 s frame, the velocity
    // gains 4 * 30 * 0.02 = 2.4 degrees a second, and damping then leaves 94.5% of it.
    angleVelocity += springK * s * dt;
    currAngleY += angleVelocity * dt;
    angleVelocity *= 1.0f - damping * dt;
    const glm::vec3 heading = engine::YawRotation(currAngleY) * target;
    // No direction yet: the first straight runs along +z.
    transform().SetRotation(engine::LookRotation(heading));
    transform().Translate(transform().forward() * forwardSpeed * dt);
}

void DriftPlayer::Release(const glm::vec3& pathDir) {
    if (hookT) hookT->gameObject().SetActive(false);
    if (hasCarEnterAtIntersectionIE) StopRoutine(hasCarEnterAtIntersectionIE);
    hasCarEnterAtIntersectionIE = {};
    // A negative value means the release fell outside every crossing.
    carIntersectionPercentLocationWhenPressedUp = -1.0f;
    pressDown = false;
    if (const SmoothLine* line = smoothLine()) {
        const auto& pairs = line->carAtIntersectionDistanceTravelledPairLocation;
        const float d = closestDstTravelled_;
        // For a crossing from 10 to 14, letting go at 12 stores 0.5 and at 13.5 stores 0.875,
        // which Free treats as past the corner.
        for (std::size_t i = 1; i + 1 < pairs.size(); i += 2) {
            const float entry = pairs[i];
            const float exit = pairs[i + 1];
            if (entry < d && d < exit)
                carIntersectionPercentLocationWhenPressedUp =
                    exit == entry ? 0.0f : std::clamp((d - entry) / (exit - entry), 0.0f, 1.0f);
        }
    }
    pressUp = true;
    pressedUpDirection = pathDir;
    if (!trailHolder) trailHolder = &engine::GameObject::Create("Trail Holder").transform();
    // Trails and smoke start together when the corner is reached, so a release before that has
    // nothing to detach or stop.
    if (TrailBelow(backLeftWheel)) {
        DetachTrails();
        StopEmitting(wheelSmokeParticles);
    }
}

engine::TrailRenderer* DriftPlayer::TrailBelow(const engine::Ref<engine::Transform>& wheel) const {
    return wheel ? wheel->gameObject().GetComponentInChildren<engine::TrailRenderer>() : nullptr;
}

void DriftPlayer::DetachTrails() {
    if (engine::TrailRenderer* left = TrailBelow(backLeftWheel)) MakeTrail(*left);
    if (engine::TrailRenderer* right = TrailBelow(backRightWheel)) MakeTrail(*right);
}

void DriftPlayer::MakeTrail(engine::TrailRenderer& trail) {
    // Moved off the wheel so that the mark no longer travels with the car, and so that the next
    // TrailBelow on that wheel does not find it again.
    trail.transform().SetParent(trailHolder.Get(), true);
    trail.time = 8.0f;
    trail.autodestruct = true;
}

// Drives the hooked car straight ahead until it reaches a corner, then prepares the swing and
// ends. The flag, the zeroed angle and the offset from the pole are set without a wait between
// them, so Held never sees a new flag with an old offset.
engine::Routine DriftPlayer::CheckHasCarEnterAtIntersectionIE() {
    carHasEnterAtIntersection = false;
    for (;;) {
        if (CalculateCarAtIntersection()) {
            angleVelocity = 0.0f;
            angleToTurnIntersection = 0.0f;
            carHasEnterAtIntersection = true;
            if (currPole)
                dirVectorToTurnIntersection =
                    transform().position() - currPole->transform().position();
            for (const auto& wheel : {backLeftWheel, backRightWheel})
                if (wheel) engine::Instantiate(wheelTrailTemplate, wheel.Get());
            for (const auto& smoke : wheelSmokeParticles)
                if (smoke) smoke->Play(true);
            co_return;
        }
        transform().Translate(transform().forward() * forwardSpeed * engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
}

bool DriftPlayer::CalculateCarAtIntersection() const {
    const SmoothLine* line = smoothLine();
    const SmoothLineRoadCreator* road = smoothLineRoadCreator();
    if (!line) return false;
    const float halfWidth = road ? road->RoadHalfWidth() : 0.4f;
    const auto& anchors = line->anchors;
    const glm::vec3 at = transform().position();
    // Only inner anchors are corners, and each needs a node of the same index for the angle test.
    for (std::size_t i = 1; i + 1 < anchors.size() && i < line->nodes.size(); ++i) {
        const auto& anchor = anchors[i];
        const glm::vec3 v = at - anchor.position;
        // Near enough and on the node's side: with radius 2 and half width 0.4 the reach is 3.4
        // units, and the car must also lie within bisectorAngle of the line from anchor to node.
        if (glm::length(v) < anchor.radius + halfWidth + kCornerReach &&
            engine::Angle(v, line->nodes[i] - anchor.position) < anchor.bisectorAngle)
            return true;
    }
    return false;
}

void DriftPlayer::Stop() {
    StopEmitting(wheelSmokeParticles);
    StopEmitting(wheelSmokeParticlesAlways);
    SetEnabled(false);
}

// Ends a lost run. The result still carries the energy earned, but the saved track does not move
// on, as only the finish advances it.
void DriftPlayer::Die() {
    StopEmitting(wheelSmokeParticles);
    StopEmitting(wheelSmokeParticlesAlways);
    if (TrailBelow(backLeftWheel)) DetachTrails();
    SetEnabled(false);
    for (const auto& fire : fireParticles)
        if (fire) fire->Play(true);
    Events::InvokeEvent(EventName::EnergyGameCompleted,
                        EnergyGameResult{earnedEnergy_, std::string("Drift")});
}

bool DriftPlayerFailControl::HasDie(const glm::vec3& point) const {
    const SmoothLine* line = driftPlayer ? driftPlayer->smoothLine() : nullptr;
    const SmoothLineRoadCreator* road =
        driftPlayer ? driftPlayer->smoothLineRoadCreator() : nullptr;
    // Without a path or road there is nothing to measure against, so the car survives.
    if (!line || !road || line->smoothPoints.empty()) return false;
    const glm::vec3 nearest =
        SmoothLineCreation::PathUtility::GetClosestPointOnLineSegment(point, line->smoothPoints);
    // A full distance, height included; a point exactly on the edge still counts as on the road.
    return glm::distance(point, nearest) > road->RoadHalfWidth();
}

void DriftPlayerFailControl::OnLateUpdate() {
    if (!driftPlayer || !driftPlayer->boxCollider) return;
    const engine::BoxCollider& box = *driftPlayer->boxCollider;
    // With half.y at zero the four corners lie at the height of the box's centre; TransformPoint
    // then turns them with the car.
    const glm::vec3 half{box.size.x / 2.0f, 0.0f, box.size.z / 2.0f};
    const glm::vec3 corners[] = {box.center + glm::vec3(half.x, 0.0f, half.z),
                                 box.center + glm::vec3(half.x, 0.0f, -half.z),
                                 box.center + glm::vec3(-half.x, 0.0f, half.z),
                                 box.center + glm::vec3(-half.x, 0.0f, -half.z)};
    for (const glm::vec3& corner : corners) {
        if (!HasDie(box.transform().TransformPoint(corner))) continue;
        // Switched off before Die, and the loop ends after it, so two corners off the road in one
        // frame still end the run once.
        SetEnabled(false);
        driftPlayer->Die();
        return;
    }
}

}  // namespace game
