/*
 * Opens hidden panels right at a level's begin and checks that they are already set up and answer
 * taps. One value-parameterized suite covers two offer pop-ups, the other the body-type selection,
 * opened with no frame passed or after a second of play. A test starts the game, plays to the
 * level's begin and only then looks objects up, because they belong to the loaded scene. After
 * that, taps and stretches of run time drive the panel as a player would.
 */
#include "engine/core/GameObject.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/economy/AutoBegPopUp.h"
#include "game/framework/Events.h"
#include "game/services/RewardedItem.h"
#include "game/shell/GameLoop.h"
#include "game/story/BodyTypeSelectionHandler.h"
#include "tests/shell/HudRun.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using game::EventName;
using shell_tests::Object;

// A pop-up opened at the level's begin, before its window's turn to be built.
struct OfferCase {
    // Serves both as the name of the scene object to look up and as the test's name suffix, so it
    // has to be unique and made of characters that GoogleTest accepts in test names.
    const char* popUp;
    void (*open)();
    const char* placement;
    // GoogleTest finds this by argument-dependent lookup; without it a failing case would be
    // printed as the raw bytes of the struct.
    friend void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.popUp; }
};

class HiddenOfferTest : public shell_tests::HudRun,
                        public ::testing::WithParamInterface<OfferCase> {
protected:
    // Gives null when the window or the button has not been built, so a test can assert on the
    // result before following it.
    static engine::Transform* WindowButton(const char* button) {
        engine::Transform* window = Object(GetParam().popUp).transform().Find("Window");
        return window ? window->Find(button) : nullptr;
    }
};

TEST_P(HiddenOfferTest, OpenedAtTheLevelsBeginItIsSetUpAndItsDeclineButtonShutsIt) {
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    GetParam().open();
    // No frame runs between open() and this lookup, so the button and its placement must exist by
    // the time open() returns.
    engine::Transform* claim = WindowButton("ClaimButton");
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->gameObject().GetComponent<game::RewardedItem>()->Placement(),
              GetParam().placement);
    RunFor(3.5f);  // faded in, the decline button too
    ASSERT_TRUE(Object(GetParam().popUp).GetComponent<engine::CanvasGroup>()->blocksRaycasts);
    // The tap only starts the closing; the half second after it gives the panel time to become
    // inactive.
    TapOn(WindowButton("LoseItButton")->gameObject());
    RunFor(0.5f);
    EXPECT_FALSE(Object(GetParam().popUp).activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Offers, HiddenOfferTest,
    ::testing::Values(OfferCase{"AutoBegPopUp",
                                [] { engine::FindObjectOfType<game::AutoBegPopUp>()->ShowPopUp(); },
                                "FastBeg"},
                      OfferCase{"OutOfEnergyPanel",
                                [] {
                                    // The energy has to be zero before the event goes out, as the
                                    // panel stays shut while any is left.
                                    game::GameLoop::SetEnergy(0.0f);
                                    game::Events::InvokeEvent(EventName::OutOfEnergy);
                                },
                                "Energy"}),
    [](const auto& test) { return std::string(test.param.popUp); });

// Chapter one as it ships: the body-type cards are built when the panel first opens, or in a
// frame after the level's begin; opened after seconds of play.
class BodyTypeCardsTest : public shell_tests::GameRun, public ::testing::WithParamInterface<float> {
protected:
    shell_tests::LevelBeginWatch watch;
};

TEST_P(BodyTypeCardsTest, TheCardsShowNoChoiceUntilOneIsMade) {
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    RunFor(GetParam());
    auto& choice = *engine::FindObjectOfType<game::BodyTypeSelectionHandler>(true);
    // With the 0.0f parameter no time has been run since the level's begin, so this call itself
    // has to leave the cards in their unchosen state.
    choice.AskForBodyTypeSelection();
    ASSERT_TRUE(choice._panel);
    for (const auto* card : {&choice._male, &choice._female}) {
        EXPECT_FALSE(card->_iconSelected->gameObject().activeSelf());
        EXPECT_FALSE(card->_charBackground->gameObject().activeSelf());
        EXPECT_TRUE(card->_iconNotSelected->gameObject().activeSelf());
    }
    EXPECT_TRUE(choice.pickText->activeSelf());
    EXPECT_FALSE(choice.startText->activeSelf());
    RunFor(0.3f);  // grown in
    // Continuing stays locked until a card is tapped, so the story cannot go on without a body
    // type.
    EXPECT_FALSE(choice._continueStoryButton->interactable);
    TapOn(choice._male._iconNotSelected->gameObject());
    EXPECT_EQ(choice.selectedBodyType(), game::CharacterType::MainMale);
    EXPECT_TRUE(choice._male._iconSelected->gameObject().activeSelf());
    EXPECT_FALSE(choice._female._iconSelected->gameObject().activeSelf());
    EXPECT_TRUE(choice._continueStoryButton->interactable);
}

// At the begin itself, and once every part has had its frame.
INSTANTIATE_TEST_SUITE_P(OpenedAfter, BodyTypeCardsTest, ::testing::Values(0.0f, 1.0f),
                         [](const auto& test) {
                             // A float such as 0.0 holds a dot, which a test name may not, hence
                             // the words. Comparing exactly is fine because the parameter is the
                             // literal itself.
                             return test.param == 0.0f ? std::string("NoFrame")
                                                       : std::string("ASecond");
                         });

}  // namespace
