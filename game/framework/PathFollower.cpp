/*
 * Moves an object along a smooth line by distance covered, and draws evenly spaced sample points
 * of such a line. Both turn their progress into a fraction of the path and leave the lookup to the
 * line code.
 */
#include "game/framework/PathFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rendering/DebugDraw.h"

namespace game::SmoothLineExamples {

using SmoothLineCreation::PathUtility;
using SmoothLineCreation::SmoothLine;

void PathFollower::OnUpdate() {
    if (!smoothLine) return;
    distanceTravelled += engine::Time::deltaTime() * speed;
    const float total = smoothLine->TotalPathDistance();
    // 30 units along a path of 120 give 0.25. The fraction can pass 1, and moveType goes along
    // with it to both lookups. A path without length stays at 0.
    const float time = total > 0.0f ? distanceTravelled / total : 0.0f;
    transform().SetPosition(smoothLine->GetPointAtTime(time, moveType));
    transform().SetRotation(
        engine::LookRotation(smoothLine->GetDirectionAtTime(time, moveType), {0.0f, 1.0f, 0.0f}));
}

void PathPlacer::Init() {
    smoothLine = GetComponent<SmoothLine>();
}

void PathPlacer::OnDrawGizmosSelected() {
    if (!smoothLine) return;
    SmoothLine& line = *smoothLine;
    // Refreshed before sampling, so the spheres match an edited path.
    if (autoUpdate) line.UpdateWhenPathChanges();
    for (int n = 0; n < numObject; ++n) {
        // With 20 objects the fractions run from 0 to 0.95, so the end at 1 is not sampled. A
        // count of zero skips the loop and its division.
        const float time = static_cast<float>(n) / static_cast<float>(numObject);
        engine::DebugDraw::DrawSphere(
            PathUtility::GetPointAtTime(time, line.PathInfos(), line.SmoothPoints(),
                                        line.TotalPathDistance(),
                                        SmoothLineCreation::MoveType::None),
            radius, {1.0f, 0.92156863f, 0.015686275f, 1.0f});
    }
}

}  // namespace game::SmoothLineExamples
