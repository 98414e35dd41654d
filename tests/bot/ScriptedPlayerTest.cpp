#include "bot/ScriptedPlayer.h"
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "game/economy/BegController.h"
#include "game/shell/SceneCamera.h"
#include "tests/support/EngineFixture.h"

#include <vector>

namespace {

// A street with its camera and the beggar in view; every touch the player makes is recorded as
// the engine reports it, frame by frame.
class ScriptedPlayerTest : public testing_support::EngineFixture {
protected:
    struct Seen {
        std::int64_t frame;
        engine::TouchPhase phase;
        glm::vec2 at;
        friend bool operator==(const Seen&, const Seen&) = default;
    };

    ScriptedPlayerTest() {
        Build([&] {
            engine::GameObject& camera = CreateObject("Main Camera");
            camera.tag = "MainCamera";
            camera.transform().SetPosition({0, 2, -10});
            camera.AddComponent<engine::Camera>();
            camera.AddComponent<game::SceneCamera>();
            beggar = &CreateObject("Player");
            beggar->transform().SetPosition({1, 2, 0});
            beggar->AddComponent<game::BegController>();
        });
        Step();
        game::BegController::SetIsStoryOngoing(false);
    }

    std::vector<Seen> Play(bot::ScriptedPlayer& player, int frames) {
        std::vector<Seen> seen;
        for (int i = 0; i < frames; ++i) {
            player.BeforeFrame();
            Step();
            for (const engine::Touch& touch : engine::Input::touches())
                if (touch.phase != engine::TouchPhase::Stationary)
                    seen.push_back({i, touch.phase, touch.position});
        }
        return seen;
    }

    glm::vec2 BeggarOnScreen() const {
        const glm::vec3 p =
            engine::Camera::main()->WorldToScreenPoint(beggar->transform().position());
        return {p.x, p.y};
    }

    engine::GameObject* beggar = nullptr;
};

TEST_F(ScriptedPlayerTest, BegsWithShortTapsOnTheBeggarAboutSixASecond) {
    bot::ScriptedPlayer player({.seed = 7});
    const std::vector<Seen> seen = Play(player, 300);
    int taps = 0;
    std::int64_t pressedAt = -1;
    for (const Seen& s : seen) {
        EXPECT_LT(glm::distance(s.at, BeggarOnScreen()), 40.0f);
        if (s.phase == engine::TouchPhase::Began) pressedAt = s.frame;
        if (s.phase == engine::TouchPhase::Ended) {
            ++taps;
            ASSERT_GE(pressedAt, 0);
            EXPECT_LT(static_cast<float>(s.frame - pressedAt) * kDt, 0.2f);  // a tap, not a hold
        }
        EXPECT_NE(s.phase, engine::TouchPhase::Moved);
    }
    EXPECT_GE(taps, 20);
    EXPECT_LE(taps, 40);
    EXPECT_GE(player.counts().taps, taps);  // the last may be under way
    EXPECT_LE(player.counts().taps, taps + 1);
}

TEST_F(ScriptedPlayerTest, TheSameSeedPlaysTheSameTouchesAndAnotherSeedOthers) {
    bot::ScriptedPlayer first({.seed = 3});
    const std::vector<Seen> a = Play(first, 120);
    first.LetGo();
    Step(2);
    bot::ScriptedPlayer again({.seed = 3});
    const std::vector<Seen> b = Play(again, 120);
    again.LetGo();
    Step(2);
    bot::ScriptedPlayer other({.seed = 4});
    const std::vector<Seen> c = Play(other, 120);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ScriptedPlayerTest, WatchesWhileAStoryRunsAndLetsGoWhenAsked) {
    bot::ScriptedPlayer player({.seed = 11});
    game::BegController::SetIsStoryOngoing(true);
    EXPECT_TRUE(Play(player, 120).empty());
    game::BegController::SetIsStoryOngoing(false);
    std::vector<Seen> seen;
    while (engine::Input::touchCount() == 0) seen = Play(player, 1);
    player.LetGo();
    Step();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
}

}  // namespace
