/*
 * Checks the hints that teach the player to beg, merge and upgrade. The tests of
 * ChapterOneHintsTest play the real game through PlayToBoard and then feed it touches or events,
 * while UITutorialTest and UpgradeStepHighlightTest build just the element they examine on an
 * empty canvas. Time moves only through Step and RunFor, so the waits in the tests are the timings
 * under test: a check just before and one just after a moment pin it down. BusRecorder counts the
 * events raised meanwhile, and its counts add up until Clear is called.
 */
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/economy/BegController.h"
#include "game/economy/GridManager.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/MoneyObject.h"
#include "game/economy/MoneySpawner.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/economy/UITutorial.h"
#include "game/economy/UpgradeStepHighlight.h"
#include "game/framework/Events.h"
#include "game/framework/LocalizationService.h"
#include "game/framework/TouchController.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/ClickTutorialParameters.h"
#include "game/shell/GameLoop.h"
#include "game/shell/ScreenMessage.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunHandlers.h"
#include "tests/support/UiScene.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using game::BegController;
using game::EventName;
using shell_tests::Object;
using testing_support::BusRecorder;

// Chapter one as it ships, from the splash to the board coming up after the intro.
class ChapterOneHintsTest : public shell_tests::GameRun {
protected:
    // `before` runs over the saved game before the level scene loads.
    void PlayToBoard(const std::function<void()>& before = {}) {
        // Start comes before `before`, so that the callback changes the running game's saved state
        // and settings while the level scene, which reads them, is still to come.
        Start();
        if (before) before();
        ASSERT_TRUE(PlayToLevelBegin(watch));
        // The level has begun while the intro still plays; the board is ready for a test when the
        // story is over and the grid is shown as well.
        ASSERT_TRUE(RunUntil(
            [] { return !BegController::IsStoryOngoing() && game::GridManager::IsGridShown(); },
            15.0f));
    }
    // Looked up by name at each call, because a test may stop and restart the game, which would
    // leave a kept reference pointing into the old scene.
    static engine::Transform& Hint() { return Object("TapTutorial").transform(); }
    // It pulses between 1 and 1.03 while shown.
    static bool Shown() { return Hint().localScale().x >= 1.0f; }
    static std::string Text() { return Object("TapTutorial").GetComponent<engine::Text>()->text; }
    // A short touch on the beggar.
    void TapToBeg() {
        // The touch goes to the beggar's position projected by the main camera, so it needs the
        // level scene loaded. A frame runs between press and release so that the game sees the
        // finger down before it sees it lift; one tap therefore costs two frames.
        const auto* beggar = engine::FindObjectOfType<BegController>();
        const glm::vec3 at =
            engine::Camera::main()->WorldToScreenPoint(beggar->transform().position());
        engine::Input::Press(0, {at.x, at.y});
        Step();
        engine::Input::Release(0);
        Step();
    }
    // Writes the notes straight into the saved board, one key per cell: {2, 2} stores tier 2 under
    // "MoneyLevelOnGrid2". It has an effect on the board only if it runs before the level loads,
    // hence its use inside `before`.
    static void PutNotes(std::initializer_list<std::pair<int, int>> notes) {
        for (auto [cell, tier] : notes)
            engine::PrefsStore::SetInt("MoneyLevelOnGrid" + std::to_string(cell), tier);
    }

    shell_tests::LevelBeginWatch watch;
    BusRecorder bus{{EventName::SpawnMoney, EventName::ShowBegTutorial}};
};

// The two boards sit on either side of the limit: $8 + $3 = $11 still gets the hint, and one more
// $1 note makes $12, which does not.
TEST_F(ChapterOneHintsTest, AtTheFirstLevelStartABoardWorthElevenOrLessGetsTheTapHint) {
    struct Case {
        std::initializer_list<std::pair<int, int>> notes;
        int total;
        bool shown;
    };
    // Tiers 0, 1 and 2 are $1, $3 and $8.
    for (const Case& c :
         {Case{{{2, 2}, {6, 1}}, 11, true}, Case{{{2, 2}, {6, 1}, {9, 0}}, 12, false}}) {
        // Both cases run in one test, so the game is stopped and the save wiped first; otherwise
        // the notes and progress of the first case would carry over into the second.
        Stop();
        saved.EraseAll();
        PlayToBoard([&] { PutNotes(c.notes); });
        RunFor(1.2f);
        EXPECT_EQ(Shown(), c.shown) << c.total;
        // A hint without this event must come from the check at the level's start, not from the
        // report of an empty board. The recorder is not cleared between the cases, so zero holds
        // for both.
        EXPECT_EQ(bus.Count(EventName::ShowBegTutorial), 0) << "the board was never empty";
    }

    // A board report whose list holds pieces shows nothing either.
    game::Events::InvokeEvent(EventName::ShowBegTutorial,
                              game::MoneySpawner::Instance()->moneylist());
    // The $12 board is still loaded and its hint hidden, so a hint seen now could come only from
    // the event just raised.
    RunFor(1.2f);
    EXPECT_FALSE(Shown());
}

TEST_F(ChapterOneHintsTest, WithIdleAutoTapTheTapHintStaysUntilTheMeterIsAThirdFull) {
    // The meter as every touch ends.
    struct EndRates {
        std::vector<float> rates;
        void OnTouchEnd() { rates.push_back(BegController::CurrentBegRate()); }
    } ends;
    testing_support::RunHandlers handlers;
    handlers.Add(EventName::TouchEnd, game::Handler::Of<&EndRates::OnTouchEnd>(&ends));
    PlayToBoard();
    RunFor(1.6f);  // the start check's hint and the empty board's
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(), "TAP TO BEG FASTER!");
    RunFor(3.0f);
    EXPECT_TRUE(Shown()) << "idle auto-tap alone keeps the meter low";
    // Drops the rates recorded during the wait, so that the list starts with the player's own
    // taps.
    ends.rates.clear();
    // Taps until the hint goes; the limit of 100 makes a hint that never goes fail at the next
    // check instead of looping forever.
    for (int taps = 0; taps < 100 && Shown(); ++taps) {
        TapToBeg();
        Step();
    }
    ASSERT_FALSE(Shown());
    ASSERT_GT(ends.rates.size(), 1u);
    // The rate falls as the taps fill the meter, and the hint goes at the first touch that ends
    // below -0.35. So the last recorded rate is below the limit and the earlier ones are not:
    // -0.1, -0.3, -0.4 would pass, -0.1, -0.4, -0.5 would not. The size check above makes sure
    // that there is an earlier rate to compare.
    EXPECT_LT(ends.rates.back(), -0.35f);
    for (std::size_t i = 0; i + 1 < ends.rates.size(); ++i) EXPECT_GE(ends.rates[i], -0.35f) << i;
    // Shown turns false as soon as the scale drops under 1, so the hint needs a little longer to
    // shrink to nothing.
    RunFor(0.2f);
    EXPECT_EQ(Hint().localScale(), glm::vec3(0.0f));
}

TEST_F(ChapterOneHintsTest, WithoutAutoTapTheFirstNoteEndsTheTapHintAndAnEmptiedBoardBringsItBack) {
    // The switch is set before the level loads, and it changes both the hint's text and the
    // condition that ends it: a first note instead of a fuller meter.
    PlayToBoard([] { game::QVRemoteConfig::Set_EnableAutoTap(false); });
    RunFor(1.2f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(), "TAP TAP TO BEG!");
    // Starts the count at zero, so the loop ends with the first note begged by these taps. The
    // hint must still be up before each of them.
    bus.Clear();
    for (int taps = 0; taps < 200 && bus.Count(EventName::SpawnMoney) == 0; ++taps) {
        EXPECT_TRUE(Shown());
        TapToBeg();
    }
    ASSERT_EQ(bus.Count(EventName::SpawnMoney), 1);
    RunFor(0.15f);
    EXPECT_EQ(Hint().localScale(), glm::vec3(0.0f));

    RunFor(3.0f);  // the note lands
    // A local list is walked rather than the spawner's own, since destroying a note takes it off
    // the board during the loop.
    const game::MoneyList notes = game::MoneySpawner::Instance()->moneylist();
    ASSERT_FALSE(notes.empty());
    for (const auto& note : notes) note->DestroyMoney();
    EXPECT_GE(bus.Count(EventName::ShowBegTutorial), 1);
    // The hint does not follow the empty board at once: it is still away after 0.9 s and up after
    // 1.2 s.
    RunFor(0.9f);
    EXPECT_FALSE(Shown()) << "a second after the board is live again";
    RunFor(0.3f);
    EXPECT_TRUE(Shown());
}

TEST_F(ChapterOneHintsTest, TheHandShowsTheFirstMergeBetweenTwoEqualNotesOnTheirScreenPoints) {
    PlayToBoard();
    RunFor(0.5f);  // the cells have come up
    // Created once the board is up, so that hints raised on the way there are not counted.
    BusRecorder hints{{EventName::ShowClickTutorial, EventName::HideClickTutorial}};
    for (int cell : {0, 3})
        game::Events::InvokeEvent(
            EventName::SpawnMoneyOnGrid,
            game::SpawnMoneyOnGridParameters{game::SpawnMoneySituation::onSpecificGrid,
                                             game::MoneyValue::Level2,
                                             {},
                                             cell,
                                             game::SpawnedMoneyType::Unidentified});
    // No frame has run since the two spawn events, so the hint must be raised while the second
    // note is being placed, as soon as a pair exists.
    ASSERT_GE(hints.Count(EventName::ShowClickTutorial), 1);
    const auto drag = hints.Last(EventName::ShowClickTutorial).As<game::ClickTutorialParameters>();
    const engine::Camera& camera = *engine::Camera::main();
    // Projects the note that lies on the cell, not the cell itself, so both cells must be occupied
    // when this is called.
    auto screenOf = [&](int cell) {
        return camera.WorldToScreenPoint(engine::FindObjectOfType<game::GridManager>()
                                             ->GetSpecificGrid(cell)
                                             ->CurrentMoneyObject->transform()
                                             .position());
    };
    EXPECT_EQ(drag.beginPoint, screenOf(0));
    EXPECT_EQ(drag.endPoint, screenOf(3));

    GameObject& hand = Object("ClickTutorial").transform().GetChild(0)->gameObject();
    Step();
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_NEAR(hand.transform().position().x, drag.beginPoint.x, 1e-3f);
    EXPECT_NEAR(hand.transform().position().y, drag.beginPoint.y, 1e-3f);
    // A quarter of the duration past the slide's end the hand must still rest on the second note,
    // fully opaque, and not have jumped back to the first.
    RunFor(drag.duration * 1.25f);
    EXPECT_NEAR(hand.transform().position().x, drag.endPoint.x, 1.0f);
    EXPECT_NEAR(hand.transform().position().y, drag.endPoint.y, 1.0f);
    EXPECT_EQ(Object("ClickTutorial").GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(ChapterOneHintsTest,
       AStatPointFliesAStarIntoTheStatsButtonAndTheHelpTextFollowsTheLanguage) {
    PlayToBoard();
    engine::Transform& flights = Object("StatPointFlight").transform();
    game::GameLoop::AddStatPoint(1, true);
    ASSERT_EQ(flights.childCount(), 1);
    // A Ref turns false once its object is destroyed, which lets the test see the star go. The
    // star is close to the button at 0.65 s and gone by 0.75 s, so the flight ends in between.
    engine::Ref<engine::Transform> star(flights.GetChild(0));
    RunFor(0.65f);
    ASSERT_TRUE(star);
    const glm::vec3 button = Object("StatsButton").transform().position();
    EXPECT_NEAR(star->position().x, button.x, 30.0f);
    EXPECT_NEAR(star->position().y, button.y, 30.0f);
    RunFor(0.1f);
    EXPECT_FALSE(star);

    GameObject& help = Object("BoardHelpText");
    // In English the sign's own mesh shows the words and the child label is off. Another language
    // swaps the two at once, while the label's text is checked a frame later.
    EXPECT_TRUE(help.GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(help.transform().GetChild(0)->gameObject().activeSelf());
    game::Localization::LocalizationService::Instance().Localization("German");
    EXPECT_FALSE(help.GetComponent<engine::MeshRenderer>()->enabled());
    GameObject& label = help.transform().GetChild(0)->gameObject();
    EXPECT_TRUE(label.activeSelf());
    Step();
    EXPECT_EQ(label.GetComponent<engine::Text>()->text, "ZIEHE GLEICHE SCHEINE ZUSAMMEN!");
}

// A hold hint on a HUD canvas, over a touch controller.
class UITutorialTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Build([&] {
            CreateObject("Touch").AddComponent<game::TouchController>();
            auto& canvas = testing_support::MakeCanvas();
            hint = &CreateObject("HoldHint", &canvas.transform());
            hint->AddComponent<engine::UIRect>();
            // The hand starts at x 0 and y 40; the tutorial is added after it and moves it along x
            // alone, so the 40 must survive the slide.
            hand = &testing_support::MakeElement(hint->transform(), "Hand", {0, 40}, {100, 100})
                        .gameObject();
            hint->AddComponent<game::UITutorial>();
        });
        Step();
    }
    float HandX() const { return hand->GetComponent<engine::UIRect>()->anchoredPosition().x; }

    GameObject* hint = nullptr;
    GameObject* hand = nullptr;
};

TEST_F(UITutorialTest, TheHandSlidesUntilTheFirstHeldTouchAndTheHintStaysAway) {
    // One round takes 3 s: 0 to 300 in the first 1.5 s and back in the next. The halfway check at
    // 150 is looser because the hand is moving fast there, whereas it turns at the ends.
    RunFor(0.75f);
    EXPECT_NEAR(HandX(), 150.0f, 8.0f);
    RunFor(0.75f);
    EXPECT_NEAR(HandX(), 300.0f, 1.0f);
    RunFor(1.5f);
    EXPECT_NEAR(HandX(), 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(hand->GetComponent<engine::UIRect>()->anchoredPosition().y, 40.0f);

    // Any place on the screen will do. The first frame reports the touch as begun and leaves the
    // hint up; the second reports it as held, and that hides it.
    engine::Input::Press(0, {500, 500});
    Step();
    EXPECT_TRUE(hint->activeSelf()) << "a touch that has only begun";
    Step();
    EXPECT_FALSE(hint->activeSelf());
    engine::Input::Release(0);
    Step();

    // Once dismissed, the hint switches itself off again even when something reactivates it, with
    // no finger down.
    hint->SetActive(true);
    Step();
    EXPECT_FALSE(hint->activeSelf());
}

// A row of upgrade steps in the stats window, each a UI element at its horizontal position.
class UpgradeStepHighlightTest : public testing_support::EngineFixture {
protected:
    // A step with a button is enabled or disabled; the others are lit or dimmed.
    void BuildRow(const std::vector<float>& positions, bool buttons = false) {
        Build([&] {
            auto& canvas = testing_support::MakeCanvas();
            GameObject& row = CreateObject("Steps", &canvas.transform());
            row.AddComponent<engine::UIRect>();
            for (std::size_t i = 0; i < positions.size(); ++i) {
                auto& step = testing_support::MakeElement(
                    row.transform(), "Step" + std::to_string(i), {positions[i], 0}, {60, 60});
                if (buttons) step.gameObject().AddComponent<engine::Button>();
            }
            highlight = &row.AddComponent<game::UpgradeStepHighlight>();
        });
        Step();
    }
    // The half second lets the scaling of the steps finish before Scales reads it.
    void Update(float value) {
        highlight->UpdateSteps(value);
        RunFor(0.5f);
    }
    std::vector<bool> Reached() const {
        std::vector<bool> reached;
        engine::Transform& row = highlight->transform();
        for (int i = 0; i < row.childCount(); ++i) {
            GameObject& step = row.GetChild(i)->gameObject();
            if (auto* button = step.GetComponent<engine::Button>())
                reached.push_back(button->interactable);
            else
                reached.push_back(step.GetComponent<engine::CanvasGroup>()->alpha() == 1.0f);
        }
        return reached;
    }
    // Rounded to two decimals, because the lists are compared exactly: a scale of 1.2499 counts as
    // 1.25.
    std::vector<float> Scales() const {
        std::vector<float> scales;
        engine::Transform& row = highlight->transform();
        for (int i = 0; i < row.childCount(); ++i)
            scales.push_back(std::round(row.GetChild(i)->localScale().x * 100.0f) / 100.0f);
        return scales;
    }

    game::UpgradeStepHighlight* highlight = nullptr;
};

TEST_F(UpgradeStepHighlightTest, StepsAreReachedFromTheirThresholdAndOneOrEqualStepsAlways) {
    struct Case {
        std::vector<float> positions;
        bool buttons;
        float value;
        std::vector<bool> reached;
        std::vector<float> scales;
    };
    // A step's threshold is its share of the way from the first position to the last, so 0, 100,
    // 200 and 300 give 0, 1/3, 2/3 and 1. A value of exactly 1/3 reaches the second step, while
    // 0.6 stays short of the third. A single step or equal positions span no distance, and all
    // count as reached at 0. The last reached step is the enlarged one, which makes it the third
    // of three equal ones.
    const Case cases[] = {
        {{0, 100, 200, 300}, false, 0.0f, {true, false, false, false}, {1.25f, 1, 1, 1}},
        {{0, 100, 200, 300}, false, 100.0f / 300.0f, {true, true, false, false}, {1, 1.25f, 1, 1}},
        {{0, 100, 200, 300}, true, 0.6f, {true, true, false, false}, {1, 1.25f, 1, 1}},
        {{0, 100, 200, 300}, false, 1.0f, {true, true, true, true}, {1, 1, 1, 1.25f}},
        {{150}, false, 0.0f, {true}, {1.25f}},
        {{80, 80, 80}, true, 0.0f, {true, true, true}, {1, 1, 1.25f}},
    };
    for (const Case& c : cases) {
        BuildRow(c.positions, c.buttons);
        Update(c.value);
        EXPECT_EQ(Reached(), c.reached) << c.value << " over " << c.positions.size();
        EXPECT_EQ(Scales(), c.scales) << c.value << " over " << c.positions.size();
        // The old row is removed before the next is built; until then `highlight` must not be
        // used.
        engine::Destroy(highlight->gameObject());
        Step();
    }
}

TEST_F(UpgradeStepHighlightTest, OnlyANewStepReachedWithASpentPointSaysLevelUp) {
    BuildRow({0, 100, 200, 300});
    BusRecorder messages{{EventName::ScreenMessage}};
    // The first step is reached at 0, yet without a spent point this stays silent.
    Update(0.0f);
    EXPECT_EQ(messages.Count(EventName::ScreenMessage), 0) << "nothing spent yet";

    game::Events::InvokeEvent(EventName::StatPointSpent);
    // With thresholds at 0, 1/3, 2/3 and 1, going from 0 to 0.4 reaches the second step, and the
    // point just spent turns that into a message.
    Update(0.4f);
    ASSERT_EQ(messages.Count(EventName::ScreenMessage), 1);
    const auto& shown = messages.Last(EventName::ScreenMessage).As<game::ScreenMessageParameters>();
    EXPECT_EQ(shown.message, "LEVEL UP!");
    EXPECT_EQ(shown.duration, 1.0f);
    EXPECT_TRUE(shown.isPositive);

    Update(0.4f);  // the window opened again
    game::Events::InvokeEvent(EventName::StatPointSpent);
    // 0.5 is still under 2/3, so nothing new is reached, but this update uses up the spent point.
    // That is why 0.7, which does reach the third step, says nothing, and the count stays at the
    // one message from before.
    Update(0.5f);  // a point spent without a new step
    Update(0.7f);  // a new step, but no point spent since the last update
    EXPECT_EQ(messages.Count(EventName::ScreenMessage), 1);
}

}  // namespace
