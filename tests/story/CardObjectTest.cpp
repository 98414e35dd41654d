#include "engine/core/Time.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/economy/GiveMoneyChangeParameters.h"
#include "game/shell/GameLoop.h"
#include "game/story/MoneySpendOnCard.h"
#include "tests/story/StoryFixture.h"

namespace story_tests {
namespace {

using game::EventName;

class CardObjectTest : public CardSceneFixture {
protected:
    // The first sample card (goal 10, 5 diamonds), open and on slot 0.
    game::CardObject& OpenFirstCard() {
        BuildSlots();
        RunFor(0.6f);
        game::CardObject* card = CardOn(0);
        EXPECT_NE(card, nullptr);
        card->ColliderSetActive(true);
        return *card;
    }
};

TEST_F(CardObjectTest, APaymentIsSavedShownAndAnnounced) {
    game::CardObject& card = OpenFirstCard();
    testing_support::BusRecorder bus(
        {EventName::MoneySpentOnCard, EventName::HideClickTutorial, EventName::CardGoalAchieved});
    card.AddMoneyToCardValue(4);

    EXPECT_EQ(card.CardCurrentValue(), 4);
    EXPECT_EQ(engine::PrefsStore::GetInt("CardTutorial"), 1);
    EXPECT_EQ(game::MoneySpendOnCard::GetSavedSpend("Sample_Haircut"), 4);
    EXPECT_EQ(bus.Count(EventName::HideClickTutorial), 1);
    const auto& spent = bus.Last(EventName::MoneySpentOnCard).As<game::PayloadList>();
    EXPECT_EQ(spent.at(0).As<int>(), 4);
    EXPECT_EQ(spent.at(1).As<std::string>(), "Sample_Haircut");
    EXPECT_EQ(bus.Count(EventName::CardGoalAchieved), 0);
    auto* price = card.transform().Find("CardMesh")->Find("Canvas")->Find("CardPrice");
    EXPECT_EQ(price->gameObject().GetComponent<engine::Text>()->text, "$4/10");
}

TEST_F(CardObjectTest, PayingTheGoalCompletesOnceWithChangeAndDiamondsCreditedAtOnce) {
    struct Case {
        int payment;
        int change;
    };
    for (const Case c : {Case{10, 0}, Case{13, 3}}) {
        SCOPED_TRACE(c.payment);
        engine::PrefsStore::DeleteAll();
        game::CardObject& card = OpenFirstCard();
        const int diamondsBefore = game::GameLoop::Diamond();
        testing_support::BusRecorder bus({EventName::CardGoalAchieved, EventName::GiveMoneyChange});
        card.AddMoneyToCardValue(c.payment);

        EXPECT_EQ(engine::PrefsStore::GetInt("Sample_Haircut"), 1);
        EXPECT_EQ(bus.Count(EventName::CardGoalAchieved), 1);
        EXPECT_EQ(game::GameLoop::Diamond(), diamondsBefore + 5);
        const auto& change =
            bus.Last(EventName::GiveMoneyChange).As<game::GiveMoneyChangeParameters>();
        EXPECT_EQ(change.amount, c.change);
        EXPECT_EQ(change.depth, 3);
        EXPECT_EQ(game::MoneySpendOnCard::GetSavedSpend("Sample_Haircut"), 0);
        RunFor(3.0f);
        EXPECT_EQ(bus.Count(EventName::CardGoalAchieved), 1);
        EXPECT_EQ(game::GameLoop::Diamond(), diamondsBefore + 5);
        spawner->gameObject().SetActive(false);
        engine::Destroy(spawner->gameObject());
        Step();
    }
}

}  // namespace
}  // namespace story_tests
