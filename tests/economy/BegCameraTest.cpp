#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/economy/BegCamera.h"
#include "game/framework/Events.h"
#include "tests/shell/HudRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::BegCamera;
using game::EventName;
using game::Events;
using shell_tests::Object;

class BegCameraTest : public shell_tests::HudRun {
protected:
    static engine::VirtualCamera& Cam(std::string_view name) {
        return *Object(name).GetComponent<engine::VirtualCamera>();
    }
};

TEST_F(BegCameraTest, TheMainCameraRisesOncePerBeggingAndUsesABegLevelFramingOnce) {
    Play();
    engine::VirtualCamera& cam = Cam("BegCamera");
    EXPECT_EQ(cam.noise.amplitudeGain, 0.0f);  // still while begging is blocked
    BegCamera::SetCustomFov(90.0f);
    BegCamera::SetCustomScreenY(0.56f);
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
    EXPECT_EQ(cam.lens.fieldOfView, 55.0f);  // the framing served one activation
    EXPECT_EQ(cam.framing.screenY, 0.6f);
}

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

}  // namespace
