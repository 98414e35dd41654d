/*
 * Tests the market from the saved state of one item, through the catalogue's parser, to purchases
 * in a running level. An item's state is a single saved number: 0 is locked, 1 unlocked and 2
 * worn, and with nothing saved the authored flags hold. The level tests put diamonds and a
 * character level into the saved store, play to the start of the level and use the panels'
 * buttons, then compare the item, the balance, the events and the clothes on the character. Two
 * tests put a recording backend in front of the store to see what a kill between writes would
 * leave.
 */
#include "content/economy/MarketCatalogue.h"
#include "content/economy/MarketPanels.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "engine/services/DeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/economy/InGameMarket.h"
#include "game/economy/ItemSelector.h"
#include "game/economy/ItemUnlocker.h"
#include "game/economy/MarketButton.h"
#include "game/economy/MarketItem.h"
#include "game/framework/Events.h"
#include "game/services/Ads.h"
#include "game/services/RewardedItem.h"
#include "game/shell/Currencies.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using game::EventName;
using game::MarketCategory;
using game::MarketItem;
using game::MarketItemType;

namespace {

// The saved state of every item, and its reads, for its authored values and what was saved.
TEST(MarketItemStateTest, ReadsFollowTheSavedStateOrTheAuthoredOne) {
    struct Case {
        bool authoredUnlocked, authoredEquipt;
        int saved;  // -1: nothing saved
        bool unlocked, equipt;
    };
    // A saved number wins over the authored flags: the last case is authored unlocked and worn,
    // yet its saved 0 reads as locked. As 2 stands for both unlocked and worn, a saved item cannot
    // be worn and locked at once.
    const Case cases[] = {
        {false, false, -1, false, false}, {true, false, -1, true, false},
        {true, true, -1, true, true},     {false, false, 0, false, false},
        {false, false, 1, true, false},   {false, false, 2, true, true},
        {true, true, 0, false, false},
    };
    engine::MemoryPrefs prefs;
    // This test runs without the engine fixture, so it installs a store in memory itself. The
    // store lives on this function's stack and has to be taken out again before the function
    // returns.
    engine::PrefsStore::Install(&prefs);
    for (const Case& c : cases) {
        // Each case starts from nothing saved; a number left by an earlier case would hide the
        // authored flags.
        prefs.EraseAll();
        MarketItem item;
        item.marketCategory = MarketCategory::Outfit;
        item.index = 3;
        item._isUnlocked = c.authoredUnlocked;
        item._isEquipt = c.authoredEquipt;
        if (c.saved >= 0) engine::PrefsStore::SetInt("MarketItemOutfit3", c.saved);
        EXPECT_EQ(item.isUnlocked(), c.unlocked) << c.saved;
        EXPECT_EQ(item.isEquipt(), c.equipt) << c.saved;
    }
    engine::PrefsStore::Install(nullptr);
}

class MarketItemTest : public testing_support::EngineFixture {
protected:
    // Each call gives a new item, but the saved key is made of category and index, so two such
    // items in one test would share their saved state.
    MarketItem Item(bool equippable = true) {
        MarketItem item;
        item.marketCategory = MarketCategory::Performance;
        item.index = 2;
        item.isEquippable = equippable;
        return item;
    }
    // The fallback of -1 tells a key that was never written from a saved 0.
    static int Saved() { return engine::PrefsStore::GetInt("MarketItemPerformance2", -1); }
};

TEST_F(MarketItemTest, NothingLocksAnItemAgainAndTakingOffALockedOneLeavesItLocked) {
    MarketItem item = Item();
    int unlocks = 0;
    item.onUnlock.AddListener([&] { ++unlocks; });
    // Taking an item off normally ends in state 1, unlocked and not worn. On a locked item that
    // write would unlock it without payment, so nothing may be saved.
    item.SetIsEquipt(false);  // no free unlock
    EXPECT_EQ(Saved(), -1);
    EXPECT_FALSE(item.isUnlocked());
    item.Equip(true);  // a locked item is not worn
    EXPECT_FALSE(item.isEquipt());
    item.Unlock();
    item.Unlock();  // runs its callbacks again
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(unlocks, 2);
    item.SetIsUnlocked(false);
    EXPECT_TRUE(item.isUnlocked());
}

TEST_F(MarketItemTest, WearingAndTakingOffRaiseTheirEventsOnlyWhenTheyChangeSomething) {
    testing_support::BusRecorder bus{{EventName::ItemEquip, EventName::ItemUnequip}};
    MarketItem item = Item();
    item.Unlock();
    item.Unequip();  // not worn
    // The two ItemEquip raises come from the first Equip(false) and from Equip(true), which raises
    // although the item is worn already; the repeated Equip(false) is silent.
    item.Equip(false);
    item.Equip(false);  // worn already
    EXPECT_EQ(Saved(), 2);
    item.Equip(true);
    item.Unequip();
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(bus.Count(EventName::ItemEquip), 2);
    EXPECT_EQ(bus.Count(EventName::ItemUnequip), 1);
    MarketItem prop = Item(false);
    // An index of its own keeps the prop off the first item's key, whose saved 1 it would
    // otherwise read. It can be unlocked, but as it is not equippable, even Equip(true) does not
    // put it on.
    prop.index = 4;
    prop.Unlock();
    prop.Equip(true);
    EXPECT_FALSE(prop.isEquipt());
}

TEST_F(MarketItemTest, ASelectorShowsAndHidesItsSets) {
    game::ItemSelector* selector = nullptr;
    engine::GameObject* a = nullptr;
    Build([&] {
        selector = &CreateObject("Selector").AddComponent<game::ItemSelector>();
        a = &CreateObject("A");
        a->SetActive(false);
        // One set with one object, switched off beforehand so that the effect of EquipItem shows.
        // Index 5 lies past the end and must leave the set that is there alone.
        selector->itemSets = {{{a}}};
    });
    selector->EquipItem(0);
    EXPECT_TRUE(a->activeSelf());
    selector->UnEquipItem(0);
    selector->EquipItem(5);  // no such set
    EXPECT_FALSE(a->activeSelf());
}

TEST(MarketCatalogueTest, AnEntryWithAProblemIsNamedAndLeftOutAndTheRestLoad) {
    // Items are numbered from 1 by their place in the array. Only the first Cap loads, and each of
    // the other six gives one message. Name and index must both be unique: item 3 reuses index 1,
    // while item 7 has a free index but a name already taken.
    const auto catalogue = content::ParseMarketCatalogue(R"({"category": "Outfit", "items": [
        {"name": "Cap", "index": 1, "type": "Hat", "price": 10},
        {"name": "Cape", "index": 2, "type": "Cape"},
        {"name": "Hat", "index": 1, "type": "Hat"},
        {"name": "Boots", "index": 3, "type": "Shoes", "price": -5},
        {"name": "Wig", "index": 4, "type": "Hair", "colour": "red"},
        {"index": 5, "type": "Hair"},
        {"name": "Cap", "index": 6, "type": "Hat"}
    ]})",
                                                         MarketCategory::Outfit);
    ASSERT_EQ(catalogue.items.size(), 1u);
    EXPECT_EQ(catalogue.items[0].first, "Cap");
    EXPECT_EQ(catalogue.items[0].second->price, 10);
    EXPECT_EQ(catalogue.items[0].second->itemType, MarketItemType::Hat);
    ASSERT_EQ(catalogue.errors.size(), 6u);
    EXPECT_EQ(catalogue.errors[0], "item 2 \"Cape\": type Cape is no kind of market item");
    EXPECT_EQ(catalogue.errors[1], "item 3 \"Hat\": another item has the same index 1");
    EXPECT_EQ(catalogue.errors[2],
              "item 4 \"Boots\": price wants a whole number from 0 to 1000000, got -5");
    EXPECT_EQ(catalogue.errors[3], "item 5 \"Wig\": unknown key colour");
    EXPECT_EQ(catalogue.errors[4], "item 6 : name is missing");
    EXPECT_EQ(catalogue.errors[5], "item 7 \"Cap\": another item has the same name");
    // A problem with the table as a whole gives one message without an item number. The category
    // written in the table has to match the one asked for; a 5 is no category and is reported as
    // none.
    EXPECT_EQ(content::ParseMarketCatalogue("[1]", MarketCategory::Outfit).errors,
              std::vector<std::string>{"the table wants an object with an array of items"});
    EXPECT_EQ(
        content::ParseMarketCatalogue(R"({"category": 5, "items": []})", MarketCategory::Outfit)
            .errors,
        std::vector<std::string>{"the table names category none, not Outfit"});
}

// Every durable moment of a saved store, written through to it: after each lone write and each
// batch's commit, as a kill could leave it.
class DurableMoments : public engine::PrefsBackend {
public:
    // The store is held by reference and must outlive this object. The order of the keys is the
    // order of the numbers in a recorded moment, and the tests index them by it.
    DurableMoments(engine::MemoryPrefs& store, std::vector<std::string> keys)
        : store_(store), keys_(std::move(keys)) {}
    const engine::PrefValue* Find(std::string_view key) const override { return store_.Find(key); }
    // The value goes through to the store at once, even inside a batch. Only the record waits for
    // the commit, because a half-written batch is not a state that a kill could leave.
    void Put(std::string_view key, engine::PrefValue value) override {
        store_.Put(key, std::move(value));
        if (depth_ == 0) Record();
    }
    void Erase(std::string_view key) override { store_.Erase(key); }
    void EraseAll() override { store_.EraseAll(); }
    void BeginBatch() override { ++depth_; }
    // Batches may nest: an inner commit only lowers the depth, and the outermost one, which brings
    // it back to 0, is the durable moment.
    void CommitBatch() override {
        --depth_;
        if (depth_ == 0) Record();
    }
    const std::vector<std::vector<int>>& Moments() const { return moments_; }

private:
    void Record() {
        std::vector<int> moment;
        for (const std::string& key : keys_) {
            const engine::PrefValue* v = Find(key);
            // A missing key, or one that holds something other than an int, is recorded as -1. The
            // tests therefore accept -1 and 0 alike as locked.
            moment.push_back(v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : -1);
        }
        moments_.push_back(std::move(moment));
    }
    engine::MemoryPrefs& store_;
    std::vector<std::string> keys_;
    int depth_ = 0;
    std::vector<std::vector<int>> moments_;
};

// The shipped market in a level scene: the HUD's panels and the character's outfit.
class MarketRun : public shell_tests::GameRun {
protected:
    MarketRun() = default;

    // With advertisements, they answer as on a device that behaves so.
    void Begin(int diamonds, int characterLevel,
               std::optional<engine::MediationService::DeviceBehaviour> ads = std::nullopt) {
        content::RegisterMarketResources();
        // Saved before Start, so the game comes up with this balance and level as if they were
        // left by an earlier run.
        saved.Put("CurrentCoin", diamonds);
        saved.Put("CharacterLevel", characterLevel);
        Start();
        if (ads) engine::UseDeviceServices({.ads = *ads});
        ASSERT_TRUE(PlayToLevelBegin(watch));
        Step(2);
    }

    static game::MarketButton& Button(const char* name) {
        // The search takes in inactive objects too, so that a button can be found while its panel
        // is closed. An unknown name throws with that name in the message.
        for (auto* button : engine::FindObjectsOfType<game::MarketButton>(true))
            if (button->gameObject().name() == name) return *button;
        throw std::runtime_error(std::string("no market button ") + name);
    }
    // Shows what the character wears by its own object in the scene, independent of the item's
    // saved state. The path follows the character's hierarchy, so renaming a node on it breaks the
    // lookup.
    static engine::GameObject& Worn(const char* piece) {
        engine::Transform& player = engine::FindObjectOfType<game::BegController>()->transform();
        return player.Find("mesh")->Find("charMain")->Find("Male")->Find(piece)->gameObject();
    }
    static engine::GameObject& Object(const char* name) { return *engine::GameObject::Find(name); }
    // Goes through the HUD's button as a player does and gives the window 0.3 seconds before a
    // test uses it.
    void Open(MarketCategory category) {
        TapOn(Object(category == MarketCategory::Outfit ? "OutfitMarketButton"
                                                        : "PerformanceMarketButton"));
        RunFor(0.3f);
    }
    // Taps the button's object in the scene, so the whole way from the touch to the item is
    // tested. Tests that call Buy skip that way and check the purchase alone.
    void Tap(game::MarketButton& button) { TapOn(button.gameObject()); }

    // Handed to PlayToLevelBegin in Begin, and once more by the tests that restart the game.
    shell_tests::LevelBeginWatch watch;
};

TEST_F(MarketRun, ThePanelsListTheirItemsInOrderOnceAndOpenAndClose) {
    Begin(0, 1);
    std::vector<std::string> performances;
    // The names are compared in the order of the children, so a reordered table fails here just as
    // a missing item does.
    for (engine::Transform* child :
         Object("PerformanceMarket").transform().Find("Window")->Find("Items")->children())
        performances.push_back(child->gameObject().name());
    EXPECT_EQ(performances, (std::vector<std::string>{
                                "Begging_Sign", "Begging_Drums", "Begging_Juggling", "Begging_Bike",
                                "Begging_Guitar", "Begging_Accordion", "Begging_Violin"}));
    auto* outfits = engine::GameObject::Find("OutfitMarket")->GetComponent<game::InGameMarket>();
    // The panel has made its buttons already, and a second call must not add more. Eleven are the
    // seven performances above and four outfits.
    outfits->ReadAllItemsAndCreateButtons();
    EXPECT_EQ(engine::FindObjectsOfType<game::MarketButton>(true).size(), 11u);

    testing_support::BusRecorder bus{{EventName::ShopOpened, EventName::ShopClosed}};
    outfits->ShowMarket(MarketCategory::Performance);  // another panel's
    EXPECT_EQ(bus.Count(EventName::ShopOpened), 0);
    Open(MarketCategory::Outfit);
    EXPECT_TRUE(Object("OutfitMarket").transform().Find("Window")->gameObject().activeSelf());
    EXPECT_EQ(bus.Raises().at(0).payload.As<MarketCategory>(), MarketCategory::Outfit);
    EXPECT_EQ(engine::Haptics::Played().back(), engine::HapticPattern::SoftImpact);
    TapOn(Object("OutfitMarket").transform().Find("Window")->Find("CloseButton")->gameObject());
    RunFor(0.3f);
    EXPECT_FALSE(Object("OutfitMarket").transform().Find("Window")->gameObject().activeSelf());
    EXPECT_EQ(bus.Count(EventName::ShopClosed), 1);
}

TEST_F(MarketRun, ABuyPaysAndWearsTooFewDiamondsOrTooLowALevelIsRefused) {
    // The 40 diamonds are just enough for the top hat, so at level 2 its level alone holds it
    // back.
    Begin(40, 2);
    Open(MarketCategory::Outfit);
    game::MarketButton& topHat = Button("TopHat");  // 40 diamonds, level 3
    EXPECT_TRUE(topHat.levelText->gameObject().activeSelf());
    EXPECT_FALSE(topHat.GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(topHat.levelText->text, "LEVEL 3");
    EXPECT_EQ(topHat.priceText->text, "<sprite=0> 40");
    game::CharacterLevelManager::SetCurrentCharacterLevel(4);
    // The level was set directly, so LevelUp is raised by hand to have the buttons look at it
    // again.
    game::Events::InvokeEvent(EventName::LevelUp, game::Payload{});
    EXPECT_TRUE(topHat.GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(topHat.priceText->gameObject().activeSelf());

    game::MarketButton& goldenWatch = Button("GoldenWatch");  // 60 diamonds, level 4
    EXPECT_FALSE(goldenWatch.GetComponent<engine::Button>()->interactable);
    // At level 4 the watch's level is met and its price of 60 is what the 40 diamonds fall short
    // of. Buy is called past the disabled button, so the purchase has to check the balance itself.
    goldenWatch.Buy();  // too few diamonds
    EXPECT_FALSE(goldenWatch.item->isUnlocked());

    testing_support::BusRecorder bus{{EventName::ItemEquip, EventName::CoinSpent}};
    Tap(topHat);
    EXPECT_EQ(
        saved.Find("MarketItemOutfit22") ? std::get<int>(*saved.Find("MarketItemOutfit22")) : -1,
        2);
    EXPECT_EQ(game::Currencies::Diamond(), 0);
    ASSERT_EQ(bus.Raises().size(), 2u);
    // The hat is worn before the spend is announced. The payload of 0 matches the balance left, 40
    // - 40, not the amount paid.
    EXPECT_EQ(bus.Raises()[0].name, EventName::ItemEquip);
    EXPECT_EQ(bus.Raises()[1].payload.As<int>(), 0);
    EXPECT_TRUE(Worn("TopHat").activeSelf());
    EXPECT_TRUE(topHat.equipt->activeSelf());
    EXPECT_FALSE(topHat.priceTag->activeSelf());
    EXPECT_FALSE(Button("SunGlasses").GetComponent<engine::Button>()->interactable);  // 0 left
}

TEST_F(MarketRun, OneHatAtATimeAnAdvertisementPaysOnlyWhenWatched) {
    // The balance tells who pays: 100 all through the cap's offer, 60 after the top hat for 40,
    // and still 60 when the cap is put on again, because wearing an owned item costs nothing.
    Begin(100, 5);
    Open(MarketCategory::Outfit);
    game::MarketButton& cap = Button("Cap");  // a rewarded offer
    game::MarketButton& topHat = Button("TopHat");
    EXPECT_TRUE(cap.rwButtons->activeSelf());
    EXPECT_FALSE(cap.priceText->gameObject().activeSelf());
    auto* offer = cap.GetComponent<game::RewardedItem>();
    EXPECT_EQ(offer->Placement(), "Store_Cap");
    // The completion is called by hand, without an advertisement being played. Its argument
    // decides: false changes neither the item nor the balance, true unlocks the cap and puts it
    // on.
    offer->OnRewardedAdCompleted(false);  // skipped or failed
    EXPECT_FALSE(cap.item->isUnlocked());
    EXPECT_EQ(game::Currencies::Diamond(), 100);
    offer->OnRewardedAdCompleted(true);
    EXPECT_TRUE(cap.item->isEquipt());
    EXPECT_EQ(game::Currencies::Diamond(), 100);
    EXPECT_TRUE(Worn("Cap").activeSelf());

    testing_support::BusRecorder bus{{EventName::ItemEquip, EventName::ItemUnequip}};
    Tap(topHat);
    ASSERT_GE(bus.Raises().size(), 2u);
    // The cap is taken off inside the hat's raise, before the recorder (the last handler) sees it.
    EXPECT_EQ(bus.Raises()[0].name, EventName::ItemUnequip);
    EXPECT_EQ(bus.Raises()[0].payload.As<MarketItem*>()->index, cap.item->index);
    EXPECT_EQ(bus.Raises()[1].name, EventName::ItemEquip);
    EXPECT_FALSE(cap.item->isEquipt());
    EXPECT_TRUE(topHat.item->isEquipt());
    EXPECT_FALSE(Worn("Cap").activeSelf());
    EXPECT_TRUE(Worn("TopHat").activeSelf());
    EXPECT_EQ(game::Currencies::Diamond(), 60);
    Tap(cap);  // now a wear toggle
    EXPECT_TRUE(cap.item->isEquipt());
    EXPECT_FALSE(topHat.item->isEquipt());
    EXPECT_EQ(game::Currencies::Diamond(), 60);
}

// The cap's offer as a player meets it: its button plays the rewarded advertisement "Store_Cap"
// through the service, and only one watched to its end unlocks and wears the cap, for no
// diamonds; from then on the button is a wear toggle that shows no advertisement, also after a
// restart.
TEST_F(MarketRun, TheCapsOfferUnlocksAndWearsItOnlyWhenItsAdvertisementIsWatched) {
    struct Case {
        const char* name;
        engine::MediationService::DeviceBehaviour ads;
        bool worn;
    };
    // Empty braces keep the defaults, here a device on which an advertisement is available and
    // watched to its end.
    const Case cases[] = {{"watched", {}, true},
                          {"skipped", {.watched = false}, false},
                          {"unavailable", {.available = false}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one saved store. Without the erase, the cap won in the first case would
        // be unlocked in the next ones.
        saved.EraseAll();
        Begin(30, 1, c.ads);
        // In the unavailable case the wait ends without an advertisement and the cap is tapped all
        // the same; the offer must then change nothing.
        RunUntil([] { return game::Ads::IsRewardedAdReady(); }, 5.0f);
        Open(MarketCategory::Outfit);
        testing_support::BusRecorder bus{{EventName::AdSuccess_REWARDED}};
        Tap(Button("Cap"));
        RunFor(3.0f);  // the advertisement's length
        EXPECT_EQ(Button("Cap").item->isEquipt(), c.worn);
        EXPECT_EQ(Button("Cap").item->isUnlocked(), c.worn);
        EXPECT_EQ(Worn("Cap").activeSelf(), c.worn);
        EXPECT_EQ(game::Currencies::Diamond(), 30);
        ASSERT_EQ(bus.Count(EventName::AdSuccess_REWARDED), c.worn ? 1 : 0);
        if (c.worn) {
            EXPECT_EQ(bus.Raises()[0].payload.As<std::string>(), "Store_Cap");
            // Index 20 is the cap, and 2 means unlocked and worn.
            EXPECT_EQ(std::get<int>(*saved.Find("MarketItemOutfit20")), 2);
            // This tap takes the cap off, and the one after the restart puts it on again. Each is
            // followed by the length of an advertisement, so a count still at 1 shows that no
            // second one was played.
            Tap(Button("Cap"));
            RunFor(3.0f);
            EXPECT_FALSE(Button("Cap").item->isEquipt());
            Restart();
            ASSERT_TRUE(PlayToLevelBegin(watch));
            Step(2);
            Open(MarketCategory::Outfit);
            Tap(Button("Cap"));
            RunFor(3.0f);
            EXPECT_TRUE(Button("Cap").item->isEquipt());
            EXPECT_EQ(bus.Count(EventName::AdSuccess_REWARDED), 1);
        } else {
            EXPECT_EQ(saved.Find("MarketItemOutfit20"), nullptr);
        }
        // Ends this run so that the next case can begin one of its own.
        Stop();
    }
}

// Watched with the top hat on: a kill at any moment leaves the cap locked and the hat worn, or
// the cap worn and the hat taken off; nothing in between and no diamonds either way.
TEST_F(MarketRun, AKillDuringTheCapsAdvertisementLeavesItWornInFullOrNotAtAll) {
    Begin(100, 5, engine::MediationService::DeviceBehaviour{});
    RunUntil([] { return game::Ads::IsRewardedAdReady(); }, 5.0f);
    Open(MarketCategory::Outfit);
    Tap(Button("TopHat"));  // 40 diamonds
    // A moment reads balance, cap, hat. Allowed are 60, -1, 2 before the change and 60, 2, 1 after
    // it. 60, 2, 2 would be two hats worn at once and 60, -1, 1 a bare head with the cap still
    // locked, so the writes of both items have to land in one batch.
    DurableMoments moments(saved, {"CurrentCoin", "MarketItemOutfit20", "MarketItemOutfit22"});
    engine::PrefsBackend* game = engine::PrefsStore::Installed();
    // The recorder writes to the same saved store. The game's own backend is kept and put back
    // before the checks, since the recorder is a local of this test.
    engine::PrefsStore::Install(&moments);
    Tap(Button("Cap"));
    RunFor(3.0f);
    engine::PrefsStore::Install(game);
    // Without any moment the loop would check nothing and the test would say little.
    ASSERT_FALSE(moments.Moments().empty());
    for (const auto& moment : moments.Moments()) {
        const bool before = moment[1] <= 0 && moment[2] == 2;
        const bool after = moment[1] == 2 && moment[2] == 1;
        EXPECT_TRUE(moment[0] == 60 && (before || after))
            << moment[0] << " " << moment[1] << " " << moment[2];
    }
    EXPECT_EQ(moments.Moments().back(), (std::vector<int>{60, 2, 1}));
}

TEST_F(MarketRun, WornItemsComeBackAfterARestartAndOneTakenOffStaysOff) {
    Begin(200, 5);
    Open(MarketCategory::Outfit);
    Tap(Button("SunGlasses"));
    Tap(Button("GoldenWatch"));
    Tap(Button("GoldenWatch"));  // taken off by its own button
    EXPECT_FALSE(Worn("GoldenWatch").activeSelf());
    Restart();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    Step(2);
    EXPECT_TRUE(Worn("SunGlasses").activeSelf());
    EXPECT_FALSE(Worn("GoldenWatch").activeSelf());
    EXPECT_TRUE(Button("GoldenWatch").item->isUnlocked());
    EXPECT_FALSE(Button("GoldenWatch").item->isEquipt());
    // Only the two purchases cost anything, 200 - 10 - 60 = 130; taking the watch off gives
    // nothing back.
    EXPECT_EQ(game::Currencies::Diamond(), 200 - 10 - 60);
}

TEST_F(MarketRun, AnItemWornForAWhileIsTakenOffAtTheSceneEndAndTheOneBeforeWornAgain) {
    Begin(200, 5);
    auto* unlocker = engine::FindObjectOfType<game::ItemUnlocker>();
    // The first unlocker found may belong to another category, so the one for outfits is looked
    // for by name of category.
    for (auto* u : engine::FindObjectsOfType<game::ItemUnlocker>())
        if (u->marketCategory == MarketCategory::Outfit) unlocker = u;
    Open(MarketCategory::Outfit);
    Tap(Button("TopHat"));
    // The cap's entry is found by the item's index and marked before the cap is worn, so the
    // wearing below already counts as temporary.
    for (auto& entry : unlocker->unlockableItems)
        if (entry.linkedItem->index == Button("Cap").item->index) entry.wearTemporary = true;
    Button("Cap").item->Unlock();
    Button("Cap").item->Equip(false);  // a chapter's moment in the cap
    EXPECT_FALSE(Button("TopHat").item->isEquipt());
    // Disabling the unlocker stands for the end of the scene. It has to take the cap off and also
    // bring back the hat that the cap displaced.
    unlocker->SetEnabled(false);
    EXPECT_FALSE(Button("Cap").item->isEquipt());
    EXPECT_TRUE(Button("TopHat").item->isEquipt());
}

TEST_F(MarketRun, AKillDuringAPurchaseLeavesItPaidAndUnlockedOrNeither) {
    Begin(50, 5);
    // A purchase changes two keys, and 50 - 40 leaves 10. So a moment may show 50 with the hat
    // locked, or 10 with state 2. 10 and -1 would be payment without a hat, 50 and 2 a hat without
    // payment; balance and item must therefore be saved in one batch.
    DurableMoments moments(saved, {"CurrentCoin", "MarketItemOutfit22"});
    engine::PrefsBackend* game = engine::PrefsStore::Installed();
    engine::PrefsStore::Install(&moments);
    Button("TopHat").Buy();  // 40 diamonds
    engine::PrefsStore::Install(game);
    ASSERT_FALSE(moments.Moments().empty());
    for (const auto& moment : moments.Moments()) {
        const bool neither = moment[0] == 50 && moment[1] <= 0;
        const bool both = moment[0] == 10 && moment[1] == 2;
        EXPECT_TRUE(neither || both) << moment[0] << " " << moment[1];
    }
    EXPECT_EQ(moments.Moments().back(), (std::vector<int>{10, 2}));
}

}  // namespace
