/*
 * Rounds the corners of a node path into arcs and keeps nodes and anchors paired while the path is
 * edited. A build takes the corners one after another, limits each anchor by the edge length its
 * neighbours leave free, and appends the corner's points to smoothPoints. The editing methods
 * change only nodes, anchors or flags, so the curve stays as it was until ConvertToSmoothCurve or
 * UpdateWhenPathChanges runs. InitializeSmoothLine and Reset rebuild the points but not the
 * distance table.
 */
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/framework/SmoothLine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace game::SmoothLineCreation {
namespace {

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// v turned by degrees about the axis, right-handed; a zero axis turns nothing.
glm::vec3 RotateAbout(const glm::vec3& axis, float degrees, const glm::vec3& v) {
    const glm::vec3 k = Vectors::Normalize(axis);
    if (k == glm::vec3(0.0f)) return v;
    const float theta = degrees * Vectors::Deg2Rad;
    const float c = std::cos(theta);
    return v * c + glm::cross(k, v) * std::sin(theta) + k * glm::dot(k, v) * (1.0f - c);
}

}  // namespace

// The anchors are resized before any corner is built because SetSmoothPoints reads those of both
// neighbours. An open path keeps its first and last node unrounded; a closed one goes on to build
// the last corner and then corner 0.
void SmoothLine::ConvertToSmoothCurve() {
    smoothPoints.clear();
    const int count = NumNodes();
    anchors.resize(nodes.size());
    if (count < 2) {
        smoothPoints = nodes;
        return;
    }
    glm::vec3 first = nodes[0];
    // With a rounded corner 0, the closed line starts where that corner's arc leaves towards node
    // 1, since the arc itself is appended last.
    if (isClose && anchors[0].nodeToAnchorDistance > 1.0f)
        first += Vectors::Normalize(nodes[1] - nodes[0]) * anchors[0].EdgeDst();
    smoothPoints.push_back(first);
    for (int i = 0; i < count - 2; ++i)
        SetSmoothPoints(i + 1, nodes[At(i)], nodes[At(i + 1)], nodes[At(i + 2)]);
    if (isClose) {
        SetSmoothPoints(count - 1, nodes[At(count - 2)], nodes[At(count - 1)], nodes[0]);
        SetSmoothPoints(0, nodes[At(count - 1)], nodes[0], nodes[1]);
    } else {
        smoothPoints.push_back(nodes.back());
    }
}

void SmoothLine::UpdateWhenPathChanges() {
    ConvertToSmoothCurve();
    UpdatePathInfos();
    // Listeners are called last so that they can already query the new points and distances.
    if (OnPathChangedEvent) OnPathChangedEvent();
}

void SmoothLine::SetSmoothPoints(int middleIndex, glm::vec3 nodeA, glm::vec3 nodeB,
                                 glm::vec3 nodeC) {
    const glm::vec3 dirA = nodeA - nodeB;
    const glm::vec3 dirB = nodeC - nodeB;
    float bisectorAngle = 0.0f;
    const float max = GetPossibleMaxNodeToAncDistance(middleIndex, dirA, dirB, bisectorAngle);
    Anchor& anchor = anchors[At(middleIndex)];
    const float stored = anchor.nodeToAnchorDistance;
    // The stored distance is a request: below 1 it becomes 1, otherwise max caps it. The result is
    // written back to the anchor, so the next corner is measured against the limited value.
    const float d = stored < 1.0f ? 1.0f : std::min(stored, max);
    // Two unit vectors add up to the direction halfway between them. On a straight run they
    // cancel, which leaves the centre on the node with a radius of 0.
    const glm::vec3 bisector =
        Vectors::Normalize(Vectors::Normalize(dirA) + Vectors::Normalize(dirB));
    const glm::vec3 centre = nodeB + bisector * d;
    float radius = 0.0f;
    if (stored > DefaultControlRadius) {
        const glm::vec3 p1 = Utility::ClosestPointOnLineSegment(centre, nodeA, nodeB);
        const glm::vec3 p2 = Utility::ClosestPointOnLineSegment(centre, nodeB, nodeC);
        const glm::vec3 u = p1 - centre;
        radius = glm::length(u);
        const float angle = Vectors::Angle(u, p2 - centre);
        // This axis turns the spoke on edge A towards the one on edge B. At a right-angled corner
        // the spokes are 90 degrees apart, so a resolation of 5 gives steps of 18 degrees and six
        // points.
        const glm::vec3 axis = glm::cross(dirB, dirA);
        // No resolution draws the arc's first point alone.
        const float step = resolation > 0 ? angle / static_cast<float>(resolation) : 0.0f;
        const glm::vec3 spoke = Vectors::Normalize(u) * radius;
        for (int n = 0; n <= resolation; ++n)
            smoothPoints.push_back(centre + RotateAbout(axis, static_cast<float>(n) * step, spoke));
    } else {
        smoothPoints.push_back(nodes[At(middleIndex)]);
    }
    anchor = {max, bisectorAngle, d, radius, centre};
}

// Each neighbour's arc takes its EdgeDst from the shared edge, and the shorter remainder decides.
// Dividing by the cosine turns that edge length into a distance along the bisector: edges of 10
// and 8 with 2 and 3 taken leave 5, which at a right angle (bisector at 45 degrees) allows about
// 7.07.
float SmoothLine::GetPossibleMaxNodeToAncDistance(int index, const glm::vec3& dirA,
                                                  const glm::vec3& dirB, float& bisectorAngle) {
    const auto [prev, cur, next] = GetBeforeCurrNextIndies(index);
    const float prevEdge = anchors[At(prev)].EdgeDst();
    const float nextEdge = anchors[At(next)].EdgeDst();
    bisectorAngle = Vectors::Angle(dirA, Vectors::Normalize(dirA) + Vectors::Normalize(dirB));
    return std::min(glm::length(dirA) - prevEdge, glm::length(dirB) - nextEdge) /
           std::cos(bisectorAngle * Vectors::Deg2Rad);
}

float SmoothLine::GetPossibleMaxNodeToAncDistance(int index) {
    const auto [prev, cur, next] = GetBeforeCurrNextIndies(index);
    float bisectorAngle = 0.0f;
    return GetPossibleMaxNodeToAncDistance(index, nodes[At(prev)] - nodes[At(cur)],
                                           nodes[At(next)] - nodes[At(cur)], bisectorAngle);
}

// Wraps at both ends, even on an open path: of four nodes, 0 gives {3, 0, 1} and 3 gives {2, 3,
// 0}. The next call overwrites the returned array, so the callers here copy it.
const std::array<int, 3>& SmoothLine::GetBeforeCurrNextIndies(int currIndex) {
    const int count = NumNodes();
    const int prev = currIndex == 0 ? count - 1 : currIndex - 1;
    const int next = currIndex + 1 == count ? 0 : currIndex + 1;
    ThreeIndies = {prev, currIndex, next};
    return ThreeIndies;
}

glm::vec3 SmoothLine::GetPerpendicularVector(int currIndex) {
    const auto [prev, cur, next] = GetBeforeCurrNextIndies(currIndex);
    ThreeNodes = {nodes[At(prev)], nodes[At(cur)], nodes[At(next)]};
    return glm::cross(ThreeNodes[0] - ThreeNodes[1], ThreeNodes[2] - ThreeNodes[1]);
}

// Editing -------------------------------------------------------------------------

bool SmoothLine::RefuseWhileTransported() const {
    // While transport is on, UpdateAllNodeWithTransform rewrites the nodes from their recorded
    // local positions, so a direct edit would be lost.
    if (!transportWithTransform) return false;
    engine::Log::Error("transportWithTransform değişkenini false yapın");
    return true;
}

// Needs at least one anchor. The ends of an open path have no arc, and a leftover distance there
// would shorten the room of the corner beside it.
void SmoothLine::ClearOpenEnds() {
    anchors.front() = {};
    anchors.back() = {};
}

void SmoothLine::AddNode(const glm::vec3& point) {
    if (RefuseWhileTransported()) return;
    nodes.push_back(useSnap ? Utility::ToRound(point, snapValue) : point);
    anchors.push_back({});
}

void SmoothLine::InstertPoint(int index, const glm::vec3& point) {
    if (RefuseWhileTransported()) return;
    if (index < 0 || index > NumNodes() || anchors.size() != nodes.size()) {
        engine::Log::Error("SmoothLine: no node can be inserted at {}", index);
        return;
    }
    nodes.insert(nodes.begin() + index, point);
    anchors.insert(anchors.begin() + index, Anchor{});
}

void SmoothLine::UpdateNode(int index, const glm::vec3& newPos) {
    if (RefuseWhileTransported()) return;
    if (index < 0 || index >= NumNodes()) {
        engine::Log::Error("SmoothLine: there is no node {}", index);
        return;
    }
    nodes[At(index)] = useSnap ? Utility::ToRound(newPos, snapValue) : newPos;
}

void SmoothLine::DeleteNode(int index) {
    if (NumNodes() < 4) {
        engine::Log::Error("En az 3 düğüm olmalı");
        return;
    }
    if (index < 0 || index >= NumNodes() || anchors.size() != nodes.size()) {
        engine::Log::Error("SmoothLine: there is no node {}", index);
        return;
    }
    nodes.erase(nodes.begin() + index);
    anchors.erase(anchors.begin() + index);
    // The deletion may have turned a rounded inner corner into an end.
    if (!isClose) ClearOpenEnds();
}

void SmoothLine::UpdateRadius(int anchorIndex, float newRadius) {
    if (!isClose && (anchorIndex == 0 || anchorIndex == LastNodeIndex())) {
        engine::Log::Error(
            "Path açık olduğu için ilk ve son indexlerin yarıçaplarını değiştiremezsiniz. (Path "
            "açıkda olsa kapalıda olsa Node ve Anchor sayıları birbirine eşittir");
        return;
    }
    if (anchorIndex < 0 || anchorIndex >= static_cast<int>(anchors.size())) {
        engine::Log::Error("SmoothLine: there is no anchor {}", anchorIndex);
        return;
    }
    // Sets the distance from node to arc centre; the arc's radius follows from it in the next
    // build. With a limit of 7.07, a request of 10 becomes 7.07 and one of 0.5 becomes 1.
    anchors[At(anchorIndex)].nodeToAnchorDistance =
        newRadius < 1.0f ? 1.0f : std::min(newRadius, GetPossibleMaxNodeToAncDistance(anchorIndex));
}

void SmoothLine::SetIsClose(bool value) {
    isClose = value;
    if (!value && anchors.size() >= 3) ClearOpenEnds();
}

void SmoothLine::SetTransportWithTransform(bool value) {
    transportWithTransform = value;
    initialTransportedNodes.clear();
    if (!value) return;
    for (const glm::vec3& node : nodes)
        initialTransportedNodes.push_back(transform().InverseTransformPoint(node));
}

void SmoothLine::UpdateAllNodeWithTransform() {
    if (!transportWithTransform) {
        engine::Log::Error("TransportWithTransform değişkenini true yapın");
        return;
    }
    const std::size_t count = std::min(nodes.size(), initialTransportedNodes.size());
    for (std::size_t i = 0; i < count; ++i)
        nodes[i] = transform().TransformPoint(initialTransportedNodes[i]);
}

void SmoothLine::InitializeSmoothLine() {
    initialTransportedNodes.clear();
    transportWithTransform = false;
    // Existing nodes are kept; an empty path becomes a tent with a right angle at its middle node.
    if (nodes.empty()) {
        anchors.clear();
        nodes = {{-5.0f, 0.0f, 0.0f},
                 movingSpace == MovingSpace::XY ? glm::vec3(0.0f, 5.0f, 0.0f)
                                                : glm::vec3(0.0f, 0.0f, 5.0f),
                 {5.0f, 0.0f, 0.0f}};
        anchors.assign(3, Anchor{});
    }
    ConvertToSmoothCurve();
}

void SmoothLine::Reset() {
    nodes.clear();
    InitializeSmoothLine();
}

}  // namespace game::SmoothLineCreation
