/*
 * Follows a letter from the passer-by who throws it, through the board, to the camera where it is
 * read and closed. BuildStreet sets up the scene, and a letter then gets onto the board either by
 * PasserByThrows, which goes through the LetterController's conditions, or by LetterOnCell, which
 * skips them. From there a tap hands the piece over to its LetterHandler. Remote switches must be
 * set before BuildStreet, and the one-minute condition is met by advancing GameClock without
 * running frames.
 */
#include "content/economy/PassersBy.h"
#include "content/shell/Localization.h"
#include "engine/core/Random.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/economy/BegController.h"
#include "game/economy/BegHelperGirlController.h"
#include "game/economy/LetterController.h"
#include "game/economy/LetterHandler.h"
#include "game/framework/LocalizationService.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/CustomCameraParameters.h"
#include "game/shell/GameClock.h"
#include "game/shell/QVLocalization.h"
#include "game/story/MysteriousMan.h"
#include "tests/economy/BoardFixture.h"

#include <set>
#include <string>

namespace {

using game::EventName;
using game::LetterController;
using game::LetterHandler;
using game::MoneyValue;

// The level scene's board with the passers-by, the letters (one ready to be thrown) and the
// English texts.
class LetterTest : public testing_support::BoardFixture {
protected:
    static constexpr glm::vec3 kBeggar{0.0f, 0.0f, -2.0f};

    // The fixed seed makes the random choices repeat from run to run. The texts are registered
    // before the scene is built, and the story flag is cleared last, so play begins with the board
    // already shown.
    void BuildStreet(bool withMysteriousMan = false, bool withLetters = true) {
        engine::Random::Seed(3);
        content::RegisterLocalization();
        BuildScene();
        Build([&] {
            engine::Instantiate(content::HelperGirlsPrefab());
            if (withLetters) letters = &content::AddLetters(true);
            CreateObject("Localization").AddComponent<game::QVLocalization>();
            if (withMysteriousMan)
                CreateObject("MysteriousMan").AddComponent<game::MysteriousManController>();
        });
        Step();
        ShowBoard();
        game::BegController::SetIsStoryOngoing(false);
    }
    // A passer-by sent by the beggar's meter, and the time her throw takes to land.
    void PasserByThrows() {
        game::Events::InvokeEvent(EventName::SendBegHelperGirl, kBeggar);
        RunFor(2.2f);
    }
    void LetterOnCell(int index) {
        Put(index, MoneyValue::Letter);
        Step(2);
    }
    // The cell must hold a letter piece: both the note and its `_letter` are dereferenced
    // unchecked.
    LetterHandler& LetterOn(int index) {
        return *NoteOn(index)->_letter->GetComponent<LetterHandler>();
    }
    glm::vec2 AtLetter(int index) { return ScreenAt(NoteOn(index)->transform().position()); }

    // Stays null when BuildStreet is told to leave the letters out; such a test goes through
    // LetterController::Instance().
    LetterController* letters = nullptr;
    testing_support::BusRecorder bus{{EventName::LetterStartedToMoveTowardsCamera,
                                      EventName::SetCardUnlockCamera, EventName::ShowBegTutorial}};
};

TEST_F(LetterTest, APasserByCarriesTheLetterOnlyAfterAMinuteOfPlayAndOnlyOneLandsInAScene) {
    BuildStreet();
    PasserByThrows();
    EXPECT_NE(TierOn(7), MoneyValue::Letter) << "not in the first minute";
    // The throw was an ordinary note, so the letter is still waiting for a later passer-by.
    EXPECT_TRUE(letters->HasLetter);

    game::GameClock::Advance(61.0f);
    PasserByThrows();
    EXPECT_EQ(TierOn(5), MoneyValue::Letter) << "the second note ever takes cell 5";
    // A letter is saved as 999, while 99 stands for an empty cell in the checks further down.
    EXPECT_EQ(SavedTier(5), 999);
    EXPECT_TRUE(letters->IsAnyLetterSpawnedOnGrid());
    EXPECT_FALSE(letters->HasLetter);
    // The same wait brings the letter back when it found no cell, so this shows that landing is
    // what rules out another. The third throw then goes to cell 0 as an ordinary note.
    RunFor(LetterController::kOfferAgainDelay);
    EXPECT_FALSE(letters->HasLetter) << "a letter landed: no other comes in this scene";
    PasserByThrows();
    EXPECT_NE(TierOn(0), MoneyValue::Letter);
}

TEST_F(LetterTest, ALetterThatFindsNoCellIsOfferedAgainTenSecondsLater) {
    game::QVRemoteConfig::SetEnableLetter(true);
    BuildStreet();
    for (int i = 0; i < kCells; ++i) Put(i, MoneyValue::Level1);
    game::GameClock::Advance(61.0f);
    PasserByThrows();
    // The letter was handed out although it could not land, so it is neither on offer nor on the
    // board.
    EXPECT_FALSE(letters->HasLetter);
    EXPECT_FALSE(letters->IsAnyLetterSpawnedOnGrid());
    // The ten seconds run from the sending, not from the failed landing: the throw has used 2.2 s,
    // this wait brings the total to 9.9 s, and the next 0.2 s to 10.1 s.
    RunFor(LetterController::kOfferAgainDelay - 2.3f);
    EXPECT_FALSE(letters->HasLetter);
    RunFor(0.2f);
    EXPECT_TRUE(letters->HasLetter);
}

TEST_F(LetterTest, ALetterSwitchedOffRemotelyIsNeverCarried) {
    game::QVRemoteConfig::SetEnableLetter(false);
    BuildStreet();
    game::GameClock::Advance(61.0f);
    PasserByThrows();
    EXPECT_NE(TierOn(7), MoneyValue::Letter);
    // The switch stops the handing out, not the offer itself, so the letter stays ready.
    EXPECT_TRUE(letters->HasLetter);
}

// A tap sends the letter in front of the camera, where it opens; the piece leaves the board and
// the text is the day's first letter. Another tap while it is readable closes it.
TEST_F(LetterTest, ATappedLetterFliesToTheCameraOpensAndATapClosesIt) {
    BuildStreet();
    LetterOnCell(3);
    LetterHandler& letter = LetterOn(3);
    const glm::vec2 at = AtLetter(3);
    Tap(at);
    ASSERT_EQ(bus.Count(EventName::LetterStartedToMoveTowardsCamera), 1);
    const auto& raised = bus.Last(EventName::LetterStartedToMoveTowardsCamera)
                             .As<LetterHandler::MoveTowardsCamera>();
    // The event carries the letter and the seconds its flight takes, which the wait of one second
    // below relies on.
    EXPECT_EQ(raised.first, &letter);
    EXPECT_FLOAT_EQ(raised.second, 1.0f);
    EXPECT_TRUE(letter.IsTriggered);
    EXPECT_EQ(SavedTier(3), 99) << "the board no longer holds it";
    // The letter was the sole piece, so its removal empties the board and reports that; a second
    // removal would report it again.
    EXPECT_EQ(bus.Count(EventName::ShowBegTutorial), 1) << "the piece went once";

    engine::Camera& camera = *engine::Camera::main();
    // Hung under the camera, the letter keeps its place in the view; its goal (0, 0, 3) is three
    // units from the camera in the camera's own space.
    EXPECT_EQ(letter.transform().parent(), &camera.transform());
    EXPECT_EQ(letter._text->text, "Hello, don't be afraid! I am your friend.");
    EXPECT_EQ(letter._text->fontStyle, engine::FontStyles::Italic);
    // Counted at the tap, before the letter has arrived or opened.
    EXPECT_EQ(LetterController::NumOfLettersOpened(), 1);
    RunFor(1.0f);
    EXPECT_NEAR(glm::distance(letter.transform().localPosition(), glm::vec3(0, 0, 3)), 0.0f, 1e-4f);
    Tap(at + glm::vec2(5.0f));
    EXPECT_EQ(bus.Count(EventName::LetterStartedToMoveTowardsCamera), 1)
        << "a letter on its way raises nothing";
    // Brings the time since the tap to about 2.6 s: the flight and the opening are over, and the
    // letter has not yet closed by itself.
    RunFor(1.6f);
    EXPECT_TRUE(letter.IsLetterInFrontOfCamera());
    EXPECT_TRUE(letter.gameObject().activeSelf());

    // The letter fills the view, so a tap away from its old cell closes it. The flags drop at
    // once, and the object is switched off within the next 0.6 s.
    Tap({540, 960});
    EXPECT_FALSE(letter.IsLetterInFrontOfCamera());
    EXPECT_FALSE(letter.IsTriggered);
    RunFor(0.6f);
    EXPECT_FALSE(letter.gameObject().activeSelf());
    EXPECT_EQ(bus.Count(EventName::SetCardUnlockCamera), 0) << "closed by tap: no turn";
}

TEST_F(LetterTest, InASceneWithoutLettersTheFirstLetterBringsItsOwnController) {
    BuildStreet(false, false);
    EXPECT_EQ(LetterController::Instance(), nullptr);
    // The controller made for a letter already on the board has none to hand out, yet it is enough
    // to make the tap work.
    LetterOnCell(3);  // restored from the saved board
    ASSERT_NE(LetterController::Instance(), nullptr);
    EXPECT_FALSE(LetterController::Instance()->HasLetter);
    Tap(AtLetter(3));
    EXPECT_EQ(bus.Count(EventName::LetterStartedToMoveTowardsCamera), 1);
}

TEST_F(LetterTest, ALetterLeftOpenTurnsTheCameraToTheMysteriousManAndCloses) {
    BuildStreet(true);
    LetterOnCell(3);
    LetterHandler& letter = LetterOn(3);
    Tap(AtLetter(3));
    // The four stages add up to 5.755 s, the first being the flight. The camera must not have
    // turned at 5.655 s and must have by 5.855 s, so a change to one stage's length has to be
    // repeated here.
    RunFor(1.0f + 0.505f + 1.05f + 3.2f - 0.1f);
    EXPECT_EQ(bus.Count(EventName::SetCardUnlockCamera), 0);
    EXPECT_TRUE(letter.gameObject().activeSelf());
    RunFor(0.2f);
    ASSERT_EQ(bus.Count(EventName::SetCardUnlockCamera), 1);
    const auto& shot = bus.Last(EventName::SetCardUnlockCamera).As<game::CustomCameraParameters>();
    EXPECT_FLOAT_EQ(shot.targetFOV, 30.0f);
    EXPECT_FLOAT_EQ(shot.setDuration, 1.5f);
    EXPECT_EQ(shot.lookOffset, glm::vec3(0.0f, 0.5f, 0.0f));
    RunFor(0.6f);
    EXPECT_FALSE(letter.gameObject().activeSelf());
}

// The shipped tables agree with the default texts: "letter0" and "letter1" hold the first.
TEST_F(LetterTest, TheTextTablesHoldEveryLetterKeyWithItsDefaultText) {
    BuildStreet();
    const std::vector<std::string>& texts = letters->_letterTexts;
    // The fallback "missing" matches none of the texts, so an absent key fails the comparison
    // instead of passing unnoticed.
    EXPECT_EQ(game::QVLocalization::GetLocalizedString("letter0", "missing"), texts[0]);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(game::QVLocalization::GetLocalizedString("letter" + std::to_string(n), "missing"),
                  texts[static_cast<std::size_t>(n - 1)]);
}

// The day's letters come in order under "letter1" up, then drawn at random under "letter0" up; a
// controller without texts shows "letter0". A new day starts the order again.
TEST_F(LetterTest, TheLettersOfADayComeInOrderThenAtRandomAndANewDayStartsAgain) {
    BuildStreet();
    // Replaces the English table with texts that name their own key, so a result such as "L2"
    // tells which key was used. LoadDefault must follow, since the earlier table has already been
    // read.
    engine::Resources::RegisterAsset(
        "Localization/English",
        std::make_shared<engine::TextAsset>(engine::TextAsset{
            "Key,Text,Note\nletter0,L0,\nletter1,L1,\nletter2,L2,\nletter3,L3,\n"}));
    game::Localization::LocalizationService::Instance().LoadDefault();
    // With none opened the next letter is "letter1", with two opened it is "letter3": the key is
    // one ahead of the count.
    for (int opened = 0; opened < 3; ++opened) {
        LetterController::SetNumOfLettersOpened(opened);
        EXPECT_EQ(letters->LetterText(), "L" + std::to_string(opened + 1));
    }
    LetterController::SetNumOfLettersOpened(3);
    std::set<std::string> drawn;
    // Past the third letter the keys run from 0 to 2, so "L3" must not turn up. Sixty draws make
    // it all but certain that the three others each appear.
    for (int i = 0; i < 60; ++i) drawn.insert(letters->LetterText());
    EXPECT_EQ(drawn, (std::set<std::string>{"L0", "L1", "L2"}));

    game::Events::InvokeEvent(EventName::DayChanged, 2);
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(engine::PrefsStore::GetInt("MystLetters_Count", -1), 0);
    letters->_letterTexts.clear();
    // The count is 0 here, which would give "L1" if there were texts; the empty list is checked
    // first.
    EXPECT_EQ(letters->LetterText(), "L0");
}

// Letters are tapped on layer 9, which nothing else of the board or the cards uses.
TEST_F(LetterTest, LettersAreTappedOnLayer9) {
    BuildStreet();
    // A mask with bit 9 set, while the layer below is the plain number 9. The piece itself lies on
    // another layer, so a touch can tell the envelope from the note around it.
    EXPECT_EQ(letters->_gridCamera, 1 << 9);
    LetterOnCell(3);
    EXPECT_EQ(LetterOn(3)._collider->gameObject().layer, 9);
    EXPECT_NE(NoteOn(3)->gameObject().layer, 9);
}

// A second finger opens the letter whose piece the first finger is dragging: the drag lets go of
// it, the piece goes once, and the first finger's lift puts nothing back on the board.
TEST_F(LetterTest, ALetterOpenedWhileDraggedLeavesTheDragAndTheBoardOnce) {
    BuildStreet();
    LetterOnCell(3);
    // A second note keeps the board from becoming empty when the letter goes, and gives the finger
    // something to drag at the end.
    Put(0, MoneyValue::Level2);
    Step();
    // The finger takes the piece by its rim, beside the envelope.
    engine::Input::Press(0, ScreenAt(NoteOn(3)->transform().position() + glm::vec3(0.37f, 0, 0)));
    Step(8);
    engine::Input::Move(0, OverCell(9));
    Step(10);
    ASSERT_TRUE(board.raycast->IsDragging());
    // Held as a Ref, so that the test can see later that the piece was destroyed.
    engine::Ref<game::MoneyObject> carried(board.raycast->CurrentMoney());

    // The second finger lands on the middle of the carried piece, where the envelope is, and so
    // counts as a tap on the letter.
    engine::Input::Press(1, ScreenAt(carried->transform().position()));
    Step();
    EXPECT_EQ(bus.Count(EventName::LetterStartedToMoveTowardsCamera), 1);
    EXPECT_FALSE(board.raycast->IsDragging());
    EXPECT_EQ(board.raycast->CurrentMoney(), nullptr);
    engine::Input::Release(1);
    Step();
    // The first finger lifts over cell 9 with nothing in its grip. Both the cell the letter came
    // from and the one under the finger must stay saved as empty.
    engine::Input::Release(0);
    RunFor(0.5f);
    EXPECT_FALSE(carried);
    EXPECT_EQ(SavedTier(3), 99);
    EXPECT_EQ(SavedTier(9), 99);
    EXPECT_EQ(TierOn(0), MoneyValue::Level2);
    EXPECT_EQ(bus.Count(EventName::ShowBegTutorial), 0) << "one note is left";

    Drag(0, OverCell(9));  // the finger plays on
    EXPECT_EQ(TierOn(9), MoneyValue::Level2);
}

}  // namespace
