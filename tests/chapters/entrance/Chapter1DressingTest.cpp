/*
 * A single test walks through chapter one's scene as the shell's scripts leave it: the light, the
 * quest text, the connection pop-up and slow motion. The pop-up and the slow motion are each set
 * off and then followed until they are back at rest.
 */
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/rendering/Light.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Text.h"
#include "game/framework/TimeController.h"
#include "game/shell/ConnectionPopUp.h"
#include "tests/shell/ShellRun.h"

#include <algorithm>

namespace {

using shell_tests::Object;

// Chapter one's scene as it ships, dressed by the shell's small scripts.
class Chapter1DressingTest : public shell_tests::GameRun {
protected:
    void PlayToChapter() {
        Start();
        ASSERT_TRUE(PlayToLevelBegin(watch));
        // One more frame after the level begins gives the scripts a turn before anything is read.
        Step();
    }
    shell_tests::LevelBeginWatch watch;
};

TEST_F(Chapter1DressingTest, TheStreetIsLitTheQuestShownAndSlowMotionAtHand) {
    PlayToChapter();
    EXPECT_TRUE(Object("Street").activeSelf());
    EXPECT_FLOAT_EQ(Object("Sun").GetComponent<engine::Light>()->intensity, 1.5f);
    EXPECT_EQ(Object("Quest").GetComponent<engine::Text>()->text, "Eat in the restaurant");

    auto* connection = engine::FindObjectOfType<game::ConnectionPopUp>();
    ASSERT_TRUE(connection);
    EXPECT_FALSE(connection->IsShown());
    // The pop-up has to notice the change by itself within 2.5 s, and likewise when the network
    // comes back.
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(RunUntil([&] { return connection->IsShown(); }, 2.5f));
    engine::Device::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(RunUntil([&] { return !connection->IsShown(); }, 2.5f));

    game::TimeController* time = game::TimeControl::instance();
    ASSERT_TRUE(time);
    game::TimeControl::SmoothChangeThenNormalize(0.4f, 2.0f,
                                                 game::TimeControl::ControlType::Immediate, true);
    game::TimeControl::SetMusicMixerPitchToScale(1.0f, true, 0.0f);
    // The dip is over when the wait ends, so the lowest pitch is gathered each time the condition
    // is evaluated.
    float lowest = 1.0f;
    ASSERT_TRUE(RunUntil([&] {
        lowest = std::min(lowest, time->musicMixerGroup->pitch());
        // All three must hold at once, so the wait outlasts both the time change and the music's
        // return to pitch.
        return !game::TimeControl::IsWorking() && engine::Time::timeScale() == 1.0f &&
               time->musicMixerGroup->pitch() == 1.0f;
    }));
    // 0.7 is halfway between normal speed and the 0.4 asked for.
    EXPECT_LT(lowest, 0.7f) << "the music slowed down with the game";
    EXPECT_EQ(time->soundEffectMixerGroup->pitch(), 1.0f);
}

}  // namespace
