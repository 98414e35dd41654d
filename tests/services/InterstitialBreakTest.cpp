/*
 * Tests the panel that lists the player's recent deeds, counts down and then asks for an
 * interstitial. Deeds are raised as events, frames are played to move the countdown, and the
 * mediation journal shows when an interstitial was requested. The panel opens only when the
 * interval has passed, an interstitial is loaded and the feature was on at its first enable, and
 * the tests take these conditions away in turn. Two small fixtures leave the set-up to their
 * tests, which need other preferences or no frame before the first deed.
 */
#include "content/services/ServicePanels.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Text.h"
#include "game/economy/MoneyValue.h"
#include "game/services/InterstitialBreak.h"
#include "tests/services/ServiceLayerFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using engine::AdFormat;
using game::EventName;
using game::Events;
using game::InterstitialBreak;

namespace {

// A level scene's break panel over a running service layer with an interstitial loaded, and the
// shipped interval of 30 s.
class InterstitialBreakTest : public testing_support::ServiceLayerFixture {
protected:
    // The interval is stored before the layer starts, and the level's services are built on a
    // running layer. The interstitial comes last, so each test starts with only the interval still
    // to wait for.
    void SetUp() override {
        engine::PrefsStore::SetInt("AdInterval", 30);
        CreateExtensions();
        StartLayer();
        Build([] { content::AddLevelServices(); });
        Step();
        LoadInterstitial();
    }

    // The readiness query makes the request that FinishLoad then completes, so the two calls must
    // stay in this order.
    static void LoadInterstitial() {
        game::Ads::IsInterstitialAdReady();  // asks for one
        mediation().FinishLoad(AdFormat::Interstitial);
    }
    // Dereferenced without a check, so the helpers work only once the level services have been
    // built.
    static InterstitialBreak& Break() { return *engine::FindObjectOfType<InterstitialBreak>(true); }
    static engine::GameObject& Panel() { return *Break().interBreakPanel; }
    static std::string Line(std::size_t slot) { return Break().achievementTextList[slot]->text; }
    // Looks at the whole hierarchy and not just the line's own flag, so a line inside a closed
    // panel counts as hidden.
    static bool LineShown(std::size_t slot) {
        return Break().achievementTextList[slot]->gameObject().activeInHierarchy();
    }
    static std::string Countdown() {
        return Break().closeButton->gameObject().GetComponentInChildren<engine::Text>(true)->text;
    }
    // Counts every request since the journal began, so a test that expects no further one checks
    // that the number stays the same.
    static int Interstitials() { return journal().Count("Mediation", "ShowInterstitial"); }
    // Plays until the interval since the last interstitial has passed.
    void PlayPastTheInterval() {
        while (game::GameLoop::GameTime() - game::Ads::InterstitialLastShown() < 30.0f) Step();
    }
};

TEST_F(InterstitialBreakTest, ItListsTheNewestDeedsCountsDownAndThenShowsTheInterstitial) {
    // Before the interval has passed nothing opens, but every deed is listed; a card task never
    // opens the panel.
    Events::InvokeEvent(EventName::CardTaskActivated, std::string("Chapter1_WashFace"));
    // The oldest of the four kinds of line, so it is the one that drops out of the three slots
    // below. It is still counted: with the two later merges the last check reads 3 MERGES DONE!
    Events::InvokeEvent(EventName::MoneyMerged, game::MoneyValue::Level2);
    Events::InvokeEvent(EventName::BegTap);
    Step();
    EXPECT_FALSE(Panel().activeSelf());
    RunFor(60.0f);
    Events::InvokeEvent(EventName::CardTaskActivated, std::string("Chapter1_Haircut"));
    Step();
    EXPECT_FALSE(Panel().activeSelf());

    // The first line after a minute of play came after the minutes line; three slots show the
    // three newest of the four lines, each type once.
    Events::InvokeEvent(EventName::BegTap);
    // The second tap opens the panel, and its line counts both taps. The cards line counts two in
    // the same way, the one before and the one after the minute of play.
    ASSERT_TRUE(Panel().activeSelf());
    EXPECT_EQ(Line(0), "TAPPED 2 TIMES!");
    EXPECT_EQ(Line(1), "2 CARDS COMPLETED!");
    EXPECT_EQ(Line(2), "PLAYED FOR 1 MINUTES!");
    EXPECT_EQ(Countdown(), "CONTINUE (4)");
    // The lines appear one after another, about a third of a second apart: the first within a
    // frame, the second after 0.33 s, the third after 0.67 s.
    Step();
    EXPECT_TRUE(LineShown(0));
    EXPECT_FALSE(LineShown(1));
    RunFor(0.33f);
    EXPECT_TRUE(LineShown(1));
    EXPECT_FALSE(LineShown(2));
    RunFor(0.34f);
    EXPECT_TRUE(LineShown(2));

    // One number a second, then the interstitial.
    RunFor(0.35f);
    // The three short runs add up to 1.02 s since the opening, just past the first second, so the
    // count has gone from 4 to 3.
    EXPECT_EQ(Countdown(), "CONTINUE (3)");
    RunFor(2.0f);
    EXPECT_EQ(Countdown(), "CONTINUE (1)");
    RunFor(1.0f);
    EXPECT_EQ(Countdown(), "CONTINUE (0)");
    // Reaching zero does not yet ask for the interstitial. The request follows within the next
    // tenth of a second.
    EXPECT_EQ(Interstitials(), 0);
    RunFor(0.1f);
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_THAT(journal().Lines("Mediation").back(), testing::HasSubstr("BreakWithUI"));
    // The break counts as over as soon as the interstitial is requested, while its panel object is
    // checked for being inactive only 0.3 s later.
    EXPECT_FALSE(Break().IsShown());
    RunFor(0.3f);
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_FALSE(LineShown(0));

    // The closed interstitial restarts the interval.
    mediation().Display(AdFormat::Interstitial);
    mediation().Hide(AdFormat::Interstitial);
    LoadInterstitial();
    // Too early to open the panel although an interstitial is loaded again, because the interval
    // has just restarted. The merge is still added to the count.
    Events::InvokeEvent(EventName::MoneyMerged, game::MoneyValue::Level3);
    EXPECT_FALSE(Panel().activeSelf());
    PlayPastTheInterval();
    Events::InvokeEvent(EventName::MoneyMerged, game::MoneyValue::Level3);
    EXPECT_TRUE(Panel().activeSelf());
    EXPECT_EQ(Line(0), "3 MERGES DONE!");
}

TEST_F(InterstitialBreakTest, TheContinueButtonAsksForTheInterstitialAtOnce) {
    PlayPastTheInterval();
    Events::InvokeEvent(EventName::BegTap);
    ASSERT_TRUE(Panel().activeSelf());
    // Still inside the countdown of four seconds, so the request that follows can only come from
    // the tap.
    RunFor(1.5f);
    const glm::vec3 at = Break().closeButton->transform().position();
    Tap({at.x, at.y});
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_FALSE(Break().IsShown());
    RunFor(4.0f);  // the countdown finds the panel closed
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(InterstitialBreakTest, WithoutAnInterstitialLoadedThePanelStaysClosed) {
    PlayPastTheInterval();
    Events::InvokeEvent(EventName::BegTap);
    Step();
    ASSERT_TRUE(Panel().activeSelf());
    // Longer than the countdown, so the one loaded interstitial is requested and no new load is
    // finished afterwards.
    RunFor(5.0f);
    // The next one is not loaded yet.
    PlayPastTheInterval();
    // The interval has passed once more, so the missing interstitial is the only reason left for
    // the panel to stay closed.
    Events::InvokeEvent(EventName::BegTap);
    EXPECT_FALSE(Panel().activeSelf());
}

// The line slots are built when the panel first opens, unless a frame comes first.
class InterstitialBreakAtOnceTest : public testing_support::ServiceLayerFixture {};

TEST_F(InterstitialBreakAtOnceTest, OpenedBeforeAnyFrameItListsItsLinesInFrontOfTheCloseButton) {
    // With an interval of zero the first deed is already due, so the panel can open before a
    // single frame has been played.
    engine::PrefsStore::SetInt("AdInterval", 0);
    CreateExtensions();
    StartLayer();
    Build([] { content::AddLevelServices(); });
    game::Ads::IsInterstitialAdReady();
    mediation().FinishLoad(AdFormat::Interstitial);
    // No Step comes before this, unlike in the other fixture, so the three slots checked below
    // have to be built by the opening itself.
    Events::InvokeEvent(EventName::BegTap);
    auto& panelBreak = *engine::FindObjectOfType<InterstitialBreak>(true);
    ASSERT_TRUE(panelBreak.IsShown());
    ASSERT_EQ(panelBreak.achievementTextList.size(), 3u);
    EXPECT_EQ(panelBreak.achievementTextList[0]->text, "TAPPED 1 TIMES!");
    std::vector<std::string> order;
    // Collects the names in sibling order. The lines must stand before the close button even
    // though they are created at run time.
    for (const engine::Transform* child : panelBreak.interBreakPanel->transform().children())
        order.push_back(child->gameObject().name());
    EXPECT_EQ(order,
              (std::vector<std::string>{"Line0", "Line1", "Line2", "InterBreakCloseButton"}));
    RunFor(0.5f);
    EXPECT_TRUE(panelBreak.achievementTextList[0]->gameObject().activeInHierarchy());
}

// Has no set-up of its own, because the flag must be stored as off before the layer and the panel
// are built.
class InterstitialBreakOffTest : public testing_support::ServiceLayerFixture {};

TEST_F(InterstitialBreakOffTest, AFlagOffAtTheFirstEnableLeavesThePanelInertForGood) {
    engine::PrefsStore::SetInt("EnableAdPanel", 0);
    CreateExtensions();
    StartLayer();
    Build([] { content::AddLevelServices(); });
    Step();
    game::Ads::IsInterstitialAdReady();
    mediation().FinishLoad(AdFormat::Interstitial);
    // The flag is turned on and the fetch announced only after the panel's first enable, which
    // must no longer make a difference.
    engine::PrefsStore::SetInt("EnableAdPanel", 1);
    Events::InvokeEvent(EventName::ConfigFetched);
    // Goes past the 30 s interval with an interstitial loaded, so only the early flag can keep the
    // panel closed.
    RunFor(31.0f);
    Events::InvokeEvent(EventName::BegTap);
    auto& panelBreak = *engine::FindObjectOfType<InterstitialBreak>(true);
    EXPECT_FALSE(panelBreak.interBreakPanel->activeSelf());
    // The panel does not collect deeds either: the tap above leaves no line behind.
    EXPECT_TRUE(InterstitialBreak::_TextList().empty());
}

}  // namespace
