/*
 * Checks the timed texts of the interface: the one-panel screen message, money floats over a world
 * point, and achievement floats that fly to a given end. The tests start a text, advance by whole
 * frames of a sixtieth of a second and compare scale, alpha and position with the easing curve's
 * value at that frame. Messages share one panel, so a new one replaces the old. Both kinds of
 * float put their labels under one parent and reuse them, which is why the tests count and index
 * that parent's children.
 */
#include "engine/rendering/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/FloatingText.h"
#include "game/hud/SuccessUI.h"
#include "game/shell/ScreenMessage.h"
#include "game/shell/TextFloater.h"
#include "tests/support/EngineFixture.h"

#include <set>

namespace {

// Serves as the factory behind both the registered resource and the floater's prefab. The Text
// starts empty, and the component that asks for the label fills it.
engine::GameObject& BuildLabel(engine::Transform* parent) {
    auto& label = engine::GameObject::Create("Label", parent);
    label.AddComponent<engine::Text>();
    return label;
}

class ScreenMessageTest : public testing_support::EngineFixture {
protected:
    ScreenMessageTest() {
        Build([&] {
            panel = &CreateObject("Panel");
            panel->AddComponent<engine::Image>();
            group = &panel->AddComponent<engine::CanvasGroup>();
            text = &CreateObject("Text", &panel->transform()).AddComponent<engine::Text>();
            // The component sits on an object of its own, so switching the panel off at the end of
            // a message leaves it active for the next one.
            auto& owner = CreateObject("ScreenMessage").AddComponent<game::ScreenMessage>();
            owner.messageObj = panel;
            owner.tmpText = text;
            owner.defaultBgColor = {0.1f, 0.1f, 0.1f, 1};
            owner.negativeColor = {1, 0, 0, 1};
        });
    }
    float Scale() const { return panel->transform().localScale().x; }
    engine::GameObject* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(ScreenMessageTest, DefaultColoursAndTheShowAndHideTimeline) {
    EXPECT_EQ(group->alpha(), 0.0f);
    // An all-zero colour asks for the default. The fourth argument is the background and falls
    // back to defaultBgColor; the fifth is the text, which for a negative message falls back to
    // negativeColor.
    game::ScreenMessage::ShowScreenMessage("Not enough diamonds", 2.0f, false, glm::vec4(0),
                                           glm::vec4(0));
    EXPECT_EQ(text->text, "Not enough diamonds");
    EXPECT_EQ(text->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(panel->GetComponent<engine::Image>()->color, glm::vec4(0.1f, 0.1f, 0.1f, 1));
    Step(6);  // half of the 0.2 s growth, out-back
    // Out-back at half time with the usual overshoot of 1.70158: 1 - 2.70158 * 0.125 + 1.70158 *
    // 0.25 = 1.0877, so the panel is briefly larger than its final size.
    EXPECT_NEAR(Scale(), 1.0876975f, 1e-4f);
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // Growth ends at 0.2 s and the message then holds for its full 2.0 s, so the shrink begins at
    // 2.2 s and ends at 2.4 s.
    RunFor(2.0f);
    EXPECT_TRUE(panel->activeSelf());
    Step(6);  // half of the shrink, in-back with overshoot 2
    // In-back at half time gives 3 * 0.125 - 2 * 0.25 = -0.125. The shrink is still going the
    // wrong way, so the scale is 1 + 0.125.
    EXPECT_NEAR(Scale(), 1.125f, 1e-4f);
    RunFor(0.15f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(ScreenMessageTest, ALaterMessageCutsTheFirstOff) {
    game::ScreenMessage::ShowScreenMessage("first", 2.0f, true, glm::vec4(0),
                                           glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(text->color, glm::vec4(0, 0, 1, 1));
    RunFor(0.5f);
    // The first message would shrink from 2.2 s on. The check comes at 2.5 s of its time but at
    // 2.0 s of the second's, so full size proves that the old timeline was stopped.
    game::ScreenMessage::ShowScreenMessage("second", 2.0f, true, glm::vec4(0), glm::vec4(0));
    RunFor(2.0f);  // the first would be shrinking by now
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(text->text, "second");
    RunFor(0.45f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ScreenMessageTest, ForeignPayloadsAreIgnored) {
    // A payload of another type, or none, is dropped without an exception, and neither text nor
    // scale changes.
    game::Events::InvokeEvent(game::EventName::ScreenMessage, std::string("not parameters"));
    game::Events::InvokeEvent(game::EventName::ScreenMessage);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(Scale(), 0.0f);
}

class FloatingTextsTest : public testing_support::EngineFixture {
protected:
    FloatingTextsTest() {
        // Registered ahead of Build so that the name can already be resolved when the pool of
        // achievement labels is filled.
        engine::Resources::Register("AchievementFloatingText", BuildLabel);
        Build([&] {
            auto& eye = CreateObject("Main Camera");
            // The floater needs a main camera to turn world points into screen points, and this
            // tag is what marks one.
            eye.tag = "MainCamera";
            eye.AddComponent<engine::Camera>();
            auto& success = CreateObject("SuccessUI");
            success.AddComponent<game::SuccessUI>();
            parent = &CreateObject("ParentOfFloatingTexts", &success.transform());
            CreateObject("FloatingText").AddComponent<game::FloatingText>();
            auto& floater = CreateObject("TextFloater").AddComponent<game::TextFloater>();
            floater.floatingTextPrefab = engine::Prefab("Label", BuildLabel);
            floater._parentOfFloatingTexts = parent;
        });
        Step();
    }
    // Shared by both components. After the fixture's Step, children 0 to 3 are the pooled
    // achievement labels, so the first money label is child 4.
    engine::GameObject* parent = nullptr;
};

TEST_F(FloatingTextsTest, AFloatNearTheTopIsClampedToTheScreen) {
    // The point is projected close to the top edge, where the rise would carry the label off the
    // screen; its height stops at 1920, the height of the screen.
    game::TextFloater::Instance()->Float("+25", {0, 5.7f, 10}, 1.0f);
    ASSERT_EQ(parent->transform().childCount(), 5);  // four pooled achievement texts and this one
    engine::Text* label =
        parent->transform().GetChild(4)->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "+25");
    EXPECT_GT(label->transform().position().y, 1850.0f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(label->transform().position().y, 1920.0f);
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    RunFor(0.3f);
    EXPECT_FALSE(label->gameObject().activeSelf());  // back in the queue after 1.25 durations

    game::TextFloater::Instance()->Float("+1", {0, 0, 10}, 1.0f);
    EXPECT_EQ(parent->transform().childCount(), 5);  // reused, not made anew
    EXPECT_TRUE(label->gameObject().activeSelf());
}

TEST_F(FloatingTextsTest, AMoneyFloatFadesInRisesFadesOutThenShrinksAway) {
    game::TextFloater::Instance()->Float("+3", {0, 0, 10}, 1.0f);
    engine::Text* label =
        parent->transform().GetChild(4)->gameObject().GetComponent<engine::Text>();
    engine::Transform& t = label->transform();
    const glm::vec3 begin{540, 960, 10};  // the screen point of the world point, at its depth
    EXPECT_EQ(t.position(), begin);
    EXPECT_EQ(label->color.a, 0.0f);
    EXPECT_EQ(t.localScale(), glm::vec3(0.0f));

    Step(15);  // a quarter of the duration: faded in and grown
    EXPECT_EQ(label->color.a, 1.0f);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
    const float risen = t.position().y - begin.y;
    // Frame 53 of 60, about 0.88 of the duration, lies inside the fade-out that fills the last
    // quarter.
    Step(38);  // fading out after three quarters
    EXPECT_GT(label->color.a, 0.0f);
    EXPECT_LT(label->color.a, 1.0f);
    Step(7);  // the whole duration: arrived, faded out, still full size
    EXPECT_EQ(label->color.a, 0.0f);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
    // The end point is not fixed, so it is read once the label has arrived and checked against its
    // range: up to 54 pixels to either side and 96 to 192 pixels up.
    const glm::vec3 target = t.position();
    EXPECT_LE(std::abs(target.x - begin.x), 0.05f * 1080.0f);
    EXPECT_GE(target.y - begin.y, 0.05f * 1920.0f);
    EXPECT_LE(target.y - begin.y, 0.1f * 1920.0f);
    EXPECT_EQ(target.z, begin.z);
    // A quarter of the time gives 1 - 0.75 * 0.75 = 0.4375 of the way, which holds wherever the
    // end point fell.
    EXPECT_NEAR(risen / (target.y - begin.y), 0.4375f, 0.01f);  // out-quad over the whole float
    Step(7);                                                    // shrinking
    EXPECT_GT(t.localScale().x, 0.0f);
    EXPECT_LT(t.localScale().x, 1.0f);
    EXPECT_TRUE(label->gameObject().activeSelf());
    // Frame 77. The shrink takes the quarter duration after arrival, frames 60 to 75.
    Step(10);  // 1.25 durations: put away
    EXPECT_FALSE(label->gameObject().activeSelf());
}

TEST_F(FloatingTextsTest, AnAchievementFloatGrowsThenFadesShrinksAndFliesToItsEnd) {
    bool completed = false;
    const glm::vec3 end{800, 1700, 0};
    game::FloatingText::FloatText_UI("+10", {300, 400, 0}, end, 1.0f, [&] { completed = true; });
    engine::Text* label = nullptr;
    // Idle labels in the pool are inactive, so the active child is the one this float took.
    for (engine::Transform* child : parent->transform().children())
        if (child->gameObject().activeSelf())
            label = child->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    engine::Transform& t = label->transform();
    const glm::vec3 start = t.position();
    // The start is scattered by up to 162 pixels, to either side but upwards only. The vertical
    // limit, too, comes from the width of 1080.
    EXPECT_LE(std::abs(start.x - 300.0f), 0.15f * 1080.0f);
    EXPECT_GE(start.y, 400.0f);  // never below the start point
    EXPECT_LE(start.y, 400.0f + 0.15f * 1080.0f);
    EXPECT_EQ(start.z, 0.0f);
    EXPECT_EQ(t.localScale(), glm::vec3(0.0f));
    EXPECT_EQ(label->color.a, 1.0f);

    Step(6);  // out-back with overshoot 2.5
    // Growth lasts 15 frames, so this is 0.4 of it: 1 - 3.5 * 0.216 + 2.5 * 0.36 = 1.144.
    EXPECT_NEAR(t.localScale().x, 1.144f, 1e-4f);
    Step(9);  // a quarter of the duration
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
    // Frame 45 of 60. Flight and shrink fill the second half of the duration, so they are half
    // done here, with the scale on its way from 1 to 0.5. The fade starts at this frame and takes
    // the last 15.
    Step(30);  // halfway through the flight and the shrink, both linear in time
    EXPECT_NEAR(t.localScale().x, 0.75f, 1e-3f);
    EXPECT_NEAR(glm::length(t.position() - (start + end) * 0.5f), 0.0f, 0.05f);
    EXPECT_NEAR(label->color.a, 1.0f, 1e-3f);
    Step(6);  // 0.4 of the fade, which is linear
    EXPECT_NEAR(label->color.a, 0.6f, 1e-3f);
    EXPECT_FALSE(completed);
    Step(9);
    EXPECT_TRUE(completed);
    EXPECT_EQ(t.position(), end);
    EXPECT_FALSE(label->gameObject().activeSelf());  // back in the pool

    // One scattered start may lie above the given point by chance; sixteen more make a downward
    // scatter likely to show.
    for (int i = 0; i < 16; ++i)
        game::FloatingText::FloatText_UI("+1", {300, 400, 0}, end, 1.0f, nullptr);
    for (engine::Transform* child : parent->transform().children())
        if (child->gameObject().activeSelf()) {
            EXPECT_GE(child->position().y, 400.0f);
        }
}

TEST_F(FloatingTextsTest, FiveAchievementFloatsGrowThePoolOfFourByOneAndReuseAll) {
    int completed = 0;
    // All five run at once, so the four pooled labels are taken and the fifth call has to make
    // another.
    for (int i = 0; i < 5; ++i)
        game::FloatingText::FloatText_UI("+" + std::to_string(i), {100, 100, 0}, {500, 1800, 0},
                                         1.0f, [&] { ++completed; });
    EXPECT_EQ(parent->transform().childCount(), 5);
    for (engine::Transform* child : parent->transform().children())
        EXPECT_GE(child->position().y, 100.0f);  // at or above the start point
    RunFor(1.05f);
    EXPECT_EQ(completed, 5);
    std::set<engine::Transform*> idle;
    for (engine::Transform* child : parent->transform().children())
        if (!child->gameObject().activeSelf()) idle.insert(child);
    EXPECT_EQ(idle.size(), 5u);
    for (int i = 0; i < 5; ++i)
        game::FloatingText::FloatText_UI("again", {0, 0, 0}, {1, 1, 0}, 1.0f, nullptr);
    EXPECT_EQ(parent->transform().childCount(), 5);
    // All five labels are in use again, so a request with a text would have needed a sixth; the
    // unchanged count shows that this one took none.
    game::FloatingText::FloatText_UI(std::nullopt, {0, 0, 0}, {1, 1, 0}, 1.0f,
                                     nullptr);  // null text: nothing
    EXPECT_EQ(parent->transform().childCount(), 5);
}

using TextFloaterSetupTest = testing_support::EngineFixture;

// One floater goes through three states in turn: no camera, no template, complete. The order of
// the checks matters, since each Float stops at the first thing it lacks.
TEST_F(TextFloaterSetupTest, TakesACameraMadeAfterItAndWarnsWithoutATemplate) {
    game::TextFloater* floater = nullptr;
    engine::GameObject* parent = nullptr;
    Build([&] {
        floater = &CreateObject("TextFloater").AddComponent<game::TextFloater>();
        parent = &CreateObject("Texts");
        floater->_parentOfFloatingTexts = parent;
    });
    floater->Float("+5", {0, 0, 10}, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no main camera"));
    // The missing camera ended the call before the template was looked at, so that warning has not
    // appeared yet.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    Build([&] {
        auto& eye = CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.AddComponent<engine::Camera>();
    });
    // The same floater finds the camera built after it, so a failed search is not remembered.
    floater->Float("+5", {0, 0, 10}, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "floatingText is null."));

    floater->floatingTextPrefab = engine::Prefab("Label", BuildLabel);
    floater->Float("+5", {0, 0, 10}, 1.0f);
    // One child shows that the two failed calls left no label behind.
    ASSERT_EQ(parent->transform().childCount(), 1);
    EXPECT_EQ(parent->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text,
              "+5");
}

}  // namespace
