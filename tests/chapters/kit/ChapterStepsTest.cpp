/*
 * Checks two chapter helpers on bare engine objects, with no level loaded: the awaited walk of a
 * character and the set of cameras. A walk test makes a walker, starts a routine that awaits the
 * walk and then raises a flag, and runs time before it reads the flag, the position and the log.
 * The camera test switches shots and reads which objects are active.
 */
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/story/NavMeshUtility.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class ChapterStepsTest : public testing_support::EngineFixture {
protected:
    // A walker with its agent at that speed, and a holder for the routine.
    game::NavMeshUtility& Walker(float speed) {
        engine::GameObject& body = CreateObject("Chef");
        body.AddComponent<engine::NavMeshAgent>().speed = speed;
        return body.AddComponent<game::NavMeshUtility>();
    }
    // The caller's flag is passed on by address, so it must stay alive for as long as the test
    // runs frames.
    engine::RoutineHandle Walk(game::NavMeshUtility& walker, glm::vec3 target, bool& done) {
        return walker.StartRoutine(Await(&walker, target, &done));
    }
    // The flag rises only after NpcWalk has finished, by arrival or by the time limit, so it marks
    // the end of either kind of walk.
    static engine::Routine Await(game::NavMeshUtility* walker, glm::vec3 target, bool* done) {
        co_await game::steps::NpcWalk(walker, target);
        *done = true;
    }
};

TEST_F(ChapterStepsTest, AWalkThatArrivesEndsOnArrival) {
    auto& chef = Walker(3.5f);
    bool done = false;
    Walk(chef, {3.5f, 0.0f, 0.0f}, done);
    // 3.5 units at speed 3.5 take about one second, which leaves half a second to spare.
    RunFor(1.5f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(chef.transform().position().x, 3.5f, 0.2f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "did not reach"));
}

TEST_F(ChapterStepsTest, AWalkerThatCannotArriveIsPlacedAtItsTargetAfterTheTimeLimit) {
    auto& chef = Walker(0.0f);  // stuck
    bool done = false;
    Walk(chef, {2.0f, 0.0f, 1.0f}, done);
    RunFor(game::steps::kNpcWalkTimeLimit - 0.5f);
    EXPECT_FALSE(done);
    // Crosses the limit: from half a second before it to half a second after.
    RunFor(1.0f);
    EXPECT_TRUE(done);
    // Compared exactly, since the walker is placed on the target; a real arrival is only checked
    // to within 0.2.
    EXPECT_EQ(chef.transform().position(), glm::vec3(2.0f, 0.0f, 1.0f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Chef did not reach"));
}

TEST_F(ChapterStepsTest, ExactlyOneShotOfTheSetIsLive) {
    engine::GameObject& idle = CreateObject("Idle");
    engine::GameObject& door = CreateObject("Door");
    const game::CameraSet shots{{game::Cameras::Idle, &idle}, {game::Cameras::Door, &door}};
    shots.SetCamera(game::Cameras::Door);
    EXPECT_FALSE(idle.activeSelf());
    EXPECT_TRUE(door.activeSelf());
    EXPECT_EQ(shots.Live(), game::Cameras::Door);
    shots.SetCamera(game::Cameras::Outro);  // a shot the set does not hold: none is live
    EXPECT_FALSE(idle.activeSelf());
    EXPECT_FALSE(door.activeSelf());
    EXPECT_EQ(shots.Live(), game::Cameras::Undefined);
}

}  // namespace
