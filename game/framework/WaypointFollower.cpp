/*
 * Leads an object along an ordered list of waypoints and raises each waypoint's event as it is
 * passed. OnStart gathers the list and selects the first target; OnUpdate then tests for passing,
 * advances the index and calls SelectWaypoint, which finishes the old waypoint before preparing
 * the next. The index lives in per-run storage, not in the follower, so followers in the same run
 * share it.
 */
#include "game/framework/WaypointFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "game/framework/Easings.h"
#include "game/framework/PerRun.h"
#include "game/framework/UtilityCorvyn.h"
#include "game/shell/CustomBar.h"

#include <algorithm>
#include <cstddef>

namespace game {
namespace {

struct WaypointFollowerStatics {
    int PointIndex = 0;
};

// Ignores height, so a follower above or below a waypoint can still be at distance zero.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

}  // namespace

void Waypoint::CallEvent() {
    InvokeEvent(callEvent, eventParam);
    onCallEvent.Invoke();
    if (stopCustomBar) StopCustomBar();
}

void Waypoint::StopCustomBar() {
    // The bar is looked up on each call, and nothing happens when there is none.
    if (CustomBar* bar = CustomBar::Instance().Get()) bar->StopOnZero();
}

int WaypointFollower::PointIndex() {
    return PerRun<WaypointFollowerStatics>().PointIndex;
}

// Takes any number; one outside the list makes GetWayPoint return null, which idles OnUpdate. It
// doesn't select the waypoint, so the start values and pending event stay those of the last
// selection.
void WaypointFollower::SetPointIndex(int index) {
    PerRun<WaypointFollowerStatics>().PointIndex = index;
}

engine::Transform* WaypointFollower::GetWayPoint() const {
    const int i = PointIndex();
    return i >= 0 && i < Count() ? wayPoints_[static_cast<std::size_t>(i)].Get() : nullptr;
}

engine::Transform* WaypointFollower::GetNextWayPoint() const {
    const int i = PointIndex() + 1;
    return i >= 0 && i < Count() ? wayPoints_[static_cast<std::size_t>(i)].Get() : nullptr;
}

void WaypointFollower::OnStart() {
    std::vector<WaypointParent*> parents;
    for (engine::GameObject* group : engine::FindGameObjectsWithTag("WaypointParent")) {
        auto* parent = group->GetComponent<WaypointParent>();
        if (parent) parents.push_back(parent);
    }
    if (parents.empty()) {
        engine::Log::Error("Waypoints not found!");
        // Without waypoints there is nothing to follow, so updates are switched off.
        SetEnabled(false);
        return;
    }
    // The stable sort keeps groups of equal priority in the order in which they were found.
    std::stable_sort(
        parents.begin(), parents.end(),
        [](const WaypointParent* a, const WaypointParent* b) { return a->priority < b->priority; });
    for (const WaypointParent* parent : parents)
        for (engine::Transform* child : parent->transform().children()) wayPoints_.push_back(child);
    // A scene entered again starts its way again.
    SetPointIndex(overridePointIndex > 0 ? overridePointIndex : 0);
    SelectWaypoint();
}

void WaypointFollower::SelectWaypoint() {
    if (waitingWaypoint) {
        Waypoint& passed = *waitingWaypoint;
        // Cleared before the event is raised, because at the end of the way the method returns
        // without setting it again and the last waypoint could otherwise fire twice.
        waitingWaypoint = nullptr;
        passed.CallEvent();
        for (engine::Transform* child : passed.transform().children())
            child->gameObject().SetActive(false);
    }
    engine::Transform* wp = GetWayPoint();
    if (!wp) return;
    UtilityCorvyn::KillMine(lookTween_);
    const glm::vec3 own = transform().position();
    // Distance and x are recorded once per waypoint as the start values for the easing in
    // OnUpdate.
    distance = glm::distance(wp->position(), own);
    position_x = own.x;
    if (isLookAtEnabled) {
        // Uses the follower's own height, so it turns towards the waypoint without tilting.
        const glm::vec3 point(wp->position().x, own.y, wp->position().z);
        engine::Transform* self = &transform();
        lookTween_ = engine::Tweens::LookAt(transform(), point, 0.35f).OnComplete([self, point] {
            self->LookAt(point);
        });
    }
    // A waypoint without this component is still followed but raises no event.
    waitingWaypoint = wp->gameObject().GetComponent<Waypoint>();
}

void WaypointFollower::OnUpdate() {
    engine::Transform* wp = GetWayPoint();
    if (!wp) return;
    const glm::vec3 own = transform().position();
    const glm::vec3 toWaypoint = wp->position() - own;
    const float length = glm::length(toWaypoint);
    // Standing exactly on the waypoint gives a zero direction, which counts as reached below.
    const glm::vec3 d = length < 0.00001f ? glm::vec3(0.0f) : toWaypoint / length;
    // For a waypoint at z = 10 facing +z, a follower at z = 8 gives 1 and one at z = 11 gives -1,
    // which means passed. At most one waypoint is passed per update.
    if (glm::dot(d, wp->forward()) <= 0.0f) {
        // The index must move first, since SelectWaypoint reads it to find the new target.
        SetPointIndex(PointIndex() + 1);
        SelectWaypoint();
        return;
    }
    if (!moveByScript) return;
    // Set off from on top of the waypoint, the way is already covered.
    const float covered =
        distance > 0.0f ? (distance - HorizontalDistance(own, wp->position())) / distance : 1.0f;
    const float s = std::clamp(Easings::EaseInOutSine(covered), 0.0f, 1.0f);
    glm::vec3 moved = own;
    // Only x is eased; y and z stay as they are, so forward motion must come from elsewhere. From
    // x = 2 to 6, s = 0.5 gives 4.
    moved.x = position_x + (wp->position().x - position_x) * s;
    transform().SetPosition(moved);
}

}  // namespace game
