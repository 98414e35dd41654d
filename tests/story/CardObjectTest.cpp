/*
 * Takes story cards from their first payment to the freed slot, and checks the saves, the events
 * and the card's face on the way. The tests adjust setup, call StartLevel to lay out the cards,
 * and then pay with AddMoneyToCardValue or PayOff. Reaching the goal saves the purchase and
 * credits the diamonds at once; a timeline of about 2.6 s then raises the story events and frees
 * the slot. Other tests cover the level lock, the advertisement unlock, the body type looks and
 * badly filled card data.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/economy/GiveMoneyChangeParameters.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"
#include "game/services/RewardedItem.h"
#include "game/shell/GameLoop.h"
#include "game/story/LockScript.h"
#include "game/story/MoneySpendOnCard.h"
#include "tests/shell/HudRun.h"
#include "tests/story/StoryRun.h"
#include "tests/support/EngineFixture.h"

#include <stdexcept>

namespace story_tests {
namespace {

using game::EventName;

// This and the helpers below find parts by child name and use the result unchecked, so renaming a
// part in the card layout crashes the tests instead of failing them.
engine::Transform& Face(game::CardObject& card) {
    return *card.transform().Find("CardMesh")->Find("Canvas");
}
template <class T>
T& FacePart(game::CardObject& card, const char* name) {
    return *Face(card).Find(name)->gameObject().GetComponent<T>();
}
engine::GameObject& Padlock(game::CardObject& card) {
    return card.transform().Find("Padlock")->gameObject();
}
// Open means that the card can be tapped and that its price shows. A false result proves just that
// one of the two is off.
bool IsOpen(game::CardObject& card) {
    return card._collider->enabled() &&
           FacePart<engine::Text>(card, "CardPrice").gameObject().activeSelf();
}
bool ShowsUnlock(game::CardObject& card) {
    return Face(card).Find("Unlock")->gameObject().activeSelf();
}
// The event carries no level, so the new one has to be stored before it is raised.
void LevelUpTo(int level) {
    game::CharacterLevelManager::SetCurrentCharacterLevel(level);
    game::Events::InvokeEvent(EventName::LevelUp);
}

class CardObjectTest : public StoryRunFixture {
protected:
    // More cards than any test here pays off, so the end of the level stays out of reach.
    CardObjectTest() { setup.requiredCardToEnd = 10; }
};

TEST_F(CardObjectTest, APaymentIsSavedShownAndAnnounced) {
    StartLevel();
    game::CardObject& card = *Card("Sample_Haircut");
    // Made after StartLevel, so that events raised while the cards are laid out are not counted.
    testing_support::BusRecorder bus(
        {EventName::MoneySpentOnCard, EventName::HideClickTutorial, EventName::CardGoalAchieved});
    // The goal is 10, so 4 leaves the card unfinished. Saves, events and texts are right as soon
    // as the call returns; the fill bar needs a moment to slide to 4 / 10 = 0.4.
    card.AddMoneyToCardValue(4);

    EXPECT_EQ(card.CardCurrentValue(), 4);
    EXPECT_EQ(engine::PrefsStore::GetInt(game::SaveKeys::CardTutorial), 1);
    EXPECT_EQ(game::MoneySpendOnCard::GetSavedSpend("Sample_Haircut"), 4);
    EXPECT_EQ(bus.Count(EventName::HideClickTutorial), 1);
    // The payload is a list whose order is fixed: the amount first, then the card's task name.
    const auto& spent = bus.Last(EventName::MoneySpentOnCard).As<game::PayloadList>();
    EXPECT_EQ(spent.at(0).As<int>(), 4);
    EXPECT_EQ(spent.at(1).As<std::string>(), "Sample_Haircut");
    EXPECT_EQ(bus.Count(EventName::CardGoalAchieved), 0);
    EXPECT_EQ(FacePart<engine::Text>(card, "CardPrice").text, "$4/10");
    EXPECT_EQ(FacePart<engine::Text>(card, "CardLevel").text, "LV 1");
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(FacePart<engine::Image>(card, "Fill").fillAmount(), 0.4f);
}

TEST_F(CardObjectTest, ThePriceShowsThousandsSeparators) {
    // One tier with one card. The tiers must be set before StartLevel, which builds the cards from
    // them.
    setup.tiers = {{{.taskName = "Big", .goal = 1234567}}};
    StartLevel();
    Card("Big")->AddMoneyToCardValue(12500);
    EXPECT_EQ(FacePart<engine::Text>(*Card("Big"), "CardPrice").text, "$12,500/1,234,567");
}

// Change back: an exact goal gives none, an overpay gives the rest back as notes.
TEST_F(CardObjectTest, TheGoalCreditsDiamondsAndChangeAtOnce) {
    // The goal is 10: paying 10 leaves no change and paying 13 leaves 13 - 10 = 3. The change
    // event is raised in both cases, with an amount of 0 in the first.
    for (const auto& [payment, change] : {std::pair{10, 0}, std::pair{13, 3}}) {
        SCOPED_TRACE(payment);
        // Without this the second pass would find the card already bought and the diamonds already
        // credited.
        saved.EraseAll();
        StartLevel();
        testing_support::BusRecorder bus({EventName::CardGoalAchieved, EventName::GiveMoneyChange});
        game::CardObject& card = *Card("Sample_Haircut");
        card.AddMoneyToCardValue(payment);
        EXPECT_EQ(engine::PrefsStore::GetInt("Sample_Haircut"), 1);
        EXPECT_EQ(bus.Count(EventName::CardGoalAchieved), 1);
        // No frame has run since the payment. The credit must not wait for the timeline, or
        // stopping the game early would lose it.
        EXPECT_EQ(game::GameLoop::Diamond(), 5);
        const auto& paid =
            bus.Last(EventName::GiveMoneyChange).As<game::GiveMoneyChangeParameters>();
        EXPECT_EQ(paid.amount, change);
        EXPECT_EQ(paid.depth, 3);
        EXPECT_EQ(paid.position, card.transform().position());
        // The bought flag takes over from the partial payment, whose record goes back to 0.
        EXPECT_EQ(game::MoneySpendOnCard::GetSavedSpend("Sample_Haircut"), 0);
        // Stopping the game inside the timeline keeps what was paid.
        RunFor(0.1f);
        Stop();
        Start();
        EXPECT_EQ(game::GameLoop::Diamond(), 5);
        Stop();
    }
}

TEST_F(CardObjectTest, TheCompletionTimelinePlaysAndTimeScaleZeroFreezesIt) {
    StartLevel();
    game::CardObject& card = *Card("Sample_Haircut");
    // Kept from before the payment, because the burst is compared with it after the timeline has
    // started to change the card.
    const glm::vec3 at = card.transform().position();
    testing_support::BusRecorder bus({EventName::CoinEarned, EventName::HairCut,
                                      EventName::StoryActivityBegin, EventName::CardTaskActivated,
                                      EventName::SpawnObjectOnCardDissolve,
                                      EventName::SpawnNewCard});
    card.AddMoneyToCardValue(10);

    // Frames go on running for 5 s with the time scale at 0 and none of the recorded events may
    // come. The times below count from the moment it is set back to 1.
    engine::Time::SetTimeScale(0.0f);
    RunFor(5.0f);
    EXPECT_TRUE(bus.Raises().empty());
    engine::Time::SetTimeScale(1.0f);

    RunFor(0.2f);
    EXPECT_EQ(bus.Count(EventName::CoinEarned), 0);
    RunFor(0.1f);  // 0.25 s: the diamond burst from the card
    ASSERT_EQ(bus.Count(EventName::CoinEarned), 1);
    EXPECT_EQ(bus.Last(EventName::CoinEarned).As<int>(), 5);
    // The HUD's diamond burst flies one icon from the card's place, as for every other gain.
    const auto icons = shell_tests::LiveChildren("DiamondBurst", "FlyingDiamond");
    ASSERT_EQ(icons.size(), 1u);
    // The icon is anchored in viewport units, so the card's world position has to go through the
    // main camera before the two can be compared.
    const glm::vec2 fromCard(engine::Camera::main()->WorldToViewportPoint(at));
    const glm::vec2 anchor = icons.front()->GetComponent<engine::UIRect>()->anchorMin();
    EXPECT_NEAR(anchor.x, fromCard.x, 1e-4f);
    EXPECT_NEAR(anchor.y, fromCard.y, 1e-4f);

    RunFor(0.15f);
    // At 0.45 s the card is still at full size, and at 0.55 s it must have begun to shrink.
    EXPECT_EQ(card.transform().localScale(), glm::vec3(1.0f));
    RunFor(0.1f);  // 0.5 s: it shrinks
    EXPECT_LT(card.transform().localScale().x, 1.0f);
    RunFor(0.15f);
    // Now at 0.7 s, just short of the activity; the next run ends at 0.78 s.
    EXPECT_EQ(bus.Count(EventName::StoryActivityBegin), 0);
    RunFor(0.08f);  // 0.75 s: its activity
    // The whole order up to here matters, not just the counts: the card's own event comes before
    // the general activity events, and the fly-away has not been raised yet.
    EXPECT_EQ(bus.Names(),
              (std::vector{EventName::CoinEarned, EventName::HairCut, EventName::StoryActivityBegin,
                           EventName::CardTaskActivated}));
    EXPECT_FALSE(bus.Last(EventName::HairCut).As<bool>());
    EXPECT_EQ(bus.Last(EventName::CardTaskActivated).As<std::string>(), "Sample_Haircut");
    RunFor(0.07f);  // 0.8 s: the fly-away
    ASSERT_EQ(bus.Count(EventName::SpawnObjectOnCardDissolve), 1);
    EXPECT_EQ(bus.Last(EventName::SpawnObjectOnCardDissolve).As<game::CardObject*>(), &card);
    EXPECT_EQ(card.transform().localScale(), glm::vec3(0.0f));

    // Ends at 2.55 s. The card has had no size since the fly-away but still holds its slot, so no
    // new card may come in yet.
    RunFor(1.7f);
    EXPECT_EQ(bus.Count(EventName::SpawnNewCard), 0);
    EXPECT_EQ(CardOn(0), &card);
    RunFor(0.1f);  // 2.6 s: the slot is free
    EXPECT_EQ(bus.Count(EventName::SpawnNewCard), 1);
    EXPECT_EQ(CardOn(0), nullptr);
}

// Bound by a scene, the card shrinks away over 0.3 s and its slot takes the next card, once.
TEST_F(CardObjectTest, DestroyCardAndSpawnAnotherShrinksTheCardAndFreesItsSlot) {
    StartLevel();
    game::CardObject& card = *Card("Sample_Haircut");
    engine::Transform* slot = card.transform().parent();
    // The card is destroyed during this test. The Ref turns false when that happens, while the
    // plain reference must not be used after it.
    const engine::Ref<game::CardObject> shown(&card);
    testing_support::BusRecorder bus({EventName::SpawnNewCard});
    card.DestroyCardAndSpawnAnother();
    // A second call during the shrink must not free the slot twice, which would raise SpawnNewCard
    // again.
    card.DestroyCardAndSpawnAnother();
    RunFor(0.25f);
    EXPECT_LT(card.transform().localScale().x, 1.0f);
    // The card stays in its slot while it shrinks, so nothing can take its place early.
    EXPECT_EQ(card.transform().parent(), slot);
    RunFor(0.1f);
    EXPECT_EQ(bus.Count(EventName::SpawnNewCard), 1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(engine::PrefsStore::GetInt("Sample_Haircut"), 0) << "not paid";
}

TEST_F(CardObjectTest, AFailingStepIsLoggedAndTheSlotIsStillFreed) {
    // C is in the second tier, so it comes in after both A and B have given up their slots.
    setup.tiers = {{{.taskName = "A", .goal = 1}, {.taskName = "B", .goal = 1}},
                   {{.taskName = "C", .goal = 1}}};
    StartLevel();
    struct Thrower {
        void OnBegin() { throw std::runtime_error("the chapter failed"); }
    } thrower;
    // The handler keeps a pointer to the local thrower, so it has to be removed before the test
    // ends.
    game::Events::AddEvent(EventName::StoryActivityBegin,
                           game::Handler::Of<&Thrower::OnBegin>(&thrower));
    PayOff("A");
    PayOff("B");
    game::Events::RemoveEvent(EventName::StoryActivityBegin,
                              game::Handler::Of<&Thrower::OnBegin>(&thrower));
    EXPECT_TRUE(log.Contains("the chapter failed"));
    EXPECT_NE(Card("C"), nullptr);  // both slots were freed and the next tier came in
}

TEST_F(CardObjectTest, TheLevelGatesCardsAndAnOpenedPadlockBreaksOnce) {
    StartLevel();
    game::CardObject& open = *Card("Sample_Haircut");
    EXPECT_TRUE(IsOpen(open));
    EXPECT_FALSE(Padlock(open).activeSelf());  // open from the start: no break animation
    EXPECT_FALSE(Padlock(open).GetComponent<engine::Animator>()->IsTriggerSet("Break"));
    // Both sample cards are paid off to bring in the car, the first card here that the level holds
    // back.
    PayOff("Sample_Haircut");
    PayOff("Sample_Shoes");

    game::CardObject& car = *Card("Sample_Car");  // needs level 3
    EXPECT_FALSE(IsOpen(car));
    EXPECT_TRUE(Padlock(car).activeSelf());
    EXPECT_TRUE(ShowsUnlock(car));
    LevelUpTo(2);
    EXPECT_FALSE(IsOpen(car));
    LevelUpTo(3);
    EXPECT_TRUE(IsOpen(car));
    EXPECT_FALSE(ShowsUnlock(car));
    auto& lockAnimator = *Padlock(car).GetComponent<engine::Animator>();
    EXPECT_TRUE(lockAnimator.IsTriggerSet("Break"));
    // Clears the trigger left by level 3, so that a second break at level 4 would be seen.
    lockAnimator.ResetTrigger("Break");
    LevelUpTo(4);
    EXPECT_FALSE(lockAnimator.IsTriggerSet("Break"));
}

TEST_F(CardObjectTest, AnAdvertisementUnlockLastsAcrossLevelUpsAndRestarts) {
    StartLevel();
    PayOff("Sample_Haircut");
    PayOff("Sample_Shoes");
    game::CardObject& car = *Card("Sample_Car");
    auto& rewarded = *Face(car).Find("Unlock")->gameObject().GetComponent<game::RewardedItem>();
    EXPECT_EQ(rewarded.Placement(), "UnlockCard");
    // Reports a finished advertisement straight to the component, so no real one has to be shown.
    rewarded.OnRewardedAdCompleted(true);
    EXPECT_TRUE(IsOpen(car));
    EXPECT_FALSE(ShowsUnlock(car));
    EXPECT_TRUE(game::MoneySpendOnCard::IsCardUnlocked("Sample_Car"));
    // Level 1 is below the 3 that the car needs. The level event makes the card check its lock
    // again, and the saved unlock must win.
    LevelUpTo(1);
    EXPECT_TRUE(IsOpen(car));

    Restart();  // the run's list is gone; the slot record keeps it open below its level
    RunFor(0.7f);
    ASSERT_NE(Card("Sample_Car"), nullptr);
    EXPECT_TRUE(IsOpen(*Card("Sample_Car")));
    LevelUpTo(1);
    EXPECT_TRUE(IsOpen(*Card("Sample_Car")));
}

TEST_F(CardObjectTest, ABodyTypeSwitchRetitlesAndSwitchingBackRestoresTheScenesLook) {
    StartLevel();
    game::CardObject& card = *Card("Sample_Shoes");
    // Put at the front, so this entry is met before any other that the card may already have for
    // the same character type.
    card._overridedPropertiesForDifferentCharacters.insert(
        card._overridedPropertiesForDifferentCharacters.begin(),
        game::CardTitles{game::CharacterType::MainFemale, "cardHeels", "Icons/Heels",
                         content::FlyAwayObject()});
    auto& icon = FacePart<engine::Image>(card, "CardIcon");
    ASSERT_EQ(icon.sprite, "Icons/Shoes");
    EXPECT_FALSE(card.CardSpawnObject);

    // The saved type is written before the event, so a listener finds the same answer in the save
    // and in the payload.
    engine::PrefsStore::SetInt(game::SaveKeys::ActiveCharacterType, 1);
    game::Events::InvokeEvent(EventName::CharacterChanged, game::CharacterType::MainFemale);
    EXPECT_EQ(icon.sprite, "Icons/Heels");
    EXPECT_TRUE(card.CardSpawnObject);
    engine::PrefsStore::SetInt(game::SaveKeys::ActiveCharacterType, 0);
    game::Events::InvokeEvent(EventName::CharacterChanged, game::CharacterType::MainMale);
    EXPECT_EQ(icon.sprite, "Icons/Shoes");
    // This card started without a fly-away object. Switching back has to clear the one from the
    // override as well as restore the icon.
    EXPECT_FALSE(card.CardSpawnObject);
}

TEST_F(CardObjectTest, AnEmptyTaskNameOrGoalIsMendedWithAWarning) {
    setup.tiers = {{{.taskName = "", .goal = 0}}};
    StartLevel();
    game::CardObject* card = CardOn(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->taskName, "Card");  // the layout's name
    // The goal of 0 is raised to 1, so the card still needs a payment and a single note completes
    // it.
    EXPECT_EQ(card->CardGoal(), 1);
    EXPECT_TRUE(log.Contains("no task name"));
    EXPECT_TRUE(log.Contains("no money goal"));
    card->AddMoneyToCardValue(1);
    // The purchase is saved under the mended name; an empty name would have given an empty key.
    EXPECT_EQ(engine::PrefsStore::GetInt("Card"), 1);
    // Just past the 2.6 s at which a finished card frees its slot.
    RunFor(2.7f);
    EXPECT_EQ(game::StoryBase::ProgressCount(), 1);  // its template is the same card
}

}  // namespace
}  // namespace story_tests
