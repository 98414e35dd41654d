#pragma once

#include "engine/core/Component.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/EventName.h"
#include "game/framework/ScriptBase.h"

#include <vector>

namespace engine {
class Transform;
}  // namespace engine

namespace game {

// A marker on a follower's way that raises its event when it is passed.
class Waypoint : public ScriptBase {
public:
    // Scene values
    EventName callEvent = EventName::Undefined;
    int eventParam = 0;
    bool stopCustomBar = false;
    engine::ListenerList<> onCallEvent;
    bool hideSelectionSet = false;

    // Raises callEvent with eventParam, calls the listeners and, when asked, stops the custom
    // bar at zero.
    void CallEvent();
    void StopCustomBar();
    void HideSelectionSet() {}
};

// Holds a group of waypoints (its children); groups are followed by ascending priority.
class WaypointParent : public engine::Component {
public:
    // Scene values
    int priority = 0;
};

// Follows the waypoints of the groups tagged "WaypointParent": each waypoint counts as reached
// once the follower stands on or past the plane through it facing its forward axis.
class WaypointFollower : public engine::Component {
public:
    // Scene values
    int overridePointIndex = -1;
    bool moveByScript = false;
    bool isLookAtEnabled = true;

    // The waypoint being approached (a run's; a follower starts again from the first waypoint,
    // or from the override).
    static int PointIndex();
    static void SetPointIndex(int index);

    const std::vector<engine::Ref<engine::Transform>>& wayPoints() const { return wayPoints_; }
    // None past the end of the way.
    engine::Transform* GetWayPoint() const;
    engine::Transform* GetNextWayPoint() const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void SelectWaypoint();
    int Count() const { return static_cast<int>(wayPoints_.size()); }

    std::vector<engine::Ref<engine::Transform>> wayPoints_;
    float distance = 0.0f;
    float position_x = 0.0f;
    engine::Ref<Waypoint> waitingWaypoint;
    engine::TweenHandle lookTween_;
};

}  // namespace game
