/*
 * Tests a path from its corner nodes, through the rounded smooth points, to questions asked by
 * time, distance or nearest point. ConvertToSmoothCurve turns nodes and anchors into smooth
 * points, and UpdatePathInfos measures these into the distance table that lookups rely on, so the
 * order is nodes, curve, table. Most lookup tests skip the first step and set straight smooth
 * points one unit apart, which makes index, distance and x the same number. The later tests edit
 * nodes and radii, and these need one anchor for each node.
 */
#include "game/framework/SmoothLine.h"

#include "engine/rendering/DebugDraw.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorChecks.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using testing_support::ExpectNear;

using game::SmoothLineCreation::MouseUtility;
using game::SmoothLineCreation::MoveType;
using game::SmoothLineCreation::MovingSpace;
using game::SmoothLineCreation::PathInfo;
using game::SmoothLineCreation::PathUtility;
using game::SmoothLineCreation::SmoothLine;

constexpr float kRoot2 = 1.4142135f;

// Point i lies at x = i, so count points make a path of length count - 1, and an expected distance
// can be read straight off as an x.
std::vector<glm::vec3> StraightPoints(int count) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i) points.push_back({static_cast<float>(i), 0.0f, 0.0f});
    return points;
}

class SmoothLineTest : public testing_support::EngineFixture {
protected:
    // A path as a scene leaves it: its smooth points set before creation.
    SmoothLine& Path(std::vector<glm::vec3> smoothPoints, std::vector<glm::vec3> nodes = {}) {
        SmoothLine* line = nullptr;
        Build([&] {
            line = &CreateObject("Path").AddComponent<SmoothLine>();
            line->smoothPoints = std::move(smoothPoints);
            // Without nodes of their own, the smooth points double as nodes. They are copied from
            // the component because the parameter has just been moved from.
            line->nodes = nodes.empty() ? line->smoothPoints : std::move(nodes);
            line->anchors.resize(line->nodes.size());
        });
        return *line;
    }
    // A path built from corner nodes, each corner with the given node-to-anchor distance.
    SmoothLine& Corners(std::vector<glm::vec3> nodes, std::vector<float> distances,
                        bool closed = false) {
        // Path sizes the anchors to the nodes, so this must come before the distances are written,
        // and there may be no more distances than nodes. The curve is then rebuilt before the
        // table, which is measured from its points.
        SmoothLine& line = Path({}, std::move(nodes));
        line.isClose = closed;
        for (std::size_t i = 0; i < distances.size(); ++i)
            line.anchors[i].nodeToAnchorDistance = distances[i];
        line.ConvertToSmoothCurve();
        line.UpdatePathInfos();
        return line;
    }
};

TEST_F(SmoothLineTest, TheDistanceTableSamplesEveryTenthPointFromThirtyPointsOn) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        std::vector<PathInfo> expected;
    };
    // Thirty points are enough for a sampled table, yet its total length is 0, so each percent
    // would be 0 / 0 without a special case.
    const std::vector<glm::vec3> still(30, glm::vec3(2.0f));
    const Case cases[] = {
        {"29 points", StraightPoints(29), {{0, 0, 0}, {1, 28, 28}}},
        {"30 points",
         StraightPoints(30),
         {{0, 0, 0}, {10 / 29.0f, 10, 10}, {20 / 29.0f, 20, 20}, {1, 29, 29}}},
        {"31 points",
         StraightPoints(31),
         {{0, 0, 0}, {1 / 3.0f, 10, 10}, {2 / 3.0f, 20, 20}, {1, 30, 30}}},
        // An empty path ends at index 0, a path without length at percent 0, never NaN.
        {"no points", {}, {{0, 0, 0}, {1, 0, 0}}},
        {"30 equal points", still, {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {1, 0, 29}}},
    };
    for (const Case& c : cases) {
        SmoothLine& line = Path(c.points);
        // With 30 points the length is 29 and the entries are indices 0, 10 and 20 plus the end,
        // 29, so index 10 has percent 10 / 29. With 31 points the end is itself a tenth point,
        // index 30, and must be stored once, not twice. With 29 only the two ends are kept.
        const std::vector<PathInfo>& expected = c.expected;
        ASSERT_EQ(line.PathInfos().size(), expected.size()) << c.what;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_FLOAT_EQ(line.PathInfos()[i].percent, expected[i].percent) << c.what << " " << i;
            EXPECT_FLOAT_EQ(line.PathInfos()[i].distance, expected[i].distance)
                << c.what << " " << i;
            EXPECT_EQ(line.PathInfos()[i].smoothIndex, expected[i].smoothIndex)
                << c.what << " " << i;
        }
    }
}

TEST_F(SmoothLineTest, PointsByTimeAndDistanceWithEveryMoveType) {
    SmoothLine& line = Path(StraightPoints(31));  // 30 units along x
    EXPECT_FLOAT_EQ(line.TotalPathDistance(), 30.0f);
    struct Case {
        float time;
        MoveType type;
        float expectedX;
        const char* what;
    };
    // Time is a share of the length 30. Stop clamps it to 0..1. Loop keeps the fraction, so 1.25
    // becomes 0.25, which is x = 7.5, and -0.25 counts back from the end to 22.5. Reverse runs
    // back and forth: 1.25 becomes 0.75, which is 22.5, and 2.5 has turned twice and becomes 0.5,
    // which is 15.
    const Case cases[] = {
        {0.5f, MoveType::None, 15, "the middle is smooth point 15"},
        {0.1f, MoveType::Stop, 3, "between samples"},
        {0.25f, MoveType::None, 7.5f, "between two smooth points"},
        {1.0f, MoveType::Stop, 30, "the end"},
        {1.2f, MoveType::Stop, 30, "held at the end"},
        {-0.2f, MoveType::Stop, 0, "held at the start"},
        {1.25f, MoveType::Loop, 7.5f, "looped round once"},
        {-0.25f, MoveType::Loop, 22.5f, "a loop time below 0 wraps back from the end"},
        {1.25f, MoveType::Reverse, 22.5f, "coming back"},
        {2.5f, MoveType::Reverse, 15, "going out again"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line.GetPointAtTime(c.time, c.type), glm::vec3(c.expectedX, 0, 0)) << c.what;
    // Past the end without a move type there is no point.
    EXPECT_EQ(line.GetPointAtTime(1.2f, MoveType::None), glm::vec3(0.0f));
    EXPECT_EQ(line.GetPointAtTravelledDistance(12.5f, MoveType::Stop), glm::vec3(12.5f, 0, 0));
    // 37.5 / 30 is time 1.25, so the distance lookup wraps to 0.25 as the time lookup does.
    EXPECT_EQ(line.GetPointAtTravelledDistance(37.5f, MoveType::Loop), glm::vec3(7.5f, 0, 0));

    // The mapping itself keeps a loop time's sign.
    EXPECT_FLOAT_EQ(PathUtility::GetNewTimeWithMoveType(-0.25f, MoveType::Loop), -0.25f);
    EXPECT_FLOAT_EQ(PathUtility::GetNewTimeWithMoveType(1.25f, MoveType::Reverse), 0.75f);
    // A move type with no rule of its own leaves the time unchanged.
    EXPECT_FLOAT_EQ(PathUtility::GetNewTimeWithMoveType(7.0f, static_cast<MoveType>(9)), 7.0f);
    int dir = 1;
    float value = 1.0f;
    // The value equals the limit, so reaching the end is enough to turn round. Loop leaves dir
    // alone, while Reverse makes it -1 at the end and 1 again once the value has fallen below 0.
    PathUtility::SetNewTimeForChangeablePath(value, 1.0f, dir, MoveType::Loop);
    EXPECT_EQ(dir, 1);
    PathUtility::SetNewTimeForChangeablePath(value, 1.0f, dir, MoveType::Reverse);
    EXPECT_EQ(dir, -1);
    value = -0.1f;
    PathUtility::SetNewTimeForChangeablePath(value, 1.0f, dir, MoveType::Reverse);
    EXPECT_EQ(dir, 1);
}

TEST_F(SmoothLineTest, DirectionsByTimeAndTheirEnds) {
    // The first node stands off the first smooth point, as on a closed path.
    std::vector<glm::vec3> nodes = {{0, 3, 0}, {30, 0, 0}};
    SmoothLine& line = Path(StraightPoints(31), nodes);
    const glm::vec3 x(1, 0, 0);
    struct Case {
        float time;
        MoveType type;
        glm::vec3 expected;
        const char* what;
    };
    // At the start the direction runs from the first node, (0, 3, 0), to a point slightly along
    // the path, (0.3, 0, 0), a hundredth of the length 30. Their difference is (0.3, -3, 0). Away
    // from the start the node plays no part, and the direction is that of the smooth points.
    const Case cases[] = {
        {0.5f, MoveType::None, x, "along the path"},
        {0.0f, MoveType::Stop, glm::normalize(glm::vec3(0.3f, -3, 0)), "from the first node"},
        {-1.0f, MoveType::Stop, glm::normalize(glm::vec3(0.3f, -3, 0)), "before the start"},
        {2.0f, MoveType::Stop, x, "past the end: the last stretch"},
        {1.0f, MoveType::None, x, "the end"},
        {-0.25f, MoveType::Loop, x, "a looped time below 0"},
        {1.5f, MoveType::None, glm::vec3(0.0f), "past the end without a move type"},
    };
    for (const Case& c : cases)
        ExpectNear(line.GetDirectionAtTime(c.time, c.type), c.expected, c.what);
    ExpectNear(line.GetDirectionAtDistanceTravelled(15.0f, MoveType::Stop), x, "by distance");
    // The rotation turns local +z into the travel direction, so an object whose front is +z faces
    // along the path.
    const glm::quat rotation = line.GetRotationAtDistanceTravelled(15.0f, MoveType::Stop);
    ExpectNear(rotation * glm::vec3(0, 0, 1), x, "looking along the path");
}

TEST_F(SmoothLineTest, TheClosestPointAndItsTravelledDistance) {
    SmoothLine& line = Path(StraightPoints(31));
    engine::DebugDraw::SetEnabled(true);
    // The point is dropped at a right angle onto the path, which gives (15.5, 0, 0), halfway
    // between two smooth points. A search among the points alone would answer 15 or 16.
    EXPECT_FLOAT_EQ(line.GetClosestDistanceTravelled({15.5f, 2, 0}, MoveType::Stop), 15.5f);
    EXPECT_FLOAT_EQ(line.GetClosestTimeOnPath({15.5f, 2, 0}, MoveType::Stop), 15.5f / 30);
    // The two queries leave two debug lines, and the first rises 6 units from the closest point
    // found.
    ASSERT_EQ(engine::DebugDraw::Lines().size(), 2u);
    EXPECT_EQ(engine::DebugDraw::Lines()[0].start, glm::vec3(15.5f, 0, 0));
    EXPECT_EQ(engine::DebugDraw::Lines()[0].end, glm::vec3(15.5f, 6, 0));
    EXPECT_EQ(engine::DebugDraw::Lines()[0].color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    struct Case {
        glm::vec3 worldPoint;
        float expected;
    };
    // Points beyond either end are held to that end: x = -4 gives 0 and x = 40 gives 30. The point
    // at 29.25 lies on the last stretch, past the last whole tenth before the end.
    for (const Case& c : {Case{{-4, 1, 0}, 0}, Case{{40, 0, 9}, 30}, Case{{29.25f, -1, 0}, 29.25f},
                          Case{{20, 0, 0}, 20}})
        EXPECT_FLOAT_EQ(line.GetClosestDistanceTravelled(c.worldPoint, MoveType::None), c.expected)
            << c.worldPoint.x;

    // A U turn: the point is as far from the first leg as from the last; the first wins.
    SmoothLine& u = Path({{0, 0, 0}, {10, 0, 0}, {10, 0, 2}, {0, 0, 2}});
    EXPECT_EQ(PathUtility::GetClosestPointOnLineSegment({5, 0, 1}, u.SmoothPoints()),
              glm::vec3(5, 0, 0));
    // The legs measure 10, 2 and 10. From (5, 0, 1) both long legs are 1 away and the first gives
    // 5. From (5, 0, 1.5) the last leg is nearer, at (5, 0, 2), which is 10 + 2 + 5 = 17 along the
    // path.
    EXPECT_FLOAT_EQ(u.GetClosestDistanceTravelled({5, 0, 1}, MoveType::None), 5.0f);
    EXPECT_FLOAT_EQ(u.GetClosestDistanceTravelled({5, 0, 1.5f}, MoveType::None), 17.0f);
}

TEST_F(SmoothLineTest, EmptyOnePointAndZeroLengthPathsGiveDefinedAnswers) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        glm::vec3 point;
    };
    // None of these paths has any length to divide by. Two equal points give a table of the ends
    // alone, while thirty reach the sampled table, so both ways through the lookup are covered. An
    // empty path answers with the origin, the others with their one position.
    const Case cases[] = {
        {"empty", {}, glm::vec3(0.0f)},
        {"one point", {{4, 5, 6}}, {4, 5, 6}},
        {"two equal points", {{4, 5, 6}, {4, 5, 6}}, {4, 5, 6}},
        {"thirty equal points", std::vector<glm::vec3>(30, glm::vec3(4, 5, 6)), {4, 5, 6}},
    };
    for (const Case& c : cases) {
        SmoothLine& line = Path(c.points);
        for (MoveType type : {MoveType::Stop, MoveType::Loop, MoveType::Reverse}) {
            EXPECT_EQ(line.GetPointAtTime(0.5f, type), c.point) << c.what;
            EXPECT_EQ(line.GetPointAtTravelledDistance(3.0f, type), c.point) << c.what;
            EXPECT_EQ(line.GetDirectionAtTime(0.5f, type), glm::vec3(0.0f)) << c.what;
            EXPECT_EQ(line.GetDirectionAtDistanceTravelled(3.0f, type), glm::vec3(0.0f)) << c.what;
        }
        EXPECT_EQ(line.GetClosestDistanceTravelled({1, 1, 1}, MoveType::Stop), 0.0f) << c.what;
        EXPECT_EQ(line.GetClosestTimeOnPath({1, 1, 1}, MoveType::Stop), 0.0f) << c.what;
    }
}

TEST_F(SmoothLineTest, CrossingIntervalsAreReadInPairsAfterTheFirstElement) {
    SmoothLine& line = Path(StraightPoints(2));
    // The pairs are (10, 20) and (30, 40), and the leading 12 belongs to neither.
    line.carAtIntersectionDistanceTravelledPairLocation = {12, 10, 20, 30, 40};
    struct Case {
        float d;
        float percent;
        glm::vec2 minMax;
    };
    // Inside a pair the progress is (d - min) / (max - min), so 15 gives 0.5 and 37.5 gives 0.75.
    // Both bounds are exclusive: 10 and 20 themselves count as outside. Outside, the answers are
    // -1 and (0, 0), so callers should test for a negative percent.
    for (const Case& c : {Case{15, 0.5f, {10, 20}}, Case{20, -1, {0, 0}}, Case{25, -1, {0, 0}},
                          Case{10, -1, {0, 0}}, Case{12, 0.2f, {10, 20}},
                          Case{37.5f, 0.75f, {30, 40}}, Case{5, -1, {0, 0}}}) {
        EXPECT_FLOAT_EQ(line.GetPercentOfCarIntersectionLocation(c.d), c.percent) << c.d;
        EXPECT_EQ(line.GetMinMaxCarIntersectionLocation(c.d), c.minMax) << c.d;
    }
    // Overlapping pairs: the progress is the last pair's, the interval the first one's.
    line.carAtIntersectionDistanceTravelledPairLocation = {0, 10, 30, 20, 40};
    // The pairs are (10, 30) and (20, 40), and 25 lies in both. The last gives (25 - 20) / 20 =
    // 0.25, where the first would give 0.75, so the two answers here describe different pairs.
    EXPECT_FLOAT_EQ(line.GetPercentOfCarIntersectionLocation(25), 0.25f);
    EXPECT_EQ(line.GetMinMaxCarIntersectionLocation(25), glm::vec2(10, 30));
}

TEST_F(SmoothLineTest, CornersAreRoundedByArcsTangentToBothEdges) {
    struct Case {
        const char* what;
        float stored;
        int resolation;
        std::vector<glm::vec3> corner;  // the points the corner adds
        float d, radius;
        glm::vec3 centre;
    };
    const glm::vec3 r2(-kRoot2, 0, kRoot2);
    // The arc touches each edge at d * cos 45 from the node. Both edges are 10 long, so d can be
    // at most 10 / cos 45, about 14.14.
    const float limit = 10 / std::cos(45 * 0.017453292f);
    // The corner is a right angle, so its half angle is 45 degrees. A distance of 2 puts the
    // centre 2 from the node on the bisector, at (-1.414, 0, 1.414), with a radius and a tangent
    // length of 1.414 each. Resolution 2 gives three points, at 0, 45 and 90 degrees of the arc.
    // At a distance of 1 or less the radius is 0 and the node alone is added, whatever the
    // resolution.
    const Case cases[] = {
        {"an arc",
         2,
         2,
         {{-kRoot2, 0, 0},
          {-kRoot2 + kRoot2 * std::sin(45 * 0.017453292f), 0,
           kRoot2 - kRoot2 * std::cos(45 * 0.017453292f)},
          {0, 0, kRoot2}},
         2,
         kRoot2,
         r2},
        {"a stored distance of 1 stays sharp", 1, 5, {{0, 0, 0}}, 1, 0, r2 / 2.0f},
        {"below 1 too, its centre at distance 1", 0.5f, 5, {{0, 0, 0}}, 1, 0, r2 / 2.0f},
        {"the largest arc the edges allow",
         100,
         1,
         {{-10, 0, 0}, {0, 0, 10}},
         limit,
         10,
         glm::vec3(-10, 0, 10)},
        {"no resolution: the arc's first point alone", 2, 0, {{-kRoot2, 0, 0}}, 2, kRoot2, r2},
    };
    for (const Case& c : cases) {
        SmoothLine& line = Path({}, {{-10, 0, 0}, {0, 0, 0}, {0, 0, 10}});
        line.resolation = c.resolation;
        line.anchors[1].nodeToAnchorDistance = c.stored;
        line.ConvertToSmoothCurve();
        // The two extra points are the ends of the open path, which are added as they stand. The
        // largest arc begins and ends on them, so there the same position occurs twice in a row.
        ASSERT_EQ(line.smoothPoints.size(), c.corner.size() + 2) << c.what;
        EXPECT_EQ(line.smoothPoints.front(), glm::vec3(-10, 0, 0)) << c.what;
        EXPECT_EQ(line.smoothPoints.back(), glm::vec3(0, 0, 10)) << c.what;
        for (std::size_t i = 0; i < c.corner.size(); ++i)
            ExpectNear(line.smoothPoints[i + 1], c.corner[i], std::string(c.what) + " point");
        const SmoothLine::Anchor& anchor = line.anchors[1];
        EXPECT_NEAR(anchor.bisectorAngle, 45, 1e-4) << c.what;
        EXPECT_NEAR(anchor.maxNodeToAncDistance, limit, 1e-4) << c.what;
        EXPECT_NEAR(anchor.nodeToAnchorDistance, c.d, 1e-4) << c.what;
        EXPECT_NEAR(anchor.radius, c.radius, 1e-4) << c.what;
        ExpectNear(anchor.position, c.centre, std::string(c.what) + " centre");
        // A sharp corner keeps this distance too: with d = 1 it is 0.707 although the radius is 0.
        EXPECT_NEAR(anchor.EdgeDst(), c.d * std::cos(45 * 0.017453292f), 1e-4) << c.what;
    }

    // On a straight corner the arc collapses onto its node.
    SmoothLine& straight = Path({}, {{-5, 0, 0}, {0, 0, 0}, {5, 0, 0}});
    // The half angle is 90 degrees, so the tangent length, 2 * cos 90, is 0. The six arc points
    // are still added, all on the node, so users of the curve must accept repeated points.
    straight.anchors[1].nodeToAnchorDistance = 2;
    straight.ConvertToSmoothCurve();
    EXPECT_EQ(straight.smoothPoints, std::vector<glm::vec3>({{-5, 0, 0},
                                                             {0, 0, 0},
                                                             {0, 0, 0},
                                                             {0, 0, 0},
                                                             {0, 0, 0},
                                                             {0, 0, 0},
                                                             {0, 0, 0},
                                                             {5, 0, 0}}));
}

TEST_F(SmoothLineTest, NeighbouringArcsLimitEachOtherAndAClosedPathEndsWhereItStarts) {
    const std::vector<glm::vec3> square = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    SmoothLine& round = Corners(square, {1.5f, 1.5f, 1.5f, 1.5f}, true);
    round.ConvertToSmoothCurve();  // node 0 is built last: the next pass starts on its arc
    // Each of the four corners adds six points, and a copy of the first one closes the path.
    EXPECT_EQ(round.smoothPoints.size(), 4u * 6u + 1u);
    // Node 0 has its tangent points 1.5 * cos 45 = 1.06 from the node, and the path starts at the
    // one on the edge towards node 1.
    ExpectNear(round.smoothPoints.front(), {1.5f / kRoot2, 0, 0}, "start");
    ExpectNear(round.smoothPoints.back(), round.smoothPoints.front(), "closed");

    // The widest arc at corner 1 leaves corner 2 no room on their shared edge.
    SmoothLine& tight = Path({}, square);
    tight.isClose = true;
    // The request for 9 is cut to 4 / cos 45 = 5.66, whose tangent length is 4, the whole edge.
    // Corner 2 shares that edge and is set afterwards, so 4 - 4 = 0 is left for it. Below the
    // usual minimum of 1, then, the room on the edge wins.
    tight.UpdateRadius(1, 9);
    EXPECT_NEAR(tight.anchors[1].nodeToAnchorDistance, 4 * kRoot2, 1e-4);
    tight.ConvertToSmoothCurve();
    EXPECT_NEAR(tight.anchors[1].radius, 4, 1e-4);
    EXPECT_NEAR(tight.anchors[1].EdgeDst(), 4, 1e-4);
    tight.UpdateRadius(2, 9);
    EXPECT_NEAR(tight.anchors[2].nodeToAnchorDistance, 0, 1e-4);
    tight.ConvertToSmoothCurve();
    EXPECT_EQ(tight.anchors[2].radius, 0.0f);
    // Corner 2 has a distance and radius of 0, where a division or a normalised zero vector would
    // show up as NaN.
    for (const glm::vec3& p : tight.smoothPoints)
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
}

TEST_F(SmoothLineTest, EditingNodesAndRadii) {
    SmoothLine& line = Path({}, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    line.useSnap = true;
    // Snapping goes to steps of 0.5: 0.26 doubles to 0.52, rounds to 1 and gives 0.5, and 0.74
    // ends at 0.5 as well. UpdateNode snaps in the same way, taking 9.9 to 10.
    line.AddNode({0.26f, 0.74f, 1.25f});
    EXPECT_EQ(line.nodes.back(), glm::vec3(0.5f, 0.5f, 1.0f));  // 2.5 rounds to 2
    line.UpdateNode(3, {0, 0, 9.9f});
    EXPECT_EQ(line.nodes.back(), glm::vec3(0, 0, 10));
    line.InstertPoint(1, {5, 0, 0.3f});  // inserted as given
    EXPECT_EQ(line.nodes[1], glm::vec3(5, 0, 0.3f));
    EXPECT_EQ(line.NumNodes(), 5);
    EXPECT_EQ(line.anchors.size(), 5u);

    // The path is open and has five nodes, so 0 and 4 are its ends. They have no corner to round,
    // and both calls are refused with an error.
    line.UpdateRadius(0, 3);
    line.UpdateRadius(4, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Path açık olduğu için ilk ve son indexlerin yarıçaplarını"));
    // A distance under 1 is raised to 1.
    line.UpdateRadius(2, 0.2f);
    EXPECT_EQ(line.anchors[2].nodeToAnchorDistance, 1.0f);
    line.UpdateRadius(3, 2.0f);
    EXPECT_EQ(line.anchors[3].nodeToAnchorDistance, 2.0f);
    // Held to what the corner allows, its neighbour taking a tangent distance of 1: 9 / cos 45.
    line.UpdateRadius(3, 1000.0f);
    EXPECT_NEAR(line.anchors[3].nodeToAnchorDistance, 9 * kRoot2, 1e-4);

    // Written straight into the anchors, since UpdateRadius refuses the ends of an open path. This
    // gives DeleteNode something to reset.
    line.anchors[0].nodeToAnchorDistance = 3;
    line.anchors[4].nodeToAnchorDistance = 3;
    line.DeleteNode(1);  // an open path forgets its ends' radii
    EXPECT_EQ(line.NumNodes(), 4);
    EXPECT_EQ(line.anchors.front().nodeToAnchorDistance, 0.0f);
    EXPECT_EQ(line.anchors.back().nodeToAnchorDistance, 0.0f);
    line.DeleteNode(0);
    // Cleared so that the error found below can only come from the delete refused at three nodes.
    // The one before it, from four nodes to three, is still allowed.
    log.Clear();
    line.DeleteNode(0);
    EXPECT_EQ(line.NumNodes(), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "En az 3 düğüm olmalı"));

    // On a closed path node 0 is a corner like the others and may have a radius. Opening the path
    // turns it into an end again, and its radius goes back to 0.
    SmoothLine& loop = Path({}, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    loop.SetIsClose(true);
    loop.UpdateRadius(0, 2);
    EXPECT_EQ(loop.anchors[0].nodeToAnchorDistance, 2.0f);
    loop.SetIsClose(false);
    EXPECT_EQ(loop.anchors[0].nodeToAnchorDistance, 0.0f);
}

TEST_F(SmoothLineTest, NodesCarriedWithTheTransform) {
    SmoothLine& line = Path({}, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    line.UpdateAllNodeWithTransform();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "TransportWithTransform değişkenini true yapın"));
    // The transform moves before the switch is turned on, so the stored offsets are node minus
    // position: (1, 0, 0) - (0, 0, 5) = (1, 0, -5).
    line.transform().SetPosition({0, 0, 5});
    line.SetTransportWithTransform(true);
    EXPECT_EQ(line.initialTransportedNodes,
              std::vector<glm::vec3>({{1, 0, -5}, {2, 0, -5}, {3, 0, -5}}));
    log.Clear();
    // While nodes follow the transform, adding, inserting and updating are refused, so the stored
    // offsets keep matching the nodes one for one.
    line.AddNode({9, 9, 9});
    line.InstertPoint(0, {9, 9, 9});
    line.UpdateNode(0, {9, 9, 9});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("transportWithTransform değişkenini false yapın"));
    EXPECT_EQ(line.NumNodes(), 3);
    line.transform().SetPosition({0, 1, 0});
    // Each node becomes its stored offset plus the new position: (1, 0, -5) + (0, 1, 0) = (1, 1,
    // -5). Working from the offsets and not from the current nodes keeps repeated calls from
    // adding up.
    line.UpdateAllNodeWithTransform();
    EXPECT_EQ(line.nodes, std::vector<glm::vec3>({{1, 1, -5}, {2, 1, -5}, {3, 1, -5}}));
    line.SetTransportWithTransform(false);
    EXPECT_TRUE(line.initialTransportedNodes.empty());
}

TEST_F(SmoothLineTest, ANewPathAndARebuildThatTellsItsListener) {
    SmoothLine& line = Path({});
    line.movingSpace = MovingSpace::XZ;
    // Set on the field itself, with no offsets stored, to show that Reset turns it off.
    line.transportWithTransform = true;
    line.Reset();
    EXPECT_FALSE(line.TransportWithTransform());
    EXPECT_EQ(line.nodes, std::vector<glm::vec3>({{-5, 0, 0}, {0, 0, 5}, {5, 0, 0}}));
    EXPECT_EQ(line.anchors.size(), 3u);
    EXPECT_EQ(line.smoothPoints, line.nodes);  // sharp corners
    // The moving space decides which axis lifts the middle node: z in XZ, y in XY.
    line.movingSpace = MovingSpace::XY;
    line.Reset();
    EXPECT_EQ(line.nodes[1], glm::vec3(0, 5, 0));

    int changes = 0;
    line.OnPathChangedEvent = [&] { ++changes; };
    line.nodes = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    // Nodes assigned directly change nothing by themselves. This call rebuilds the curve and its
    // table and tells the listener once, after which the length is 3 + 4 = 7.
    line.UpdateWhenPathChanges();
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(line.TotalPathDistance(), 7.0f);
    // The cross product of the edges from node 1 to its two neighbours, (0, 0, -12) here. It is
    // not normalised.
    EXPECT_EQ(line.GetPerpendicularVector(1), glm::cross(glm::vec3(-3, 0, 0), glm::vec3(0, 4, 0)));
    // Indices wrap at both ends: before node 0 comes node 2, and after node 2 comes node 0.
    EXPECT_EQ(line.GetBeforeCurrNextIndies(0), (std::array<int, 3>{2, 0, 1}));
    EXPECT_EQ(line.GetBeforeCurrNextIndies(2), (std::array<int, 3>{1, 2, 0}));
}

TEST(SmoothLineMouse, ThePointerRayMeetsTheAuthoringPlane) {
    // The ray falls one unit for each unit it moves along z. It meets y = 0 after 10 of these, at
    // the origin, and the plane z = 2 after 12, at y = 10 - 12 = -2.
    const engine::Ray ray{{0, 10, -10}, glm::normalize(glm::vec3(0, -1, 1))};
    ExpectNear(MouseUtility::GetMousePosWithMoveSpace(ray, {}, MovingSpace::XZ, 0), {0, 0, 0},
               "xz");
    ExpectNear(MouseUtility::GetMousePosWithMoveSpace(ray, {}, MovingSpace::XY, 2), {0, -2, 2},
               "xy");
    // This ray runs parallel to the XZ plane and never meets it, so its own origin is returned and
    // no division by a zero slope reaches the result.
    const engine::Ray level{{1, 2, 3}, {1, 0, 0}};
    EXPECT_EQ(MouseUtility::GetMousePosWithMoveSpace(level, {}, MovingSpace::XZ, 0),
              glm::vec3(1, 2, 3));
}

}  // namespace
