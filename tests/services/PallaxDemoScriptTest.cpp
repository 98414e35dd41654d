/*
 * Drives an on-screen panel of four buttons with simulated touches and checks which calls reach
 * the mediation service. The fixture starts the layer, adds the script and steps one frame, so a
 * drawn list exists before a test reads it. Presses are aimed with the rectangles of that list,
 * and the results are read from the shared journal.
 */
#include "engine/platform/Screen.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/ImmediateGui.h"
#include "game/services/PallaxDemoScript.h"
#include "tests/services/ServiceLayerFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using engine::AdFormat;
using engine::ImmediateGui;

namespace {

class PallaxDemoScriptTest : public testing_support::ServiceLayerFixture {
protected:
    void SetUp() override {
        StartLayer();
        Build([&] { CreateObject("Demo").AddComponent<game::PallaxDemoScript>(); });
        Step();
    }
    // Throws when the label was not drawn, so a missing button fails the test with its name
    // instead of giving a null to check.
    static const ImmediateGui::DrawnButton& Drawn(std::string_view label) {
        for (const auto& button : ImmediateGui::Current().Drawn())
            if (button.label == label) return button;
        throw std::runtime_error("no button " + std::string(label));
    }
    // A finger on the middle of the button (the pass measures from the top, touches from the
    // bottom).
    void Press(std::string_view label) {
        const engine::GuiRect r = Drawn(label).rect;
        const float height = static_cast<float>(engine::Screen::height());
        // With a screen 1000 high and a button at y 350, height 80, the middle lies 390 from the
        // top, so the touch goes to 1000 - 390 = 610.
        Tap({r.x + r.width / 2, height - (r.y + r.height / 2)});
    }
    // The journal adds up from the start of the layer, so a test compares with an earlier count
    // wherever start-up may have logged the same call.
    static int Calls(std::string_view call) { return journal().Count("Mediation", call); }
};

TEST_F(PallaxDemoScriptTest, FourButtonsLaidOutInShareOfTheScreen) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const auto& drawn = ImmediateGui::Current().Drawn();
    ASSERT_EQ(drawn.size(), 4u);
    std::vector<std::string> labels;
    for (const auto& button : drawn) {
        labels.push_back(button.label);
        // The cast drops the fraction: a width of 1080 gives 37.8 and so a font size of 37.
        EXPECT_EQ(button.fontSize, static_cast<int>(w * 0.035f));
        EXPECT_EQ(button.background, glm::vec4(0, 0, 1, 1));
    }
    EXPECT_THAT(labels, testing::ElementsAre("Show Rewarded", "Show Interstitial", "Load Banner",
                                             "Destroy Banner"));
    const engine::GuiRect banner = Drawn("Destroy Banner").rect;
    EXPECT_FLOAT_EQ(banner.x, 0.55f * w);
    EXPECT_FLOAT_EQ(banner.y, 0.35f * h);
    EXPECT_FLOAT_EQ(banner.width, 0.35f * w);
    EXPECT_FLOAT_EQ(banner.height, 0.08f * h);
}

TEST_F(PallaxDemoScriptTest, EachButtonCallsTheLayerDirectly) {
    // Nothing is loaded yet: the layer loads one and shows it once it is there.
    Press("Show Interstitial");
    EXPECT_EQ(Calls("ShowInterstitial"), 0);
    // No frame is stepped between this and the next check, so the show has to happen inside the
    // load notification.
    mediation().FinishLoad(AdFormat::Interstitial);
    EXPECT_EQ(Calls("ShowInterstitial"), 1);

    Press("Show Rewarded");
    mediation().FinishLoad(AdFormat::Rewarded);
    EXPECT_EQ(Calls("ShowRewardedAd"), 1);

    const int created = Calls("CreateBanner");
    Press("Load Banner");
    EXPECT_EQ(Calls("CreateBanner"), created + 1);
    const int destroyed = Calls("DestroyBanner");
    Press("Destroy Banner");
    EXPECT_EQ(Calls("DestroyBanner"), destroyed + 1);

    // A lift away from every button does nothing.
    const int calls = static_cast<int>(journal().Lines("Mediation").size());
    Tap({5, 5});
    EXPECT_EQ(static_cast<int>(journal().Lines("Mediation").size()), calls);
}

TEST_F(PallaxDemoScriptTest, ADisabledScreenDrawsNothing) {
    // The list still holds the buttons of the frame stepped in SetUp, so another step is needed
    // before it can be seen empty.
    engine::FindObjectOfType<game::PallaxDemoScript>()->gameObject().SetActive(false);
    Step();
    EXPECT_TRUE(ImmediateGui::Current().Drawn().empty());
}

}  // namespace
