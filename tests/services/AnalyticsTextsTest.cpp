/*
 * Checks the design-event texts and values that reach the analytics sink, both from game calls and
 * from raised events. Each row of the main table pairs a trigger with the full list of deliveries
 * it must cause. The parameterised test notes how many events the sink already holds, runs the
 * trigger and compares what was added after that point. The saved level and play time written
 * before the layer starts are the ground for the expected level segments and time values. The
 * other tests cover raised texts, wrong payloads, level formatting, logging, a duplicate router
 * and the mapping of ad error codes.
 */
#include "engine/services/MediationService.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/economy/StatButtonBase.h"
#include "game/economy/Stats.h"
#include "game/meta/EnterMetaScene.h"
#include "game/meta/ExitMetaScene.h"
#include "game/services/RewardedButtonUIHandler.h"
#include "game/services/RewardedItem.h"
#include "tests/services/ServiceLayerFixture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>

using game::EventName;
using game::Events;
using game::Payload;
using game::PayloadList;

namespace {

// Stands for the total game time at the moment of sending.
constexpr float kGameTimeMarker = -1.0f;

// What the sink received: the text and, unless the event has none, its value.
struct Sent {
    std::string text;
    std::optional<float> value;
};

// Starts the service layer with a known level and play time and offers the helpers the triggers
// need. The triggers are lambdas outside the class that only hold a reference to it, so whatever
// they call must be public here.
class AnalyticsTextsTest : public testing_support::ServiceLayerFixture {
public:
    // The table's triggers use these.
    using EngineFixture::Build;
    using ServiceLayerFixture::mediation;

protected:
    // The preferences are written before the layer is created, so they are in place for whatever
    // reads them while it comes up. Level 3 then appears in texts such as InGame:Levels:Started:3,
    // and the total game time carries on from 321.5.
    void SetUp() override {
        engine::PrefsStore::SetInt("CurrentLevel", 3);
        engine::PrefsStore::SetFloat("SavedGameTime", 321.5f);
        CreateExtensions();
        StartLayer();
    }

    // The sink's list keeps growing during a test, so callers take its size first and pass it as
    // the start index. With nothing added the loop does not run and the result is empty. The
    // result is a copy, so a later call with the same index can return more.
    std::vector<Sent> SentSince(std::size_t from) const {
        std::vector<Sent> sent;
        const auto& events = analytics().DesignEvents();
        for (std::size_t i = from; i < events.size(); ++i)
            sent.push_back({events[i].key, events[i].value});
        return sent;
    }

public:
    // A rewarded offer button as an offering component sets one up.
    game::RewardedItem& OfferButton(const std::string& placement, const std::string& value) {
        // Filled in by the build callback and dereferenced right after Build returns, so this
        // relies on Build running the callback before it returns.
        game::RewardedItem* item = nullptr;
        Build([&] {
            auto& object = CreateObject("Offer");
            item = &object.AddComponent<game::RewardedItem>();
            item->rewardedButton = &object.AddComponent<engine::Button>();
        });
        // Comes after the build, when the button field is already set. The placement and value
        // given here become the last segments of the Clicked and Claimed texts.
        item->InitializeRewardedItem(placement, value);
        return *item;
    }

    // Plays one whole rewarded advertisement by hand: loaded, displayed, rewarded, closed. The
    // triggers call it after ShowRewarded, and the reward arrives while the advertisement is still
    // on display, before it is hidden.
    void WatchTheRewardedAdvertisement() {
        mediation().FinishLoad(engine::AdFormat::Rewarded);
        mediation().Display(engine::AdFormat::Rewarded);
        mediation().ReceiveReward();
        mediation().Hide(engine::AdFormat::Rewarded);
    }
};

// One table row. The expected list is complete and in delivery order, because the test compares
// its length as well as each entry.
struct TextCase {
    const char* name;
    // Takes the plain fixture rather than the parameterised one, since that class needs this
    // struct as its parameter type and is declared after it.
    std::function<void(AnalyticsTextsTest&)> trigger;
    std::vector<Sent> expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as TextCase. Without it a failing row would be printed as raw bytes instead of by its
// name.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

// The base fixture is already a GoogleTest test class, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class AnalyticsText : public AnalyticsTextsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(AnalyticsText, ReachesTheSinkFromItsTrigger) {
    // Taken before the trigger so that anything sent while the layer came up is left out of the
    // comparison.
    const std::size_t before = analytics().DesignEvents().size();
    GetParam().trigger(*this);
    const std::vector<Sent> sent = SentSince(before);
    // Must stop the test on a mismatch, because the loop below uses one index for both lists and
    // would read past the end of a shorter expected list.
    ASSERT_EQ(sent.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].text, GetParam().expected[i].text);
        std::optional<float> expected = GetParam().expected[i].value;
        // The total is not known when the table is built, so the marker is swapped for the real
        // number only here. An empty optional never equals the marker and stays empty. The
        // comparison below is exact, so the total must not have moved since the trigger sent it. A
        // row cannot expect a real -1, because it would be taken for the marker.
        if (expected == kGameTimeMarker) expected = game::GameLoop::TotalGameTime();
        EXPECT_EQ(sent[i].value, expected) << sent[i].text;
    }
}

// Each text comes from the code that sends it.
const std::optional<float> kTime = kGameTimeMarker;
// Differs from a value of zero: an empty optional does not equal 0.0f, so a row with this fails if
// the event carries any value at all.
const std::optional<float> kNone = std::nullopt;

// The last argument names each test after its row. GoogleTest requires these names to be unique
// and to hold only letters, digits and underscores, so a new row needs such a name.
INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsText,
    ::testing::Values(TextCase{"LevelStarted",
                               [](AnalyticsTextsTest&) { game::GameLoop::LevelBegin(); },
                               {{"InGame:Levels:Started:3", kTime}}},
                      TextCase{"LevelCompleted",
                               [](AnalyticsTextsTest&) {
                                   // The level has to begin first, because the completed text
                                   // reports the active level. With the active level at zero the
                                   // same LevelEnd would report Completed:0, as a later test
                                   // shows.
                                   game::GameLoop::LevelBegin();
                                   game::GameLoop::LevelEnd();
                               },
                               // The game loop saves its click count on the same level end.
                               {{"InGame:Levels:Started:3", kTime},
                                {"InGame:ClickCountToSpeedUp", 0.0f},
                                {"InGame:Levels:Completed:3", kTime}}},
                      TextCase{"TaskCompleted",
                               [](AnalyticsTextsTest&) {
                                   Events::InvokeEvent(EventName::CardTaskActivated,
                                                       std::string("Haircut"));
                               },
                               {{"InGame:Tasks:Completed:Haircut", kTime}}},
                      TextCase{"MoneySpend",
                               [](AnalyticsTextsTest&) {
                                   // The payload holds the amount first and the card second, while
                                   // the text puts the card first: 250 and Haircut give
                                   // MoneySpend:Haircut:250. The amount travels in the text, so
                                   // the event has no value.
                                   Events::InvokeEvent(EventName::MoneySpentOnCard,
                                                       PayloadList{250, std::string("Haircut")});
                               },
                               {{"InGame:Tasks:MoneySpend:Haircut:250", kNone}}},
                      TextCase{"CharacterLevel",
                               [](AnalyticsTextsTest&) {
                                   // The level set here is the one reported. The event carries 99,
                                   // yet the text must end in 5, which shows that the payload is
                                   // not used for it.
                                   game::CharacterLevelManager::SetCurrentCharacterLevel(5);
                                   Events::InvokeEvent(EventName::LevelUp, 99);
                               },
                               {{"InGame:CharacterLevel:ReachedLevel:5", kTime}}},
                      TextCase{"ClickCount",
                               [](AnalyticsTextsTest&) {
                                   // The count is delivered as the event's value, 42.0, and not as
                                   // part of the text.
                                   game::GameLoop::SetClickCount(42);
                                   game::GameLoop::SaveGameParameters();
                               },
                               {{"InGame:ClickCountToSpeedUp", 42.0f}}},
                      TextCase{"OfferShown",
                               [](AnalyticsTextsTest&) {
                                   game::Analytics::LogRewardedOfferShown("OldRichMan", "");
                               },
                               {{"SpecialOffers:Shown:3:OldRichMan", kNone}}},
                      TextCase{"OfferShownWithValue",
                               [](AnalyticsTextsTest&) {
                                   // A value adds one more segment after the placement: BegLevel
                                   // with 5 at saved level 3 gives
                                   // SpecialOffers:Shown:3:BegLevel:5.
                                   game::Analytics::LogRewardedOfferShown("BegLevel", "5");
                               },
                               {{"SpecialOffers:Shown:3:BegLevel:5", kNone}}},
                      TextCase{"OfferClickedAndClaimed",
                               [](AnalyticsTextsTest& fixture) {
                                   // The click and the claim are two separate deliveries with the
                                   // same placement and value. The claim belongs to the reward,
                                   // which arrives only through the second call.
                                   fixture.OfferButton("UnlockCard", "Haircut").ShowRewarded();
                                   fixture.WatchTheRewardedAdvertisement();
                               },
                               {{"SpecialOffers:Clicked:3:UnlockCard:Haircut", kNone},
                                {"SpecialOffers:Claimed:3:UnlockCard:Haircut", kNone}}},
                      TextCase{"OfferClickedAndClaimedWithoutValue",
                               [](AnalyticsTextsTest& fixture) {
                                   fixture.OfferButton("Energy", "").ShowRewarded();
                                   fixture.WatchTheRewardedAdvertisement();
                               },
                               {{"SpecialOffers:Clicked:3:Energy", kNone},
                                {"SpecialOffers:Claimed:3:Energy", kNone}}},
                      TextCase{"OfferLostByTheTimedOffer",
                               [](AnalyticsTextsTest& fixture) {
                                   game::RewardedButtonUIHandler* offer = nullptr;
                                   fixture.Build([&] {
                                       auto& object = engine::GameObject::Create("AutoMergeOffer");
                                       object.AddComponent<game::RewardedItem>();
                                       offer =
                                           &object.AddComponent<game::RewardedButtonUIHandler>();
                                       // The placement in the expected text is AutoMerge, which
                                       // matches this reward type and not the object's name,
                                       // AutoMergeOffer.
                                       offer->_rewardType = game::RewardType::AutoMerge;
                                   });
                                   offer->Hide(true, true);
                               },
                               {{"SpecialOffers:LoseIt:3:AutoMerge", kNone}}},
                      TextCase{"OfferLostWithValue",
                               [](AnalyticsTextsTest&) {
                                   game::Analytics::LogRewardedOfferLoseIt("MoneyBubble", "Level4");
                               },
                               {{"SpecialOffers:LoseIt:3:MoneyBubble:Level4", kNone}}},
                      TextCase{"CharacterUpgrade",
                               [](AnalyticsTextsTest& fixture) {
                                   game::StatButtonBase* upgrade = nullptr;
                                   fixture.Build([&] {
                                       auto& object = engine::GameObject::Create("MaxMergeUpgrade");
                                       upgrade = &object.AddComponent<game::StatButtonBase>();
                                       // Picks the stat and also the number in the text, so index
                                       // 1 is reported as Upgrade1.
                                       upgrade->statIndex = 1;
                                   });
                                   // The stat starts at 4 and gains one point, so the click must
                                   // report 5, the level after the upgrade.
                                   game::Stats::SetStatByIndex(1, 4);
                                   game::GameLoop::AddStatPoint(1, false);
                                   upgrade->Click();  // the level it reached
                               },
                               {{"InGame:CharacterUpgrades:Upgrade1:5", kTime}}}),
    [](const auto& param) { return std::string(param.param.name); });

// The texts whose raisers are not built yet (achievements, the meta house's stations, the energy
// games, the onboarding clock) reach the sink as raised: the text untouched, the value the raiser
// carried rather than one of the router's own, none for a text alone, in raise order.
TEST_F(AnalyticsTextsTest, RaisedTextsKeepTheirTextAndTheRaisersValue) {
    const std::size_t before = analytics().DesignEvents().size();
    // 12.5 is far from the running total, which starts at 321.5, so a router that put in its own
    // game time would be caught.
    Events::InvokeEvent(EventName::CustomAnalyticEventWithFloat,
                        PayloadList{std::string("InGame:MetaHouse:Bed:2"), 12.5f});
    Events::InvokeEvent(EventName::CustomAnalyticEvent, std::string("OnBoarding:MinutesPlayed:5"));
    // Here -1 is an ordinary value. This test compares the deliveries directly, without the
    // table's marker replacement, so it must arrive as -1.
    Events::InvokeEvent(EventName::CustomAnalyticEventWithFloat,
                        PayloadList{std::string("InGame:EnergyGames:Completed:Cups:3"), -1.0f});
    const std::vector<Sent> sent = SentSince(before);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].text, "InGame:MetaHouse:Bed:2");
    EXPECT_EQ(sent[0].value, 12.5f);
    EXPECT_EQ(sent[1].text, "OnBoarding:MinutesPlayed:5");
    EXPECT_EQ(sent[1].value, std::nullopt);
    EXPECT_EQ(sent[2].text, "InGame:EnergyGames:Completed:Cups:3");
    EXPECT_EQ(sent[2].value, -1.0f);
}

TEST_F(AnalyticsTextsTest, LevelEndBeforeAnyLevelBeginCompletesLevelZero) {
    // The accessor returns a reference, so this writes the active level itself and the result does
    // not depend on an earlier level.
    game::Analytics::activeLevel() = 0;
    const std::size_t before = analytics().DesignEvents().size();
    game::GameLoop::LevelEnd();
    // A level end sends the click count first and the completed text second, which is why the text
    // is read at index 1.
    ASSERT_EQ(SentSince(before).size(), 2u);
    EXPECT_EQ(SentSince(before)[1].text, "InGame:Levels:Completed:0");
}

// The failed-level text exists but no event sends it; the level and stage helpers format the
// active level and stage and the saved level.
TEST_F(AnalyticsTextsTest, TheFailedLevelTextAndTheLevelHelpersNothingCalls) {
    using game::Analytics;
    // Raised before the count is taken, so its own started text is not counted. It makes 7 the
    // active level while the saved level stays 3, which lets the checks below tell the two apart.
    Events::InvokeEvent(EventName::LevelBegin, 7);
    const std::size_t before = analytics().DesignEvents().size();
    Events::InvokeEvent(EventName::LevelFail, 7);
    EXPECT_TRUE(SentSince(before).empty());
    auto* router = engine::GameObject::Find("QV Extensions")->GetComponent<Analytics>();
    router->LogLevelFail();
    ASSERT_EQ(SentSince(before).size(), 1u);
    EXPECT_EQ(SentSince(before)[0].text, "InGame:Levels:Failed:7");
    // Allows a small tolerance, unlike the table's exact comparison. The value is dereferenced, so
    // the event must carry one.
    EXPECT_NEAR(*SentSince(before)[0].value, game::GameLoop::TotalGameTime(), 1e-3f);

    // Sets only the stage-based event number. The active stage is not moved by it, since the stage
    // string below is still stage_0.
    router->LogStageStart(4);
    EXPECT_EQ(router->CustomStageBasedEventNumber(), 4);
    // Pads to five digits, while the three-digit form below takes no argument and uses the active
    // level, so 7 becomes level_007.
    EXPECT_EQ(Analytics::GetLevelNumber(42), "00042");
    EXPECT_EQ(Analytics::GetLevelString(42), "level_00042");
    EXPECT_EQ(Analytics::GetLevelString3Digits(), "level_007");
    EXPECT_EQ(Analytics::GetStageString(), "stage_0");
    Analytics::activeStage() = 2;
    // Joins the saved level, not the active 7, with the active stage: 3 * 1000 + 2 = 3002.
    EXPECT_EQ(Analytics::GetCombinedLevelNumber(), 3002);
    // With the largest int as level, the multiplication by a thousand no longer fits. The result
    // is expected to stop at the maximum instead of wrapping round.
    engine::PrefsStore::SetInt("CurrentLevel", std::numeric_limits<int>::max());
    EXPECT_EQ(Analytics::GetCombinedLevelNumber(), std::numeric_limits<int>::max());
}

// Covers three shapes of wrong payload: a string where the level number belongs, a list with its
// two entries in the wrong order, and a list that lacks the float. The error comes out of
// InvokeEvent, so it reaches the code that raised the event.
TEST_F(AnalyticsTextsTest, AWrongPayloadIsACastError) {
    EXPECT_THROW(Events::InvokeEvent(EventName::LevelBegin, std::string("3")),
                 game::PayloadCastError);
    EXPECT_THROW(Events::InvokeEvent(EventName::MoneySpentOnCard, PayloadList{std::string("x"), 1}),
                 game::PayloadCastError);
    EXPECT_THROW(
        Events::InvokeEvent(EventName::CustomAnalyticEventWithFloat, PayloadList{std::string("x")}),
        game::PayloadCastError);
}

TEST_F(AnalyticsTextsTest, EverySinkDeliveryIsLoggedByTheLayer) {
    Events::InvokeEvent(EventName::CardTaskActivated, std::string("Haircut"));
    EXPECT_TRUE(
        log.Contains(fmt::format("Pallax (singleton).ANALYTICS_CustomEvent start key: "
                                 "InGame:Tasks:Completed:Haircut , value: {}",
                                 game::GameLoop::TotalGameTime())));
    EXPECT_GT(game::GameLoop::TotalGameTime(), 321.5f);  // the saved total carried on
    // The cloud sink gets the same event under another spelling, with each colon of the text
    // turned into an underscore.
    EXPECT_EQ(cloud().Events().back().name, "InGame_Tasks_Completed_Haircut");
}

TEST_F(AnalyticsTextsTest, ASecondRouterRemovesItselfAndSendsNothing) {
    // Built after the layer is running, so this router is the later of the two.
    Build([&] { CreateObject("Later").AddComponent<game::Analytics>(); });
    const std::size_t before = analytics().DesignEvents().size();
    Events::InvokeEvent(EventName::LevelBegin, 7);
    // One level begin must give one delivery. A second router that stayed subscribed would make it
    // two.
    EXPECT_EQ(SentSince(before).size(), 1u);
}

// One mediation code and the error kind it must map to.
struct ErrorCase {
    int code;
    engine::AdError kind;
};

// GetAdError is called as a static function on a plain number, so these cases need no service
// layer and use the bare parameterised test class.
class AdErrorKinds : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(AdErrorKinds, MapMediationCodes) {
    EXPECT_EQ(game::Analytics::GetAdError(GetParam().code), GetParam().kind);
}

// The row for -1002 shows that the offline codes are matched one by one and not as a range: -1001
// and -1009 on either side are Offline, yet -1002 is Unknown. Zero also ends in Unknown.
INSTANTIATE_TEST_SUITE_P(Table, AdErrorKinds,
                         ::testing::Values(ErrorCase{-5001, engine::AdError::UnableToPrecache},
                                           ErrorCase{-4205, engine::AdError::InternalError},
                                           ErrorCase{-1009, engine::AdError::Offline},
                                           ErrorCase{-1001, engine::AdError::Offline},
                                           ErrorCase{-1000, engine::AdError::Offline},
                                           ErrorCase{-1002, engine::AdError::Unknown},
                                           ErrorCase{-24, engine::AdError::UnableToPrecache},
                                           ErrorCase{-23, engine::AdError::InvalidRequest},
                                           ErrorCase{204, engine::AdError::NoFill},
                                           ErrorCase{0, engine::AdError::Unknown}));

}  // namespace
