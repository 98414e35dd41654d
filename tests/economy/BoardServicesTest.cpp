/*
 * Exercises the services around the note board: paying change, notes under reward bubbles, a
 * predefined note and automatic merging. The tests put notes and settings in place, build the
 * scene, then drive it with events, throws and simulated time. Notes reach the board from
 * PrefsStore, so what a test saves has to be written before the scene is built. Results are read
 * from the live cells, the recorded events and the saved board, and comparing the last with the
 * live board catches a change that was shown but not stored.
 */
#include "engine/save/PrefsStore.h"
#include "game/economy/AutoMergeController.h"
#include "game/economy/BegController.h"
#include "game/economy/GiveMoneyChangeParameters.h"
#include "game/economy/GridTotalValueCalculator.h"
#include "game/economy/MoneyMergeParameters.h"
#include "game/economy/MoneyRewardedBubble.h"
#include "game/services/QVRemoteConfig.h"
#include "game/services/RewardedItem.h"
#include "tests/economy/BoardFixture.h"

#include <algorithm>

namespace {

using engine::PrefsStore;
using game::EventName;
using game::MoneyValue;

class BoardServicesTest : public testing_support::BoardFixture {
protected:
    // Saves the enum value of each note under its cell's key and only then builds the scene, which
    // restores the notes from those keys. Level1 is stored as 0, Level2 as 1 and so on. An empty
    // list gives an empty board.
    void Board(std::initializer_list<std::pair<int, MoneyValue>> notes) {
        for (auto [cell, value] : notes)
            PrefsStore::SetInt("MoneyLevelOnGrid" + std::to_string(cell), static_cast<int>(value));
        BuildScene();
        ShowBoard();
    }
    // Sorted by tier, so a test can name the notes it expects without knowing which cells they
    // landed on.
    std::vector<MoneyValue> Tiers() {
        std::vector<MoneyValue> tiers;
        for (int i = 0; i < kCells; ++i)
            if (TierOn(i) != MoneyValue::Null) tiers.push_back(TierOn(i));
        std::sort(tiers.begin(), tiers.end());
        return tiers;
    }
    static int Total() { return game::GridTotalValueCalculator::TotalValue(); }

    // Records from the start of the fixture, so a count covers the whole test, including the
    // building of the scene.
    testing_support::BusRecorder bus{
        {EventName::MoneyThrowedToBoard, EventName::MoneyMerged, EventName::MoneyMergeMechanic}};
};

TEST_F(BoardServicesTest, ChangeIsPaidHighestTierFirstFromEightyPercentOfEachRest) {
    struct Case {
        std::int64_t amount;
        int depth;
        std::vector<MoneyValue> notes;
    };
    // The notes need not add up to the amount: 30 gives 20 + 8 = 28, and 100 at depth 3 gives 50 +
    // 20 + 8 = 78. Depth is an upper limit on the number of notes, not a target: 30 yields two at
    // depth 3, and depth 0 yields none.
    const Case cases[] = {
        {20, 3, {MoneyValue::Level4}},
        {0, 3, {}},
        {30, 3, {MoneyValue::Level3, MoneyValue::Level4}},
        {100, 3, {MoneyValue::Level3, MoneyValue::Level4, MoneyValue::Level5}},
        {100, 0, {}},
        {15000, 1, {MoneyValue::Level12}},
    };
    BuildScene();
    ShowBoard();
    for (const Case& c : cases) {
        // The notes are gathered in a local list first, because destroying them changes the
        // spawner's own list.
        const game::MoneyList notes = board.spawner->moneylist();
        for (const auto& note : notes) note->DestroyMoney();
        Step();
        game::Events::InvokeEvent(EventName::GiveMoneyChange,
                                  game::GiveMoneyChangeParameters{c.amount, {0, 1, 2}, c.depth});
        RunFor(1.0f);
        EXPECT_EQ(Tiers(), c.notes) << c.amount << " at depth " << c.depth;
        EXPECT_EQ(SavedBoard(), LiveBoard());
    }
}

TEST_F(BoardServicesTest, AThrownNoteAboveTheThresholdWaitsUnderABubbleAndIsKeptOnlyWhenClaimed) {
    game::BegController::SaveBegLevel(4);  // from Level5 on
    Board({});
    // A chance of 1 takes the luck out of it: a note at or above the threshold is sure to get its
    // bubble.
    board.spawner->_rewardedMoneySpawnChance = 1.0f;
    Throw(MoneyValue::Level5);
    game::MoneyObject* note = NoteOn(7);
    ASSERT_TRUE(note && note->IsRewarded);
    // Until it is claimed the note is on its cell but is neither announced nor countable. The
    // extra key marks the saved note as unclaimed, so that a restart does not hand it out for
    // free.
    EXPECT_EQ(bus.Count(EventName::MoneyThrowedToBoard), 0);
    EXPECT_FALSE(Cell(7).HasCountableMoney());
    EXPECT_TRUE(PrefsStore::HasKey("MoneyBubbleOnGrid7"));

    // It cannot be dragged; a tap asks for its offer.
    Drag(7, OverCell(0));
    EXPECT_EQ(NoteOn(7), note);
    Tap(ScreenAt(note->transform().position()));
    EXPECT_EQ(note->rewardedItem()->Placement(), "MoneyBubble");

    // Claiming turns it into an ordinary note: the throw is announced now, once, and the bubble
    // key goes.
    note->rewardedItem()->OnRewardedSuccess();
    EXPECT_FALSE(note->IsRewarded);
    EXPECT_EQ(bus.Count(EventName::MoneyThrowedToBoard), 1);
    EXPECT_FALSE(PrefsStore::HasKey("MoneyBubbleOnGrid7"));
    // The total follows the board with a short delay, so it is read a little later.
    RunFor(0.2f);
    EXPECT_EQ(Total(), 50);
}

TEST_F(BoardServicesTest, AnUnclaimedBubbleRunsOutOutsideStoriesAndTakesItsNote) {
    Board({});
    board.spawner->_rewardedMoneySpawnChance = 0.0f;
    // The first two notes ever made go to cells 7 and 5, so the plain Level7 lies on 7 and the
    // Level9 on 5.
    Throw(MoneyValue::Level7);  // below the threshold: plain
    Throw(MoneyValue::Level9);  // above Level8: always under a bubble
    Spawn(game::SpawnMoneySituation::onEmptyGrid, MoneyValue::Level10, 0,
          game::SpawnedMoneyType::RichPeopleThrowedMoneyToBoard);
    ASSERT_TRUE(NoteOn(5) && NoteOn(5)->IsRewarded);
    EXPECT_FALSE(NoteOn(7)->IsRewarded);
    EXPECT_EQ(bus.Count(EventName::MoneyThrowedToBoard), 2) << "the rich passer-by's is plain";

    game::BegController::SetIsStoryOngoing(true);
    // Longer than the 10.1 seconds that are enough below, so a countdown that kept running would
    // have taken the note by now.
    RunFor(12.0f);
    EXPECT_TRUE(NoteOn(5)) << "the countdown stands still during a story";
    game::BegController::SetIsStoryOngoing(false);
    RunFor(10.1f);
    EXPECT_EQ(NoteOn(5), nullptr);
    EXPECT_EQ(SavedTier(5), 99);
    EXPECT_FALSE(PrefsStore::HasKey("MoneyBubbleOnGrid5"));
    EXPECT_EQ(SavedBoard(), LiveBoard());
}

TEST_F(BoardServicesTest, APredefinedNoteComesOnceAfterItsTriggersUnderABubble) {
    // With five notes already made, the fixed cells of the first and second note play no part.
    PrefsStore::SetInt("moneyCount", 5);
    BuildScene();
    // The spawner is off while its fields are set, so that it is enabled with the predefined note
    // and its triggers already filled in.
    board.spawner->SetEnabled(false);
    board.spawner->_isPredefined = true;
    board.spawner->_predefinedMoneyValue = MoneyValue::Level2;
    board.spawner->_triggers = {{EventName::BegTap, 2}};
    board.spawner->SetEnabled(true);
    ShowBoard();
    game::Events::InvokeEvent(EventName::BegTap);
    // The trigger asks for two taps, so one is not enough. Reading the value also uses it up: the
    // first read after the second tap returns Level2, the next one Null.
    EXPECT_EQ(game::MoneySpawner::GetPredefinedMoneyValue(), MoneyValue::Null);
    game::Events::InvokeEvent(EventName::BegTap);
    EXPECT_EQ(game::MoneySpawner::GetPredefinedMoneyValue(), MoneyValue::Level2);
    EXPECT_EQ(game::MoneySpawner::GetPredefinedMoneyValue(), MoneyValue::Null) << "once";
    Spawn(game::SpawnMoneySituation::onEmptyGrid, MoneyValue::Level2, 0,
          game::SpawnedMoneyType::RichPeopleThrowedMoneyToBoard);
    Throw(MoneyValue::Level2);
    int rewarded = 0;
    // Both notes are Level2, but only one of them may be under a bubble. They lie on random cells,
    // so the whole list is counted.
    for (const auto& note : board.spawner->moneylist()) rewarded += note->IsRewarded ? 1 : 0;
    EXPECT_EQ(rewarded, 1);
}

class AutoMergeTest : public BoardServicesTest {
protected:
    // Runs before the test body, so the switch is already on when the scene is built.
    void SetUp() override { game::QVRemoteConfig::SetEnableAutoMerge(true); }
};

TEST_F(AutoMergeTest, TheLowestPairMergesOnceASecondAndTheTotalFollows) {
    Board({{2, MoneyValue::Level3},
           {4, MoneyValue::Level1},
           {9, MoneyValue::Level3},
           {12, MoneyValue::Level1},
           {14, MoneyValue::Level4}});
    EXPECT_EQ(Total(), 8 + 1 + 8 + 1 + 20);
    game::Events::InvokeEvent(EventName::AutoMergeActive, 3.0f);
    RunFor(0.25f + 0.15f + 0.05f);
    // Two pairs are waiting, Level1 on cells 4 and 12 and Level3 on 2 and 9. The lower tier goes
    // first although the Level3 pair has the lowest cell, and the result is placed on the pair's
    // lower cell, 4.
    ASSERT_EQ(bus.Count(EventName::MoneyMergeMechanic), 1);
    const auto& first = bus.Last(EventName::MoneyMergeMechanic).As<game::MoneyMergeParameters>();
    EXPECT_EQ(first.value, MoneyValue::Level1);
    EXPECT_EQ(first.target.Get(), &Cell(4));
    EXPECT_TRUE(board.autoMerge->_followerHand->activeSelf());
    RunFor(0.8f);
    EXPECT_EQ(TierOn(4), MoneyValue::Level2);
    EXPECT_FALSE(board.autoMerge->_followerHand->activeSelf());
    // A merge raises the total: two notes worth 1 become one worth 3, so 38 turns into 39. The
    // Level3 pair later turns 16 into 20, which makes 43.
    EXPECT_EQ(Total(), 3 + 8 + 8 + 20);

    RunFor(1.0f);
    EXPECT_EQ(TierOn(2), MoneyValue::Level4) << "then the Level3 pair";
    RunFor(1.0f);
    EXPECT_EQ(TierOn(2), MoneyValue::Level4) << "the two Level4 notes are at the ceiling";
    EXPECT_EQ(Total(), 3 + 20 + 20);
    EXPECT_EQ(bus.Count(EventName::MoneyMerged), 2);
    EXPECT_EQ(SavedBoard(), LiveBoard());
}

TEST_F(AutoMergeTest, ItFindsNothingAtTheCeilingAndItsTimeStandsStillDuringAStory) {
    Board({{0, MoneyValue::Level4}, {1, MoneyValue::Level4}, {2, MoneyValue::Level1}});
    game::Events::InvokeEvent(EventName::AutoMergeActive, 2.0f);
    game::BegController::SetIsStoryOngoing(true);
    // The story lasts longer than the two seconds granted, yet the time left does not move.
    RunFor(3.0f);
    EXPECT_NEAR(board.autoMerge->TimeLeft(), 2.0f, 1e-6f);
    game::BegController::SetIsStoryOngoing(false);
    RunFor(3.0f);
    EXPECT_EQ(bus.Count(EventName::MoneyMergeMechanic), 0);
    EXPECT_FALSE(board.autoMerge->_followerHand->activeSelf());
    EXPECT_LE(board.autoMerge->TimeLeft(), 0.0f);
}

TEST_F(AutoMergeTest, ANoteCarriedByTheFingerIsNotAutoMerged) {
    Board({{0, MoneyValue::Level1}, {1, MoneyValue::Level1}});
    game::Events::InvokeEvent(EventName::AutoMergeActive, 2.0f);
    // The finger is pressed and moved by hand because Drag would also lift it, and the note has to
    // stay in the air.
    engine::Input::Press(0, ScreenAt(NoteOn(1)->transform().position()));
    Step();
    engine::Input::Move(0, OverCell(5));
    RunFor(1.0f);
    EXPECT_TRUE(NoteOn(1)->IsDragged());
    EXPECT_EQ(bus.Count(EventName::MoneyMergeMechanic), 0);
    engine::Input::Release(0);
    // About one of the two seconds is left here, enough for one merge.
    RunFor(1.5f);
    EXPECT_EQ(TierOn(0), MoneyValue::Level2) << "merged once it was put down";
    EXPECT_EQ(SavedBoard(), LiveBoard());
}

}  // namespace
