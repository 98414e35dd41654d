/*
 * Tests the timing bar that closes in as a walker nears a target and grades the player's tap.
 * SetCalculations gives the bar a walker, a target and a range; the distance becomes a value from
 * 0 to 1, which TapTiming holds and the markers follow. A press and release freezes that value and
 * sends it out as the decision, which the bar answers with a compliment and a lit band. StopOnZero
 * ends a round that the walker leaves untapped. Show begins a round and resets the bar, and Hide
 * fades it out.
 */
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/Easings.h"
#include "game/framework/TapTiming.h"
#include "game/framework/TouchController.h"
#include "game/shell/CustomBar.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiScene.h"

#include <cmath>
#include <vector>

namespace {

using game::CustomBar;
using game::EventName;
using game::TapTiming;
using testing_support::MakeElement;

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The bar as a HUD carries it: two closing markers, a band of each colour, a pointer, the three
// compliments and the tap prompt, over a dimming background; the tap-timing component's move
// and decision events drive it.
class CustomBarTest : public testing_support::EngineFixture {
protected:
    CustomBarTest() {
        Build([&] {
            CreateObject("Input").AddComponent<game::TouchController>();
            auto& canvas = testing_support::MakeCanvas("Hud");
            dim = &MakeElement(canvas.transform(), "BlackBG", {540, 960}, {1080, 1920})
                       .gameObject()
                       .AddComponent<engine::CanvasGroup>();
            dim->SetAlpha(0.0f);
            dim->blocksRaycasts = false;
            auto& barObject = CreateObject("CustomBar", &canvas.transform());
            barObject.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
            timing = &barObject.AddComponent<TapTiming>();
            timing->tapType = TapTiming::TapType::Custom;
            bar = &barObject.AddComponent<CustomBar>();
            bar->tapTiming = timing;
            bar->blackBG = dim;
            // The markers start at these outer ends and move towards the middle as the value
            // rises, at 400 times (1 - value) from it.
            bar->beginAnchorPos = {-400, 0};
            bar->endAnchorPos = {400, 0};
            bar->point1Transform =
                MakeElement(barObject.transform(), "Point1", {-400, 0}, {20, 60}).rectTransform();
            bar->point2Transform =
                MakeElement(barObject.transform(), "Point2", {400, 0}, {20, 60}).rectTransform();
            bar->red = {&MakeElement(barObject.transform(), "Red", {0, 0}, {800, 40})};
            bar->yellow = {&MakeElement(barObject.transform(), "Yellow", {0, 0}, {400, 40})};
            bar->green = {&MakeElement(barObject.transform(), "Green", {0, 0}, {100, 40})};
            bar->pointer = {
                &MakeElement(barObject.transform(), "Pointer", {0, 40}, {30, 30}).transform()};
            auto& praise = CreateObject("Compliment", &barObject.transform());
            praise.AddComponent<engine::CanvasGroup>();
            // Shown looks the children up by these names, so they must match the ones the bar
            // switches on.
            for (const char* name : {"Glow", "Perfect", "Good", "Ok"})
                CreateObject(name, &praise.transform());
            bar->compliment = &praise.transform();
            bar->tapTo =
                &MakeElement<engine::Text>(barObject.transform(), "TapTo", {0, -100}, {300, 80});
            // These listeners carry the timing component's moves and its decision to the bar. The
            // grading test calls DecisionComplete directly and so needs no touch.
            timing->onMoveUpdateEvent.AddListener<&CustomBar::SetBarPosition>(bar);
            timing->onDecisionComplete.AddListener<&CustomBar::DecisionComplete>(bar);
            // Stands outside the canvas: its world distance to kTarget is what the bar measures.
            walker = &CreateObject("Walker").transform();
        });
        Step();
    }

    bool Shown(const char* compliment) const {
        return bar->compliment->Find(compliment)->gameObject().activeSelf();
    }
    // The band colours: red, yellow, green.
    std::vector<glm::vec4> Bands() const {
        return {bar->red[0]->color, bar->yellow[0]->color, bar->green[0]->color};
    }
    float BarAlpha() const { return bar->GetComponent<engine::CanvasGroup>()->alpha(); }
    // Ends the touch and runs a frame so that the release is noticed. A tap in these tests is
    // Press, Step, then Lift.
    void Lift() {
        engine::Input::Release(0);
        Step();
    }

    static constexpr glm::vec2 kOnScreen{540, 400};
    static constexpr glm::vec3 kTarget{0, 0, 10};
    engine::CanvasGroup* dim = nullptr;
    TapTiming* timing = nullptr;
    CustomBar* bar = nullptr;
    engine::Transform* walker = nullptr;
    testing_support::BusRecorder bus{{EventName::TapTimingDecisionComplete}};
};

TEST(CustomBarValue, FillsAsTheDistanceShrinks) {
    struct Case {
        float distance, maxDistance, buffer, value;
    };
    // The value is full up to the buffer, empty from the far end on, and eased between them.
    // Distance 3 with range 5 and buffer 1 is (3 - 1) / (5 - 1) = 0.5 of the way, and the sine
    // ease-in gives 1 - cos(45°), about 0.293.
    const Case cases[] = {
        {0.5f, 5, 1, 1.0f},
        {1.0f, 5, 1, 1.0f},
        {3.0f, 5, 1, game::Easings::EaseInSine(0.5f)},
        {5.0f, 5, 1, 0.0f},
        {9.0f, 5, 1, 0.0f},
        // No room between buffer and far end: full inside, empty from there on, never NaN.
        {0.5f, 1, 1, 1.0f},
        {1.0f, 1, 1, 0.0f},
        {2.0f, 1, 3, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CustomBar::DistanceValue(c.distance, c.maxDistance, c.buffer), c.value)
            << c.distance << " of " << c.maxDistance << " with buffer " << c.buffer;
    EXPECT_NEAR(CustomBar::DistanceValue(3, 5, 1), 0.293f, 1e-3f);
}

TEST_F(CustomBarTest, TheDecisionIsGradedInThreeBands) {
    struct Case {
        float value;
        const char* shown;
        std::vector<glm::vec4> bands;
    };
    // The values sit close to the edges: 0.886 is still Good and 0.48 is already Ok. The band that
    // was hit stays white while the other two turn grey.
    const Case cases[] = {
        {0.9f, "Perfect", {kGrey, kGrey, kWhite}}, {0.886f, "Good", {kGrey, kWhite, kGrey}},
        {0.481f, "Good", {kGrey, kWhite, kGrey}},  {0.48f, "Ok", {kWhite, kGrey, kGrey}},
        {0.0f, "Ok", {kWhite, kGrey, kGrey}},
    };
    for (const Case& c : cases) {
        // Show turns the bands white again; without it a round would start with the greys of the
        // one before.
        bar->Show();
        EXPECT_EQ(Bands(), (std::vector<glm::vec4>{kWhite, kWhite, kWhite}));
        bar->DecisionComplete(c.value);
        EXPECT_EQ(Bands(), c.bands) << c.value;
        for (const char* name : {"Perfect", "Good", "Ok"})
            EXPECT_EQ(Shown(name), std::string(name) == c.shown) << c.value << " " << name;
        EXPECT_TRUE(Shown("Glow"));
        // Long enough for the compliment to fade in and for the pointer's pulse to finish.
        RunFor(0.4f);
        EXPECT_FLOAT_EQ(bar->compliment->gameObject().GetComponent<engine::CanvasGroup>()->alpha(),
                        1.0f);
        EXPECT_NEAR(bar->compliment->localScale().x, 1.0f, 1e-4f);
        EXPECT_NEAR(bar->pointer[0]->localScale().x, 1.0f, 1e-4f) << "the pointer pulsed back";
    }
}

TEST_F(CustomBarTest, ATapStopsTheBarWhereTheWalkerHasComeTo) {
    bar->Show();
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(BarAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(dim->alpha(), 1.0f);
    EXPECT_TRUE(bar->tapTo->gameObject().activeSelf());

    walker->SetPosition(kTarget + glm::vec3(0, 0, -3));
    // Takes effect at once, without a frame. Distance 3 gives a value of about 0.293, so the
    // markers stand at about -283 and 283.
    bar->SetCalculations(walker, kTarget, 5.0f, 1.0f);
    EXPECT_TRUE(timing->isWaitingInput);
    EXPECT_FLOAT_EQ(timing->currentValue, game::Easings::EaseInSine(0.5f));
    const float closing = 1.0f - timing->currentValue;
    EXPECT_FLOAT_EQ(bar->point1Transform->anchoredPosition().x, -400.0f * closing);
    EXPECT_FLOAT_EQ(bar->point2Transform->anchoredPosition().x, 400.0f * closing);

    walker->SetPosition(kTarget + glm::vec3(0, 0, -1.2f));
    Step();
    // Distance 1.2 is 0.2 past the buffer on a span of 4, so 0.95 goes into the easing and about
    // 0.92 comes out, which is graded Perfect.
    const float close = game::Easings::EaseInSine(1.0f - 0.2f / 4.0f);
    EXPECT_FLOAT_EQ(timing->currentValue, close);

    engine::Input::Press(0, kOnScreen);
    Step();
    EXPECT_FALSE(bar->tapTo->gameObject().activeSelf()) << "the first touch hides the prompt";
    Lift();
    EXPECT_FALSE(timing->isWaitingInput);
    EXPECT_FLOAT_EQ(bus.Last(EventName::TapTimingDecisionComplete).As<float>(), close);
    EXPECT_TRUE(Shown("Perfect"));

    // The walker goes on, the bar does not.
    walker->SetPosition(kTarget);
    Step(5);
    EXPECT_FLOAT_EQ(timing->currentValue, close);
    // The argument is a delay: the bar is still opaque after 0.5 s and gone 0.3 s later.
    bar->Hide(0.5f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(BarAlpha(), 1.0f) << "after its delay";
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(BarAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(dim->alpha(), 0.0f);
}

TEST_F(CustomBarTest, StopOnZeroHidesTheBarAndDecidesZeroUnlessThePlayerTapped) {
    bar->Show();
    RunFor(0.3f);
    walker->SetPosition(kTarget + glm::vec3(0, 0, -2));
    bar->SetCalculations(walker, kTarget, 5.0f, 1.0f);
    bar->StopOnZero();
    // At distance 4 the value is small but above zero, so StopOnZero keeps waiting. Which side of
    // the target the walker is on makes no difference.
    walker->SetPosition(kTarget + glm::vec3(0, 0, 4));
    Step();
    EXPECT_GT(timing->currentValue, 0.0f);
    EXPECT_EQ(bus.Count(EventName::TapTimingDecisionComplete), 0);
    // Distance 6 lies beyond the range of 5, so the value reaches 0, which raises a single
    // decision of 0 and hides the bar.
    walker->SetPosition(kTarget + glm::vec3(0, 0, 6));
    Step();
    EXPECT_EQ(timing->currentValue, 0.0f);
    ASSERT_EQ(bus.Count(EventName::TapTimingDecisionComplete), 1);
    EXPECT_EQ(bus.Last(EventName::TapTimingDecisionComplete).As<float>(), 0.0f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(BarAlpha(), 0.0f);

    // A second round after a tapped one (no Show between): it hides, and reports nothing more.
    bar->Show();
    RunFor(0.3f);
    walker->SetPosition(kTarget);
    bar->SetCalculations(walker, kTarget, 5.0f, 1.0f);
    engine::Input::Press(0, kOnScreen);
    Step();
    Lift();
    // Measuring starts again, but without a Show the earlier tap still counts as this round's
    // answer.
    bar->SetCalculations(walker, kTarget, 5.0f, 1.0f);
    // Drops the tap's own decision, so the count below covers what StopOnZero does.
    bus.Clear();
    bar->StopOnZero();
    walker->SetPosition(kTarget + glm::vec3(0, 0, 8));
    Step();
    EXPECT_EQ(bus.Count(EventName::TapTimingDecisionComplete), 0);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(BarAlpha(), 0.0f);
}

}  // namespace
