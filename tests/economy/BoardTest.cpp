/*
 * Checks how notes get onto the board and come back from the save, and how the board is shown,
 * locked and dressed for space. Saved notes are written to PrefsStore before the scene is built,
 * since building it restores them; later notes come from throws. The running number of notes made,
 * kept under moneyCount, links the two: restored notes raise it, and it decides where the next
 * throw lands. A saved cell holds the tier's index, 99 when empty or 999 for a letter.
 */
#include "engine/core/Random.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/economy/GridTotalValueCalculator.h"
#include "game/services/QVRemoteConfig.h"
#include "game/services/RewardedItem.h"
#include "game/story/StoryBase.h"
#include "tests/economy/BoardFixture.h"

namespace {

using engine::PrefsStore;
using game::EventName;
using game::MoneyValue;

class BoardTest : public testing_support::BoardFixture {};

TEST_F(BoardTest, TheFirstNoteLandsOnCellSevenTheSecondOnFiveThenOnRandomEmptyCells) {
    BuildScene();
    ShowBoard();
    Throw(MoneyValue::Level1);
    Throw(MoneyValue::Level2);
    EXPECT_EQ(TierOn(7), MoneyValue::Level1);
    EXPECT_EQ(TierOn(5), MoneyValue::Level2);
    // The save holds indices, one below the level in the name: Level1 is 0 and Level2 is 1.
    EXPECT_EQ(SavedTier(7), 0);
    EXPECT_EQ(SavedTier(5), 1);
    EXPECT_EQ(PrefsStore::GetInt("moneyCount"), 2);

    // The rest fill the board in an order the seed fixes; a full board takes no further note.
    engine::Random::Seed(7);
    // Collects the cells whose saved value changed after each throw. A throw onto a cell that
    // already held a Level1 note would change nothing and leave the list short, so its size shows
    // that the throws spread over the empty cells.
    std::vector<int> order;
    for (int i = 2; i < kCells; ++i) {
        const std::vector<int> before = SavedBoard();
        Throw(MoneyValue::Level1);
        for (int c = 0; c < kCells; ++c)
            if (SavedTier(c) != before[static_cast<std::size_t>(c)]) order.push_back(c);
    }
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kCells - 2));
    EXPECT_TRUE(board.gridManager->IsAllGridsFull());
    EXPECT_EQ(board.gridManager->GetClosestEmptyGrid(), nullptr);
    // The throw onto the full board is dropped without a trace: neither the list nor moneyCount
    // grows.
    Throw(MoneyValue::Level3);
    EXPECT_EQ(board.spawner->moneylist().size(), static_cast<std::size_t>(kCells));
    EXPECT_EQ(PrefsStore::GetInt("moneyCount"), kCells);
    EXPECT_EQ(SavedBoard(), LiveBoard());
}

TEST_F(BoardTest, ARestoredNoteCountsAsMadeSoTheNextThrowTakesTheSecondNotesCell) {
    // Index 3 is Level4. No moneyCount is saved, so the 1 read below comes from the restoring
    // itself.
    PrefsStore::SetInt("MoneyLevelOnGrid7", 3);
    BuildScene();
    EXPECT_EQ(TierOn(7), MoneyValue::Level4);
    EXPECT_EQ(PrefsStore::GetInt("moneyCount"), 1);
    Throw(MoneyValue::Level1);
    EXPECT_EQ(TierOn(5), MoneyValue::Level1);
}

// Valid indices and the letter come back as notes. An unknown value or an unclaimed bubble leaves
// the cell empty, and the save is corrected to 99 at once, so the bad entry is not met again on
// the next start.
TEST_F(BoardTest, EverySavedCellIsRestoredAndWhatCannotBeANoteIsDropped) {
    PrefsStore::SetInt("MoneyLevelOnGrid0", 0);
    PrefsStore::SetInt("MoneyLevelOnGrid4", 11);
    PrefsStore::SetInt("MoneyLevelOnGrid9", 999);  // a letter
    PrefsStore::SetInt("MoneyLevelOnGrid12", 50);  // no tier at all
    PrefsStore::SetInt("MoneyLevelOnGrid14", 6);   // a rewarded note whose bubble never paid
    PrefsStore::SetInt("MoneyBubbleOnGrid14", 1);
    BuildScene();

    EXPECT_EQ(TierOn(0), MoneyValue::Level1);
    EXPECT_EQ(TierOn(4), MoneyValue::Level12);
    EXPECT_EQ(TierOn(9), MoneyValue::Letter);
    EXPECT_EQ(TierOn(12), MoneyValue::Null);
    EXPECT_EQ(SavedTier(12), 99);
    EXPECT_TRUE(log.Contains("unknown note value 50"));
    EXPECT_EQ(TierOn(14), MoneyValue::Null) << "an unclaimed bubble is no free note";
    EXPECT_EQ(SavedTier(14), 99);
    EXPECT_FALSE(PrefsStore::HasKey("MoneyBubbleOnGrid14"));
    EXPECT_EQ(SavedBoard(), LiveBoard());

    RunFor(0.2f);
    EXPECT_EQ(game::GridTotalValueCalculator::TotalValue(), 1 + 15000) << "the letter is no cash";
    EXPECT_EQ(board.spawner->moneylist().size(), 3u);
    // Numbering starts at zero and follows the restored cells: the note on cell 0 came first, so
    // the one on cell 4 is number 1.
    EXPECT_EQ(NoteOn(4)->gameObject().name(), "Money1") << "named by the notes ever made";
}

TEST_F(BoardTest, ANewerShowRequestWinsOverAnOlderDelayedOne) {
    BuildScene();
    // The first request would show the board after a second; the second hides it at once. Running
    // 1.5 seconds passes the moment when the older one falls due, and it must not bring the board
    // back.
    game::Events::InvokeEvent(EventName::ShowGrid, game::ShowGridParameters{"a", true, 1.0f});
    game::Events::InvokeEvent(EventName::ShowGrid, game::ShowGridParameters{"b", false, 0.0f});
    RunFor(1.5f);
    EXPECT_FALSE(game::GridManager::IsGridShown());
    EXPECT_EQ(Cell(0).transform().localScale(), glm::vec3(0.0f));
    ShowBoard();
    EXPECT_EQ(Cell(0).transform().localScale(), glm::vec3(1.0f));
}

TEST_F(BoardTest, LockedCellsOpenAfterThreeRewardedAdvertisements) {
    // Set before the scene is built, so the cells are locked from the start. The seed makes the
    // landing cell of the note below repeatable.
    game::QVRemoteConfig::SetEnableGridAds(true);
    engine::Random::Seed(5);
    BuildScene();
    ShowBoard();
    for (int index : {3, 7, 11}) EXPECT_TRUE(Cell(index).IsRewarded()) << index;
    EXPECT_FALSE(Cell(3).isEmpty()) << "a locked cell is never empty";
    // The first note ever cannot take its locked cell: it lands on a random open one.
    Throw(MoneyValue::Level1);
    EXPECT_EQ(TierOn(7), MoneyValue::Null);
    ASSERT_EQ(board.spawner->moneylist().size(), 1u);
    EXPECT_FALSE(board.spawner->moneylist()[0]->GetGridObject()->IsRewarded());

    // A tap on a locked cell asks for the offer.
    Tap(ScreenAt(Cell(11).transform().position()));
    EXPECT_EQ(board.gridManager->rewardedItem()->Placement(), "ExtraSlots");

    // Each round reports one advertisement for this offer and one for another placement, which
    // must not count. The cells stay locked at 1 and 2 and open at 3.
    for (int watched = 1; watched <= 3; ++watched) {
        game::Events::InvokeEvent(EventName::AdSuccess_REWARDED, std::string("ExtraSlots"));
        game::Events::InvokeEvent(EventName::AdSuccess_REWARDED, std::string("Other"));
        RunFor(0.1f);
        EXPECT_EQ(PrefsStore::GetInt("NumOfAdsWatchedForGrids"), watched);
        EXPECT_EQ(Cell(7).IsRewarded(), watched < 3);
    }
    // The lock area is given time to disappear, as it need not vanish in the moment the cells
    // open.
    RunFor(5.0f);
    EXPECT_FALSE(board.gridManager->_rewardedGridsHandler._lockArea->activeSelf());
}

TEST_F(BoardTest, SwitchingTheLockOnOverANoteOnALockableCellLocksNothing) {
    PrefsStore::SetInt("MoneyLevelOnGrid3", 2);
    game::QVRemoteConfig::SetEnableGridAds(true);
    BuildScene();
    // The note on cell 3 would be trapped under a lock, so the advertisement count is set straight
    // to 3, the number that opens the cells. That frees 7 and 11 as well.
    EXPECT_EQ(PrefsStore::GetInt("NumOfAdsWatchedForGrids"), 3);
    for (int index : {3, 7, 11}) EXPECT_FALSE(Cell(index).IsRewarded()) << index;
}

TEST_F(BoardTest, InTheSpaceChaptersEveryTierOfANoteWearsItsSpaceLook) {
    game::StoryBase::SetIsInSpace(true);
    // Index 9 is Level10, the tier whose value text is checked below.
    engine::PrefsStore::SetInt("MoneyLevelOnGrid0", 9);
    BuildScene();
    Step();
    const game::MoneyObject& note = *NoteOn(0);
    // A note carries a look for each tier, not just its current one, so all are checked; the
    // letter has no space look to compare.
    for (const game::Money& look : note.Moneys) {
        if (look.moneyValue == MoneyValue::Letter) continue;
        EXPECT_EQ(look._moneyMeshFilter->mesh, look._alienMoneyMesh);
        EXPECT_EQ(look._outlineMeshFilter->mesh, "Meshes/AlienNoteOutline");
    }
    const auto* text = note.CurrentMoney().MoneyMesh->transform().Find("Text");
    EXPECT_EQ(text->localPosition(), glm::vec3(0.0f, 0.13f, 0.0f)) << "Level10 lifts its value";
    EXPECT_EQ(text->gameObject().GetComponent<engine::Text>()->text, "$3200");
}

}  // namespace
