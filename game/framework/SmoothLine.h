#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <functional>
#include <vector>

namespace game::SmoothLineCreation {

// How a time outside 0..1 is treated.
enum class MoveType { Stop = 0, Loop = 1, Reverse = 2, None = 3 };

// The plane a path is authored in.
enum class MovingSpace { XY = 0, XZ = 1 };

// One sample of a path's cumulative distance table.
struct PathInfo {
    float percent = 0.0f;
    float distance = 0.0f;
    int smoothIndex = 0;
};

// Vector helpers of the path code.
struct Vectors {
    // The zero vector below length 0.00001.
    static glm::vec3 Normalize(const glm::vec3& v);
    // Degrees; 0 when either vector is (almost) zero.
    static float Angle(const glm::vec3& a, const glm::vec3& b);
    static constexpr float Deg2Rad = 0.017453292f;
};

// Queries over a path's smooth points and distance table.
class PathUtility {
public:
    using OnPathInfoVariableDelegate = float (*)(const PathInfo&);
    static float GetPercentDelegate(const PathInfo& info) { return info.percent; }
    static float GetDistanceDelegate(const PathInfo& info) { return info.distance; }
    static float GetSmoothIndexDelegate(const PathInfo& info) {
        return static_cast<float>(info.smoothIndex);
    }

    // The scratch pair every range search overwrites and returns (one per run).
    static std::array<PathInfo, 2>& InterpolatingPathInfos();

    // The two samples around value by the selector a; a value outside the table ends on the last
    // pair. The selector b is not used.
    static std::array<PathInfo, 2>& GetTwoPathInfoInRange(
        const std::vector<PathInfo>& pathInfos, float value,
        OnPathInfoVariableDelegate pathInfoDelegateA, OnPathInfoVariableDelegate pathInfoDelegateB);

    // The point at an already mapped time; the zero vector past the path's end, the only point of
    // a one-point path.
    static glm::vec3 GetPointAtTime(float time, const std::vector<PathInfo>& pathInfos,
                                    const std::vector<glm::vec3>& smoothPoints,
                                    float totalPathDistance, MoveType moveType);
    // The distance along the path to the path point closest to worldPoint (0 below two points).
    static float GetClosestDistanceTravelled(const glm::vec3& worldPoint,
                                             const std::vector<PathInfo>& pathInfos,
                                             const std::vector<glm::vec3>& smoothPoints,
                                             float totalPathDst);
    static glm::vec3 GetClosestPointOnLineSegment(const glm::vec3& worldPoint,
                                                  const std::vector<glm::vec3>& smoothPoints);

    static float GetNewTimeWithMoveType(float time, MoveType moveType);
    // For Reverse only: the direction turns back at either end.
    static void SetNewTimeForChangeablePath(float& value, float length, int& dir,
                                            MoveType moveType);
};

// Rounding and projections used while editing paths.
struct Utility {
    // The nearest multiple of mul, halves to the even multiple.
    static float RoundTo(float value, float mul);
    static glm::vec3 ToRound(const glm::vec3& vector, float mul);
    static glm::vec3 ClosestPointOnLineSegment(const glm::vec3& p, const glm::vec3& a,
                                               const glm::vec3& b);
    static glm::vec2 ClosestPointOnLineSegment(const glm::vec2& p, const glm::vec2& a,
                                               const glm::vec2& b);
};

struct MouseUtility {
    // Where the ray meets the plane z = planeHeight (XY) or y = planeHeight (XZ); the ray's
    // origin when it runs parallel to the plane.
    static glm::vec3 GetMousePosWithMoveSpace(const engine::Ray& ray, const glm::vec2& guiMousePos,
                                              MovingSpace pathSpace, float planeHeight);
};

// A path of corner nodes whose inner corners are rounded by arcs, stored as a dense polyline;
// queried by time (0..1 of its length) or by travelled distance.
class SmoothLine : public engine::Component {
public:
    struct Anchor {
        float maxNodeToAncDistance = 0.0f;
        float bisectorAngle = 0.0f;  // degrees
        float nodeToAnchorDistance = 0.0f;
        float radius = 0.0f;
        glm::vec3 position{0.0f};  // the arc centre
        // From the node to the arc's tangent points on both edges.
        float EdgeDst() const;
    };
    struct VisualSetting {
        float nodeRadius = 0.5f;
        float anchorRadius = 0.3f;
        bool showPathNotSelected = true;
    };

    static constexpr float eps = 0.01f;
    static constexpr int SplitSegmentCount = 10;

    // Scene values
    std::vector<glm::vec3> nodes;
    std::vector<Anchor> anchors;  // one per node
    std::vector<glm::vec3> smoothPoints;
    bool isClose = false;
    int resolation = 5;  // an arc has resolation + 1 points
    float DefaultControlRadius = 1.0f;
    MovingSpace movingSpace = MovingSpace::XY;
    bool useSnap = false;
    float snapValue = 0.5f;
    float allAnchorRadius = 5.0f;
    bool transportWithTransform = false;
    std::vector<glm::vec3> initialTransportedNodes;
    // Read in pairs (entry, exit) at indices (1, 2), (3, 4), ...; element 0 belongs to no pair.
    std::vector<float> carAtIntersectionDistanceTravelledPairLocation;
    std::function<void()> OnPathChangedEvent;
    VisualSetting visualSetting;

    const std::vector<glm::vec3>& Nodes() const { return nodes; }
    int NumNodes() const { return static_cast<int>(nodes.size()); }
    int LastNodeIndex() const { return NumNodes() - 1; }
    const std::vector<Anchor>& Anchors() const { return anchors; }
    const std::vector<glm::vec3>& SmoothPoints() const { return smoothPoints; }
    const std::vector<PathInfo>& PathInfos() const { return pathInfos_; }
    float TotalPathDistance() const { return totalPathDistance_; }
    bool IsClose() const { return isClose; }
    void SetIsClose(bool value);
    bool TransportWithTransform() const { return transportWithTransform; }
    void SetTransportWithTransform(bool value);

    // Queries ------------------------------------------------------------------
    glm::vec3 GetPointAtTime(float time, MoveType type) const;
    glm::vec3 GetPointAtTravelledDistance(float distance, MoveType type) const;
    glm::vec3 GetDirectionAtTime(float time, MoveType type) const;
    glm::vec3 GetDirectionAtDistanceTravelled(float distance, MoveType type) const;
    glm::quat GetRotationAtDistanceTravelled(float distance, MoveType type) const;
    float GetClosestDistanceTravelled(const glm::vec3& worldPoint, MoveType type) const;
    float GetClosestTimeOnPath(const glm::vec3& worldPoint, MoveType type) const;
    // Progress 0..1 inside the crossing interval holding d, -1 outside.
    float GetPercentOfCarIntersectionLocation(float distanceTravelled) const;
    // (entry, exit) of the crossing interval holding d, (0, 0) outside.
    glm::vec2 GetMinMaxCarIntersectionLocation(float distanceTravelled) const;

    void UpdatePathInfos();

    // Construction -------------------------------------------------------------
    void ConvertToSmoothCurve();
    void UpdateWhenPathChanges();
    void SetSmoothPoints(int middleIndex, glm::vec3 nodeA, glm::vec3 nodeB, glm::vec3 nodeC);
    float GetPossibleMaxNodeToAncDistance(int index, const glm::vec3& dirA, const glm::vec3& dirB,
                                          float& bisectorAngle);
    float GetPossibleMaxNodeToAncDistance(int index);
    const std::array<int, 3>& GetBeforeCurrNextIndies(int currIndex);
    glm::vec3 GetPerpendicularVector(int currIndex);

    // Editing ------------------------------------------------------------------
    void AddNode(const glm::vec3& point);
    void InstertPoint(int index, const glm::vec3& point);
    void UpdateNode(int index, const glm::vec3& newPos);
    void DeleteNode(int index);
    void UpdateRadius(int anchorIndex, float newRadius);
    void UpdateAllNodeWithTransform();
    void InitializeSmoothLine();
    void Reset();

    // Scratch storage of the construction.
    std::array<int, 3> ThreeIndies{};
    std::array<glm::vec3, 3> ThreeNodes{};

protected:
    void OnCreate() override { UpdatePathInfos(); }

private:
    // The time a point or direction query reads: a Loop time below 0 wraps into [0, 1).
    static float QueryTime(float time, MoveType type);
    // The time of a travelled distance; 0 on a path without length.
    float TimeOfDistance(float distance) const;
    glm::vec3 PointAt(float mappedTime) const;
    bool RefuseWhileTransported() const;
    void ClearOpenEnds();

    std::vector<PathInfo> pathInfos_;
    float totalPathDistance_ = 0.0f;
};

}  // namespace game::SmoothLineCreation
