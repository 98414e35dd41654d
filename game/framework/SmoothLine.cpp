/*
 * Answers queries about a polyline of smooth points: the position, direction or rotation at a
 * distance or time, and the distance travelled at the spot nearest a world point. Time is the
 * fraction of the total length. UpdatePathInfos measures the line and builds a sparse table of
 * checkpoints, each holding a fraction, a distance and a point index. Queries search that table
 * for the two surrounding checkpoints, then walk the segments between them. The table must
 * therefore be rebuilt after the points change and before the next query.
 */
#include "game/framework/SmoothLine.h"

#include "engine/rendering/DebugDraw.h"
#include "game/framework/PerRun.h"
#include "game/framework/UtilityCorvyn.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace game::SmoothLineCreation {
namespace {

// One result pair shared by all searches in a run; each search overwrites it.
struct PathScratch {
    std::array<PathInfo, 2> interpolating{};
};

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

// Very short vectors give zero instead of a division by nearly nothing.
glm::vec3 Vectors::Normalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

// In degrees, and 0 when either vector is practically zero. The clamp matters because rounding can
// push the cosine just past 1, where acos returns NaN.
float Vectors::Angle(const glm::vec3& a, const glm::vec3& b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)) * 57.29578f;
}

// PathUtility -------------------------------------------------------------------

std::array<PathInfo, 2>& PathUtility::InterpolatingPathInfos() {
    return PerRun<PathScratch>().interpolating;
}

// Binary search for the neighbouring entries around value, in whichever field delegate A reads;
// that field must ascend. With fractions 0, 0.4, 0.8, 1 and value 0.5, lo moves to 0.4, then hi to
// 0.8. A value equal to a later entry returns that entry as the second of the pair. A single entry
// is returned twice, and an empty table gives default entries.
std::array<PathInfo, 2>& PathUtility::GetTwoPathInfoInRange(
    const std::vector<PathInfo>& pathInfos, float value,
    OnPathInfoVariableDelegate pathInfoDelegateA, OnPathInfoVariableDelegate) {
    auto& pair = InterpolatingPathInfos();
    if (pathInfos.empty()) return pair = {};
    int lo = 0;
    int hi = static_cast<int>(pathInfos.size()) - 1;
    while (std::abs(lo - hi) > 1) {
        const int mid = (lo + hi) / 2;
        if (pathInfoDelegateA(pathInfos[At(lo)]) <= value &&
            pathInfoDelegateA(pathInfos[At(mid)]) >= value)
            hi = mid;
        else
            lo = mid;
    }
    pair = {pathInfos[At(lo)], pathInfos[At(hi)]};
    return pair;
}

glm::vec3 PathUtility::GetPointAtTime(float time, const std::vector<PathInfo>& pathInfos,
                                      const std::vector<glm::vec3>& p, float totalPathDistance,
                                      MoveType) {
    if (p.size() < 2) return p.empty() ? glm::vec3(0.0f) : p.front();
    // Copies the pair, because the returned reference is to storage the next search overwrites.
    const auto [a, b] = GetTwoPathInfoInRange(pathInfos, time, GetPercentDelegate, nullptr);
    // For points at x = 0, 4 and 10 and time 0.7 the target is 7. The walk passes 4, stops at 10,
    // and the weight (7 - 4) / 6 = 0.5 gives x = 7.
    const float target = time * totalPathDistance;
    const int last = std::min(b.smoothIndex, static_cast<int>(p.size()) - 1);
    float c = a.distance;
    float prev = c;
    int i = std::max(a.smoothIndex, 0);
    do {
        // A target past the last segment, as with a time above 1, gives the origin, not the end
        // point.
        if (i >= last) return glm::vec3(0.0f);
        prev = c;
        c += glm::length(p[At(i)] - p[At(i + 1)]);
        ++i;
    } while (c < target);
    // Duplicate points make a segment of no length; weight 0 avoids dividing by zero.
    const float w = prev == c ? 0.0f : std::clamp((target - prev) / (c - prev), 0.0f, 1.0f);
    return p[At(i - 1)] + (p[At(i)] - p[At(i - 1)]) * w;
}

namespace {

// Segment -1 means there were fewer than two points, so nothing was scanned.
struct Closest {
    glm::vec3 point{0.0f};
    int segment = -1;
};

// The first segment strictly closest to the point wins.
Closest ScanSegments(const glm::vec3& worldPoint, const std::vector<glm::vec3>& p) {
    Closest result;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const glm::vec3 onSegment =
            UtilityCorvyn::ClosestPointOnLineSegment(worldPoint, p[i], p[i + 1]);
        const glm::vec3 d = onSegment - worldPoint;
        const float squared = glm::dot(d, d);
        if (squared < best) {
            best = squared;
            result = {onSegment, static_cast<int>(i)};
        }
    }
    return result;
}

}  // namespace

glm::vec3 PathUtility::GetClosestPointOnLineSegment(const glm::vec3& worldPoint,
                                                    const std::vector<glm::vec3>& smoothPoints) {
    return ScanSegments(worldPoint, smoothPoints).point;
}

// Finds the nearest segment by scanning them all, then adds up the lengths before it and the part
// of it up to the nearest point. Each successful call also draws a debug line there.
float PathUtility::GetClosestDistanceTravelled(const glm::vec3& worldPoint,
                                               const std::vector<PathInfo>& pathInfos,
                                               const std::vector<glm::vec3>& p, float) {
    const Closest closest = ScanSegments(worldPoint, p);
    if (closest.segment < 0) return 0.0f;
    engine::DebugDraw::DrawLine(closest.point, closest.point + glm::vec3(0.0f, 6.0f, 0.0f),
                                {0.5f, 0.5f, 0.5f, 1.0f});
    const int i = closest.segment;
    // Searches by point index here, not by fraction: segment i starts at point i.
    const auto [a, b] =
        GetTwoPathInfoInRange(pathInfos, static_cast<float>(i), GetSmoothIndexDelegate, nullptr);
    float s = a.distance;
    // The end is inclusive because a segment starting exactly at a checkpoint gets that checkpoint
    // as b. The limit of size - 2 is the last index that starts a segment.
    const int last = std::min(b.smoothIndex, static_cast<int>(p.size()) - 2);
    for (int j = std::max(a.smoothIndex, 0); j <= last; ++j) {
        if (j == i) return s + glm::length(p[At(i)] - closest.point);
        s += glm::length(p[At(j)] - p[At(j + 1)]);
    }
    return s;
}

float PathUtility::GetNewTimeWithMoveType(float time, MoveType moveType) {
    switch (moveType) {
        case MoveType::Stop:
            return std::clamp(time, 0.0f, 1.0f);
        case MoveType::Loop:
            // fmod keeps the sign, so -0.25 stays -0.25; QueryTime lifts it to 0.75. A time of
            // exactly 1 becomes 0.
            return std::fmod(time, 1.0f);
        case MoveType::Reverse: {
            // Folds time into a period of 2, then mirrors the second half: 1.25 gives 0.75, and
            // -0.25 becomes 1.75 and gives 0.25.
            const float r = std::clamp(time - std::floor(time * 0.5f) * 2.0f, 0.0f, 2.0f);
            return 1.0f - std::abs(r - 1.0f);
        }
        default:
            return time;
    }
}

// Only the direction changes, never the value; between the two ends it keeps its last setting.
void PathUtility::SetNewTimeForChangeablePath(float& value, float length, int& dir,
                                              MoveType moveType) {
    if (moveType != MoveType::Reverse) return;
    if (value >= length)
        dir = -1;
    else if (value < 0.0f)
        dir = 1;
}

// Utility -----------------------------------------------------------------------

float Utility::RoundTo(float value, float mul) {
    return UtilityCorvyn::RoundTo(value, mul);
}

glm::vec3 Utility::ToRound(const glm::vec3& vector, float mul) {
    return UtilityCorvyn::ToRound(vector, mul);
}

glm::vec3 Utility::ClosestPointOnLineSegment(const glm::vec3& p, const glm::vec3& a,
                                             const glm::vec3& b) {
    return UtilityCorvyn::ClosestPointOnLineSegment(p, a, b);
}

glm::vec2 Utility::ClosestPointOnLineSegment(const glm::vec2& p, const glm::vec2& a,
                                             const glm::vec2& b) {
    const glm::vec3 onSegment =
        UtilityCorvyn::ClosestPointOnLineSegment({p, 0.0f}, {a, 0.0f}, {b, 0.0f});
    return {onSegment.x, onSegment.y};
}

// Intersects the ray with the plane at planeHeight, along z for XY and along y otherwise. From
// height 10 with a direction of -0.5 and a plane at 0, the factor is 20. A ray parallel to the
// plane returns its origin.
glm::vec3 MouseUtility::GetMousePosWithMoveSpace(const engine::Ray& ray, const glm::vec2&,
                                                 MovingSpace pathSpace, float planeHeight) {
    const int axis = pathSpace == MovingSpace::XY ? 2 : 1;
    const float along = ray.direction[axis];
    if (along == 0.0f) return ray.origin;
    return ray.origin + ray.direction * ((planeHeight - ray.origin[axis]) / along);
}

// SmoothLine queries ----------------------------------------------------------------

float SmoothLine::Anchor::EdgeDst() const {
    // The anchor distance is the hypotenuse and the angle is in degrees: 2 at 60 degrees gives 1.
    return nodeToAnchorDistance * std::cos(bisectorAngle * Vectors::Deg2Rad);
}

float SmoothLine::QueryTime(float time, MoveType type) {
    const float mapped = PathUtility::GetNewTimeWithMoveType(time, type);
    return type == MoveType::Loop && mapped < 0.0f ? mapped + 1.0f : mapped;
}

// Not limited to 1, so the move type can still wrap it: distance 12 on a path of 10 gives 1.2,
// which Loop turns into 0.2. A path without length gives 0.
float SmoothLine::TimeOfDistance(float distance) const {
    return totalPathDistance_ > 0.0f ? distance / totalPathDistance_ : 0.0f;
}

glm::vec3 SmoothLine::PointAt(float mappedTime) const {
    return PathUtility::GetPointAtTime(mappedTime, pathInfos_, smoothPoints, totalPathDistance_,
                                       MoveType::None);
}

glm::vec3 SmoothLine::GetPointAtTime(float time, MoveType type) const {
    return PointAt(QueryTime(time, type));
}

glm::vec3 SmoothLine::GetPointAtTravelledDistance(float distance, MoveType type) const {
    return GetPointAtTime(TimeOfDistance(distance), type);
}

// Takes the difference between two points eps either side of the time. The ends have a sample on
// one side only, so they use the end point itself; at the start the first node is preferred to the
// first smooth point.
glm::vec3 SmoothLine::GetDirectionAtTime(float time, MoveType type) const {
    float t = time;
    if (type == MoveType::Stop) {
        t = time < 0.0f ? 0.0f : time > 1.0f ? 1.0f : time;
    } else {
        t = QueryTime(time, type);
    }
    if (t == 0.0f) {
        const glm::vec3 start = !nodes.empty()          ? nodes.front()
                                : !smoothPoints.empty() ? smoothPoints.front()
                                                        : glm::vec3(0.0f);
        return Vectors::Normalize(PointAt(eps) - start);
    }
    if (t == 1.0f) {
        const glm::vec3 end = smoothPoints.empty() ? glm::vec3(0.0f) : smoothPoints.back();
        return Vectors::Normalize(end - PointAt(1.0f - eps));
    }
    // Clamping keeps both samples on the path, so close to an end they lie less than two eps
    // apart.
    return Vectors::Normalize(PointAt(std::clamp(t + eps, 0.0f, 1.0f)) -
                              PointAt(std::clamp(t - eps, 0.0f, 1.0f)));
}

glm::vec3 SmoothLine::GetDirectionAtDistanceTravelled(float distance, MoveType type) const {
    return GetDirectionAtTime(TimeOfDistance(distance), type);
}

glm::quat SmoothLine::GetRotationAtDistanceTravelled(float distance, MoveType type) const {
    return engine::LookRotation(GetDirectionAtDistanceTravelled(distance, type), {0, 1, 0});
}

float SmoothLine::GetClosestDistanceTravelled(const glm::vec3& worldPoint, MoveType) const {
    return PathUtility::GetClosestDistanceTravelled(worldPoint, pathInfos_, smoothPoints,
                                                    totalPathDistance_);
}

float SmoothLine::GetClosestTimeOnPath(const glm::vec3& worldPoint, MoveType type) const {
    return TimeOfDistance(GetClosestDistanceTravelled(worldPoint, type));
}

// Entries pair up from index 1, and entry 0 is skipped. With a pair of 10 and 20, distance 15
// gives 0.5; outside every pair the result is -1. The strict comparisons also rule out a zero
// divisor. If pairs overlap, the last match wins.
float SmoothLine::GetPercentOfCarIntersectionLocation(float d) const {
    const auto& l = carAtIntersectionDistanceTravelledPairLocation;
    float result = -1.0f;
    for (std::size_t i = 1; i + 1 < l.size(); i += 2)
        if (l[i] < d && l[i + 1] > d)
            result = std::clamp((d - l[i]) / (l[i + 1] - l[i]), 0.0f, 1.0f);
    return result;
}

// Unlike the percentage above, this returns the first matching pair; two zeros mean no match.
glm::vec2 SmoothLine::GetMinMaxCarIntersectionLocation(float d) const {
    const auto& l = carAtIntersectionDistanceTravelledPairLocation;
    for (std::size_t i = 1; i + 1 < l.size(); i += 2)
        if (l[i] < d && l[i + 1] > d) return {l[i], l[i + 1]};
    return {0.0f, 0.0f};
}

void SmoothLine::UpdatePathInfos() {
    const auto& p = smoothPoints;
    const int count = static_cast<int>(p.size());
    totalPathDistance_ = 0.0f;
    for (int i = 0; i + 1 < count; ++i) totalPathDistance_ += glm::length(p[At(i + 1)] - p[At(i)]);
    const float total = totalPathDistance_;
    pathInfos_.clear();
    const int end = std::max(count - 1, 0);
    // Short lines get just their two ends as checkpoints, since walking them whole is cheap. This
    // also covers no points or one, with both entries at distance 0.
    if (count < 30) {
        pathInfos_.push_back({0.0f, 0.0f, 0});
        pathInfos_.push_back({1.0f, total, end});
        return;
    }
    float c = 0.0f;
    for (int i = 0; i <= count - 2; ++i) {
        // Recorded before segment i is added, so c is the distance at point i itself.
        if (i % SplitSegmentCount == 0)
            pathInfos_.push_back({total > 0.0f ? c / total : 0.0f, c, i});
        c += glm::length(p[At(i + 1)] - p[At(i)]);
    }
    // Closes the table at exactly 1, so the last stretch has an upper checkpoint too.
    pathInfos_.push_back({1.0f, total, end});
}

}  // namespace game::SmoothLineCreation
