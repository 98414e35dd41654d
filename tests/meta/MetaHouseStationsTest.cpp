#include "engine/core/Log.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/SaveKeys.h"
#include "game/meta/MetaItem.h"
#include "game/services/QVRemoteConfig.h"
#include "game/services/RewardedItem.h"
#include "game/shell/GameLoop.h"
#include "game/story/CharacterCardMechanics.h"
#include "tests/meta/MetaHouseTestSupport.h"

#include <algorithm>

namespace {

using game::EventName;
using game::ItemType;
using meta_tests::AnalyticsTexts;
using meta_tests::CircleOf;
using meta_tests::Player;
using meta_tests::Station;
using testing_support::BusRecorder;

constexpr glm::vec3 kAwayFromStations{-0.5f, 0.0f, 5.0f};

class MetaHouseStationsTest : public meta_tests::HouseRun {
protected:
    void EnterWith(int diamonds, int bedLevel) {
        saved.Put("CurrentCoin", diamonds);
        saved.Put("MetaItemIndex_Bed", bedLevel);
        Enter();
        PutPlayer(kAwayFromStations);
    }

    engine::Image& Bar(ItemType type) { return *Station(type)._filledBar; }
    std::string Price(ItemType type) { return Station(type)._texts._priceText->text; }
    std::string LevelText(ItemType type) { return Station(type)._texts._levelText->text; }

    BusRecorder bus{{EventName::CustomAnalyticEventWithFloat, EventName::CoinSpent,
                     EventName::CharacterChanged}};
};

// The bed's levels cost 20 and 40 diamonds; its third level is the last.
TEST_F(MetaHouseStationsTest, StationStatesOverLevels) {
    struct Case {
        int saved;
        int diamonds;
        int level;
        bool maxed;
        bool affordable;
        const char* price;
        const char* levelText;
        bool green;
    };
    const Case cases[] = {
        {0, 15, 0, false, false, "20", "LV 1", false},
        {0, 25, 0, false, true, "20", "LV 1", true},
        {1, 45, 1, false, true, "40", "LV 2", true},
        {1, 10, 1, false, false, "40", "LV 2", false},
        {2, 0, 2, true, true, "", "MAX", true},
        {7, 0, 2, true, true, "", "MAX", true},  // a saved level past the last reads as the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        saved.EraseAll();
        EnterWith(c.diamonds, c.saved);
        game::MetaItem& bed = Station(ItemType::Bed);
        EXPECT_EQ(bed.ActiveItemIndex(), c.level);
        EXPECT_EQ(bed.IsMaxed(), c.maxed);
        EXPECT_EQ(bed.IsAffordable() || bed.IsMaxed(), c.affordable);
        EXPECT_EQ(Price(ItemType::Bed), c.price);
        EXPECT_EQ(LevelText(ItemType::Bed), c.levelText);
        EXPECT_EQ(bed._texts._priceText->color.g > 0.5f, c.green);
        // Only the current level's model is shown.
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(bed._items[static_cast<std::size_t>(level)].GameObjs[0]->activeSelf(),
                      level == c.level);
        // A station that can't be paid for, or has nothing left, keeps its bar blocked.
        EXPECT_EQ(bed.isFilledBarBlocked(), !bed.IsActivatable());
        // The arrow to the bed only on a visit that can buy the first one.
        EXPECT_EQ(engine::GameObject::Find("Tutorial") != nullptr,
                  c.level == 0 && bed.IsAffordable());
        Stop();
    }
}

TEST_F(MetaHouseStationsTest, StandingInTheCircleFillsDrainsAndUpgradesWithItsPrice) {
    EnterWith(25, 0);
    game::MetaItem& bed = Station(ItemType::Bed);
    // A first visit that can pay for the bed points at it until diamonds are spent.
    ASSERT_NE(engine::GameObject::Find("Tutorial"), nullptr);
    EXPECT_TRUE(shell_tests::Object("Arrow").activeSelf());
    PutPlayer(CircleOf(ItemType::Bed));
    RunFor(1.0f);
    EXPECT_NEAR(Bar(ItemType::Bed).fillAmount(), 0.5f, 0.05f);
    PutPlayer(kAwayFromStations);
    RunFor(0.25f);  // five times faster out than in
    EXPECT_FLOAT_EQ(Bar(ItemType::Bed).fillAmount(), 0.0f);
    EXPECT_EQ(bed.ActiveItemIndex(), 0);

    bus.Clear();
    PutPlayer(CircleOf(ItemType::Bed));
    // Full, the bar blinks for half a second before the upgrade.
    ASSERT_TRUE(RunUntil([&] { return Bar(ItemType::Bed).fillAmount() >= 1.0f; }, 2.5f));
    float dimmest = 1.0f;
    RunUntil(
        [&] {
            dimmest = std::min(dimmest, Bar(ItemType::Bed).color.a);
            return bed.ActiveItemIndex() == 1;
        },
        1.0f);
    EXPECT_LT(dimmest, 0.5f);
    ASSERT_EQ(bed.ActiveItemIndex(), 1);
    EXPECT_EQ(game::GameLoop::Diamond(), 5);
    EXPECT_EQ(bus.Count(EventName::CoinSpent), 1);
    EXPECT_EQ(AnalyticsTexts(bus), std::vector<std::string>{"InGame:MetaHouse:Bed:2"});
    Step();
    EXPECT_EQ(engine::GameObject::Find("Tutorial"), nullptr);
    RunFor(1.0f);
    EXPECT_EQ(Price(ItemType::Bed), "40");  // after the texts' blink
    EXPECT_EQ(LevelText(ItemType::Bed), "LV 2");
    EXPECT_FALSE(bed._items[0].GameObjs[0]->activeSelf());
    EXPECT_TRUE(bed._items[1].GameObjs[0]->activeSelf());
    EXPECT_FLOAT_EQ(bed._items[1].GameObjs[0]->transform().localScale().x, 1.0f);
    // Five diamonds left: too dear, the bar stays blocked however long the player stands.
    RunFor(3.0f);
    EXPECT_EQ(bed.ActiveItemIndex(), 1);
    EXPECT_TRUE(bed.isFilledBarBlocked());
    EXPECT_EQ(game::GameLoop::Diamond(), 5);
}

// A kill at any moment of an upgrade: after the restart the level and the diamonds agree.
TEST_F(MetaHouseStationsTest, AKillDuringAnUpgradeLeavesItPaidAndDoneOrNeither) {
    for (int frames = 100; frames <= 190; frames += 6) {
        SCOPED_TRACE(frames);
        saved.EraseAll();
        EnterWith(25, 0);
        PutPlayer(CircleOf(ItemType::Bed));
        Step(frames);
        Stop();
        const int level =
            saved.Find("MetaItemIndex_Bed") ? std::get<int>(*saved.Find("MetaItemIndex_Bed")) : 0;
        const int diamonds = std::get<int>(*saved.Find("CurrentCoin"));
        EXPECT_TRUE((level == 0 && diamonds == 25) || (level == 1 && diamonds == 5))
            << "level " << level << ", diamonds " << diamonds;
    }
}

TEST_F(MetaHouseStationsTest, TheMirrorChangesTheBodyAndIsPaidOnlyWhenItsAdvertisementPays) {
    saved.Put("EnableGender", 1);
    EnterWith(30, 0);
    game::MetaItem& mirror = Station(ItemType::Mirror);
    ASSERT_TRUE(mirror.gameObject().activeInHierarchy());
    bus.Clear();
    PutPlayer(CircleOf(ItemType::Mirror));
    RunFor(2.8f);
    EXPECT_EQ(game::GameLoop::Diamond(), 30);  // offered, not yet watched
    EXPECT_EQ(bus.Count(EventName::CharacterChanged), 0);
    auto* rewarded = mirror.GetComponent<game::RewardedItem>();
    ASSERT_NE(rewarded, nullptr);
    rewarded->OnRewardedSuccess();
    EXPECT_EQ(game::GameLoop::Diamond(), 25);
    ASSERT_EQ(bus.Count(EventName::CharacterChanged), 1);
    EXPECT_EQ(bus.Last(EventName::CharacterChanged).As<game::CharacterType>(),
              game::CharacterType::MainFemale);
    EXPECT_EQ(mirror.ActiveItemIndex(), 0);  // always on sale, never another model
}

TEST_F(MetaHouseStationsTest, AStationWithoutLevelsLogsInsteadOfFailing) {
    EnterWith(25, 0);
    game::MetaItem& couch = Station(ItemType::Couch);
    couch._items.clear();
    couch.UpdateFilledBar();
    EXPECT_TRUE(log.Contains("There is no element in _items list."));
    EXPECT_FALSE(couch.IsAffordable());
    couch.RelocateCanvas(true);
    EXPECT_TRUE(log.Contains("_items is null or lenght is 0. MetaItem RelocateCanvas()"));
    PutPlayer(CircleOf(ItemType::Couch));
    RunFor(3.0f);
    EXPECT_EQ(game::GameLoop::Diamond(), 25);
}

}  // namespace
