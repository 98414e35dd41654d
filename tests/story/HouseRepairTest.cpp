/*
 * Sends repair events to a built scene and checks which pieces of the house and of its room are
 * shown, how they are scaled and placed, and what the close-up camera frames. Each staged step is
 * a row in a table that gives the event, the expected shot, the delay and two predicates, and one
 * parameterised test plays the rows on a common timeline. The remaining tests cover restoring
 * without a shot, the life of the chair shot's object, steps that overlap, lists that do not pair
 * up, and the door. The lookups by name and the camera come from the base fixture.
 */
#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/core/Player.h"
#include "game/framework/Events.h"
#include "game/story/HouseIndoorProgressMechanic.h"
#include "game/story/HouseProgress.h"
#include "tests/story/RepairFixture.h"

#include <functional>
#include <initializer_list>

namespace story_tests {
namespace {

using game::EventName;
using game::Events;
using game::HouseIndoorProgressMechanic;
using game::HouseProgress;

class HouseRepairTest : public RepairSceneFixture {
public:
    // These helpers are public because the predicates in the step table are lambdas outside the
    // class that call them through a const reference.
    bool Out(const std::string& name) const { return Shown(*house, name); }
    bool In(const std::string& name) const { return Shown(*room, name); }
    // The result of Child is dereferenced unchecked, so the name has to exist under the house;
    // InPart needs the same of the room.
    engine::Transform& OutPart(const std::string& name) const {
        return Child(*house, name)->transform();
    }
    engine::Transform& InPart(const std::string& name) const {
        return Child(*room, name)->transform();
    }
    static int TempCount() {
        int count = 0;
        // The search covers the whole world by name, wherever the object hangs. One whose
        // destruction has been requested no longer counts, so the number drops at the request and
        // not at the later cleanup.
        engine::Player::Current().world().ForEachObject([&](engine::GameObject& o) {
            if (o.name() == "temp" && !o.IsDestroyRequested() && o.IsAlive()) ++count;
        });
        return count;
    }

protected:
    void SetUp() override { BuildRepairScene(); }
};

// One staged step: the shot at once, the first change at its delay, the end state after.
struct HouseStep {
    EventName member;
    // Cast to HouseProgress or to HouseIndoorProgressMechanic depending on member, so the same
    // number means a different repair in each.
    int step;
    const char* target;  // under the house or the room; "temp" is the chair shot's own object
    glm::vec3 offset;
    // Read after the shot has ended, so it is the value the step leaves on the lens.
    float fieldOfView;
    float delay;
    // Must be false just before the delay and true just after it, so it has to test the very first
    // visible sign of the change, not its result.
    std::function<bool(const HouseRepairTest&)> begun;
    std::function<bool(const HouseRepairTest&)> ended;
};

// Deriving from HouseRepairTest lets the test hand itself to the predicates of its row.
class HouseStepTest : public HouseRepairTest, public testing::WithParamInterface<HouseStep> {};

TEST_P(HouseStepTest, FramesItsPartThenChangesAfterItsDelay) {
    const HouseStep& c = GetParam();
    // The payload's type has to fit the event, so the step number is cast to a different enum in
    // each branch.
    if (c.member == EventName::HouseProgressUpdate)
        Events::InvokeEvent(c.member, static_cast<HouseProgress>(c.step));
    else
        Events::InvokeEvent(c.member, static_cast<HouseIndoorProgressMechanic>(c.step));
    Step();
    engine::GameObject* target = Child(*house, c.target);
    if (!target) target = Child(*room, c.target);
    // This last resort serves the chair step, whose target is neither part of the house nor of the
    // room. The name check below then confirms that the camera looks at the expected object.
    if (!target && closeCamera->lookAt) target = &closeCamera->lookAt->gameObject();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name(), c.target);
    EXPECT_TRUE(ShotAt(target, c.offset));
    // One frame has already run, so this stops one frame short of the delay, and the four frames
    // that follow end three frames past it. A change that starts clearly early or late therefore
    // fails one of the two checks.
    RunFor(c.delay - 2 * kDt);
    EXPECT_FALSE(c.begun(*this)) << "before its delay";
    RunFor(4 * kDt);
    EXPECT_TRUE(c.begun(*this)) << "at its delay";
    // For a delay of 0.5 this ends a little over 2.2 seconds after the event; by then the tweens
    // must be finished and the camera released.
    RunFor(1.7f);
    EXPECT_TRUE(c.ended(*this));
    EXPECT_FLOAT_EQ(closeCamera->lens.fieldOfView, c.fieldOfView);
    EXPECT_FALSE(closeCamera->IsLive());
}

constexpr glm::vec3 kNoOffset{0.0f};

INSTANTIATE_TEST_SUITE_P(
    EachStep, HouseStepTest,
    testing::Values(
        HouseStep{EventName::HouseProgressUpdate, 0, "WindowNew", kNoOffset, 55.0f, 1.0f,
                  [](const HouseRepairTest& s) {
                      // The planks stay shown at first: they grow and come towards negative z
                      // before they vanish, so scale and position tell the beginning.
                      return s.OutPart("WoodPlank1").localScale().x > 1.0f &&
                             s.OutPart("WoodPlank1").localPosition().z < -0.1f;
                  },
                  [](const HouseRepairTest& s) {
                      return !s.Out("WoodPlank1") && !s.Out("WoodPlank2") && !s.Out("WoodPlank3");
                  }},
        HouseStep{EventName::HouseProgressUpdate,
                  1,
                  "RoofNew",
                  {0.0f, 1.0f, 0.0f},
                  55.0f,
                  0.5f,
                  [](const HouseRepairTest& s) { return s.Out("RoofNew"); },
                  [](const HouseRepairTest& s) { return !s.Out("RoofOld"); }},
        HouseStep{EventName::HouseProgressUpdate, 2, "WallNew", kNoOffset, 55.0f, 0.5f,
                  [](const HouseRepairTest& s) { return s.Out("WallNew"); },
                  [](const HouseRepairTest& s) { return !s.Out("WallOld"); }},
        HouseStep{EventName::HouseProgressUpdate, 3, "WindowNew", kNoOffset, 55.0f, 0.5f,
                  [](const HouseRepairTest& s) {
                      // The old window starts by moving towards positive z while it may still be
                      // shown, so its position is the first sign.
                      return s.OutPart("WindowOld").localPosition().z > 0.0f;
                  },
                  [](const HouseRepairTest& s) {
                      // The exact comparisons require the new window to land precisely on its
                      // place and size, not merely near them.
                      return !s.Out("WindowOld") && s.Out("WindowNew") &&
                             s.OutPart("WindowNew").localPosition() == glm::vec3(0.0f) &&
                             s.OutPart("WindowNew").localScale() == glm::vec3(1.0f);
                  }},
        HouseStep{
            EventName::HouseIndoorProgressMechanicEvent,
            0,
            "temp",
            {0.0f, -1.0f, 0.0f},
            70.0f,
            0.6f,
            [](const HouseRepairTest& s) { return s.InPart("OldChair1").localScale().x < 1.0f; },
            [](const HouseRepairTest& s) {
                // The old chairs shrink before they go, which is why the beginning is read from a
                // scale below 1 and the end from their being hidden, with both new chairs at full
                // size.
                return !s.In("OldChair1") && !s.In("OldChair2") &&
                       s.InPart("NewChair1").localScale() == glm::vec3(1.0f) &&
                       s.InPart("NewChair2").localScale() == glm::vec3(1.0f);
            }},
        HouseStep{EventName::HouseIndoorProgressMechanicEvent,
                  1,
                  "NewTVStand1",
                  {0.0f, -0.5f, 0.0f},
                  70.0f,
                  0.6f,
                  [](const HouseRepairTest& s) { return s.In("NewWall1") && s.In("NewWall2"); },
                  [](const HouseRepairTest& s) { return !s.In("OldWall1") && !s.In("OldWall2"); }},
        HouseStep{EventName::HouseIndoorProgressMechanicEvent,
                  2,
                  "NewPaint",
                  {0.0f, -1.0f, 0.0f},
                  35.0f,
                  0.6f,
                  [](const HouseRepairTest& s) { return s.In("NewPaint"); },
                  [](const HouseRepairTest& s) {
                      // The new paint is shown from the delay on but may still be growing, so the
                      // end asks for its full scale too.
                      return !s.In("OldPaint") &&
                             s.InPart("NewPaint").localScale() == glm::vec3(1.0f);
                  }},
        HouseStep{EventName::HouseIndoorProgressMechanicEvent,
                  3,
                  "NewTVStand1",
                  {-0.35f, -1.5f, 0.0f},
                  60.0f,
                  0.6f,
                  [](const HouseRepairTest& s) { return s.In("NewGround1"); },
                  [](const HouseRepairTest& s) { return !s.In("OldGround1"); }},
        HouseStep{EventName::HouseIndoorProgressMechanicEvent,
                  4,
                  "NewTVStand1",
                  {0.0f, -0.5f, 0.0f},
                  55.0f,
                  0.6f,
                  [](const HouseRepairTest& s) { return s.In("NewTVStand1"); },
                  [](const HouseRepairTest& s) {
                      // The stand is not shown before its own step's delay, although the wall and
                      // ground steps already aim the camera at it.
                      return !s.In("OldTVStand1") &&
                             s.InPart("NewTVStand1").localScale() == glm::vec3(1.0f);
                  }}),
    [](const testing::TestParamInfo<HouseStep>& p) {
        // googletest needs unique test names within a suite, so a step of one enum must not share
        // its name with a tested step of the other.
        const std::string name =
            p.param.member == EventName::HouseProgressUpdate
                ? std::string(engine::EnumName(static_cast<HouseProgress>(p.param.step)))
                : std::string(
                      engine::EnumName(static_cast<HouseIndoorProgressMechanic>(p.param.step)));
        return name;
    });

TEST_F(HouseRepairTest, PlanksAndWindowsRestoreAtOnceWithoutAShot) {
    Events::InvokeEvent(EventName::ClearWoodNoAnim);
    Events::InvokeEvent(EventName::WindowsFixNoAnim);
    // Nothing has been stepped yet: both events must do their whole work within the call.
    EXPECT_FALSE(Out("WoodPlank1") || Out("WoodPlank2") || Out("WoodPlank3"));
    EXPECT_FALSE(Out("WindowOld"));
    EXPECT_TRUE(Out("WindowNew"));
    EXPECT_EQ(OutPart("WindowNew").localPosition(), glm::vec3(0.0f));
    // One frame is enough for a staged step's shot to appear, so a camera that is still not live
    // means that none was started.
    Step();
    EXPECT_FALSE(closeCamera->IsLive());
}

TEST_F(HouseRepairTest, TheChairShotsObjectGoesAfterThreeAndAHalfSecondsOnePerStep) {
    Events::InvokeEvent(EventName::HouseIndoorProgressMechanicEvent,
                        HouseIndoorProgressMechanic::FixChair);
    EXPECT_EQ(TempCount(), 1);
    // The shot aims midway between the new chairs: with chairs at x = 1 and x = 3 it would look at
    // x = 2.
    const glm::vec3 middle =
        (InPart("NewChair1").position() + InPart("NewChair2").position()) / 2.0f;
    // The fallback point turns a missing lookAt into a failed comparison instead of a null
    // dereference.
    EXPECT_EQ(closeCamera->lookAt ? closeCamera->lookAt->position() : glm::vec3(-1.0f), middle);
    // The first object is made at 0 seconds and the second at 2. At 3.6 the first has passed its
    // 3.5 seconds while the second is only 1.6 old, so one is left; at 5.6 the second, due at 5.5,
    // has gone too.
    RunFor(2.0f);
    Events::InvokeEvent(EventName::HouseIndoorProgressMechanicEvent,
                        HouseIndoorProgressMechanic::FixChair);
    EXPECT_EQ(TempCount(), 2);
    RunFor(1.6f);
    EXPECT_EQ(TempCount(), 1);
    RunFor(2.0f);
    EXPECT_EQ(TempCount(), 0);
}

TEST_F(HouseRepairTest, RestoredIndoorStepsRunSideBySide) {
    // All five events go out in the same frame, so no step may cancel or hold up another.
    for (const auto step :
         {HouseIndoorProgressMechanic::FixChair, HouseIndoorProgressMechanic::FixWall,
          HouseIndoorProgressMechanic::FixPaint, HouseIndoorProgressMechanic::FixGround,
          HouseIndoorProgressMechanic::FixTVStand})
        Events::InvokeEvent(EventName::HouseIndoorProgressMechanicEvent, step);
    // With delays of 0.6 seconds, this leaves about 0.4 for each old piece to disappear.
    RunFor(1.0f);
    for (const char* old : {"OldChair1", "OldWall1", "OldPaint", "OldGround1", "OldTVStand1"})
        EXPECT_FALSE(In(old)) << old;
    for (const char* fresh : {"NewChair2", "NewWall2", "NewPaint", "NewGround1", "NewTVStand1"})
        EXPECT_TRUE(In(fresh)) << fresh;
}

// Lists of a kind that do not pair up: every old piece still goes and every new one comes; an
// empty list of new pieces leaves its shot out.
TEST_F(HouseRepairTest, UnevenOrEmptyListsChangeEveryPieceWithoutAFault) {
    engine::GameObject* extra = nullptr;
    Build([&] { extra = &CreateObject("ExtraWall", &room->transform()); });
    extra->SetActive(false);
    // A new wall with no old one to replace; it must still be switched on.
    room->_newWalls.emplace_back(extra);
    // This has to come before _newChairs is cleared, as front() needs an element. The chair now
    // counts as old ground, so it is expected to vanish with the floor.
    room->_oldGrounds.push_back(room->_newChairs.front());  // an old piece without a partner
    // The wall and ground shots frame the TV stand as well, so emptying this list takes away their
    // target too, and none of the four steps may bring up the camera.
    room->_newTVStand.clear();
    room->_newChairs.clear();
    for (const auto step :
         {HouseIndoorProgressMechanic::FixChair, HouseIndoorProgressMechanic::FixWall,
          HouseIndoorProgressMechanic::FixGround, HouseIndoorProgressMechanic::FixTVStand}) {
        SCOPED_TRACE(engine::EnumName(step));
        EXPECT_NO_THROW(Events::InvokeEvent(EventName::HouseIndoorProgressMechanicEvent, step));
        Step();
        EXPECT_FALSE(closeCamera->IsLive());
    }
    RunFor(1.5f);
    // Without new chairs there is no midpoint to look at, so no temp object may have been made.
    EXPECT_EQ(TempCount(), 0);
    EXPECT_TRUE(extra->activeSelf());
    EXPECT_TRUE(In("NewWall1") && In("NewWall2"));
    EXPECT_FALSE(In("OldWall1") || In("OldWall2") || In("OldGround1") || In("OldTVStand1"));
    EXPECT_FALSE(In("OldChair1") || In("OldChair2"));
    EXPECT_FALSE(In("NewChair1")) << "an old floor piece now, it went with the floor";
    // The exception check covers only the event calls themselves; the log also covers the frames
    // that ran afterwards.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(HouseRepairTest, TheDoorOpensThenTheFrontWallGivesWayToTheOpenOne) {
    Events::InvokeEvent(EventName::OpenDoorHouse);
    // The trigger is read before a frame runs, because an animator clears it once a transition has
    // used it.
    EXPECT_TRUE(Child(*room, "Door")->GetComponent<engine::Animator>()->IsTriggerSet("Open"));
    // Still closed at 1.4 seconds and open at 1.6, so the walls change places about 1.5 seconds
    // after the event.
    RunFor(1.4f);
    EXPECT_TRUE(In("FrontWall"));
    RunFor(0.2f);
    EXPECT_FALSE(Child(*room, "FrontWall")->activeSelf());
    EXPECT_FALSE(Child(*room, "Door")->activeSelf());
    EXPECT_TRUE(In("FrontWallOpen"));
}

}  // namespace
}  // namespace story_tests
