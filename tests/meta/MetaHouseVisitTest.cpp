#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"
#include "game/meta/ExitMetaSceneByWalk.h"
#include "game/meta/MetaSceneWakeUpHandler.h"
#include "game/shell/GameLoop.h"
#include "tests/meta/MetaHouseTestSupport.h"

namespace {

using game::EventName;
using game::MetaSceneController;
using meta_tests::AnalyticsTexts;
using meta_tests::Player;
using shell_tests::ActiveScene;
using testing_support::BusRecorder;

class MetaHouseVisitTest : public meta_tests::HouseRun {
protected:
    BusRecorder bus{{EventName::CustomAnalyticEventWithFloat, EventName::EnableJoystick,
                     EventName::LevelBegin}};
};

TEST_F(MetaHouseVisitTest, TheVisitStartsStandingWithTheJoystickAndTheFloorHoldsThePlayer) {
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    game::EnterMetaScene::EnterHouse();
    ASSERT_TRUE(RunUntil([] { return MetaSceneController::IsInMetaHouse(); }, 1.0f));
    bus.Clear();
    RunFor(0.4f);
    EXPECT_FALSE(JoystickOn());
    RunFor(0.2f);
    EXPECT_TRUE(JoystickOn());  // 0.5 s after the scene starts, the bed still to be bought
    EXPECT_EQ(bus.Count(EventName::EnableJoystick), 1);
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    RunFor(2.0f);
    EXPECT_NEAR(Player().position().y, 0.0f, 1e-3);  // gravity on, resting on the floor
}

TEST_F(MetaHouseVisitTest, WalkingOutOfTheDoorLeavesOnceIntoTheSavedLevel) {
    Enter();
    bus.Clear();
    const glm::vec3 from = Player().position();
    const glm::vec3 door = content::kHouseExitDoor;
    auto* exit = engine::FindObjectOfType<game::ExitMetaSceneByWalk>();
    ASSERT_NE(exit, nullptr);
    Walk(glm::normalize(glm::vec2(door.x - from.x, door.z - from.z)), 3.0f,
         [&] { return exit->isTriggered(); });
    EXPECT_TRUE(exit->isTriggered());
    EXPECT_FALSE(JoystickOn());  // the walk-out takes the player through the door
    ASSERT_TRUE(RunUntil([] { return !MetaSceneController::IsInMetaHouse(); }, 3.0f));
    EXPECT_FALSE(MetaSceneController::WasInMetaHouse());
    ASSERT_TRUE(RunUntil([&] { return bus.Count(EventName::LevelBegin) > 0; }, 5.0f));
    EXPECT_EQ(ActiveScene(), "Level01_RestaurantEntrance");
    EXPECT_EQ(AnalyticsTexts(bus),
              (std::vector<std::string>{"OnBoarding:1stMetaHouseExit", "InGame:MetaHouseExit"}));
}

}  // namespace
