/*
 * Tests two on-screen aids by building a small scene, changing one thing, stepping frames and
 * reading back positions, fills, scales and colours. The progress tests share BuildProgress, which
 * must run before the helpers are used because it sets the pointers they dereference. The hand
 * test builds its own scene and drives it through pointer and key input. In both, a change is
 * checked only after a Step, since the components react frame by frame.
 */
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/framework/Events.h"
#include "game/hud/UIProgress.h"
#include "game/shell/VideoRecordHand.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiScene.h"

namespace {

using engine::Input;
using engine::KeyCode;
using testing_support::MakeElement;

class RecordingAidsTest : public testing_support::EngineFixture {
protected:
    // A progress bar whose marker runs from x 0 to 500 and whose fill runs from 0.1 to 0.9,
    // following a runner toward the end point 10 away.
    void BuildProgress(bool withEndPoint = true, glm::vec3 runnerAt = {0, 0, 0}) {
        Build([&] {
            auto& canvas = testing_support::MakeCanvas("Hud");
            progress = &CreateObject("Progress").AddComponent<game::UIProgress>();
            progress->playerIndicator =
                MakeElement(canvas.transform(), "Marker", {0, 0}, {20, 20}).rectTransform();
            progress->beginPos = {0, 50};
            progress->endPos = {500, 50};
            progress->fillImage = &MakeElement(canvas.transform(), "Fill", {250, 50}, {500, 20});
            progress->fillBegin = 0.1f;
            progress->fillMax = 0.9f;
            runner = &CreateObject("Runner").transform();
            runner->SetPosition(runnerAt);
            progress->trackObject = runner;
            if (withEndPoint) {
                // Nothing hands the goal to the progress bar, so the tag is the only link between
                // the two.
                auto& goal = CreateObject("Goal");
                goal.tag = "EndPoint";
                goal.transform().SetPosition({10, 0, 0});
            }
        });
        // The distance at the start is what later positions are measured against, so this frame
        // has to pass before a test moves the runner.
        Step();
    }
    float MarkerX() const { return progress->playerIndicator->anchoredPosition().x; }
    float Fill() const { return progress->fillImage->fillAmount(); }

    game::UIProgress* progress = nullptr;
    engine::Transform* runner = nullptr;
};

TEST_F(RecordingAidsTest, TheProgressBarFollowsTheWayToTheEndPoint) {
    BuildProgress();
    struct Case {
        glm::vec3 at;
        float p;
    };
    // The expected share is 1 - distance / 10, held at 0 or above: {7.5, 0, 0} is 2.5 away and
    // gives 0.75, while {-4, 0, 0} is 14 away and would give -0.4.
    const Case cases[] = {
        {{0, 0, 0}, 0.0f},     {{5, 0, 0}, 0.5f},
        {{7.5f, 0, 0}, 0.75f}, {{-4, 0, 0}, 0.0f},  // away from the goal
        {{10, 0, 14}, 0.0f},                        // beyond the start distance, off to the side
        {{10, 0, 0}, 1.0f},                         // there
        {{10, 0, 5}, 0.5f},                         // any direction counts
    };
    for (const Case& c : cases) {
        runner->SetPosition(c.at);
        Step();
        EXPECT_FLOAT_EQ(MarkerX(), 500.0f * c.p) << c.at.x << "," << c.at.z;
        EXPECT_FLOAT_EQ(Fill(), 0.1f + 0.8f * c.p);
    }

    // The win freezes it.
    game::Events::InvokeEvent(game::EventName::PlayerWin);
    // The last case left the runner 5 away with the marker at 250. A bar still following would now
    // jump to 500.
    runner->SetPosition({10, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(MarkerX(), 250.0f);
    EXPECT_FALSE(progress->enabled());
}

TEST_F(RecordingAidsTest, WithoutAnEndPointTheBarSaysSoAndStaysPut) {
    BuildProgress(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Assign track objects!"));
    runner->SetPosition({5, 0, 0});
    Step(3);
    EXPECT_FLOAT_EQ(MarkerX(), 0.0f);
    // Several frames have run by now, so a count of one shows the error is not repeated each
    // frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(RecordingAidsTest, StartedOnTheEndPointTheBarIsFullUntilTheRunnerLeaves) {
    // Here the start distance is zero, so there is no length to take a share of. The bar is
    // expected full on the goal and empty one unit away from it.
    BuildProgress(true, {10, 0, 0});
    EXPECT_FLOAT_EQ(Fill(), 0.9f);
    runner->SetPosition({9, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
    EXPECT_FLOAT_EQ(MarkerX(), 0.0f);
}

TEST_F(RecordingAidsTest, TheHandFollowsThePointerWhileEIsHeld) {
    game::VideoRecordHand* hand = nullptr;
    engine::Image* image = nullptr;
    Build([&] {
        auto& canvas = testing_support::MakeCanvas("Recorder", 100);
        image = &MakeElement(canvas.transform(), "Hand", {0, 0}, {120, 120});
        image->raycastTarget = false;
        image->transform().SetLocalScale(glm::vec3(0.0f));
        image->color = {1, 1, 1, 0};
        hand = &CreateObject("RecordHand").AddComponent<game::VideoRecordHand>();
        hand->HandForTutorial = image;
        hand->mouseOffset = {20, -30, 0};
    });
    Step();
    const float t = kDt * 16;  // the share of the way made each frame

    Input::SetMousePosition({300, 400});
    Input::PressKey(KeyCode::E);
    Step();
    // Released after the step, so exactly one frame saw the key held.
    Input::ReleaseKey(KeyCode::E);
    EXPECT_NEAR(image->transform().localScale().x, t, 1e-4f) << "a single frame: part of the way";
    EXPECT_NEAR(image->color.a, t, 1e-4f);
    EXPECT_EQ(image->transform().position(), glm::vec3(320, 370, 0));
    Step();
    // Each frame covers the share t of the gap that remains: 0 grows to t, then t shrinks by t *
    // t, which leaves t * (1 - t).
    EXPECT_NEAR(image->transform().localScale().x, t * (1 - t), 1e-4f) << "let go: shrinking";

    Input::PressKey(KeyCode::E);
    Step(12);
    EXPECT_GT(image->transform().localScale().x, 0.95f) << "held: full size in a few frames";
    EXPECT_GT(image->color.a, 0.95f);
    Input::Press(0, {600, 900});
    Step();
    EXPECT_EQ(image->transform().localScale(), glm::vec3(0.85f)) << "pressed";
    // The press also moves the pointer, and the offset is added to it: 600 + 20 and 900 - 30.
    EXPECT_EQ(image->transform().position(), glm::vec3(620, 870, 0));
    Input::Release(0);
    Step();
    // Pressing and letting go change the scale in a single frame, unlike the gradual growth above,
    // so exact values are compared.
    EXPECT_EQ(image->transform().localScale(), glm::vec3(1.0f));
    Input::ReleaseKey(KeyCode::E);
    Step(30);
    EXPECT_LT(image->transform().localScale().x, 0.01f);
    EXPECT_LT(image->color.a, 0.01f);
}

}  // namespace
