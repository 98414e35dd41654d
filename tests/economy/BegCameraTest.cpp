/*
 * Checks how the begging cameras and the begging bar answer to bus events and to the meter. The
 * first tests run the HUD and send the events themselves, which isolates the rules for camera
 * priority: an activated camera is raised above the current one and drops to 0 when its occasion
 * ends. The last test plays the real chapter with screen touches, so the meter itself drives the
 * bar and the camera shake. Priorities are compared with a value read beforehand, since the
 * counter behind them is shared.
 */
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/economy/BegCamera.h"
#include "game/economy/BegController.h"
#include "game/framework/Events.h"
#include "game/shell/SceneCamera.h"
#include "tests/shell/HudRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::BegCamera;
using game::EventName;
using game::Events;
using shell_tests::Object;

// The named object must carry a virtual camera, as the result is dereferenced directly. The
// reference stays live, so a priority read through it later is the current one.
engine::VirtualCamera& Cam(std::string_view name) {
    return *Object(name).GetComponent<engine::VirtualCamera>();
}

class BegCameraTest : public shell_tests::HudRun {};

TEST_F(BegCameraTest, TheMainCameraRisesOncePerBeggingAndUsesABegLevelFramingOnce) {
    Play();
    engine::VirtualCamera& cam = Cam("BegCamera");
    EXPECT_EQ(cam.noise.amplitudeGain, 0.0f);  // still while begging is blocked
    BegCamera::SetCustomFov(90.0f);
    BegCamera::SetCustomScreenY(0.56f);
    // Read before the first event, so the two Begging events together may add just one: the second
    // finds the camera already raised.
    const int before = BegCamera::CurrentPriority();
    Events::InvokeEvent(EventName::Begging);
    Events::InvokeEvent(EventName::Begging);
    EXPECT_EQ(BegCamera::CurrentPriority(), before + 1);
    EXPECT_EQ(cam.priority, before + 1);
    EXPECT_EQ(cam.lens.fieldOfView, 90.0f);
    EXPECT_EQ(cam.framing.screenY, 0.56f);

    Events::InvokeEvent(EventName::NotBegging);
    EXPECT_EQ(cam.priority, 0);
    Events::InvokeEvent(EventName::Begging);
    // The custom 90 and 0.56 are used up by the first activation, so the second falls back to the
    // camera's usual 55 and 0.6.
    EXPECT_EQ(cam.lens.fieldOfView, 55.0f);  // the framing served one activation
    EXPECT_EQ(cam.framing.screenY, 0.6f);
}

// A handler registered again on each fetch would run several times for one Begging event, so the
// subscription list itself is counted.
TEST_F(BegCameraTest, ConfigurationFetchesRegisterTheBeggingHandlersOnce) {
    Play();
    Events::InvokeEvent(EventName::ConfigFetched);
    Events::InvokeEvent(EventName::ConfigFetched);
    const auto& events = Object("BegCamera").GetComponent<BegCamera>()->eventList();
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const auto& e) { return e.name == EventName::Begging; }),
              1);
}

TEST_F(BegCameraTest, PopUpAndStatsCamerasTakeTheirWindowsAndOutrankTheMainCamera) {
    Play();
    Events::InvokeEvent(EventName::Begging);
    const int main = Cam("BegCamera").priority;
    Events::InvokeEvent(EventName::OutOfEnergy);
    // The pop-up's camera lands two above the main one, so it wins although the main camera keeps
    // its priority.
    EXPECT_EQ(Cam("NewBeggingCamera").priority, main + 2);
    Events::InvokeEvent(EventName::EnergyEarned);
    EXPECT_EQ(Cam("NewBeggingCamera").priority, 0);
    Events::InvokeEvent(EventName::StatsWindowShown);
    EXPECT_GT(Cam("StatWindowCamera").priority, main);
    Events::InvokeEvent(EventName::StatsWindowHidden);
    EXPECT_EQ(Cam("StatWindowCamera").priority, 0);
}

TEST_F(BegCameraTest, TheBegBarHidesAndAsksForTapsWhileBeggingIsBlocked) {
    Play();
    RunFor(0.5f);
    EXPECT_EQ(Object("BegBar").GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
    EXPECT_TRUE(Object("TapToBegText").activeSelf());
    EXPECT_FALSE(Object("MaxText").activeSelf());
    EXPECT_EQ(Object("BegBarFill").GetComponent<engine::Image>()->fillAmount(), 0.0f);
}

// Chapter one as it ships: the bar and the main camera follow the player's begging.
class BegVisualsInChapterTest : public shell_tests::GameRun {
protected:
    // Press and release each get a frame of their own, because these touches go through the input
    // system and not straight onto the bus.
    void TapToBeg() {
        engine::Input::Press(0, shell_tests::BeggarOnScreen());
        Step();
        engine::Input::Release(0);
        Step();
    }

    shell_tests::LevelBeginWatch watch;
};

TEST_F(BegVisualsInChapterTest, TheBarAndTheCameraFollowTheMeterAndStandStillInAStory) {
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    // Taps made while the opening story still runs would not fill the meter.
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 15.0f));
    auto& bar = *Object("BegBar").GetComponent<engine::CanvasGroup>();
    auto& fill = *Object("BegBarFill").GetComponent<engine::Image>();
    engine::VirtualCamera& cam = Cam("BegCamera");
    const float maxGain = 2.0f;  // the scene's shake

    for (int tap = 0; tap < 40; ++tap) TapToBeg();  // fast taps fill the meter
    const float rate = game::BegController::CurrentBegRate();
    ASSERT_LT(rate, -0.95f);
    EXPECT_EQ(bar.alpha(), 1.0f);
    // The rate is negative while begging and nears -1 as the meter fills, so a rate of -0.96 means
    // a bar filled to 0.96.
    EXPECT_NEAR(fill.fillAmount(), -rate, 0.02f);
    EXPECT_TRUE(Object("MaxText").activeSelf());
    EXPECT_FALSE(Object("TapToBegText").activeSelf());
    // The shake starts past half a meter: a rate of -0.5 gives 0, -0.95 gives 0.9 and -1 gives the
    // largest gain, 1.
    EXPECT_NEAR(cam.noise.amplitudeGain, (-0.5f - rate) * maxGain, 0.05f);
    EXPECT_GT(cam.priority, 0);  // the begging framing is live

    // Blocked while the meter is still nearly full, so the bar and the shake must go because of
    // the story and not for want of taps.
    game::BegController::SetIsStoryOngoing(true);
    RunFor(0.5f);
    EXPECT_EQ(bar.alpha(), 0.0f);
    EXPECT_EQ(cam.noise.amplitudeGain, 0.0f);
}

}  // namespace
