/*
 * Checks that a new time scale given to a running tween affects only the time still to come, that
 * UI bar tweens interpolate evenly, and that rich text reduces to plain text. The tween tests
 * start a linear tween, pass time with RunFor, and compare the target with hand-computed values.
 */
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIRect.h"
#include "tests/support/EngineFixture.h"

namespace {

using TweenSpeedTest = testing_support::EngineFixture;

TEST_F(TweenSpeedTest, APathSpedUpWhileRunningCoversTheRestFaster) {
    auto& walker = CreateObject("Walker");
    engine::TweenHandle walk =
        engine::Tweens::Path(walker.transform(), {{9, 0, 0}}, 9.0f).SetEase(engine::Ease::Linear);
    RunFor(3.0f);
    EXPECT_NEAR(walker.transform().position().x, 3.0f, 0.05f);
    // At 1 unit per second x has reached 3. Tripled, the next second adds 3 and gives 6, and the
    // last 3 units take one more second, with 0.05 s spare.
    walk.SetTimeScale(3.0f);
    RunFor(1.0f);
    EXPECT_NEAR(walker.transform().position().x, 6.0f, 0.05f);
    RunFor(1.05f);
    EXPECT_FALSE(walk.IsActive());
    EXPECT_EQ(walker.transform().position(), glm::vec3(9, 0, 0));
}

TEST_F(TweenSpeedTest, AJumpSlowedWhileRunningLandsLater) {
    auto& note = CreateObject("Note");
    engine::TweenHandle jump = engine::Tweens::Jump(note.transform(), {2, 0, 0}, 0.3f, 1, 1.0f)
                                   .SetEase(engine::Ease::Linear);
    RunFor(0.5f);
    // Half the jump is left and at half speed takes 1 s, so it is still active after 0.9 s and
    // done after 1.05 s.
    jump.SetTimeScale(0.5f);
    RunFor(0.9f);
    EXPECT_TRUE(jump.IsActive());
    RunFor(0.15f);
    EXPECT_FALSE(jump.IsActive());
    EXPECT_EQ(note.transform().position(), glm::vec3(2, 0, 0));
}

TEST_F(TweenSpeedTest, BarsGrowByWidthOrByFill) {
    auto& bar = CreateObject("Bar");
    auto& rect = bar.AddComponent<engine::UIRect>();
    rect.SetSizeDelta({0, 40});
    auto& image = bar.AddComponent<engine::Image>();
    image.SetFillAmount(0.0f);
    engine::Tweens::SizeDelta(rect, {300, 40}, 0.2f).SetEase(engine::Ease::Linear);
    engine::Tweens::FillAmount(image, 0.5f, 0.2f).SetEase(engine::Ease::Linear);
    // Half of 0.2 s gives half of 300 and half of 0.5.
    RunFor(0.1f);
    EXPECT_NEAR(rect.sizeDelta().x, 150.0f, 1.0f);
    EXPECT_NEAR(image.fillAmount(), 0.25f, 0.01f);
    RunFor(0.15f);
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(300, 40));
    EXPECT_EQ(image.fillAmount(), 0.5f);
}

TEST(RichTextTest, PlainTextDropsTheKnownTagsAndKeepsTheRest) {
    // An unknown tag, a lone bracket and a tag that is never closed stay in the text as written.
    const std::pair<const char*, const char*> cases[] = {
        {"<color=green>3</color> POINTS AVAILABLE", "3 POINTS AVAILABLE"},
        {"12<sprite=0>", "12"},
        {"<b>LV</b> <size=40>5</size>", "LV 5"},
        {"a < b and <unknown> stay", "a < b and <unknown> stay"},
        {"open <color=red", "open <color=red"},
    };
    for (auto [rich, plain] : cases) EXPECT_EQ(engine::RichText::Plain(rich), plain) << rich;
}

}  // namespace
