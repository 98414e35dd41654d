/*
 * Walks objects with a navigation agent, and one with direct walk input, and checks where they end
 * up after a given time. The agent is given a destination and moves its own object as frames run,
 * so the tests read the result from the transform as well as from the agent's distance and
 * velocity.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/input/WalkInput.h"
#include "tests/support/EngineFixture.h"

namespace {

using NavMeshAgentTest = testing_support::EngineFixture;

TEST_F(NavMeshAgentTest, AnAgentWalksStraightToItsDestinationAtItsSpeedAndFacesTheWay) {
    auto& walker = CreateObject("Walker");
    auto& agent = walker.AddComponent<engine::NavMeshAgent>();
    agent.speed = 2.0f;
    // With no destination set yet the distance is zero.
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 4.0f);
    RunFor(1.0f);
    // One second at speed 2 covers 2 of the 4 units; the tolerance allows for frame rounding.
    EXPECT_NEAR(walker.transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(agent.velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(walker.transform().forward().x, 1.0f, 1e-4f);
    // In 2.1 seconds the agent could cover 4.2 units, so it must stop exactly at 4 instead of
    // overshooting.
    RunFor(1.1f);
    EXPECT_EQ(walker.transform().position(), glm::vec3(4, 0, 0));
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
}

TEST_F(NavMeshAgentTest, StoppingDistanceBaseOffsetAndWarp) {
    auto& walker = CreateObject("Walker");
    auto& agent = walker.AddComponent<engine::NavMeshAgent>();
    agent.baseOffset = 0.5f;
    agent.stoppingDistance = 1.0f;
    agent.Warp({0, 0, 0});
    EXPECT_EQ(walker.transform().position(), glm::vec3(0, 0.5f, 0));
    agent.SetDestination({0, 0, 3});
    RunFor(2.0f);
    EXPECT_NEAR(walker.transform().position().z, 2.0f, 1e-4f);
    // Stops at 3 - 1 = 2. The distance left leaves out the base offset; with the 0.5 of height it
    // would be about 1.118.
    EXPECT_NEAR(agent.remainingDistance(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(walker.transform().position().y, 0.5f);
}

TEST_F(NavMeshAgentTest, ADisabledAgentRefusesDestinationsButStillAnswersItsDistance) {
    auto& walker = CreateObject("Walker");
    auto& agent = walker.AddComponent<engine::NavMeshAgent>();
    agent.SetDestination({3, 0, 4});
    Step();
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    const glm::vec3 stood = walker.transform().position();
    RunFor(0.5f);
    EXPECT_EQ(walker.transform().position(), stood);
    EXPECT_NEAR(agent.remainingDistance(), glm::distance(stood, glm::vec3(3, 0, 4)), 1e-4f);
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // The refused destination has not replaced the old one, so standing at (3, 0, 4) leaves no
    // distance.
    walker.transform().SetPosition({3, 0, 4});
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
}

TEST_F(NavMeshAgentTest, WalkInputMovesItsObjectOnlyWhileEnabled) {
    auto& walker = CreateObject("Walker");
    auto& input = walker.AddComponent<engine::WalkInput>();
    input.speed = 3.0f;
    input.move = {0.0f, 1.0f};
    RunFor(1.0f);
    EXPECT_NEAR(walker.transform().position().z, 3.0f, 0.06f);
    input.SetEnabled(false);
    // Disabling drops the held move: the object stays put after enabling until a new move is set.
    input.SetEnabled(true);
    RunFor(1.0f);
    EXPECT_NEAR(walker.transform().position().z, 3.0f, 0.06f);
}

}  // namespace
