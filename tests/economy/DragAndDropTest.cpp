/*
 * Plays finger strokes over the board and checks where a note ends up: on another cell, merged,
 * paid to a card or back where it came from. The board is restored from PrefsStore, a stroke is
 * made at screen positions taken from cells and notes, and time runs until the movement is over.
 * Successful drops change both the live cells and the save, while refused ones must leave the save
 * as it was. While a note is merging, other drags and merges have to keep off it.
 */
#include "engine/platform/Haptics.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Text.h"
#include "game/economy/MoneyMergeParameters.h"
#include "game/economy/Stats.h"
#include "game/shell/ScreenMessage.h"
#include "game/shell/TextFloater.h"

#include <algorithm>
#include "tests/economy/BoardFixture.h"

namespace {

using game::EventName;
using game::MoneyValue;

class DragAndDropTest : public testing_support::BoardFixture {
protected:
    // Writes the notes before the scene is built, which restores them. The payment tests pass a
    // goal of 1000, far above the worth of the notes used here, so that one payment does not
    // finish the card.
    void Board(std::initializer_list<std::pair<int, MoneyValue>> notes, std::int64_t cardGoal = 0) {
        for (auto [cell, value] : notes)
            engine::PrefsStore::SetInt("MoneyLevelOnGrid" + std::to_string(cell),
                                       static_cast<int>(value));
        BuildScene(cardGoal);
        ShowBoard();
    }
    testing_support::BusRecorder bus{{EventName::MoneyMerged, EventName::ScreenMessage,
                                      EventName::MoneySpentOnCard_Achievements,
                                      EventName::MoneyMergeMechanic}};
};

TEST_F(DragAndDropTest, ANoteDroppedOnAnEmptyCellMovesThere) {
    Board({{0, MoneyValue::Level2}});
    game::MoneyObject* note = NoteOn(0);
    Drag(0, OverCell(6));
    // The same object has moved; it was not destroyed and made anew. Both cells are saved, or a
    // restart would bring back a copy on the old one.
    EXPECT_EQ(NoteOn(6), note);
    EXPECT_EQ(NoteOn(0), nullptr);
    EXPECT_EQ(SavedTier(6), 1);
    EXPECT_EQ(SavedTier(0), 99);
    EXPECT_EQ(note->transform().parent(), &Cell(6).transform());
    EXPECT_NEAR(note->transform().localScale().x, game::MoneyObject::kRestingScale, 1e-4f);
    EXPECT_FALSE(note->IsDragged());
    const auto& played = engine::Haptics::Played();
    // Two entries at least, so that the first and the last are different pulses: light at the
    // start of the drag, medium at its end.
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played.front(), engine::HapticPattern::LightImpact);
    EXPECT_EQ(played.back(), engine::HapticPattern::MediumImpact);
}

TEST_F(DragAndDropTest, TwoEqualNotesMergeIntoTheNextTierOnTheTargetCell) {
    Board({{0, MoneyValue::Level1}, {1, MoneyValue::Level1}});
    // Gives the floater a label to create, so that the gain shown by the merge can be found as a
    // Text below.
    Build([&] {
        CreateObject("TextFloater").AddComponent<game::TextFloater>().floatingTextPrefab =
            engine::Prefab("Label", [](engine::Transform* parent) -> engine::GameObject& {
                engine::GameObject& label = engine::GameObject::Create("Label", parent);
                label.AddComponent<engine::Text>();
                return label;
            });
    });
    Stroke(ScreenAt(NoteOn(1)->transform().position()), OverCell(0));
    EXPECT_EQ(bus.Count(EventName::MoneyMergeMechanic), 1);
    // The letter stands in as a placeholder that keeps other notes off the target cell. The save
    // still holds both Level1 notes, so a game closed in mid-merge comes back with the pair and
    // loses nothing.
    EXPECT_EQ(Cell(0).moneyValue(), MoneyValue::Letter) << "reserved while the merge plays";
    EXPECT_EQ(SavedTier(0), 0) << "the reservation is not saved";
    EXPECT_EQ(SavedTier(1), 0);
    RunFor(0.6f);
    EXPECT_EQ(TierOn(0), MoneyValue::Level2);
    EXPECT_EQ(TierOn(1), MoneyValue::Null);
    EXPECT_EQ(SavedBoard(), LiveBoard());
    EXPECT_EQ(bus.Last(EventName::MoneyMerged).As<MoneyValue>(), MoneyValue::Level2);
    EXPECT_EQ(engine::PrefsStore::GetInt("isMergeBefore"), 1);
    EXPECT_EQ(engine::PrefsStore::GetString("AfterMerge"), "Ready");
    EXPECT_EQ(board.spawner->moneylist().size(), 1u);
    // The label shows what the merge added: a Level2 is worth 3 and the two Level1 notes were
    // worth 1 each, so 3 - 2 = 1.
    const auto labels = engine::FindObjectsOfType<engine::Text>(true);
    EXPECT_TRUE(std::ranges::any_of(labels, [](const engine::Text* t) { return t->text == "+1$"; }))
        << "the merge's gain over its two notes";
}

// Drops that fly back: the note returns to its cell and nothing is saved differently.
struct RefusedDrop {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    MoneyValue dragged;
    MoneyValue target;  // Null: the note is dropped on its own cell
    int ceilingLevel;   // the merge-ceiling stat
    // True where the refusal must also tell the player to raise the merge ceiling.
    bool message;
};

class RefusedDropTest : public DragAndDropTest,
                        public ::testing::WithParamInterface<RefusedDrop> {};

// Runs once for each refused drop. The note has to be back on its cell, under the same parent and
// at the same place, with no merge begun and the save unchanged.
TEST_P(RefusedDropTest, TheNoteFliesBack) {
    const RefusedDrop& drop = GetParam();
    game::Stats::SetMaxMerge(drop.ceilingLevel);
    // Null as target means that there is no second note, and the drop goes to the note's own cell.
    if (drop.target == MoneyValue::Null)
        Board({{0, drop.dragged}});
    else
        Board({{0, drop.dragged}, {1, drop.target}});
    const std::vector<int> before = SavedBoard();
    game::MoneyObject* note = NoteOn(0);
    const glm::vec3 home = note->transform().position();
    const glm::vec2 to = OverCell(drop.target == MoneyValue::Null ? 0 : 1);
    // A letter is picked up by its rim instead of with the ordinary drag.
    if (drop.dragged == MoneyValue::Letter)
        DragByRim(0, to);
    else
        Drag(0, to);
    EXPECT_EQ(NoteOn(0), note);
    EXPECT_EQ(note->transform().parent(), &Cell(0).transform());
    EXPECT_NEAR(glm::distance(note->transform().position(), home), 0.0f, 1e-3f);
    EXPECT_EQ(SavedBoard(), before);
    EXPECT_EQ(bus.Count(EventName::MoneyMergeMechanic), 0);
    // Only a refusal that a higher ceiling would lift brings the message; counting also catches
    // one sent twice.
    EXPECT_EQ(bus.Count(EventName::ScreenMessage), drop.message ? 1 : 0);
    if (drop.message) {
        EXPECT_EQ(bus.Last(EventName::ScreenMessage).As<game::ScreenMessageParameters>().message,
                  "UPGRADE MAX MERGE LEVEL!");
    }
}

// At stat level 1 a Level4 pair is already at the ceiling. The top tier is tried with level 40, so
// the ceiling cannot be what stops it: there is no next tier, and the player is not told to
// upgrade.
INSTANTIATE_TEST_SUITE_P(
    Drops, RefusedDropTest,
    ::testing::Values(
        RefusedDrop{"OwnCell", MoneyValue::Level1, MoneyValue::Null, 1, false},
        RefusedDrop{"DifferentTier", MoneyValue::Level1, MoneyValue::Level2, 1, false},
        RefusedDrop{"AtTheCeiling", MoneyValue::Level4, MoneyValue::Level4, 1, true},
        RefusedDrop{"AboveTheCeiling", MoneyValue::Level6, MoneyValue::Level6, 1, true},
        RefusedDrop{"TopTier", MoneyValue::Level12, MoneyValue::Level12, 40, false},
        RefusedDrop{"TwoLetters", MoneyValue::Letter, MoneyValue::Letter, 1, false}),
    [](const auto& drop) { return std::string(drop.param.name); });

TEST_F(DragAndDropTest, RaisingTheCeilingLetsThePairMerge) {
    // The same pair is refused at stat level 1, so it is the raised stat that lets it through.
    game::Stats::SetMaxMerge(3);  // ceiling Level5 (index 4)
    Board({{0, MoneyValue::Level4}, {1, MoneyValue::Level4}});
    Drag(1, OverCell(0));
    RunFor(0.6f);
    EXPECT_EQ(TierOn(0), MoneyValue::Level5);
}

TEST_F(DragAndDropTest, ANoteDroppedOnACardPaysItsCash) {
    Board({{0, MoneyValue::Level3}, {13, MoneyValue::Level2}}, 1000);
    Drag(13, OverCard());
    // Paying removes the note everywhere: from its cell, the save and the spawner's list. The
    // other note stays.
    EXPECT_EQ(TierOn(13), MoneyValue::Null);
    EXPECT_EQ(SavedTier(13), 99);
    EXPECT_EQ(board.spawner->moneylist().size(), 1u);
    EXPECT_EQ(bus.Count(EventName::MoneySpentOnCard_Achievements), 1);
    EXPECT_EQ(bus.Last(EventName::MoneySpentOnCard_Achievements).As<game::Money>().moneyValue,
              MoneyValue::Level2);
    EXPECT_EQ(engine::Haptics::Played().back(), engine::HapticPattern::HeavyImpact);
    EXPECT_EQ(engine::PrefsStore::GetInt("CardTutorial"), 1) << "the card took the payment";
}

// A passer-by's note in her hand or in the air lies on no cell; it lands on the cell saved for it.
TEST_F(DragAndDropTest, ANoteOnNoCellCannotBeCarriedToACard) {
    Board({{13, MoneyValue::Level1}}, 1000);
    game::MoneyObject* note = NoteOn(13);
    // Both links are cut, from the note to its cell and from the cell to the note, which leaves
    // the note in the scene but on no cell.
    note->SetGridObject(nullptr);
    Cell(13).SetCurrentMoney(nullptr);
    const glm::vec3 at = note->transform().position();
    Stroke(ScreenAt(at), OverCard());
    RunFor(0.4f);
    EXPECT_EQ(bus.Count(EventName::MoneySpentOnCard_Achievements), 0) << "paid, and still landing";
    // Compared exactly, since the note must not have been picked up at all, not even moved and
    // brought back.
    EXPECT_EQ(note->transform().position(), at);
}

TEST_F(DragAndDropTest, ForAMomentAfterACardIsPaidOffDropsOverCardsFallToTheCells) {
    Board({{13, MoneyValue::Level2}, {1, MoneyValue::Letter}}, 1000);
    // For a short while after this event cards take no payment, so the drop is treated as one over
    // the board. No cell lies there, and the note returns to 13.
    game::Events::InvokeEvent(EventName::CardGoalAchieved);
    Drag(13, OverCard());
    EXPECT_EQ(TierOn(13), MoneyValue::Level2) << "no cell under the cross-hair: back";
    // The pause is over after this, so the letter below is refused for being a letter, and the
    // last drag shows that the card takes cash again.
    RunFor(1.5f);
    DragByRim(1, OverCard());
    EXPECT_EQ(TierOn(1), MoneyValue::Letter) << "a letter is never paid";
    EXPECT_EQ(bus.Count(EventName::MoneySpentOnCard_Achievements), 0);
    Drag(13, OverCard());
    EXPECT_EQ(bus.Count(EventName::MoneySpentOnCard_Achievements), 1);
}

TEST_F(DragAndDropTest, ANoteInAMergeCannotBeDraggedOrMergedAgain) {
    Board({{0, MoneyValue::Level1}, {1, MoneyValue::Level1}, {2, MoneyValue::Level1}});
    game::MoneyObject* first = NoteOn(0);
    game::MoneyObject* second = NoteOn(1);
    // The merge is started by its event, without a finger, and is still playing while the next two
    // attempts are made.
    game::Events::InvokeEvent(
        EventName::MoneyMergeMechanic,
        game::MoneyMergeParameters{&first->gameObject(), &second->gameObject(), &Cell(0),
                                   MoneyValue::Level1});
    ASSERT_TRUE(first->IsMerging());
    // The third note dropped on the merging pair, and a second merge of the same notes.
    Stroke(ScreenAt(NoteOn(2)->transform().position()), OverCell(1));
    EXPECT_FALSE(NoteOn(2)->IsMerging());
    // This request names one free note and one that is already merging. It is refused as a whole
    // and logged; otherwise the second note would be used up twice.
    game::Events::InvokeEvent(
        EventName::MoneyMergeMechanic,
        game::MoneyMergeParameters{&NoteOn(2)->gameObject(), &second->gameObject(), &Cell(2),
                                   MoneyValue::Level1});
    EXPECT_TRUE(log.Contains("refused"));
    RunFor(0.6f);
    EXPECT_EQ(TierOn(0), MoneyValue::Level2);
    EXPECT_EQ(TierOn(1), MoneyValue::Null);
    // The third note comes through both attempts unchanged, and one merge is reported in all.
    EXPECT_EQ(TierOn(2), MoneyValue::Level1);
    EXPECT_EQ(bus.Count(EventName::MoneyMerged), 1);
    EXPECT_EQ(SavedBoard(), LiveBoard());
    EXPECT_EQ(engine::PrefsStore::GetInt("isMergeBefore"), 1);
}

TEST_F(DragAndDropTest, AnAdvertisementPauseReturnsTheCarriedNote) {
    Board({{0, MoneyValue::Level2}});
    game::MoneyObject* note = NoteOn(0);
    // Pressed and moved step by step, because Drag would also lift the finger and the pause has to
    // come while the note is in the air.
    engine::Input::Press(0, ScreenAt(note->transform().position()));
    Step();
    engine::Input::Move(0, OverCell(9));
    Step();
    ASSERT_TRUE(note->IsDragged());
    // The pause itself ends the drag. The finger is lifted over the empty cell 9 afterwards, where
    // a drag still in progress would have put the note down.
    game::Events::InvokeEvent(EventName::AdGameStop);
    engine::Input::Release(0);
    RunFor(0.4f);
    EXPECT_FALSE(note->IsDragged());
    EXPECT_EQ(note->transform().parent(), &Cell(0).transform());
    EXPECT_EQ(NoteOn(9), nullptr) << "the lift after the pause drops nothing";
    EXPECT_EQ(SavedTier(0), 1);
}

}  // namespace
