/*
 * Plays sample chapters and checks which cards lie in the three slots as cards are paid, the level
 * restarts and the chapter ends. Each test starts a level through the shared fixture, pays cards
 * by name or raises story events, then compares the slot names, the saved values or the recorded
 * events. Paid flags and partial amounts are kept in the save store, so they outlive a stop or
 * restart and decide what is dealt next. Anything put in `setup` has to be there before the level
 * starts.
 */
#include "engine/save/PrefsStore.h"
#include "game/framework/Events.h"
#include "game/story/MoneySpendOnCard.h"
#include "tests/story/StoryRun.h"
#include "tests/support/EngineFixture.h"

namespace story_tests {
namespace {

using game::EventName;

class CardSpawnerTest : public StoryRunFixture {
protected:
    CardSpawnerTest() { setup.requiredCardToEnd = 10; }  // the chapter never ends here

    // Reads the slots from first to last and gives an empty string for a free one, so a single
    // comparison checks both the order of the cards and the gaps.
    std::vector<std::string> Slots() const {
        std::vector<std::string> names;
        for (int slot = 0; slot < 3; ++slot)
            names.push_back(CardOn(slot) ? CardOn(slot)->taskName : "");
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(CardSpawnerTest, ATierOpensOnlyWhenTheEarlierOneIsPaidAndFreedSlotsRefill) {
    Start();
    // 0.45 s and then 0.55 s lie on either side of the 0.5 s mark, so the cards may come neither
    // early nor late.
    RunFor(0.45f);
    EXPECT_EQ(Slots(), (Names{"", "", ""}));  // the first cards come 0.5 s in
    RunFor(0.1f);
    EXPECT_EQ(Slots(), (Names{"Sample_Haircut", "Sample_Shoes", ""}));

    // The first tier has two cards. Paying one leaves its slot free because the other is still
    // open; the second payment frees the tier and three new cards fill all the slots.
    PayOff("Sample_Haircut");
    EXPECT_EQ(Slots(), (Names{"", "Sample_Shoes", ""}));  // the next tier waits
    PayOff("Sample_Shoes");
    EXPECT_EQ(Slots(), (Names{"Sample_Suit", "Sample_Dress", "Sample_Car"}));

    PayOff("Sample_Dress");
    EXPECT_EQ(Slots(), (Names{"Sample_Suit", "", "Sample_Car"}));  // every card is handed out
    // An explicit request with no card left to deal must leave the gap, not repeat a paid card.
    game::Events::InvokeEvent(EventName::SpawnNewCard);
    EXPECT_EQ(Slots(), (Names{"Sample_Suit", "", "Sample_Car"}));
}

TEST_F(CardSpawnerTest, BoundAlternativesCountOnceAndOptionalCardsNotAtAll) {
    StartLevel();
    PayOff("Sample_Haircut");
    PayOff("Sample_Shoes");
    PayOff("Sample_Suit");
    EXPECT_EQ(game::CardSpawner::UsedRequiredCardCount(), 3);
    // Sample_Suit already counted as the third required card. Sample_Dress is bound to it and
    // Sample_Car is optional, so the count stays at 3 through both payments.
    PayOff("Sample_Dress");
    EXPECT_EQ(game::CardSpawner::UsedRequiredCardCount(), 3);
    PayOff("Sample_Car");
    EXPECT_EQ(game::CardSpawner::UsedRequiredCardCount(), 3);
}

TEST_F(CardSpawnerTest, ARestartOffersOnlyOpenCardsAndRestoresThePaidOnesAtOnce) {
    StartLevel();
    PayOff("Sample_Haircut");
    Stop();

    // Made before the level starts, because the paid card's look is restored during the start and
    // would otherwise be missed.
    testing_support::BusRecorder bus({EventName::HairCut});
    StartLevel();
    // The saved flag keeps Sample_Haircut out of the deal, so Sample_Shoes moves up from the
    // second slot to the first.
    EXPECT_EQ(Slots(), (Names{"Sample_Shoes", "", ""}));
    EXPECT_EQ(game::StoryBase::ProgressCount(), 1);
    ASSERT_EQ(bus.Count(EventName::HairCut), 1);
    EXPECT_TRUE(bus.Last(EventName::HairCut).As<bool>());  // the end state, without animation
    EXPECT_EQ(Chapter().intros, 0);
}

TEST_F(CardSpawnerTest, TheChapterEndResetsItsCardsButNotTheCharacterCards) {
    setup.characterCards = {"Sample_Shoes"};
    StartLevel();
    PayOff("Sample_Haircut");
    PayOff("Sample_Shoes");
    // Two paid cards are far from the required 10, so the completion is raised by hand, with a
    // delay of zero.
    game::Events::InvokeEvent(EventName::CardTasksCompleted, 0.0f);
    EXPECT_EQ(engine::PrefsStore::GetInt("Sample_Haircut"), 0);
    EXPECT_EQ(engine::PrefsStore::GetInt("Sample_Shoes"), 1);

    // The character card stays paid in the next chapter of the day, and comes back on a new one.
    RunUntil([] { return ActiveScene() == "Level02"; }, 3.0f);
    RunFor(0.7f);
    // Sample_Haircut lost its flag and is offered again, while Sample_Shoes is still paid and
    // leaves its place in the tier empty.
    EXPECT_EQ(Slots(), (Names{"Sample_Haircut", "", ""}));
    // Started after the new level has settled, so looks restored during its start are not counted.
    testing_support::BusRecorder bus({EventName::HairCut});
    game::Events::InvokeEvent(EventName::CharacterChanged, game::CharacterType::MainFemale);
    EXPECT_EQ(bus.Count(EventName::HairCut), 1);  // its look is put on the new character
    game::Events::InvokeEvent(EventName::DayChanged, 2);
    EXPECT_EQ(engine::PrefsStore::GetInt("Sample_Shoes"), 0);
}

TEST_F(CardSpawnerTest, ShowCardsScalesTheSlotsAndRemembersTheRequest) {
    StartLevel();
    for (auto& slot : Spawner()._cardPos) EXPECT_EQ(slot->localScale(), glm::vec3(0.0f));
    game::Events::InvokeEvent(EventName::ShowCards, true);
    // The flag follows the request at once, while the slots need the next 0.2 s to reach full
    // scale.
    EXPECT_TRUE(game::CardSpawner::CardsAvailable());
    RunFor(0.2f);
    for (auto& slot : Spawner()._cardPos) EXPECT_EQ(slot->localScale(), glm::vec3(1.0f));
    game::Events::InvokeEvent(EventName::ShowCards, false);
    EXPECT_FALSE(game::CardSpawner::CardsAvailable());
    RunFor(0.2f);
    for (auto& slot : Spawner()._cardPos) EXPECT_EQ(slot->localScale(), glm::vec3(0.0f));
}

// Partial payments stay with their card across restarts, wherever the card comes back.
TEST_F(CardSpawnerTest, PartialPaymentsFollowTheirCardsAcrossRestartsAndSlots) {
    StartLevel();
    // 7 is less than the card's price, so the card stays open and the amount has to be saved as a
    // partial payment.
    Card("Sample_Shoes")->AddMoneyToCardValue(7);
    RunFor(0.5f);
    Restart();
    RunFor(0.7f);
    EXPECT_EQ(Card("Sample_Shoes")->CardCurrentValue(), 7);

    PayOff("Sample_Haircut");
    PayOff("Sample_Shoes");
    ASSERT_EQ(Slots(), (Names{"Sample_Suit", "Sample_Dress", "Sample_Car"}));
    Card("Sample_Dress")->AddMoneyToCardValue(20);
    PayOff("Sample_Suit");
    Restart();
    RunFor(0.7f);
    // Dress moved from the second slot to the first; the car from the third to the second.
    ASSERT_EQ(Slots(), (Names{"Sample_Dress", "Sample_Car", ""}));
    EXPECT_EQ(Card("Sample_Dress")->CardCurrentValue(), 20);
    // The car now lies in the slot where the dress held 20. Reading 0 shows that a saved amount
    // does not pass to the slot's next card.
    EXPECT_EQ(Card("Sample_Car")->CardCurrentValue(), 0);
    Card("Sample_Car")->AddMoneyToCardValue(5);
    Restart();
    RunFor(0.7f);
    EXPECT_EQ(Card("Sample_Dress")->CardCurrentValue(), 20);
    EXPECT_EQ(Card("Sample_Car")->CardCurrentValue(), 5);

    // A finished card leaves nothing under its name.
    PayOff("Sample_Dress");
    EXPECT_EQ(game::MoneySpendOnCard::GetSavedSpend("Sample_Dress"), 0);
    // Saved slots are numbered from 1, while `CardOn` counts from 0. A slot may still carry the
    // finished card's name, but then its amount must be 0.
    for (int slot = 1; slot <= 3; ++slot)
        if (game::MoneySpendOnCard::CardName(slot) == "Sample_Dress") {
            EXPECT_EQ(game::MoneySpendOnCard::MoneySpend(slot), 0);
        }
}

}  // namespace
}  // namespace story_tests
