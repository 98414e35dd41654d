#include "content/economy/PassersBy.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/BegController.h"
#include "game/economy/BegHelperGirl.h"
#include "game/economy/BegHelperGirlController.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/economy/Stats.h"
#include "game/services/RewardedItem.h"
#include "game/shell/GameClock.h"
#include "game/shell/GameLoop.h"
#include "tests/economy/BoardFixture.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace {

using game::BegHelperGirl;
using game::EventName;
using game::MoneyValue;

// The level scene's board with the passers-by ("Helper Girls") beside it.
class BegHelperGirlTest : public testing_support::BoardFixture {
protected:
    static constexpr glm::vec3 kBeggar{0.0f, 0.0f, -2.0f};

    void BuildStreet() {
        engine::Random::Seed(7);
        BuildScene();
        Build([&] {
            controller = engine::Instantiate(content::HelperGirlsPrefab())
                             .GetComponent<game::BegHelperGirlController>();
        });
        Step();
    }
    // The beggar asks for money, as the begging meter does.
    void AskForMoney() { game::Events::InvokeEvent(EventName::SendBegHelperGirl, kBeggar); }
    // The ordinary passers-by out on the street.
    std::vector<BegHelperGirl*> Walking() {
        std::vector<BegHelperGirl*> walking;
        engine::Transform& pool = controller->transform();
        for (int i = 0; i < pool.childCount(); ++i) {
            auto* girl = pool.GetChild(i)->gameObject().GetComponent<BegHelperGirl>();
            if (girl && !girl->isRewarded && girl->gameObject().activeSelf())
                walking.push_back(girl);
        }
        return walking;
    }
    game::RewardedItem& RichOffer() {
        return *RichMan()
                    .transform()
                    .Find("Canvas")
                    ->gameObject()
                    .GetComponentInChildren<game::RewardedItem>(true);
    }
    // The rich passer-by comes, his offer is paid after a second, and his shower has landed.
    void PaidShower() {
        controller->nextPassedManIsReacman = true;
        AskForMoney();
        RunFor(1.0f);
        RichOffer().OnRewardedAdCompleted(true);
        RunFor(1.2f);
    }
    BegHelperGirl& RichMan() { return *controller->richMan; }
    int NotesOnBoard() {
        return static_cast<int>(std::ranges::count_if(
            LiveBoard(), [](int tier) { return tier != static_cast<int>(MoneyValue::Null); }));
    }
    void FillBoardBut(int free) {
        for (int i = 0; i < kCells - free; ++i) Put(i, MoneyValue::Level1);
        Step();
    }

    void AddBeggar() {
        Build([&] { content::BuildBeggar(kBeggar); });
        Step();
    }
    // Quick taps on the street, ten a second.
    void Beg(float seconds) {
        game::BegController::SetIsStoryOngoing(false);
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            Tap({540, 300});
            RunFor(0.1f);
        }
    }

    game::BegHelperGirlController* controller = nullptr;
    testing_support::BusRecorder bus{{EventName::RewardedBeggerSend, EventName::SpawnMoneyOnGrid,
                                      EventName::CustomAnalyticEventWithFloat,
                                      EventName::SendBegHelperGirl}};
};

TEST_F(BegHelperGirlTest, APasserByWalksPastThrowsHerNoteOntoTheReservedCellAndRejoinsThePool) {
    BuildStreet();
    AskForMoney();
    Step();
    const std::vector<BegHelperGirl*> walking = Walking();
    ASSERT_EQ(walking.size(), 1u);
    BegHelperGirl& girl = *walking.front();
    EXPECT_EQ(controller->availableGirls.size(), 3u);
    EXPECT_FALSE(girl.isAvailable);
    EXPECT_NEAR(girl.transform().position().x, kBeggar.x + 1.71f, 0.01f);
    EXPECT_NEAR(girl.transform().position().z, kBeggar.z - 1.07f, 0.01f);
    // The note rides in her left hand, with the look of its tier.
    engine::Transform* hand =
        girl.GetComponent<engine::Animator>()->GetBoneTransform(engine::HumanBone::LeftHand);
    EXPECT_EQ(girl.moneyObject->parent(), hand);
    EXPECT_EQ(girl.selectedMoney, MoneyValue::Level1);

    RunFor(1.4f);  // the throw begins after 1 s; the note leaves the hand 0.35 s into it
    EXPECT_FALSE(Cell(7).isEmpty());  // reserved for the note in the air
    EXPECT_EQ(NoteOn(7), nullptr);
    RunFor(0.75f);
    EXPECT_EQ(TierOn(7), MoneyValue::Level1);
    EXPECT_EQ(bus.Last(EventName::SpawnMoneyOnGrid).As<game::SpawnMoneyOnGridParameters>().type,
              game::SpawnedMoneyType::PeopleThrowedMoneyToBoard);

    RunFor(7.0f);
    EXPECT_FALSE(girl.gameObject().activeSelf());
    EXPECT_TRUE(girl.isAvailable);
    EXPECT_EQ(controller->availableGirls.size(), 4u);
    EXPECT_NEAR(girl.transform().position().x, kBeggar.x - 3.0f, 0.01f);
}

TEST_F(BegHelperGirlTest, OnAFullBoardTheNoteIsNotThrown) {
    BuildStreet();
    FillBoardBut(0);
    bus.Clear();
    AskForMoney();
    RunFor(3.0f);
    EXPECT_EQ(bus.Count(EventName::SpawnMoneyOnGrid), 0);
    ASSERT_EQ(Walking().size(), 1u);
    EXPECT_FALSE(Walking().front()->moneyObject->gameObject().activeSelf());
}

TEST_F(BegHelperGirlTest, AStoryStartingMidWalkHurriesPassersByOff) {
    BuildStreet();
    controller->nextPassedManIsReacman = true;
    AskForMoney();
    RunFor(6.5f);  // the rich passer-by is free again after 6 s
    AskForMoney();
    RunFor(1.0f);
    ASSERT_EQ(Walking().size(), 1u);
    BegHelperGirl& girl = *Walking().front();
    game::BegController::SetIsStoryOngoing(true);
    // The rich passer-by had 16.5 s of his walk left: at nine times the speed under 2 s. She had
    // 8 s: at three times the speed about 2.7 s.
    RunFor(2.0f);
    EXPECT_FALSE(RichMan().gameObject().activeSelf());
    EXPECT_TRUE(girl.gameObject().activeSelf());
    RunFor(0.8f);
    EXPECT_FALSE(girl.gameObject().activeSelf());
    EXPECT_TRUE(girl.isAvailable);
}

TEST_F(BegHelperGirlTest, TheRichPasserByOffersAShowerThatThePaidOfferThrows) {
    BuildStreet();
    controller->nextPassedManIsReacman = true;
    AskForMoney();
    Step();
    EXPECT_EQ(bus.Count(EventName::RewardedBeggerSend), 1);
    engine::Transform* canvas = RichMan().transform().Find("Canvas");
    EXPECT_TRUE(canvas->gameObject().activeSelf());
    game::RewardedItem* offer = &RichOffer();
    EXPECT_EQ(offer->Placement(), "OldRichMan");
    EXPECT_EQ(RichMan().selectedMoney, MoneyValue::Level6);

    // While he is on his way nobody else comes.
    AskForMoney();
    Step();
    EXPECT_TRUE(Walking().empty());

    RunFor(2.0f);
    offer->OnRewardedAdCompleted(true);
    EXPECT_TRUE(RichMan().isAvailable);
    EXPECT_FALSE(canvas->gameObject().activeSelf());
    RunFor(1.2f);
    EXPECT_EQ(NotesOnBoard(), BegHelperGirl::RichShowerCount);
    std::vector<int> shower = LiveBoard();
    std::erase(shower, static_cast<int>(MoneyValue::Null));
    EXPECT_LE(*std::ranges::max_element(shower), 7);  // up to Level8
    EXPECT_EQ(game::GameLoop::Diamond(), 0);
}

// Each note of the shower asks for a free cell as it lands: those that find none create nothing,
// and pay nothing either.
TEST_F(BegHelperGirlTest, AShowerBiggerThanTheFreeCellsFillsThemAndTheRestIsLost) {
    BuildStreet();
    FillBoardBut(5);
    bus.Clear();
    PaidShower();
    EXPECT_EQ(bus.Count(EventName::SpawnMoneyOnGrid), BegHelperGirl::RichShowerCount);
    EXPECT_EQ(NotesOnBoard(), kCells);
    EXPECT_EQ(game::GameLoop::Diamond(), 0);
}

// At the scene's start a passer-by is only its walker: the rest is built in a frame after it, one
// passer-by a frame, or by its first walk when that comes first. Sent after so many frames, every
// passer-by walks with one of its looks, its note in the left hand and its throw particle, and the
// rich one with his offer.
class PasserByPartTest : public BegHelperGirlTest, public testing::WithParamInterface<int> {};

TEST_P(PasserByPartTest, EveryPasserByWalksWhole) {
    engine::Random::Seed(7);
    BuildScene();
    Build([&] {
        controller = engine::Instantiate(content::HelperGirlsPrefab())
                         .GetComponent<game::BegHelperGirlController>();
    });
    Step(GetParam());
    std::vector<BegHelperGirl*> everyone;
    for (auto& girl : controller->availableGirls) everyone.push_back(girl.Get());
    everyone.push_back(&RichMan());
    for (BegHelperGirl* girl : everyone) girl->GoHelp(kBeggar, false);
    Step(2);  // the note is shown once the walk's first frame has ended
    for (BegHelperGirl* girl : everyone) {
        SCOPED_TRACE(girl->gameObject().name());
        EXPECT_EQ(girl->randomCharacters.size(), 3u);
        EXPECT_EQ(std::ranges::count_if(girl->randomCharacters,
                                        [](const auto& look) { return look->activeSelf(); }),
                  1);
        EXPECT_TRUE(girl->throwParticle);
        ASSERT_TRUE(girl->moneyObject);
        EXPECT_TRUE(girl->moneyObject->gameObject().activeInHierarchy());
        EXPECT_EQ(
            girl->moneyObject->parent(),
            girl->GetComponent<engine::Animator>()->GetBoneTransform(engine::HumanBone::LeftHand));
    }
    engine::Transform* offer = RichMan().transform().Find("Canvas");
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->gameObject().activeSelf());
    EXPECT_EQ(RichOffer().Placement(), "OldRichMan");
}

// None built yet, the first passer-by's only, and all of them.
INSTANTIATE_TEST_SUITE_P(FramesBeforeTheWalk, PasserByPartTest, testing::Values(0, 1, 8));

// Only a board with no free cell at the throw pays the 20 diamonds instead.
TEST_F(BegHelperGirlTest, OnAFullBoardTheRichPasserByPaysHisShowerAsDiamonds) {
    BuildStreet();
    FillBoardBut(0);
    PaidShower();
    EXPECT_EQ(game::GameLoop::Diamond(), 20);
}

TEST_F(BegHelperGirlTest, BeggingSendsPassersByWhoseNotesLandOnTheBoard) {
    BuildStreet();
    AddBeggar();
    Beg(4.0f);
    RunFor(3.0f);
    EXPECT_GE(bus.Count(EventName::SpawnMoneyOnGrid), 2);
    EXPECT_EQ(NotesOnBoard(), bus.Count(EventName::SpawnMoneyOnGrid));
    EXPECT_EQ(TierOn(7), MoneyValue::Level1);
    EXPECT_EQ(TierOn(5), MoneyValue::Level1);
}

TEST_F(BegHelperGirlTest, TheDroppedWalletsWalkerLaysTheWalletDownAndThrowsItsTier) {
    BuildStreet();
    BegHelperGirl& walker = *controller->availableGirls.front();
    walker.gameObject().SetActive(true);
    walker.CustomSetWallet({1.0f, 0.0f, -3.0f}, MoneyValue::Level4);
    EXPECT_EQ(walker.moneyObject->position(), glm::vec3(1.0f, 0.0f, -3.0f));
    EXPECT_TRUE(walker.moneyObject->gameObject().activeSelf());
    std::optional<bool> boardFull;
    walker.CustomThrowMoney_DroppedWallet([&](bool full) { boardFull = full; });
    EXPECT_EQ(boardFull, false);
    RunFor(1.5f);  // the throw's release, then the landing
    EXPECT_EQ(TierOn(7), MoneyValue::Level4);

    FillBoardBut(0);
    walker.CustomSetWallet({1.0f, 0.0f, -3.0f}, MoneyValue::Level2);
    walker.CustomThrowMoney_DroppedWallet([&](bool full) { boardFull = full; });
    EXPECT_EQ(boardFull, true);
    EXPECT_FALSE(walker.moneyObject->gameObject().activeSelf());
}

TEST_F(BegHelperGirlTest, TheCrowdStatSendsPassersByMoreOften) {
    BuildStreet();
    AddBeggar();
    Beg(5.0f);  // the meter fills
    bus.Clear();
    Beg(10.0f);
    const int atLevelOne = bus.Count(EventName::SendBegHelperGirl);
    game::Stats::SetCrowdLevel(40);
    bus.Clear();
    Beg(10.0f);
    EXPECT_GT(bus.Count(EventName::SendBegHelperGirl), atLevelOne);
}

// The rich passer-by comes by himself only from level 2, with room for his shower, while the
// meter is more than a third full; then one request in three sends him, once per interval.
class RichPasserByTest : public BegHelperGirlTest {
protected:
    // Begs for that long with quick taps; how many times the rich passer-by was sent.
    int RichManVisitsWhileBegging(int level, int freeCells, float seconds,
                                  bool autoBegStarted = false) {
        BuildStreet();
        AddBeggar();
        game::GameLoop::SetLevel(level);
        game::GameClock::Advance(60.0f);  // a minute into the run: past the first interval
        FillBoardBut(freeCells);
        if (autoBegStarted) game::Events::InvokeEvent(EventName::AutoBegActivate, 10.0f);
        Beg(seconds);
        return bus.Count(EventName::RewardedBeggerSend);
    }
};

TEST_F(RichPasserByTest, ComesOncePerIntervalFromLevelTwoWhenTheBoardHasRoom) {
    EXPECT_EQ(RichManVisitsWhileBegging(2, kCells, 15.0f), 1);
}

TEST_F(RichPasserByTest, AnAutoBegPostponesHim) {
    EXPECT_EQ(RichManVisitsWhileBegging(2, kCells, 15.0f, true), 0);
}

TEST_F(RichPasserByTest, NeverAtLevelOne) {
    EXPECT_EQ(RichManVisitsWhileBegging(1, kCells, 15.0f), 0);
}

TEST_F(RichPasserByTest, NeverWithOnlyTwoFreeCells) {
    EXPECT_EQ(RichManVisitsWhileBegging(2, 2, 15.0f), 0);
}

// The luck roll, many times over, at seeded draws: the lowest and highest tier it gives and the
// share of notes above the lowest.
TEST_F(BegHelperGirlTest, TheLuckRollFollowsBegLevelLuckAndCharacterLevel) {
    struct Case {
        const char* what;
        int characterLevel, luckLevel, begLevel, mergeLevel;
        MoneyValue lowest, highest;
        float aboveLowest;  // expected share
    };
    const Case cases[] = {
        {"level 1: only the lowest tier", 1, 1, 0, 1, MoneyValue::Level1, MoneyValue::Level1, 0.0f},
        {"luck above the level's top: the minimum", 1, 40, 0, 1, MoneyValue::Level4,
         MoneyValue::Level4, 0.0f},
        {"level 5, no luck: one in ten draws up to tier 5", 5, 1, 0, 12, MoneyValue::Level1,
         MoneyValue::Level5, 0.1f * 4 / 5},
        {"merge ceiling caps the top", 12, 1, 0, 1, MoneyValue::Level1, MoneyValue::Level4,
         0.1f * 3 / 4},
        {"beg level 6 adds 21 lucky entries", 12, 1, 6, 30, MoneyValue::Level1, MoneyValue::Level10,
         0.31f * 9 / 10},
        {"luck 23 raises the floor", 6, 23, 0, 30, MoneyValue::Level3, MoneyValue::Level6,
         0.1f * 3 / 4},
    };
    BuildStreet();
    BegHelperGirl& girl = *controller->availableGirls.front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::CharacterLevelManager::SetCurrentCharacterLevel(c.characterLevel);
        game::Stats::SetMinDrop(c.luckLevel);
        game::Stats::SetMaxMerge(c.mergeLevel);
        engine::PrefsStore::SetInt("BegLevel", c.begLevel);
        std::map<MoneyValue, int> counts;
        constexpr int kRolls = 4000;
        for (int i = 0; i < kRolls; ++i) ++counts[girl.CreateLuckAndGetMoneyValue()];
        EXPECT_EQ(counts.begin()->first, c.lowest);
        EXPECT_EQ(counts.rbegin()->first, c.highest);
        const float above = 1.0f - static_cast<float>(counts[c.lowest]) / kRolls;
        EXPECT_NEAR(above, c.aboveLowest, 0.03f);
    }
}

}  // namespace
