/*
 * Runs the components that move, turn or steer objects in small scenes and checks where the
 * objects are after a given time. A test builds its scene in a Build callback, sets the
 * components' fields there, and then drives them by frames, by strokes or by events on the bus.
 * Expected positions follow from speed and time, with a frame lasting 1/60 s and a physics step
 * 0.02 s. WaypointFollowerTest adds helpers for waypoints and a recorder that keeps the events
 * raised, so that passing a waypoint can be seen from outside.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsStep.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Camera.h"
#include "game/framework/Events.h"
#include "game/framework/ObjectRotate.h"
#include "game/framework/PhysicsBasedObjectFollow.h"
#include "game/framework/SimpleTween.h"
#include "game/framework/TapTiming.h"
#include "game/framework/TouchController.h"
#include "game/framework/WaypointFollower.h"
#include "game/framework/WheelRotation.h"
#include "game/shell/CustomBar.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorChecks.h"

#include <algorithm>
#include <cmath>

namespace {

using testing_support::ExpectNear;

using game::EventName;
using testing_support::BusRecorder;

using MotionScriptsTest = testing_support::EngineFixture;

TEST_F(MotionScriptsTest, ObjectRotateTurnsItsBodyByDragsWithinItsLimits) {
    game::ObjectRotate* rotate = nullptr;
    game::ObjectRotate* once = nullptr;
    engine::Rigidbody* body = nullptr;
    Build([&] {
        auto& camera = CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>();
        camera.transform().SetPosition({0, 0, -10});
        CreateObject("Input").AddComponent<game::TouchController>();
        auto& box = CreateObject("Box");
        body = &box.AddComponent<engine::Rigidbody>();
        rotate = &box.AddComponent<game::ObjectRotate>();
        // The other rotator keeps the default disableOn and is off after the first stroke, while
        // this one goes on until LevelEnd.
        rotate->disableOn = EventName::LevelEnd;
        rotate->verticalLimit = 1.0f;
        once = &CreateObject("Once").AddComponent<game::ObjectRotate>();  // disabled by a touch
    });
    Step();
    Stroke({540, 960}, {700, 960});  // to the right: turns about y the other way, at most 2.5
    EXPECT_FALSE(once->enabled());
    ExpectNear(rotate->targetAngles(), {0, -2.5f, 0}, "right", 1e-3f);
    // The target angle changes with the stroke, but the body needs some time to turn to it. Its
    // -2.5 degrees then read as 360 - 2.5 = 357.5.
    RunFor(0.1f);
    EXPECT_NEAR(body->transform().eulerAngles().y, 357.5f, 1e-3);
    Stroke({540, 960}, {540, 1200});  // up: about x, held at the vertical limit
    // Strokes add up: y keeps the -2.5 of the first one while x stops at 1, the limit set above.
    ExpectNear(rotate->targetAngles(), {1, -2.5f, 0}, "up", 1e-3f);

    rotate->rotateWithZ = true;
    // With rotateWithZ a sideways stroke turns about z instead of y, and one to the left counts as
    // positive.
    Stroke({540, 960}, {380, 960});
    EXPECT_NEAR(rotate->targetAngles().z, 2.5f, 1e-3);
    game::Events::InvokeEvent(EventName::LevelEnd);
    EXPECT_FALSE(rotate->enabled());
}

TEST_F(MotionScriptsTest, PhysicsBasedObjectFollowFliesToItsTargetCompletesAndDies) {
    struct Flight {
        game::PhysicsBasedObjectFollow* follow;
        engine::Rigidbody* body;
        int completed = 0;
    };
    // Both fly with the same settings except fixedTimeRemaining, so a difference between them
    // comes from that flag. The counters live here and can still be read when the objects are
    // gone.
    Flight free{}, fixed{};
    // These turn false once their object is destroyed, whereas the plain pointers in Flight would
    // dangle.
    engine::Ref<engine::GameObject> freeObject, fixedObject;
    Build([&] {
        auto& target = CreateObject("Target");
        target.transform().SetPosition({10, 0, 0});
        for (Flight* f : {&free, &fixed}) {
            auto& ball = CreateObject("Ball");
            f->body = &ball.AddComponent<engine::Rigidbody>();
            // Starts out kinematic to show that the start of the flight hands the body over to
            // physics.
            f->body->isKinematic = true;
            f->follow = &ball.AddComponent<game::PhysicsBasedObjectFollow>();
            f->follow->autoInit = true;
            f->follow->target = &target.transform();
            f->follow->timeRemaining = 1.0f;
            f->follow->onComplete.AddListener([f] { ++f->completed; });
        }
        fixed.follow->fixedTimeRemaining = true;
        freeObject = &free.body->gameObject();
        fixedObject = &fixed.body->gameObject();
    });
    Step();
    EXPECT_FALSE(free.body->isKinematic);
    EXPECT_TRUE(free.follow->IsSimulated());
    RunUntil([&] { return free.completed > 0; }, 2.0f);
    // Done on the step after the time left reaches the dead zone (45 steps of 0.02 s), nearly
    // there.
    EXPECT_GE(engine::Time::time(), 0.9f);
    // 45 steps take 0.9 s and one more brings it to 0.92 s, so the window leaves room for about
    // two further steps.
    EXPECT_LE(engine::Time::time(), 0.96f);
    EXPECT_NEAR(free.body->transform().position().x, 9.5f, 0.5f);
    RunFor(0.2f);
    // Still one after another 0.2 s: completion is not reported again while the object lives on.
    EXPECT_EQ(free.completed, 1);
    EXPECT_EQ(fixed.completed, 0);  // a constant horizon never runs out
    // It keeps aiming to arrive a full second from now, so it slows down as it gets closer and is
    // still well short of the target.
    EXPECT_GT(glm::distance(fixed.body->transform().position(), glm::vec3(10, 0, 0)), 0.5f);

    RunUntil([&] { return !freeObject; }, 5.0f);  // the life of 5 s ends both
    EXPECT_NEAR(engine::Time::time(), 5.0f, 0.05f);
    EXPECT_FALSE(fixedObject);
    // The fixed flight had not completed when checked above; by the end of its life it has, once.
    EXPECT_EQ(fixed.completed, 1);
}

TEST_F(MotionScriptsTest, PhysicsBasedObjectFollowStartsAndStopsOnEventsAndPausesOnAContact) {
    game::PhysicsBasedObjectFollow* follow = nullptr;
    engine::Rigidbody* body = nullptr;
    Build([&] {
        auto& target = CreateObject("Target");
        target.transform().SetPosition({0, 0, 20});
        auto& ball = CreateObject("Ball");
        body = &ball.AddComponent<engine::Rigidbody>();
        ball.AddComponent<engine::SphereCollider>();
        follow = &ball.AddComponent<game::PhysicsBasedObjectFollow>();
        follow->autoInit = true;
        // With an event to start on, autoInit does not start the flight at once: nothing is
        // simulated until LevelBegin is raised.
        follow->initOn = EventName::LevelBegin;
        follow->disableOn = EventName::LevelEnd;
        follow->target = &target.transform();
        follow->timeRemaining = 3.0f;
        follow->heightModifier = 0.0f;  // straight at it
        // Gravity would pull the ball off the straight line that a heightModifier of 0 gives it.
        body->useGravity = false;
        auto& wall = CreateObject("Wall");
        wall.transform().SetPosition({0, 0, 2});
        wall.AddComponent<engine::BoxCollider>();
    });
    RunFor(0.2f);
    EXPECT_FALSE(follow->IsSimulated());
    game::Events::InvokeEvent(EventName::LevelBegin);
    EXPECT_TRUE(follow->IsSimulated());
    EXPECT_FLOAT_EQ(follow->DefaultTimeRemaining(), 3.0f);
    RunUntil([&] { return !follow->IsSimulated(); }, 1.0f);  // it meets the wall
    const float stoppedAt = engine::Time::time();
    // The wall is centred at z = 2, and the ball's centre stops about one unit before it, where
    // the two shapes touch.
    EXPECT_NEAR(body->transform().position().z, 1.0f, 0.3f);
    RunUntil([&] { return follow->IsSimulated(); }, 2.0f);
    // The contact only pauses the flight: about one second later it is simulated again without a
    // new event.
    EXPECT_NEAR(engine::Time::time() - stoppedAt, 1.0f, 0.05f);

    follow->heightModifier = 1.0f;
    // Four units in 2 s give 2 along x. Upward it takes half of 9.81 times 2 s, which is 9.81:
    // after 2 s the rise of 19.62 and the fall of 19.62 cancel out.
    const glm::vec3 v = follow->CalculateTrajectoryVelocity({0, 0, 0}, {4, 0, 0}, 2.0f);
    EXPECT_FLOAT_EQ(v.x, 2.0f);
    EXPECT_FLOAT_EQ(v.y, 9.81f);  // rises and falls back in the time
    game::Events::InvokeEvent(EventName::LevelEnd);
    EXPECT_FALSE(follow->enabled());
    // Being disabled by the event also gives the body back as kinematic, so physics no longer
    // moves it.
    EXPECT_TRUE(body->isKinematic);
}

TEST_F(MotionScriptsTest, SimpleTweenMovesTurnsAndScalesFromMarkerToMarker) {
    engine::GameObject* mover = nullptr;
    engine::GameObject* from = nullptr;
    engine::GameObject* to = nullptr;
    engine::GameObject* late = nullptr;
    Build([&] {
        from = &CreateObject("Begin");
        from->transform().SetPosition({0, 1, 0});
        to = &CreateObject("End");
        to->transform().SetPosition({10, 1, 0});
        to->transform().SetEulerAngles({0, 90, 0});
        to->transform().SetLocalScale(glm::vec3(3));
        mover = &CreateObject("Mover");
        auto& tween = mover->AddComponent<game::SimpleTween>();
        tween.begin = from;
        tween.end = to;
        tween.duration = 2.0f;
        // A start at a quarter of the way puts the mover at x = 2.5 and its scale at 1 + 0.25 * 2
        // = 1.5.
        tween.startFrom = 0.25f;
        tween.ease = engine::Ease::Linear;
        late = &CreateObject("Late");
        auto& waiting = late->AddComponent<game::SimpleTween>();
        // Has no begin marker, so it starts from where the object stands, here the origin.
        waiting.end = &CreateObject("LateEnd");
        waiting.end->transform().SetPosition({10, 0, 0});
        waiting.trackRotation = waiting.trackScale = false;
        waiting.duration = 2.0f;
        waiting.delay = 0.5f;
        waiting.startFrom = 0.5f;
        waiting.ease = engine::Ease::Linear;
    });
    // The markers are switched off and the end marker is moved under a shared parent object, so
    // that it no longer depends on its place in the scene.
    EXPECT_FALSE(from->activeSelf());
    EXPECT_FALSE(to->activeSelf());
    ASSERT_TRUE(game::SimpleTween::parentTransform());
    EXPECT_EQ(to->transform().parent(), game::SimpleTween::parentTransform().Get());
    EXPECT_EQ(game::SimpleTween::parentTransform()->gameObject().name(), "SimpleTweenObjects");
    Step(2);  // started a quarter in
    const engine::Transform& t = mover->transform();
    // Ten units in 2 s are 5 a second, so two frames of 1/60 s add 10/60. The scale grows by 2 in
    // the same time, which adds 2/60.
    EXPECT_NEAR(t.position().x, 2.5f + 10.0f / 60, 1e-3);  // and two frames on
    EXPECT_NEAR(t.localScale().x, 1.5f + 2.0f / 60, 1e-3);
    // During the delay the object stays at its start; startFrom takes effect only when the delay
    // is over.
    EXPECT_EQ(late->transform().position().x, 0.0f);
    // Stops on the first frame that shows movement, so the position read next is the one it jumped
    // to.
    RunUntil([&] { return late->transform().position().x > 0.0f; }, 1.0f);
    // Once its delay is over it jumps to the middle of its way.
    EXPECT_NEAR(late->transform().position().x, 5.0f, 0.1f);
    // The mover has three quarters of its 2 s left at the start, so this is more than enough for
    // it to finish.
    RunFor(2.0f);
    ExpectNear(t.position(), {10, 1, 0}, "at the end", 1e-3f);
    EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-2);
    ExpectNear(t.localScale(), glm::vec3(3), "scaled", 1e-3f);
}

TEST_F(MotionScriptsTest, SimpleTweenEventsFireAsTheMainTweenPassesTheirPosition) {
    int once = 0;
    int every = 0;
    int onTheWayBack = 0;
    // Starts at the far end of the way, z = 1, and keeps the lowest position at which the second
    // event fired.
    float beyond = 1.0f;
    engine::GameObject* fired = nullptr;
    game::SimpleTween* tween = nullptr;
    Build([&] {
        auto& to = CreateObject("End");
        to.transform().SetPosition({0, 0, 1});
        tween = &CreateObject("Mover").AddComponent<game::SimpleTween>();
        tween->end = &to;
        tween->trackRotation = tween->trackScale = false;
        tween->duration = 1.0f;
        tween->ease = engine::Ease::Linear;
        // Runs forever, forward and back in turn, one second each way.
        tween->loopCount = -1;
        tween->loopType = engine::LoopType::Yoyo;
        tween->destroyAfterRun = true;  // the tween and its events go on
        tween->tweenEvents.resize(2);
        tween->tweenEvents[0].tweenPosition = 0.5f;
        tween->tweenEvents[0].tweenEvent.AddListener([&](engine::GameObject& o) {
            ++once;
            fired = &o;
        });
        tween->tweenEvents[1].tweenPosition = 0.9f;
        tween->tweenEvents[1].singleFire = false;
        tween->tweenEvents[1].tweenEvent.AddListener([&](engine::GameObject& o) {
            ++every;
            beyond = std::min(beyond, o.transform().position().z);
            // The way back starts at 1 s and is above 0.9 until 1.1 s, so a call in this window
            // can only come from it.
            if (engine::Time::time() > 1.0f && engine::Time::time() < 1.1f) ++onTheWayBack;
        });
    });
    // Taken now because the component is destroyed during the run, after which tween must not be
    // used.
    engine::GameObject& mover = tween->gameObject();
    // At one unit a second the first event is due at 0.5 s: not yet reached here, passed after the
    // next 0.1 s.
    RunFor(0.45f);
    EXPECT_EQ(once, 0);
    RunFor(0.1f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(fired, &mover);
    // The component is gone although its tween still runs and goes on firing events below.
    EXPECT_EQ(mover.GetComponent<game::SimpleTween>(), nullptr);
    // Single fire: it fires on entering the far side of its position, once each forward run,
    // and is armed again when the way back leaves that side.
    RunFor(3.5f);
    // About 4.05 s have passed. The forward runs crossed 0.5 at 0.5 s and 2.5 s, and the third,
    // begun at 4 s, has not got there yet.
    EXPECT_EQ(once, 2);
    // Without single fire it fires on every update beyond its position, either way.
    EXPECT_GE(every, 20);
    // The position was above 0.9 from 0.9 to 1.1 s and from 2.9 to 3.1 s, about 24 frames in all,
    // which is why at least 20 calls are expected.
    EXPECT_GE(beyond, 0.9f);
    EXPECT_GT(onTheWayBack, 0);
}

TEST_F(MotionScriptsTest, SimpleTweenOnARigidBodyAndItsCollisionEvents) {
    game::SimpleTween* tween = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::GameObject* player = nullptr;
    int hits = 0;
    Build([&] {
        auto& to = CreateObject("End");
        to.transform().SetPosition({7, 4, 9});
        auto& platform = CreateObject("Platform");
        platform.transform().SetPosition({0, 0, 5});
        body = &platform.AddComponent<engine::Rigidbody>();
        platform.AddComponent<engine::BoxCollider>();
        tween = &platform.AddComponent<game::SimpleTween>();
        tween->end = &to;
        tween->trackRotation = tween->trackScale = false;
        // With moveYOnly the x and z of the end marker are ignored, so the platform goes from (0,
        // 0, 5) to (0, 4, 5) and not to (7, 4, 9).
        tween->useRigidBody = tween->moveYOnly = true;
        tween->duration = 1.0f;
        tween->collisionEvents.resize(1);
        tween->collisionEvents[0].AddListener([&](engine::GameObject& o) {
            EXPECT_EQ(&o, &platform);
            ++hits;
        });
        player = &CreateObject("Player");
        // Kept well away from the platform and without gravity, so that it touches nothing until
        // the test moves it.
        player->transform().SetPosition({0, 0, 20});
        player->AddComponent<engine::Rigidbody>().useGravity = false;
        player->AddComponent<engine::SphereCollider>();
    });
    EXPECT_TRUE(body->isKinematic);
    RunFor(1.1f);
    ExpectNear(body->transform().position(), {0, 4, 5}, "only y moves", 1e-3f);
    EXPECT_EQ(hits, 0);
    player->transform().SetPosition({0, 4, 5});  // untagged: no event
    RunFor(0.1f);
    EXPECT_EQ(hits, 0);
    // The contact has to end first: the event comes as a contact begins, so tagging the player
    // while it still touches would not show anything.
    player->transform().SetPosition({0, 0, 20});
    RunFor(0.1f);
    player->tag = "Player";
    player->transform().SetPosition({0, 4, 5});
    RunFor(0.1f);
    EXPECT_EQ(hits, 1);  // once as the contact begins
}

TEST_F(MotionScriptsTest, TweenWaypointFollowsTheChildrenOfItsParent) {
    engine::Transform* walker = nullptr;
    Build([&] {
        auto& path = CreateObject("Path");
        // From the walker's start at the origin the way has two legs of 5 units, first along z to
        // P0 and then along x to P1.
        CreateObject("P0", &path.transform()).transform().SetPosition({0, 0, 5});
        CreateObject("P1", &path.transform()).transform().SetPosition({5, 0, 5});
        auto& object = CreateObject("Walker");
        auto& tween = object.AddComponent<game::TweenWaypoint>();
        tween.waypointParent = &path.transform();
        tween.duration = 2.0f;
        tween.ease = engine::Ease::Linear;
        walker = &object.transform();
    });
    RunFor(1.5f);
    // Ten units in 2 s are 5 a second, so after 1.5 s it has gone 7.5: the whole first leg and 2.5
    // of the second.
    EXPECT_NEAR(walker->position().x, 2.5f, 0.1f);
    ExpectNear(walker->forward(), {1, 0, 0}, "along the path", 1e-2f);
    RunFor(1.0f);
    ExpectNear(walker->position(), {5, 0, 5}, "at the end", 1e-3f);
}

class WaypointFollowerTest : public testing_support::EngineFixture {
protected:
    // Waypoints facing +z at the given points, in groups tagged for the follower.
    engine::GameObject& Group(int priority, std::vector<glm::vec3> points, int firstParam) {
        // The group stays at the origin, so the points given are world positions as well as local
        // ones.
        auto& group = CreateObject("Group");
        group.tag = "WaypointParent";
        group.AddComponent<game::WaypointParent>().priority = priority;
        for (const glm::vec3& p : points) {
            auto& point = CreateObject("Waypoint", &group.transform());
            point.transform().SetPosition(p);
            auto& waypoint = point.AddComponent<game::Waypoint>();
            waypoint.callEvent = EventName::PlayerWin;
            // Numbers run on within the group, so the payload tells which waypoint raised the
            // event.
            waypoint.eventParam = firstParam++;
            // A child to watch: passing the waypoint switches it off.
            CreateObject("Marker", &point.transform());
        }
        return group;
    }
    game::WaypointFollower& Follower(glm::vec3 at, int overrideIndex = -1) {
        auto& object = CreateObject("Follower");
        object.transform().SetPosition(at);
        auto& follower = object.AddComponent<game::WaypointFollower>();
        // -1 stands for no override, and the follower then starts from the first waypoint.
        follower.overridePointIndex = overrideIndex;
        return follower;
    }
    // Walks the follower along z to `z`, a step a frame.
    void WalkTo(game::WaypointFollower& follower, float z, float step = 0.25f) {
        engine::Transform& t = follower.transform();
        // Moves the object itself, as the follower does not advance along z here. With the default
        // step of 0.25, which a float holds exactly, it ends precisely on whole values of z.
        while (t.position().z < z) {
            t.SetPosition(t.position() + glm::vec3(0, 0, step));
            Step();
        }
    }

    BusRecorder bus{{EventName::PlayerWin, EventName::Undefined}};
};

TEST_F(WaypointFollowerTest, PassingEachWaypointRaisesItsEventUntilTheWayEnds) {
    game::WaypointFollower* follower = nullptr;
    engine::GameObject* late = nullptr;
    Build([&] {
        // Created before the group of lower priority number, so that the order of creation alone
        // would give the wrong way.
        late = &Group(2, {{0, 0, 6}}, 30);
        Group(1, {{0, 0, 2}, {0, 0, 4}}, 10);
        follower = &Follower({0, 0, 0});
    });
    Step();
    ASSERT_EQ(follower->wayPoints().size(), 3u);
    EXPECT_EQ(follower->wayPoints()[2]->parent(), &late->transform());  // by priority
    // The current waypoint is number 0, so the next one is number 1.
    EXPECT_EQ(follower->GetNextWayPoint(), follower->wayPoints()[1].Get());
    WalkTo(*follower, 2.0f);
    EXPECT_EQ(game::WaypointFollower::PointIndex(), 1);
    ASSERT_EQ(bus.Count(EventName::PlayerWin), 1);
    EXPECT_EQ(bus.Last(EventName::PlayerWin).As<int>(), 10);
    EXPECT_FALSE(follower->wayPoints()[0]->GetChild(0)->gameObject().activeSelf());
    WalkTo(*follower, 6.0f);
    // The index now equals the number of waypoints, which means there is no current one. The
    // events carried 10, 11 and 30.
    EXPECT_EQ(game::WaypointFollower::PointIndex(), 3);
    EXPECT_EQ(bus.Count(EventName::PlayerWin), 3);
    EXPECT_EQ(bus.Last(EventName::PlayerWin).As<int>(), 30);
    EXPECT_EQ(follower->GetWayPoint(), nullptr);
    EXPECT_EQ(follower->GetNextWayPoint(), nullptr);
    WalkTo(*follower, 9.0f);  // nothing more happens at the end of the way
    EXPECT_EQ(game::WaypointFollower::PointIndex(), 3);
    EXPECT_EQ(bus.Count(EventName::PlayerWin), 3);
}

TEST_F(WaypointFollowerTest, StartsOnAWaypointOrAgainInANewSceneAndSteersItsX) {
    game::WaypointFollower* follower = nullptr;
    engine::GameObject* group = nullptr;
    Build([&] {
        group = &Group(0, {{0, 0, 0}, {4, 0, 4}, {4, 0, 8}}, 0);
        // Standing on a waypoint counts as passing it: the index is 1 and one event is out after
        // the first frame.
        follower = &Follower({0, 0, 0});  // on the first waypoint
        follower->moveByScript = true;
    });
    Step();
    EXPECT_EQ(game::WaypointFollower::PointIndex(), 1);
    EXPECT_EQ(bus.Count(EventName::PlayerWin), 1);
    WalkTo(*follower, 3.0f);
    // WalkTo changes only z, so any x comes from the steering toward (4, 0, 4). On a straight line
    // x would be 3 at z = 3, and the bounds leave room around that.
    const float x = follower->transform().position().x;
    EXPECT_GT(x, 2.0f);
    EXPECT_LE(x, 4.0f);
    EXPECT_FALSE(std::isnan(x));
    // Turned toward the waypoint at its own height.
    EXPECT_GT(follower->transform().forward().x, 0.1f);

    // A follower made again starts from the first waypoint, or from its override.
    const auto again = [&](glm::vec3 at, int overrideIndex) {
        // The old follower has to be gone before the new one starts, since PointIndex is static
        // and shared between them.
        engine::Destroy(follower->gameObject());
        Step();
        Build([&] { follower = &Follower(at, overrideIndex); });
        Step();
    };
    again({0, 0, -1}, -1);
    EXPECT_EQ(game::WaypointFollower::PointIndex(), 0);
    // The override decides the index even though the follower's position is already past the
    // second waypoint.
    again({4, 0, 6}, 2);
    EXPECT_EQ(game::WaypointFollower::PointIndex(), 2);

    engine::Destroy(*group);
    Build([&] { follower = &Follower({0, 0, 0}); });
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Waypoints not found!"));
    // Without waypoints the follower logs the error and switches itself off.
    EXPECT_FALSE(follower->enabled());
}

TEST_F(WaypointFollowerTest, AWaypointRaisesItsMemberWithItsNumberAndCallsItsListeners) {
    game::Waypoint* waypoint = nullptr;
    // No follower is involved here: the test calls CallEvent directly, as a follower does on
    // passing.
    Build([&] { waypoint = &CreateObject("Waypoint").AddComponent<game::Waypoint>(); });
    int calls = 0;
    waypoint->onCallEvent.AddListener([&] { ++calls; });
    waypoint->eventParam = 7;
    waypoint->CallEvent();  // left at Undefined, it raises Undefined
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(bus.Count(EventName::Undefined), 1);
    EXPECT_EQ(bus.Last(EventName::Undefined).As<int>(), 7);

    // One that stops the distance bar: the bar decides 0 once its value is 0.
    game::CustomBar* bar = nullptr;
    engine::Transform* car = nullptr;
    Build([&] {
        auto& object = CreateObject("CustomBar");
        auto& timing = object.AddComponent<game::TapTiming>();
        timing.tapType = game::TapTiming::TapType::Custom;
        bar = &object.AddComponent<game::CustomBar>();
        bar->tapTiming = &timing;
        car = &CreateObject("Car").transform();
    });
    // The fixture's recorder takes only PlayerWin and Undefined, so the bar's decision needs one
    // of its own.
    BusRecorder decisions{{EventName::TapTimingDecisionComplete}};
    bar->SetCalculations(car, {0, 0, 50}, 10, 1);  // too far: the value is 0
    RunFor(0.1f);
    // A value of 0 is not yet a decision; it takes the waypoint's stop to bring it about.
    EXPECT_EQ(decisions.Count(EventName::TapTimingDecisionComplete), 0);
    waypoint->stopCustomBar = true;
    waypoint->CallEvent();
    RunFor(0.1f);
    ASSERT_EQ(decisions.Count(EventName::TapTimingDecisionComplete), 1);
    EXPECT_EQ(decisions.Last(EventName::TapTimingDecisionComplete).As<float>(), 0.0f);
}

TEST_F(MotionScriptsTest, WheelsSpinWithTheDistanceTravelled) {
    game::WheelRotation* wheels = nullptr;
    game::WheelRotation* flat = nullptr;
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    Build([&] {
        auto& car = CreateObject("Car");
        left = &CreateObject("Left", &car.transform()).transform();
        right = &CreateObject("Right", &car.transform()).transform();
        wheels = &car.AddComponent<game::WheelRotation>();
        wheels->leftWheel = left;
        wheels->rightWheel = right;
        wheels->wheelRadius = 0.5f;
        wheels->activateOn = {EventName::LevelBegin};
        wheels->deactivateOn = {EventName::LevelEnd};
        auto& cart = CreateObject("Cart");
        flat = &cart.AddComponent<game::WheelRotation>();
        // This one has no right wheel, no radius set and no events, so it shows how the component
        // behaves with its defaults.
        flat->leftWheel = &CreateObject("Wheel", &cart.transform()).transform();
    });
    Step();
    EXPECT_FALSE(wheels->isActive());
    EXPECT_TRUE(flat->isActive());  // nothing to wait for
    game::Events::InvokeEvent(EventName::LevelBegin);
    engine::Transform& car = wheels->transform();
    for (int frame = 0; frame < 60; ++frame) {  // one unit a second forward
        car.SetPosition(car.position() + glm::vec3(0, 0, 1.0f / 60));
        // Moves both by the same distance, so that the missing radius is what keeps the wheel of
        // the cart still.
        flat->transform().SetPosition(car.position());
        Step();
    }
    // -(1 / 0.5) radians about z: the wheels roll forward.
    const glm::quat expected = glm::angleAxis(-2.0f, glm::vec3(0, 0, 1));
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is what has to be 1.
    EXPECT_NEAR(std::abs(glm::dot(left->localRotation(), expected)), 1.0f, 1e-4);
    EXPECT_NEAR(std::abs(glm::dot(right->localRotation(), expected)), 1.0f, 1e-4);
    // A wheel without a radius stays as it is.
    EXPECT_EQ(flat->leftWheel->localRotation(), glm::quat(1, 0, 0, 0));
    game::Events::InvokeEvent(EventName::LevelEnd);
    // Taken after LevelEnd. The move of one unit that follows would otherwise turn the wheel by
    // another 2 radians.
    const glm::quat stopped = left->localRotation();
    car.SetPosition(car.position() + glm::vec3(0, 0, 1));
    Step();
    EXPECT_EQ(left->localRotation(), stopped);
}

}  // namespace
