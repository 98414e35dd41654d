/*
 * Raises the car repair events and checks which parts of the car show, how far their blend shapes
 * have moved and what the close-up camera does. CarRepairTest builds the scene and looks parts up
 * by name under the car. A table of CarStep rows runs one shared test of framing and timing. The
 * other tests cover what a single step can't show: repairs in different orders, restores without
 * animation, an unknown step and the handover to the driver's car.
 */
#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/particles/ParticleSystem.h"
#include "game/framework/Events.h"
#include "game/story/CarProgress.h"
#include "tests/story/RepairFixture.h"

#include <functional>

namespace story_tests {
namespace {

using game::CarProgress;
using game::EventName;
using game::Events;

// The helpers are public because the CarStep checks are free lambdas that get the fixture as a
// const reference. They narrow the base fixture's lookups to the car.
class CarRepairTest : public RepairSceneFixture {
public:
    bool Shown(const std::string& name) const { return RepairSceneFixture::Shown(*car, name); }
    float Weight(const std::string& name) const { return RepairSceneFixture::Weight(*car, name); }
    // Gives null when the car has no such child, which is how the FixBody row sees that the tool
    // is gone.
    engine::GameObject* Part(const std::string& name) const { return Child(*car, name); }
    // The windows each restore or repair leaves on: the broken set, the set for the dented body
    // or the set for the repaired one.
    std::string Windows() const {
        // The first match wins. An answer of GlassOnRepairedBody therefore also proves that the
        // two earlier sets are hidden, while GlassBroken says nothing about the other two.
        if (Shown("GlassBroken")) return "GlassBroken";
        if (Shown("GlassOnDentedBody")) return "GlassOnDentedBody";
        if (Shown("GlassOnRepairedBody")) return "GlassOnRepairedBody";
        return "none";
    }
    // Plays a step far enough for the next one to start from a settled car. FixBody, for example,
    // waits 0.4 s and then blends for a second, so its weight is final well before the 2 s are up.
    void Repair(CarProgress step) {
        Events::InvokeEvent(EventName::CarProgressBegin, step);
        RunFor(2.0f);
    }

protected:
    void SetUp() override { BuildRepairScene(); }
};

// One row of the step table. The rows fill it by position, so a new field must go in the same
// place in each of them.
struct CarStep {
    CarProgress step;
    const char* target;  // the part the close-up aims at
    // Added to the part's position to give the point the camera aims at.
    glm::vec3 offset;
    float fieldOfView;
    // Seconds from the event to the first visible change; the shot itself is set up earlier,
    // within the first frame.
    float delay;
    // The step's first change, then its end state.
    std::function<bool(const CarRepairTest&)> begun;
    // Checked about 1.7 s after the delay, when the blends are over.
    std::function<bool(const CarRepairTest&)> ended;
};

class CarStepTest : public CarRepairTest, public testing::WithParamInterface<CarStep> {};

// Brackets the delay by frames. With a delay of 0.4 s, Step and the first run end one frame short
// of it, where nothing may have changed yet. The next three frames end two past it, where the
// change must be there. The slack keeps float rounding of the frame times from deciding the
// result.
TEST_P(CarStepTest, FramesItsPartThenChangesAfterItsDelay) {
    const CarStep& c = GetParam();
    Events::InvokeEvent(EventName::CarProgressBegin, c.step);
    Step();
    EXPECT_TRUE(ShotAt(Part(c.target), c.offset));
    RunFor(c.delay - 2 * kDt);
    EXPECT_FALSE(c.begun(*this)) << "before its delay";
    RunFor(2 * kDt + kDt);
    EXPECT_TRUE(c.begun(*this)) << "at its delay";
    RunFor(1.7f);
    EXPECT_TRUE(c.ended(*this));
    // The lens keeps the step's field of view after the shot is released, so it can still be read
    // here.
    EXPECT_FLOAT_EQ(closeCamera->lens.fieldOfView, c.fieldOfView);
    EXPECT_FALSE(closeCamera->IsLive()) << "the shot is released after its 1.5 s";
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, CarStepTest,
    testing::Values(CarStep{CarProgress::FixBody,
                            "BodyUnpainted",
                            {0.0f, -1.0f, 0.0f},
                            55.0f,
                            0.4f,
                            [](const CarRepairTest& s) { return s.Shown("FixTool"); },
                            [](const CarRepairTest& s) {
                                // The blend takes a second; the tool is gone 1.6 s after it came.
                                return s.Weight("BodyUnpainted") == 100.0f &&
                                       s.Part("FixTool") == nullptr && !s.car->IsBroken();
                            }},
                    CarStep{CarProgress::FixGlass,
                            "GlassOnRepairedBody",
                            {0.0f, -1.0f, 0.0f},
                            50.0f,
                            0.6f,
                            [](const CarRepairTest& s) { return s.Shown("GlassOnDentedBody"); },
                            [](const CarRepairTest& s) {
                                // The row starts from an unrepaired car, so the windows for the
                                // dented body come on, although the camera aims at the set for the
                                // repaired one. They must end at full scale.
                                return !s.Shown("GlassBroken") &&
                                       s.Part("GlassOnDentedBody")->transform().localScale() ==
                                           glm::vec3(1.0f) &&
                                       s.car->IsGlassFixed();
                            }},
                    CarStep{
                        CarProgress::FixBodyWork,
                        "RoofUnpainted",
                        {0.0f, -1.35f, 0.0f},
                        55.0f,
                        0.6f,
                        [](const CarRepairTest& s) { return s.Weight("RoofUnpainted") > 0.0f; },
                        [](const CarRepairTest& s) { return s.Weight("RoofUnpainted") == 100.0f; }},
                    CarStep{CarProgress::PaintCar,
                            "RoofPainted",
                            {-0.6f, -1.35f, 0.0f},
                            55.0f,
                            1.1f,
                            [](const CarRepairTest& s) { return s.Shown("BodyPainted"); },
                            [](const CarRepairTest& s) {
                                // Paint swaps parts instead of recolouring them: both painted
                                // parts come on and both unpainted ones go off, though neither the
                                // body nor the roof was repaired first. The particle effect must
                                // have played once, not once for each part.
                                return s.Shown("RoofPainted") && !s.Shown("BodyUnpainted") &&
                                       !s.Shown("RoofUnpainted") && s.car->IsPainted() &&
                                       s.car->paintParticle->playCount() == 1;
                            }},
                    CarStep{CarProgress::FixWheels,
                            "FixedWheels",
                            {-0.6f, -1.5f, 0.0f},
                            45.0f,
                            0.6f,
                            [](const CarRepairTest& s) { return s.Shown("FixedWheels"); },
                            [](const CarRepairTest& s) { return !s.Shown("BrokenWheels"); }}),
    [](const testing::TestParamInfo<CarStep>& p) {
        // Names each case after its step, such as FixBody. Test names must be unique within the
        // suite, so a second row for the same step would need another name.
        return std::string(engine::EnumName(p.param.step));
    });

// The scene camera takes the shot: it turns to the repaired part and zooms, then goes back.
TEST_F(CarRepairTest, TheSceneCameraShowsTheCloseUpUntilItsRelease) {
    auto* brain = sceneCamera->gameObject().GetComponent<engine::CameraBrain>();
    Events::InvokeEvent(EventName::CarProgressBegin, CarProgress::FixWheels);
    // Still inside the 1.5 s for which the shot is held, and late enough for the camera to have
    // turned and zoomed.
    RunFor(1.4f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), closeCamera);
    // The same part and offset as in the FixWheels row of the table; the two must change together.
    const glm::vec3 aim =
        Part("FixedWheels")->transform().position() + glm::vec3(-0.6f, -1.5f, 0.0f);
    const glm::vec3 toAim = glm::normalize(aim - sceneCamera->transform().position());
    // A dot product of 0.999 allows an error of about 2.6 degrees.
    EXPECT_GT(glm::dot(sceneCamera->transform().forward(), toAim), 0.999f);
    EXPECT_NEAR(sceneCamera->fieldOfView, 45.0f, 1.0f);
    // Now 2.4 s after the event, well past the release.
    RunFor(1.0f);
    EXPECT_NE(brain->ActiveVirtualCamera(), closeCamera);
}

TEST_F(CarRepairTest, TheWindowsFitTheBodyWhicheverIsRepairedFirst) {
    // On a dented body the new windows take the dented shape. Repairing the body afterwards must
    // swap them for the other set without a second glass step.
    Repair(CarProgress::FixGlass);
    EXPECT_EQ(Windows(), "GlassOnDentedBody");
    Repair(CarProgress::FixBody);
    EXPECT_EQ(Windows(), "GlassOnRepairedBody");
}

TEST_F(CarRepairTest, GlassAfterTheBodyGoesStraightOnTheRepairedBody) {
    Repair(CarProgress::FixBody);
    Repair(CarProgress::FixGlass);
    EXPECT_EQ(Windows(), "GlassOnRepairedBody");
    EXPECT_FALSE(Shown("GlassOnDentedBody"));
}

TEST_F(CarRepairTest, PaintOnADentedBodyKeepsTheDentsUntilTheBodyIsRepaired) {
    Repair(CarProgress::PaintCar);
    EXPECT_TRUE(Shown("BodyPainted"));
    // Weight 0 is the dented shape and 100 the repaired one, so the paint must not straighten the
    // body by itself.
    EXPECT_EQ(Weight("BodyPainted"), 0.0f);
    Events::InvokeEvent(EventName::CarProgressBegin, CarProgress::FixBody);
    Step();
    // The table has FixBody aim at BodyUnpainted. Here that part is hidden behind a finished paint
    // job, so the shot must pick the painted body.
    EXPECT_TRUE(ShotAt(Part("BodyPainted"), {0.0f, -1.0f, 0.0f}));
    RunFor(2.0f);
    EXPECT_EQ(Weight("BodyPainted"), 100.0f);
    // The hidden body is left alone; the repair blends the one that shows.
    EXPECT_EQ(Weight("BodyUnpainted"), 0.0f);
}

TEST_F(CarRepairTest, PaintAfterTheRoofShowsThePaintedRoofRepaired) {
    Repair(CarProgress::FixBodyWork);
    Repair(CarProgress::FixBody);
    // The two repairs were blended on the unpainted parts. Paint brings on other meshes, so their
    // weights must be carried over or the dents would come back.
    Repair(CarProgress::PaintCar);
    EXPECT_EQ(Weight("BodyPainted"), 100.0f);
    EXPECT_EQ(Weight("RoofPainted"), 100.0f);
    EXPECT_TRUE(Shown("BodyPainted"));
    EXPECT_TRUE(Shown("RoofPainted"));
}

// The restores at a scene's start, in the order the cards come back: at once, without a frame.
class CarNoAnimRestoreTest : public CarRepairTest, public testing::WithParamInterface<bool> {};

// With true the body is restored before the windows, with false after them. The results are read
// before any frame runs, so both events must finish their work inside the call.
TEST_P(CarNoAnimRestoreTest, RestoredBodyAndGlassEndOnTheRepairedBodyInEitherOrder) {
    const bool bodyFirst = GetParam();
    if (bodyFirst) Events::InvokeEvent(EventName::CarFixNoAnim);
    Events::InvokeEvent(EventName::CarWindowFixNoAnim);
    if (!bodyFirst) Events::InvokeEvent(EventName::CarFixNoAnim);
    EXPECT_EQ(Windows(), "GlassOnRepairedBody");
    EXPECT_EQ(Weight("BodyUnpainted"), 100.0f);
    EXPECT_FALSE(car->IsBroken());
    EXPECT_TRUE(car->IsGlassFixed());
    Step();
    // A restore must not start a close-up, not even one frame later.
    EXPECT_FALSE(closeCamera->IsLive());
}

INSTANTIATE_TEST_SUITE_P(BothOrders, CarNoAnimRestoreTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? "BodyThenGlass" : "GlassThenBody";
                         });

TEST_F(CarRepairTest, StepsOutsideTheRepairsAreIgnored) {
    // The cast makes a value that none of the table's rows use. It must leave the camera, the body
    // and the windows as they were.
    Events::InvokeEvent(EventName::CarProgressBegin, static_cast<CarProgress>(7));
    RunFor(2.0f);
    EXPECT_FALSE(closeCamera->IsLive());
    EXPECT_TRUE(car->IsBroken());
    EXPECT_EQ(Windows(), "GlassBroken");
}

TEST_F(CarRepairTest, TheFinishedCarGoesToItsDriverWhoseAnimatorTakesTheChaptersTriggers) {
    Events::InvokeEvent(EventName::OpenCarDriver);
    Step();
    // The driver is a separate object, reached through the car, and it stays reachable after the
    // car's own object is switched off.
    engine::GameObject& driver = *car->_carDriver;
    EXPECT_EQ(driver.name(), "carDrive");
    EXPECT_TRUE(driver.activeInHierarchy());
    EXPECT_FALSE(car->gameObject().activeInHierarchy());
    // The broken car heard its last step.
    Events::InvokeEvent(EventName::CarProgressBegin, CarProgress::FixWheels);
    RunFor(1.0f);
    EXPECT_FALSE(closeCamera->IsLive());

    Events::InvokeEvent(EventName::SetCarAnimatorTrigger, std::string("CarOpenDoor"));
    // Read without a frame in between: the trigger is set during the event call.
    EXPECT_TRUE(driver.GetComponent<engine::Animator>()->IsTriggerSet("CarOpenDoor"));
    Events::InvokeEvent(EventName::DisableCar);
    EXPECT_FALSE(driver.activeSelf());
}

}  // namespace
}  // namespace story_tests
