#include "engine/ui/Image.h"
#include "game/framework/Payload.h"
#include "game/shell/UIFade.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::UIFade;

// A scene's fade: the component with its full-screen black image, inactive until it fades.
class UIFadeTest : public testing_support::EngineFixture {
protected:
    UIFadeTest() { fade = BuildFade(); }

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

    UIFade* fade = nullptr;
};

TEST_F(UIFadeTest, TheFadeEventGoesBlackAndBackAndTheNextSceneOpensBlack) {
    Step();
    EXPECT_FALSE(Shown());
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
    fade->FadeOut(1.0f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    fade = BuildFade();  // opens black and starts clearing
    RunFor(0.5f);
    game::Events::InvokeEvent(game::EventName::UIFade, 1.0f);
    RunFor(1.0f);  // the opening fade would have ended here and cleared the black mark
    EXPECT_TRUE(UIFade::IsBlack());
    RunFor(0.1f);
    EXPECT_FALSE(Shown());
}

TEST_F(UIFadeTest, AFadeTimeThatIsNotAFloatFailsAtTheRaiser) {
    EXPECT_THROW(game::Events::InvokeEvent(game::EventName::UIFade, 4), game::PayloadCastError);
    EXPECT_FALSE(Shown());
}

}  // namespace
