/*
 * Plays a whole level with simulated touches, from putting notes on the board to the loading of
 * the next scene. Cell and card positions in the world are turned into screen points, and a press,
 * move and release there carry a note from the board onto a card. The spent notes pay the cards,
 * the change returns to the board, and the second paid card ends the level. The same run is made
 * with and without an end in the meta house.
 */
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/GridManager.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/MoneyObject.h"
#include "game/economy/MoniesController.h"
#include "game/economy/RaycastManager.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/framework/SaveKeys.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"
#include "tests/story/StoryRun.h"
#include "tests/support/EngineFixture.h"

namespace story_tests {
namespace {

using game::EventName;
using game::MoneyValue;

// A level played by touch: notes are put on the board and dragged onto the cards.
class ChapterEndToEndTest : public StoryRunFixture {
protected:
    ChapterEndToEndTest() {
        setup.withBeggar = true;
        setup.requiredCardToEnd = 2;
    }

    static game::GridManager& Grid() { return *engine::FindObjectOfType<game::GridManager>(); }
    // Goes through the main camera, so the touches stay right wherever the camera stands. The
    // depth is dropped.
    static glm::vec2 ScreenAt(const glm::vec3& world) {
        return glm::vec2(engine::Camera::main()->WorldToScreenPoint(world));
    }
    // The finger point that carries a note half a unit in front of the card's collider.
    static glm::vec2 OverCard(const game::CardObject& card) {
        // Works backwards from where the note should be to where the finger must be. With a
        // collider 1 unit deep the target lies 1 unit before its centre. A dragged note is held at
        // `fingerOffset` from the finger, so x and z are taken back by that offset, and y is the
        // height of the board's surface.
        const auto& collider = *card._collider;
        const glm::vec3 target = card.transform().TransformPoint(collider.center) -
                                 glm::vec3(0.0f, 0.0f, collider.size.z * 0.5f + 0.5f);
        const glm::vec3 offset = game::RaycastManager::fingerOffset;
        return ScreenAt({target.x - offset.x,
                         content::kLevelBoardPosition.y + content::kCrossHairSurfaceY,
                         target.z - offset.z});
    }
    // Adds up the notes over all cells; an empty cell gives null and adds nothing.
    static int BoardCash() {
        int cash = 0;
        for (int cell = 0; cell < content::kBoardColumns * content::kBoardRows; ++cell)
            if (game::MoneyObject* note = Grid().GetSpecificGrid(cell)->CurrentMoneyObject.Get())
                cash += game::MoniesController::CashOf(note->GetcurrentMoneyValue());
        return cash;
    }
    // A frame runs after each input, so press, move and release are seen one after the other and
    // not merged into one.
    void Stroke(glm::vec2 from, glm::vec2 to) {
        engine::Input::Press(0, from);
        Step();
        engine::Input::Move(0, to);
        Step();
        engine::Input::Release(0);
        Step();
    }
    // Puts a note on a cell and drags it onto the card.
    void PayWithNote(int cell, MoneyValue tier, const std::string& taskName) {
        game::Events::InvokeEvent(EventName::SpawnMoneyOnGrid,
                                  game::SpawnMoneyOnGridParameters{
                                      game::SpawnMoneySituation::onSpecificGrid, tier,
                                      glm::vec3(0.0f), cell, game::SpawnedMoneyType::Unidentified});
        // Gives the note time to arrive on its cell before its position is read for the press.
        RunFor(0.4f);
        game::MoneyObject* note = Grid().GetSpecificGrid(cell)->CurrentMoneyObject.Get();
        ASSERT_NE(note, nullptr);
        game::CardObject* card = Card(taskName);
        ASSERT_NE(card, nullptr) << taskName;
        Stroke(ScreenAt(note->transform().position()), OverCard(*card));
    }
};

TEST_F(ChapterEndToEndTest, PayingTheRequiredCardsByTouchEndsTheLevelAndLoadsTheNextOne) {
    for (const bool metaHouse : {false, true}) {
        SCOPED_TRACE(metaHouse);
        saved.EraseAll();
        setup.endInMetaHouse = metaHouse;
        Start();
        // The switch is on in both passes, so the chapter's own setting alone decides where the
        // level ends.
        game::QVRemoteConfig::SetEnableMetaHouse(true);
        RunFor(1.5f);  // begging runs, the board and the cards come in
        ASSERT_EQ(ActiveScene(), "Level01");
        // Made anew in each pass, so the counts below start from zero.
        testing_support::BusRecorder bus({EventName::LevelEnd, EventName::MoneySpentOnCard});

        PayWithNote(0, MoneyValue::Level4, "Sample_Haircut");  // 20 of 10 dollars
        ASSERT_EQ(bus.Count(EventName::MoneySpentOnCard), 1);
        EXPECT_EQ(engine::PrefsStore::GetInt("Sample_Haircut"), 1);
        // Leaves time for the change to come onto the board.
        RunFor(2.7f);
        // The note is 10 over the price. An 8 comes back whole, and 80% of the remaining 2 is 1.6,
        // which arrives as 1, so 8 + 1 = 9.
        EXPECT_EQ(BoardCash(), 9);  // the change: an 8 and 80% of the 2 left
        PayWithNote(1, MoneyValue::Level4, "Sample_Shoes");  // 20 of 25
        EXPECT_EQ(Card("Sample_Shoes")->CardCurrentValue(), 20);
        // 20 + 8 = 28 covers the price of 25 and finishes the second required card.
        PayWithNote(2, MoneyValue::Level3, "Sample_Shoes");  // and 8 more
        // The event comes once for each note spent, not once for each finished card: one note for
        // the haircut and two for the shoes.
        EXPECT_EQ(bus.Count(EventName::MoneySpentOnCard), 3);
        RunFor(1.0f);
        EXPECT_EQ(bus.Count(EventName::LevelEnd), 1);
        EXPECT_EQ(game::GameLoop::Level(), 2);
        ASSERT_TRUE(RunUntil([] { return ActiveScene() != "Level01"; }, 3.0f));
        EXPECT_EQ(ActiveScene(), metaHouse ? "MetaHouse" : "Level02");
        // A stop in the meta house must not move the level on a second time.
        EXPECT_EQ(game::GameLoop::Level(), 2);
        Stop();
    }
}

}  // namespace
}  // namespace story_tests
