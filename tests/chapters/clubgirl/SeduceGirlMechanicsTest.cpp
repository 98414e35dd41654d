/*
 * Tests the club girl's component on its own in a small scene, without the chapter that normally
 * commands her. Play and Go raise the two bus events she listens to, and the tests then read the
 * outcome from her animator's triggers, her navigation agent, her position and the recorded talk
 * balloons. BuildGirl has to run first in each test, as the pointers of the fixture are null until
 * then.
 */
#include "content/story/CharacterAnimators.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/clubgirl/SeduceGirlMechanics.h"
#include "game/story/TalkBalloonParameters.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtx/norm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using game::EventName;
using game::GirlAnimations;
using game::GirlMovementSituations;

constexpr glm::vec3 kStart{0.0f, 0.0f, 0.0f};
// Four units from the start along x, so at one unit a second the walk takes four seconds and turns
// her to a yaw of 90 degrees.
constexpr glm::vec3 kEntrance{4.0f, 0.0f, 0.0f};
constexpr glm::vec3 kBouncer{0.0f, 0.0f, 3.0f};
constexpr glm::vec3 kCar{-3.0f, 0.0f, 0.0f};

// The girl on her own, with her three spots and, unless left out, the car named "carDrive".
class SeduceGirlMechanicsTest : public testing_support::EngineFixture {
protected:
    // Without the car the girl has no parent, and a search for "carDrive" finds nothing. With it
    // she starts as its child, as she does when she rides in it.
    void BuildGirl(bool withCar = true) {
        Build([&] {
            engine::GameObject& body = CreateObject("ClubGirl");
            animator = &body.AddComponent<engine::Animator>();
            // The controller has seven triggers and none for Happy, which matches the empty
            // trigger in the table of animations.
            animator->runtimeAnimatorController = content::NpcController(
                "ClubGirl",
                {"NoAnim", "IdleAnim", "LetsWalk", "Hello", "Stand", "GetInCar", "GetOutCar"},
                {"Idle"});
            agent = &body.AddComponent<engine::NavMeshAgent>();
            girl = &body.AddComponent<game::SeduceGirlMechanics>();
            girl->_girlAnim = animator;
            girl->_navmesh = agent;
            girl->_StandOnClubEntrence = &Spot("Entrance", kEntrance);
            girl->_InclubPos = &Spot("InClub", {0.0f, 0.0f, -4.0f});
            girl->_inFrontOfBodyguard = &Spot("Bouncer", kBouncer);
            if (withCar) {
                car = &CreateObject("carDrive").transform();
                car->SetPosition(kCar);
                // Passing true keeps her world position, so she stays at the start although the
                // car stands at x = -3.
                body.transform().SetParent(car, true);
            }
        });
        // Gives the new components a frame before the first command is raised.
        Step();
    }
    engine::Transform& Spot(std::string name, glm::vec3 at) {
        engine::Transform& spot = CreateObject(std::move(name)).transform();
        spot.SetPosition(at);
        return spot;
    }
    // Goes through the bus and not straight to the component, so her subscription is tested along
    // with the reaction.
    static void Play(GirlAnimations animation) {
        game::Events::InvokeEvent(EventName::GirlAnimationMechanic, animation);
    }
    static void Go(GirlMovementSituations situation) {
        game::Events::InvokeEvent(EventName::GirlMovementMechanic, situation);
    }
    std::optional<game::TalkBalloonParameters> LastBalloon() const {
        // Nothing recorded is a valid outcome for a silent animation, so the recorder is not asked
        // for a last entry it does not have.
        if (balloons.Count(EventName::ShowTalkingBalloon) == 0) return std::nullopt;
        return balloons.Last(EventName::ShowTalkingBalloon).As<game::TalkBalloonParameters>();
    }
    glm::vec3 At() const { return girl->transform().position(); }

    testing_support::BusRecorder balloons{{EventName::ShowTalkingBalloon}};
    engine::Animator* animator = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    game::SeduceGirlMechanics* girl = nullptr;
    engine::Transform* car = nullptr;
};

TEST_F(SeduceGirlMechanicsTest, EachAnimationSetsItsTriggerAndSaysItsLine) {
    struct Row {
        GirlAnimations animation;
        const char* trigger;  // none for Happy
        const char* line;     // none when she says nothing
        float duration;
        float delay;
    };
    const std::vector<Row> rows{
        {GirlAnimations::No, "NoAnim", "GO AWAY!", 3.0f, 1.0f},
        {GirlAnimations::Idle, "IdleAnim", nullptr, 0.0f, 0.0f},
        {GirlAnimations::Walk, "LetsWalk", nullptr, 0.0f, 0.0f},
        {GirlAnimations::Happy, nullptr, "I LIKED YOU!", 3.0f, 0.0f},
        {GirlAnimations::Hello, "Hello", "HI", 3.0f, 1.0f},
        {GirlAnimations::Stand, "Stand", nullptr, 0.0f, 0.0f},
        {GirlAnimations::GetInCar, "GetInCar", nullptr, 0.0f, 0.0f},
        {GirlAnimations::GetOutCar, "GetOutCar", "THANKS!", 2.0f, 2.0f},
    };
    BuildGirl();
    const std::vector<std::string> triggers{"NoAnim", "IdleAnim", "LetsWalk", "Hello",
                                            "Stand",  "GetInCar", "GetOutCar"};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(engine::EnumName(row.animation)));
        // No frame runs between the rows, so a trigger set by one row would still be set in the
        // next. The balloons are cleared for the same reason.
        for (const std::string& trigger : triggers) animator->ResetTrigger(trigger);
        balloons.Clear();
        Play(row.animation);
        // Checks the other triggers too: for Hello, one must be set and six must not. For Happy
        // the expected trigger is null, which is tested before the comparison, so none may be set.
        for (const std::string& trigger : triggers)
            EXPECT_EQ(animator->IsTriggerSet(trigger), row.trigger && trigger == row.trigger)
                << trigger;
        const auto balloon = LastBalloon();
        // Fails in both directions, when a line is missing and when a silent animation speaks. It
        // also guards the reads of the balloon below.
        ASSERT_EQ(balloon.has_value(), row.line != nullptr);
        if (!balloon) continue;
        EXPECT_EQ(balloon->owner, game::TalkingOwner::ClubGirl);
        EXPECT_EQ(balloon->message, row.line);
        EXPECT_EQ(balloon->duration, row.duration);
        EXPECT_EQ(balloon->delay, row.delay);
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "ClubGirl"));
}

TEST_F(SeduceGirlMechanicsTest, OnlyTheWalkToTheCarSwitchesHerAgentBackOn) {
    BuildGirl();
    Play(GirlAnimations::Idle);
    EXPECT_FALSE(agent->enabled());
    Go(GirlMovementSituations::MoveTowardsCar);
    EXPECT_TRUE(agent->enabled());
    // The target is a quarter unit beside the car, here x = -3 + 0.25 = -2.75, and not the car's
    // own position.
    EXPECT_EQ(agent->destination(), kCar + glm::vec3(0.25f, 0.0f, 0.0f));
    Play(GirlAnimations::GetInCar);
    EXPECT_FALSE(agent->enabled());
    // This walk moves her without the agent, so the agent must stay off.
    Go(GirlMovementSituations::OnClubEntrence);
    EXPECT_FALSE(agent->enabled());
}

TEST_F(SeduceGirlMechanicsTest, SheWalksToHerSpotAtAUnitASecondAndANewCommandStopsHer) {
    BuildGirl(false);
    Go(GirlMovementSituations::OnClubEntrence);
    RunFor(2.0f);
    // Two seconds at one unit a second. The tolerance allows for the length of a frame.
    EXPECT_NEAR(At().x, 2.0f, 0.05f);
    // Makes 4.1 seconds in total, just over the four the walk needs.
    RunFor(2.1f);
    EXPECT_LT(glm::distance(At(), kEntrance), 1e-3f);
    // She faced where she went.
    EXPECT_NEAR(girl->transform().eulerAngles().y, 90.0f, 0.5f);

    // From the entrance to this spot is about 5.7 units, so after one second she is still under
    // way and the stop has something to interrupt.
    Go(GirlMovementSituations::InClub);
    RunFor(1.0f);
    Go(GirlMovementSituations::KillMovementTween);
    const glm::vec3 stopped = At();
    RunFor(2.0f);
    EXPECT_EQ(At(), stopped);
}

TEST_F(SeduceGirlMechanicsTest, ToTheBouncerSheLeavesTheCarWhereSheStands) {
    BuildGirl();
    // Half a unit above the car, so that a jump to the car's own position or to the floor on
    // leaving it would be noticed.
    girl->transform().SetPosition(kCar + glm::vec3(0.0f, 0.5f, 0.0f));
    const glm::vec3 before = At();
    Go(GirlMovementSituations::InFrontOfBodyguard);
    EXPECT_EQ(girl->transform().parent(), nullptr);
    // Losing the parent must not move her in the world.
    EXPECT_LT(glm::distance(At(), before), 1e-4f);
    car->SetPosition(kCar + glm::vec3(0.0f, 0.0f, -10.0f));  // the car drives on without her
    // The way from the car to the bouncer is about 4.3 units, so ten seconds are plenty. Had she
    // remained the car's child, its move would have carried her along.
    RunFor(10.0f);
    EXPECT_LT(glm::distance(At(), kBouncer), 1e-3f);
}

TEST_F(SeduceGirlMechanicsTest, AMissingCarOrAnUnknownSpotIsLoggedAndChangesNothing) {
    BuildGirl(false);
    Go(GirlMovementSituations::MoveTowardsCar);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "carDrive"));
    EXPECT_FALSE(agent->hasPath());

    Go(GirlMovementSituations::OnClubEntrence);
    RunFor(1.0f);
    // Sent one second into a walk of four, so she is moving when a value without a case of its own
    // arrives. It is logged as an error, but the walk is stopped first.
    game::Events::InvokeEvent(EventName::GirlMovementMechanic,
                              static_cast<GirlMovementSituations>(9));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "GirlMovementSituation (9) is not implemented."));
    // The walk it interrupted stays stopped.
    const glm::vec3 stopped = At();
    RunFor(1.0f);
    EXPECT_EQ(At(), stopped);
}

TEST_F(SeduceGirlMechanicsTest, AnAgentOffTheMeshIsNotSentToTheCar) {
    BuildGirl();
    // Under an inactive holder her agent stands on no mesh.
    engine::GameObject& holder = CreateObject("Holder");
    // Takes her out of the car as well, so the holder alone decides whether she is active.
    girl->transform().SetParent(&holder.transform(), true);
    holder.SetActive(false);
    // Called directly and not through the bus, so the result does not depend on whether an
    // inactive object still listens.
    girl->GirlMovement(GirlMovementSituations::MoveTowardsCar);
    EXPECT_FALSE(agent->hasPath());
    // A warning, where a missing car is logged as an error.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "off the navigation mesh"));
}

}  // namespace
