/*
 * A walking helper is tested on a bare object, then through a patrolling guard and a small trigger
 * component that both move the same agent. The fixture puts animator, agent and helper on one
 * object, because the guard is given only the animator and a post and must find the helper from
 * there. Each action belongs to the latest walk, and the waits are worked out from distance and
 * speed.
 */
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/story/NavMeshTest.h"
#include "game/story/NavMeshUtility.h"
#include "game/story/StoryMarketBase.h"
#include "tests/support/EngineFixture.h"

namespace story_tests {
namespace {

class NavMeshUtilityTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::GameObject& walker = CreateObject("Walker");
        animator = &walker.AddComponent<engine::Animator>();
        agent = &walker.AddComponent<engine::NavMeshAgent>();
        // At 2 units per second a walk of 1 unit takes 0.5 s and a patrol leg of 4 units takes 2
        // s. Changing this speed means changing the waits in the tests.
        agent->speed = 2.0f;
        utility = &walker.AddComponent<game::NavMeshUtility>();
    }

    engine::Animator* animator = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    game::NavMeshUtility* utility = nullptr;
};

TEST_F(NavMeshUtilityTest, AWalkCallsItsActionOnArrivalAndANewWalkOrAStopDropsIt) {
    int arrivals = 0;
    utility->MoveTo({1.0f, 0.0f, 0.0f}, [&] { ++arrivals; });
    RunFor(0.3f);
    EXPECT_EQ(arrivals, 0);
    RunFor(0.3f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(agent->enabled());  // the agent stays on

    // Already there: the check still waits six frames.
    utility->MoveTo({1.0f, 0.0f, 0.0f}, [&] { ++arrivals; });
    Step(5);
    EXPECT_EQ(arrivals, 1);
    Step(2);
    EXPECT_EQ(arrivals, 2);

    int dropped = 0;
    // Both requests fall in the same frame, so the first is replaced before it moves anything. The
    // second covers 0.5 units in about 0.25 s, well inside the wait.
    utility->MoveTo({5.0f, 0.0f, 0.0f}, [&] { ++dropped; });
    utility->MoveTo({1.5f, 0.0f, 0.0f}, [&] { ++arrivals; });
    RunFor(1.0f);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(arrivals, 3);
    utility->MoveTo({4.0f, 0.0f, 0.0f}, [&] { ++dropped; });
    // From x 1.5, 0.2 s of walking reaches about 1.9, hence the limit of 2.0 below. Without the
    // stop, the 2 s wait would be enough to arrive at 4.
    RunFor(0.2f);
    utility->Stop();
    RunFor(2.0f);
    EXPECT_EQ(dropped, 0);
    EXPECT_LT(agent->transform().position().x, 2.0f);  // it stopped where it stood
    utility->MoveTo({0.0f, 0.0f, 0.0f}, [&] { ++dropped; });
    // The way back takes under a second, so the action would have run within the wait had
    // switching the agent off not dropped it.
    utility->SetIsNavMeshEnabled(false);
    RunFor(2.0f);
    EXPECT_EQ(dropped, 0);
}

TEST_F(NavMeshUtilityTest, ASecurityAgentPatrolsUntilAnAnimationStopsItAfterItsLeg) {
    engine::GameObject& post = CreateObject("Post");
    game::StoryMarketBase::SpecialAgent guard;
    guard._anim = animator;
    guard._pointIdle = &post.transform();
    guard.Initialize();
    EXPECT_EQ(guard._posPatrol, glm::vec3(0.0f, 0.0f, -4.0f));
    EXPECT_EQ(guard.NavMeshUtility(), utility);

    guard.StartPatrolling();
    EXPECT_EQ(agent->destination(), glm::vec3(0.0f, 0.0f, -4.0f));
    // One leg takes 2 s, and the extra 0.2 s leaves time for the arrival check to choose the next
    // destination.
    RunFor(2.2f);
    EXPECT_EQ(agent->destination(), glm::vec3(0.0f));  // back to the post
    RunFor(2.1f);
    EXPECT_EQ(agent->destination(), glm::vec3(0.0f, 0.0f, -4.0f));

    RunFor(1.0f);  // half way out
    guard.PlayAnim(game::StoryMarketBase::AgentAnims::SoundReaction);
    EXPECT_EQ(animator->GetCurrentStateName(), "animMarket_Agent_SoundReaction");
    // About a second finishes the leg. The rest of the wait would carry the guard well back
    // towards the post if the patrol were still running.
    RunFor(3.0f);
    EXPECT_EQ(agent->transform().position(), glm::vec3(0.0f, 0.0f, -4.0f));  // the leg is finished
    EXPECT_EQ(agent->destination(), glm::vec3(0.0f, 0.0f, -4.0f));           // and no new one

    guard.PlayAnim(game::StoryMarketBase::AgentAnims::LookAround);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(animator->GetFloat("LookingAround"), 1.0f);

    guard.RepositionAtMarket();
    EXPECT_EQ(agent->transform().position(), glm::vec3(0.0f));
    EXPECT_FALSE(agent->enabled());
    guard.CloseAgent();
    EXPECT_FALSE(animator->gameObject().activeSelf());
}

// The development aid sends its object's agent to the target once per set of go.
TEST_F(NavMeshUtilityTest, TheTestComponentSendsTheAgentOnceGoIsSet) {
    auto& test = agent->gameObject().AddComponent<game::NavMeshTest>();
    test.target = &CreateObject("Target").transform();
    test.target->SetPosition({2.0f, 0.0f, 0.0f});
    RunFor(0.5f);
    EXPECT_EQ(agent->transform().position(), glm::vec3(0.0f));
    // The component clears go itself when it sends the agent. The 2 units take 1 s of the 1.5 s
    // wait.
    test.go = true;
    RunFor(1.5f);
    EXPECT_FALSE(test.go);
    EXPECT_NEAR(agent->transform().position().x, 2.0f, 1e-3f);
    test.target->SetPosition({-2.0f, 0.0f, 0.0f});
    // Going from 2 to -2 would take 2 s, so an agent that followed the moved target would have
    // arrived by now.
    RunFor(2.5f);
    EXPECT_NEAR(agent->transform().position().x, 2.0f, 1e-3f) << "go was used up";
}

}  // namespace
}  // namespace story_tests
