/*
 * Checks three screen effects by stepping simulated frames and reading back colour, alpha and
 * active state: a full-screen black fade, a canvas group fade and a tinted vignette. Each fixture
 * builds its objects in a Build call, and the tests then start an effect by event or direct call
 * and run the clock just short of or just past a turning point. UIFade's black mark is static, so
 * it outlives the component that set it and decides how the next fade built will open.
 */
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/framework/Payload.h"
#include "game/shell/SimpleCanvasGroupFade.h"
#include "game/shell/UIFade.h"
#include "game/shell/VignetteHandler.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>

namespace {

using game::UIFade;

// A scene's fade: the component with its full-screen black image, inactive until it fades.
class UIFadeTest : public testing_support::EngineFixture {
protected:
    UIFadeTest() { fade = BuildFade(); }

    // Can run more than once in a test, where a second call stands for the next scene. It does not
    // touch the fade field, so the caller has to store the result.
    UIFade* BuildFade() {
        UIFade* made = nullptr;
        Build([&] {
            engine::GameObject& image = CreateObject("Fade Image");
            image.AddComponent<engine::Image>().color = {0, 0, 0, 0};
            image.SetActive(false);
            made = &CreateObject("UIFade").AddComponent<UIFade>();
            made->fadeImage = image.GetComponent<engine::Image>();
        });
        return made;
    }
    float Alpha() const { return fade->fadeImage->color.a; }
    bool Shown() const { return fade->fadeImage->gameObject().activeSelf(); }

    // Alpha and Shown read through this pointer, so after a second BuildFade they describe the
    // newer fade.
    UIFade* fade = nullptr;
};

TEST_F(UIFadeTest, TheFadeEventGoesBlackAndBackAndTheNextSceneOpensBlack) {
    Step();
    EXPECT_FALSE(Shown());
    // The payload is the time for both directions: 2.4 s means 1.2 s to black and 1.2 s back,
    // which puts the first check, at 0.6 s, in the middle of the darkening.
    game::Events::InvokeEvent(game::EventName::UIFade, 2.4f);
    EXPECT_TRUE(UIFade::IsBlack());
    EXPECT_TRUE(Shown());
    RunFor(0.6f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);  // in-out sine: half way at half time
    RunFor(0.6f);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-3f);
    RunFor(1.25f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(fade->fadeImage->color, glm::vec4(0.0f));
    // The mark stays set although the image is clear and hidden again. The next fade built relies
    // on it to open black.
    EXPECT_TRUE(UIFade::IsBlack());

    fade = BuildFade();  // the next scene's fade
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    RunFor(1.05f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(Shown());  // left active and clear
    EXPECT_FALSE(UIFade::IsBlack());
}

TEST_F(UIFadeTest, FadingOutStaysBlackAndALaterFadeTakesOver) {
    // Here the whole second goes into darkening, with no way back: the second RunFor would show
    // any return.
    fade->FadeOut(1.0f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    fade = BuildFade();  // opens black and starts clearing
    RunFor(0.5f);
    // This fade starts 0.5 s into the one-second opening fade. It darkens until 0.5 s and clears
    // until 1.0 s of its own time, so the old fade's end falls inside it and must not reset the
    // mark.
    game::Events::InvokeEvent(game::EventName::UIFade, 1.0f);
    RunFor(1.0f);  // the opening fade would have ended here and cleared the black mark
    EXPECT_TRUE(UIFade::IsBlack());
    RunFor(0.1f);
    EXPECT_FALSE(Shown());
}

TEST_F(UIFadeTest, AFadeTimeThatIsNotAFloatFailsAtTheRaiser) {
    // The payload type must match exactly: the int 4 is not converted to 4.0f, and the exception
    // reaches whoever raised the event.
    EXPECT_THROW(game::Events::InvokeEvent(game::EventName::UIFade, 4), game::PayloadCastError);
    EXPECT_FALSE(Shown());
}

}  // namespace

namespace {

// A panel with its canvas group, as the scenes' buttons fade it.
class CanvasGroupFadeTest : public testing_support::EngineFixture {
protected:
    CanvasGroupFadeTest() {
        Build([&] {
            engine::GameObject& panel = CreateObject("Panel");
            group = &panel.AddComponent<engine::CanvasGroup>();
            fade = &panel.AddComponent<game::SimpleCanvasGroupFade>();
        });
        Step();
    }
    bool Active() const { return group->gameObject().activeSelf(); }

    engine::CanvasGroup* group = nullptr;
    game::SimpleCanvasGroupFade* fade = nullptr;
};

TEST_F(CanvasGroupFadeTest, AFadeOutRunsOnRealTimeAndSwitchesThePanelOff) {
    // With scaled time stopped, progress can come from unscaled time alone.
    engine::Time::SetTimeScale(0.0f);
    fade->SimpleFadeTo0(0.3f);
    RunFor(0.15f);
    EXPECT_NEAR(group->alpha(), 0.25f, 0.1f);  // out-quad: three quarters of the way at half time
    // Raycasts stay blocked while the panel is still fading and are released by the time it is
    // switched off.
    EXPECT_TRUE(group->blocksRaycasts);
    RunFor(0.2f);
    EXPECT_FALSE(Active());
    EXPECT_FALSE(group->blocksRaycasts);
    // The time scale is static engine state, not part of this panel, so the test puts it back.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(CanvasGroupFadeTest, AFixedFadeInShowsAtOnceKeepsItsAlphaThenRises) {
    group->SetAlpha(0.2f);
    group->blocksRaycasts = false;
    group->gameObject().SetActive(false);
    // The 0.5 s is a wait, not the length of the rise: at 0.45 s alpha is untouched, at 0.55 s
    // raycasts are blocked, and by 0.8 s alpha is full.
    fade->SimpleFadeTo1Fixed(0.5f);
    EXPECT_TRUE(Active());
    RunFor(0.45f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
    EXPECT_FALSE(group->blocksRaycasts);
    RunFor(0.1f);
    EXPECT_TRUE(group->blocksRaycasts);
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(CanvasGroupFadeTest, AFadeToAlmostNothingKeepsThePanelOn) {
    // The end value decides whether the panel is switched off: stopping at 0.05 instead of 0
    // leaves it active.
    fade->SetFade(1.0f, 0.05f, 0.2f, 0.0f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.05f);
    EXPECT_TRUE(Active());
}

// The vignette image over the screen, with a sibling drawn in front of it.
class VignetteTest : public testing_support::EngineFixture {
protected:
    VignetteTest() {
        Build([&] {
            engine::GameObject& canvas = CreateObject("Canvas");
            // Created before the vignette, so Hud starts at sibling index 0 and the vignette has
            // to move itself to get there.
            CreateObject("Hud", &canvas.transform());
            engine::GameObject& vignette = CreateObject("Vignette", &canvas.transform());
            image = &vignette.AddComponent<engine::Image>();
            image->color = {0, 0, 0, 0};
            handler = &vignette.AddComponent<game::VignetteHandler>();
        });
        Step();
    }
    engine::Image* image = nullptr;
    game::VignetteHandler* handler = nullptr;
};

TEST_F(VignetteTest, TheFirstOneServesAndSitsBehindItsSiblings) {
    EXPECT_EQ(game::VignetteHandler::Instance(), handler);
    EXPECT_EQ(handler->transform().GetSiblingIndex(), 0);
    engine::GameObject* second = nullptr;
    Build([&] {
        second = &CreateObject("Second vignette");
        second->AddComponent<game::VignetteHandler>();
    });
    // The Ref turns false once its object is destroyed, which makes it testable after the Step;
    // the raw pointer would dangle.
    engine::Ref<engine::GameObject> gone = second;
    Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(game::VignetteHandler::Instance(), handler);
}

TEST_F(VignetteTest, ATintFlickersUntilTheNextRequestTakesOverAfterItsDelay) {
    // Nothing shows for the 0.2 s delay, then the tint takes 0.5 s, so at 0.75 s it has reached
    // 0.8 and the flicker runs between that and its half, 0.4.
    handler->Vignette(0.5f, 0.2f, {1, 0, 0, 1}, 0.8f, true, 1.0f);
    RunFor(0.15f);
    EXPECT_EQ(image->color, glm::vec4(0, 0, 0, 0));
    RunFor(0.6f);  // the tint is done; the flicker swings towards 0.4 at 1 alpha a second
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    float lowest = 1.0f;
    // Ninety frames are 1.5 s, and the swing from 0.8 down to 0.4 takes 0.4 s, so the low point is
    // certain to be passed.
    for (int i = 0; i < 90; ++i) {
        Step();
        lowest = std::min(lowest, image->color.a);
        EXPECT_GE(image->color.a, 0.4f - 1e-4f);
    }
    EXPECT_LT(lowest, 0.45f);

    // The old flicker may go on for this request's 1.0 s delay. The new tint then needs 0.3 s, so
    // at 1.35 s it is done, and the last second shows that the flicker does not come back.
    handler->Vignette(0.3f, 1.0f, {0, 0, 1, 1}, 0.0f, false, 0.0f);
    RunFor(0.9f);
    EXPECT_GT(image->color.a, 0.35f);  // still flickering during the new request's delay
    RunFor(0.45f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(image->color.b, 1.0f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

TEST_F(VignetteTest, AVignetteWithoutItsImageIsLogged) {
    // Only the Image component goes; the handler lives on and has to report the missing image when
    // the request runs.
    engine::Destroy(*image);
    Step();
    handler->Vignette(0.1f, 0.0f, {1, 1, 1, 1}, 1.0f, false, 0.0f);
    RunFor(0.2f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "fillbar is null custom"));
}

}  // namespace
