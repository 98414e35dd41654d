#include "engine/services/MediationService.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/meta/EnterMetaScene.h"
#include "game/meta/ExitMetaScene.h"
#include "game/services/RewardedButtonUIHandler.h"
#include "game/services/RewardedItem.h"
#include "tests/services/ServiceLayerFixture.h"

#include <cmath>
#include <functional>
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

class AnalyticsTextsTest : public testing_support::ServiceLayerFixture {
public:
    // The table's triggers use these.
    using EngineFixture::Build;
    using ServiceLayerFixture::mediation;

protected:
    void SetUp() override {
        engine::PrefsStore::SetInt("CurrentLevel", 3);
        engine::PrefsStore::SetFloat("SavedGameTime", 321.5f);
        CreateExtensions();
        StartLayer();
    }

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
        game::RewardedItem* item = nullptr;
        Build([&] {
            auto& object = CreateObject("Offer");
            item = &object.AddComponent<game::RewardedItem>();
            item->rewardedButton = &object.AddComponent<engine::Button>();
        });
        item->InitializeRewardedItem(placement, value);
        return *item;
    }

    void WatchTheRewardedAdvertisement() {
        mediation().FinishLoad(engine::AdFormat::Rewarded);
        mediation().Display(engine::AdFormat::Rewarded);
        mediation().ReceiveReward();
        mediation().Hide(engine::AdFormat::Rewarded);
    }

    static void RaiseWithGameTime(const char* text) {
        Events::InvokeEvent(EventName::CustomAnalyticEventWithFloat,
                            PayloadList{std::string(text), game::GameLoop::TotalGameTime()});
    }
};

struct TextCase {
    const char* name;
    std::function<void(AnalyticsTextsTest&)> trigger;
    std::vector<Sent> expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class AnalyticsText : public AnalyticsTextsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(AnalyticsText, ReachesTheSinkFromItsTrigger) {
    const std::size_t before = analytics().DesignEvents().size();
    GetParam().trigger(*this);
    const std::vector<Sent> sent = SentSince(before);
    ASSERT_EQ(sent.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].text, GetParam().expected[i].text);
        std::optional<float> expected = GetParam().expected[i].value;
        if (expected == kGameTimeMarker) expected = game::GameLoop::TotalGameTime();
        EXPECT_EQ(sent[i].value, expected) << sent[i].text;
    }
}

// Each text comes from the code that sends it; where that code is not built yet, from the bus
// raise it will make.
const std::optional<float> kTime = kGameTimeMarker;
const std::optional<float> kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsText,
    ::testing::Values(
        TextCase{"LevelStarted",
                 [](AnalyticsTextsTest&) { game::GameLoop::LevelBegin(); },
                 {{"InGame:Levels:Started:3", kTime}}},
        TextCase{"LevelCompleted",
                 [](AnalyticsTextsTest&) {
                     game::GameLoop::LevelBegin();
                     game::GameLoop::LevelEnd();
                 },
                 // The game loop saves its click count on the same level end.
                 {{"InGame:Levels:Started:3", kTime},
                  {"InGame:ClickCountToSpeedUp", 0.0f},
                  {"InGame:Levels:Completed:3", kTime}}},
        TextCase{"TaskCompleted",
                 [](AnalyticsTextsTest&) {
                     Events::InvokeEvent(EventName::CardTaskActivated, std::string("Haircut"));
                 },
                 {{"InGame:Tasks:Completed:Haircut", kTime}}},
        TextCase{"MoneySpend",
                 [](AnalyticsTextsTest&) {
                     Events::InvokeEvent(EventName::MoneySpentOnCard,
                                         PayloadList{250, std::string("Haircut")});
                 },
                 {{"InGame:Tasks:MoneySpend:Haircut:250", kNone}}},
        TextCase{"CharacterLevel",
                 [](AnalyticsTextsTest&) {
                     game::CharacterLevelManager::SetCurrentCharacterLevel(5);
                     Events::InvokeEvent(EventName::LevelUp, 99);
                 },
                 {{"InGame:CharacterLevel:ReachedLevel:5", kTime}}},
        TextCase{"ClickCount",
                 [](AnalyticsTextsTest&) {
                     game::GameLoop::SetClickCount(42);
                     game::GameLoop::SaveGameParameters();
                 },
                 {{"InGame:ClickCountToSpeedUp", 42.0f}}},
        TextCase{
            "OfferShown",
            [](AnalyticsTextsTest&) { game::Analytics::LogRewardedOfferShown("OldRichMan", ""); },
            {{"SpecialOffers:Shown:3:OldRichMan", kNone}}},
        TextCase{
            "OfferShownWithValue",
            [](AnalyticsTextsTest&) { game::Analytics::LogRewardedOfferShown("BegLevel", "5"); },
            {{"SpecialOffers:Shown:3:BegLevel:5", kNone}}},
        TextCase{"OfferClickedAndClaimed",
                 [](AnalyticsTextsTest& fixture) {
                     fixture.OfferButton("UnlockCard", "Haircut").ShowRewarded();
                     fixture.WatchTheRewardedAdvertisement();
                 },
                 {{"SpecialOffers:Clicked:3:UnlockCard:Haircut", kNone},
                  {"SpecialOffers:Claimed:3:UnlockCard:Haircut", kNone}}},
        TextCase{
            "OfferClickedAndClaimedWithoutValue",
            [](AnalyticsTextsTest& fixture) {
                fixture.OfferButton("Energy", "").ShowRewarded();
                fixture.WatchTheRewardedAdvertisement();
            },
            {{"SpecialOffers:Clicked:3:Energy", kNone}, {"SpecialOffers:Claimed:3:Energy", kNone}}},
        TextCase{"OfferLostByTheTimedOffer",
                 [](AnalyticsTextsTest& fixture) {
                     game::RewardedButtonUIHandler* offer = nullptr;
                     fixture.Build([&] {
                         auto& object = engine::GameObject::Create("AutoMergeOffer");
                         object.AddComponent<game::RewardedItem>();
                         offer = &object.AddComponent<game::RewardedButtonUIHandler>();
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
        TextCase{"Achievement",
                 [](AnalyticsTextsTest&) {
                     AnalyticsTextsTest::RaiseWithGameTime("InGame:Achievements:Daily_Tap:2");
                 },
                 {{"InGame:Achievements:Daily_Tap:2", kTime}}},
        TextCase{"MetaHouseEnterAndExit",
                 [](AnalyticsTextsTest&) {
                     game::EnterMetaScene::EnterHouse();
                     game::ExitMetaScene::ExitHouse("");
                 },
                 {{"OnBoarding:1stMetaHouseEnter", kTime},
                  {"InGame:MetaHouseEnter", kTime},
                  {"OnBoarding:1stMetaHouseExit", kTime},
                  {"InGame:MetaHouseExit", kTime}}},
        TextCase{"MetaHouseStations",
                 [](AnalyticsTextsTest&) {
                     for (const char* text :
                          {"InGame:MetaHouse:Bed:2", "InGame:MiniGameStarted:Shower",
                           "InGame:MiniGameStopped:Shower", "InGame:MetaHouseExitByWalk"})
                         AnalyticsTextsTest::RaiseWithGameTime(text);
                 },
                 {{"InGame:MetaHouse:Bed:2", kTime},
                  {"InGame:MiniGameStarted:Shower", kTime},
                  {"InGame:MiniGameStopped:Shower", kTime},
                  {"InGame:MetaHouseExitByWalk", kTime}}},
        TextCase{"EnergyGames",
                 [](AnalyticsTextsTest&) {
                     for (const char* text :
                          {"InGame:EnergyGames:Started:Drift", "InGame:EnergyGames:Started:Crossy",
                           "InGame:EnergyGames:Started:Cups", "InGame:EnergyGames:Started:Plank",
                           "InGame:EnergyGames:Completed:Cups:3"})
                         AnalyticsTextsTest::RaiseWithGameTime(text);
                 },
                 {{"InGame:EnergyGames:Started:Drift", kTime},
                  {"InGame:EnergyGames:Started:Crossy", kTime},
                  {"InGame:EnergyGames:Started:Cups", kTime},
                  {"InGame:EnergyGames:Started:Plank", kTime},
                  {"InGame:EnergyGames:Completed:Cups:3", kTime}}},
        TextCase{"CharacterUpgrade",
                 [](AnalyticsTextsTest&) {
                     AnalyticsTextsTest::RaiseWithGameTime("InGame:CharacterUpgrades:Upgrade1:4");
                 },
                 {{"InGame:CharacterUpgrades:Upgrade1:4", kTime}}},
        TextCase{"OnboardingMinutesPlayed",
                 [](AnalyticsTextsTest&) {
                     Events::InvokeEvent(EventName::CustomAnalyticEvent,
                                         std::string("OnBoarding:MinutesPlayed:5"));
                 },
                 {{"OnBoarding:MinutesPlayed:5", kNone}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnalyticsTextsTest, LevelEndBeforeAnyLevelBeginCompletesLevelZero) {
    game::Analytics::activeLevel() = 0;
    const std::size_t before = analytics().DesignEvents().size();
    game::GameLoop::LevelEnd();
    ASSERT_EQ(SentSince(before).size(), 2u);
    EXPECT_EQ(SentSince(before)[1].text, "InGame:Levels:Completed:0");
}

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
    EXPECT_EQ(cloud().Events().back().name, "InGame_Tasks_Completed_Haircut");
}

TEST_F(AnalyticsTextsTest, ASecondRouterRemovesItselfAndSendsNothing) {
    Build([&] { CreateObject("Later").AddComponent<game::Analytics>(); });
    const std::size_t before = analytics().DesignEvents().size();
    Events::InvokeEvent(EventName::LevelBegin, 7);
    EXPECT_EQ(SentSince(before).size(), 1u);
}

struct ErrorCase {
    int code;
    engine::AdError kind;
};

class AdErrorKinds : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(AdErrorKinds, MapMediationCodes) {
    EXPECT_EQ(game::Analytics::GetAdError(GetParam().code), GetParam().kind);
}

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
