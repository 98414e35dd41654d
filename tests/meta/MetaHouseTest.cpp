/*
 * Checks entering and leaving the house, the level object that leads there, and the saved state of
 * market items. The house test plays a real run up to a level and then moves between scenes, while
 * the others build only the few objects they need with the engine fixture. In most tests a
 * recorder collects chosen events, so an expectation can cover both how many were raised and in
 * what order. Market state passes through the preferences store, which the tests seed and read
 * back directly by key.
 */
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/economy/InGameMarket.h"
#include "game/economy/ItemUnlocker.h"
#include "game/economy/MarketItem.h"
#include "game/meta/EnterMetaScene.h"
#include "game/meta/ExitMetaScene.h"
#include "game/meta/MetaSceneController.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <memory>

namespace {

using game::EventName;
using game::MarketCategory;
using game::MarketItem;
using game::MarketItemType;
using game::MetaSceneController;
using shell_tests::ActiveScene;
using testing_support::BusRecorder;

// Takes the first payload entry of each analytics raise, in the order raised, and skips the other
// events the recorder holds.
std::vector<std::string> AnalyticsTexts(const BusRecorder& bus) {
    std::vector<std::string> texts;
    for (const auto& raise : bus.Raises())
        if (raise.name == EventName::CustomAnalyticEventWithFloat)
            texts.push_back(raise.payload.As<game::PayloadList>()[0].As<std::string>());
    return texts;
}

class MetaHouseTest : public shell_tests::GameRun {
protected:
    // Clears the recorder once the level has begun, so the counts and texts in a test exclude
    // whatever the start of the game raised. A failed assertion here returns from this helper
    // only, not from the calling test.
    void Play() {
        Start();
        ASSERT_TRUE(PlayToLevelBegin(watch));
        bus.Clear();
    }

    shell_tests::LevelBeginWatch watch;
    BusRecorder bus{{EventName::CustomAnalyticEventWithFloat, EventName::SceneChanged}};
};

TEST_F(MetaHouseTest, EnteringAndLeavingReportOnceEverAndRememberWhereThePlayerIs) {
    Play();
    EXPECT_FALSE(MetaSceneController::IsInMetaHouse());
    // The remembered flag is already set when the call returns, whereas being in the house is
    // checked after a frame has run.
    game::EnterMetaScene::EnterHouse();
    EXPECT_TRUE(MetaSceneController::WasInMetaHouse());
    Step();
    EXPECT_TRUE(MetaSceneController::IsInMetaHouse());
    EXPECT_EQ(bus.Count(EventName::SceneChanged), 0);  // entering raises no scene change
    // The latest analytics raise at this point is "InGame:MetaHouseEnter"; entry 0 of its payload
    // is the text and entry 1 a float.
    const float time =
        bus.Last(EventName::CustomAnalyticEventWithFloat).As<game::PayloadList>()[1].As<float>();
    EXPECT_GT(time, 0.0f);

    game::ExitMetaScene::ExitHouse("");
    EXPECT_FALSE(MetaSceneController::WasInMetaHouse());
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(ActiveScene(), "Level01_RestaurantEntrance");

    // A second round trip in the same run, this time leaving for a named scene, shows which
    // reports are repeated.
    game::EnterMetaScene::EnterHouse();
    Step();
    game::ExitMetaScene::ExitHouse("Plank");
    Step();
    EXPECT_EQ(ActiveScene(), "Plank");
    EXPECT_FALSE(game::GameLoop::LoadMetaHouse());  // the player left the house
    // The first visit gives four texts, an onboarding one ahead of each general one. The second
    // gives only the two general ones, followed by the start of the game it left for, which makes
    // seven.
    EXPECT_EQ(AnalyticsTexts(bus),
              (std::vector<std::string>{"OnBoarding:1stMetaHouseEnter", "InGame:MetaHouseEnter",
                                        "OnBoarding:1stMetaHouseExit", "InGame:MetaHouseExit",
                                        "InGame:MetaHouseEnter", "InGame:MetaHouseExit",
                                        "InGame:EnergyGames:Started:Plank"}));
    EXPECT_EQ(bus.Count(EventName::SceneChanged), 2);  // the two exits' loads
}

// A level scene's way into the house hides when the house is switched off remotely, at once or
// when the configuration comes in.
class EnterMetaSceneTest : public testing_support::EngineFixture {};

TEST_F(EnterMetaSceneTest, TheWayInHidesWhileTheHouseIsSwitchedOff) {
    // With false the door must be hidden after its first frame. With true it stays visible until
    // the setting changes and the fetch event arrives.
    for (const bool onAtStart : {false, true}) {
        SCOPED_TRACE(onAtStart);
        game::QVRemoteConfig::SetEnableMetaHouse(onAtStart);
        engine::GameObject* door = nullptr;
        Build([&] {
            door = &CreateObject("ToTheHouse");
            door->AddComponent<game::EnterMetaScene>();
        });
        Step();
        EXPECT_EQ(door->activeSelf(), onAtStart);
        game::QVRemoteConfig::SetEnableMetaHouse(false);
        game::Events::InvokeEvent(EventName::ConfigFetched);
        EXPECT_FALSE(door->activeSelf());
        // Each pass builds its own door under the same name, so the old one is removed and a frame
        // run first.
        engine::Destroy(*door);
        Step();
    }
}

// Category and index together form the save key, so two items in one test need different indexes
// or they would share their saved state.
std::shared_ptr<MarketItem> Item(MarketCategory category, int index, MarketItemType type,
                                 bool equippable = true) {
    auto item = std::make_shared<MarketItem>();
    item->marketCategory = category;
    item->index = index;
    item->itemType = type;
    item->isEquippable = equippable;
    return item;
}

class MarketTest : public testing_support::EngineFixture {
protected:
    BusRecorder bus{{EventName::ItemEquip, EventName::ItemUnequip}};
};

// The saved number carries the whole state: 1 is unlocked, 2 is unlocked and worn.
TEST_F(MarketTest, AnItemsStateIsSavedUnderItsCategoryAndIndex) {
    auto hat = Item(MarketCategory::Outfit, 3, MarketItemType::Hat);
    EXPECT_EQ(hat->SavedKey(), "MarketItemOutfit3");
    EXPECT_FALSE(hat->isUnlocked());
    hat->_isUnlocked = true;  // the state while nothing is saved
    EXPECT_TRUE(hat->isUnlocked());
    hat->_isUnlocked = false;

    int unlocks = 0;
    hat->onUnlock.AddListener([&] { ++unlocks; });
    hat->Equip(false);  // locked: nothing
    EXPECT_EQ(bus.Count(EventName::ItemEquip), 0);
    hat->Unlock();
    EXPECT_EQ(engine::PrefsStore::GetInt("MarketItemOutfit3"), 1);
    hat->Equip(false);
    hat->Equip(false);  // already worn
    EXPECT_EQ(engine::PrefsStore::GetInt("MarketItemOutfit3"), 2);
    EXPECT_EQ(bus.Count(EventName::ItemEquip), 1);
    EXPECT_EQ(bus.Last(EventName::ItemEquip).As<MarketItem*>(), hat.get());
    // Unlocking again leaves the saved 2 alone instead of lowering it to 1, yet the listener still
    // runs, hence two unlocks.
    hat->Unlock();  // a worn item stays worn
    EXPECT_EQ(engine::PrefsStore::GetInt("MarketItemOutfit3"), 2);
    EXPECT_EQ(unlocks, 2);
    // Passing true raises the equip event even though the item is already worn, taking the count
    // from 1 to 2.
    hat->Equip(true);
    EXPECT_EQ(bus.Count(EventName::ItemEquip), 2);
}

TEST_F(MarketTest, ManualUnlockWearsTheNewItemAndTakesOffTheOtherOfItsKind) {
    auto oldHat = Item(MarketCategory::Outfit, 1, MarketItemType::Hat);
    auto newHat = Item(MarketCategory::Outfit, 2, MarketItemType::Hat);
    auto shoes = Item(MarketCategory::Outfit, 4, MarketItemType::Shoes);
    // Both items are saved as worn before the scene is built, so the unlocker starts with a hat
    // and shoes already on.
    engine::PrefsStore::SetInt(oldHat->SavedKey(), 2);
    engine::PrefsStore::SetInt(shoes->SavedKey(), 2);

    game::ItemUnlocker* unlocker = nullptr;
    engine::GameObject* oldHatObject = nullptr;
    engine::GameObject* newHatObject = nullptr;
    std::vector<MarketItem*> equipped;
    Build([&] {
        auto& character = CreateObject("Character");
        oldHatObject = &CreateObject("Old hat", &character.transform());
        newHatObject = &CreateObject("New hat", &character.transform());
        newHatObject->SetActive(false);
        unlocker = &character.AddComponent<game::ItemUnlocker>();
        unlocker->marketCategory = MarketCategory::Outfit;
        unlocker->unlockableItems.resize(3);
        unlocker->unlockableItems[0].linkedItem = oldHat;
        unlocker->unlockableItems[0].maleItemSet = {oldHatObject};
        unlocker->unlockableItems[1].linkedItem = newHat;
        unlocker->unlockableItems[1].maleItemSet = {newHatObject};
        unlocker->unlockableItems[1].equipEvent.AddListener(
            [&](MarketItem* item) { equipped.push_back(item); });
        unlocker->unlockableItems[2].linkedItem = shoes;
    });

    // The argument is matched against the item's own index, not its place in the list. Here 2
    // finds the new hat in slot 1, while slot 2 holds the shoes, whose index is 4.
    unlocker->ManualUnlockItemByIndex(7, true);  // no such entry
    EXPECT_TRUE(bus.Raises().empty());
    unlocker->ManualUnlockItemByIndex(2, true);
    EXPECT_TRUE(newHat->isEquipt());
    EXPECT_TRUE(newHatObject->activeSelf());
    EXPECT_EQ(equipped, std::vector<MarketItem*>{newHat.get()});
    // The old hat drops from 2 to 1: taken off, but still unlocked.
    EXPECT_EQ(engine::PrefsStore::GetInt(oldHat->SavedKey()), 1);
    EXPECT_FALSE(oldHatObject->activeSelf());
    EXPECT_TRUE(shoes->isEquipt());  // another kind stays on
    // The unequip is raised by the unlocker's handler of the equip.
    EXPECT_EQ(bus.Names(), (std::vector{EventName::ItemEquip, EventName::ItemUnequip}));
}

// Four assets lie under the outfit path, but two are left out: "Hidden" is inactive, though its
// order 0 would put it first, and "Misfiled" belongs to another category.
TEST_F(MarketTest, AMarketListsItsActiveItemsInOrderOnce) {
    auto add = [](const char* name, int order, bool active, MarketCategory category) {
        auto item = Item(category, order, MarketItemType::Clothes);
        item->order = order;
        item->isActive = active;
        engine::Resources::RegisterAsset(std::string("Market Items/Outfit/") + name, item);
    };
    add("Suit", 2, true, MarketCategory::Outfit);
    add("Cap", 1, true, MarketCategory::Outfit);
    add("Hidden", 0, false, MarketCategory::Outfit);
    add("Misfiled", 3, true, MarketCategory::Performance);
    // Has to be registered before the market's template is loaded from the same path below. Each
    // button is created as "MarketButton", so the item names compared at the end are given by the
    // market.
    engine::Resources::Register("UI/MarketButton",
                                [](engine::Transform* parent) -> engine::GameObject& {
                                    return engine::GameObject::Create("MarketButton", parent);
                                });

    game::InGameMarket* market = nullptr;
    engine::GameObject* content = nullptr;
    Build([&] {
        auto& panel = CreateObject("Outfit market");
        content = &CreateObject("Content", &panel.transform());
        market = &panel.AddComponent<game::InGameMarket>();
        market->marketCategory = MarketCategory::Outfit;
        market->content = &content->transform();
        market->marketButtonTemplate = engine::Resources::Load("UI/MarketButton");
    });
    market->ReadAllItemsAndCreateButtons();
    // The repeated call must add nothing; otherwise the content would hold four buttons instead of
    // two.
    market->ReadAllItemsAndCreateButtons();
    std::vector<std::string> buttons;
    for (engine::Transform* child : content->transform().children())
        buttons.push_back(child->gameObject().name());
    EXPECT_EQ(buttons, (std::vector<std::string>{"Cap", "Suit"}));
}

}  // namespace
