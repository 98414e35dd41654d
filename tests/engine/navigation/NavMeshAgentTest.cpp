#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/support/EngineFixture.h"

namespace {

class NavMeshAgentTest : public testing_support::EngineFixture {};

TEST_F(NavMeshAgentTest, WalksStraightToItsDestinationAtItsSpeedOnScaledTime) {
    auto& agent = CreateObject("Walker").AddComponent<engine::NavMeshAgent>();
    agent.speed = 2.0f;
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
    agent.SetDestination({4.0f, 0.0f, 0.0f});
    RunFor(1.0f);
    EXPECT_NEAR(agent.transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(agent.remainingDistance(), 2.0f, 0.05f);
    engine::Time::SetTimeScale(0.0f);
    RunFor(1.0f);
    EXPECT_NEAR(agent.transform().position().x, 2.0f, 0.05f);
    engine::Time::SetTimeScale(1.0f);
    RunFor(1.5f);
    EXPECT_EQ(agent.transform().position(), glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);

    agent.SetDestination({0.0f, 0.0f, 0.0f});
    agent.SetEnabled(false);  // an agent switched off drops its path and stands
    RunFor(1.0f);
    EXPECT_EQ(agent.transform().position(), glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_FALSE(agent.isOnNavMesh());
}

}  // namespace
