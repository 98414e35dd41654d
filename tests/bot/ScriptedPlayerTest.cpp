/*
 * Drives the scripted player through the first level and checks what its touches do there: begging
 * taps, note drags, card payments, letters, offers and panels. Most tests bring the game to a
 * ready board with PlayToBegging, lay out notes or a wallet, and then let Play or PlayUntil ask
 * the hand for its move before each frame. Results are read from the recorded bus events, the
 * engine's touches, the board and the hand's own counts. Tests that run several cases in one body
 * restart the game between them, so that one case doesn't colour the next.
 */
#include "bot/ScriptedPlayer.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/FindObjects.h"
#include "engine/services/DeviceServices.h"
#include "game/economy/AutoBegPopUp.h"
#include "game/economy/BegController.h"
#include "game/economy/DroppedWallet.h"
#include "game/economy/MoneyObject.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/economy/WalletDropper.h"
#include "game/services/Ads.h"
#include "game/services/InterstitialBreak.h"
#include "game/services/QVRemoteConfig.h"
#include "game/story/CardObject.h"
#include "game/story/CharacterType.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game::EventName;
using game::MoneyValue;

// The scripted player in the first level scene as it ships, once the chapter's intro is over.
class ScriptedPlayerTest : public shell_tests::GameRun {
protected:
    // One reported touch. The frame counts from the start of the Play call, not from the start of
    // the game, and equality is exact in all three fields, so two whole runs can be compared touch
    // by touch.
    struct Seen {
        std::int64_t frame;
        engine::TouchPhase phase;
        glm::vec2 at;
        friend bool operator==(const Seen&, const Seen&) = default;
    };

    // Device services go in after Start but before the level begins. Stepping on past the end of
    // the story matters, because the hand should find a board and cards that are already up.
    void PlayToBegging(bool deviceServices = false) {
        Start();
        // Advertisements load and are watched, as on a phone.
        if (deviceServices) engine::UseDeviceServices({});
        ASSERT_TRUE(PlayToLevelBegin(watch));
        ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 15.0f));
        Step(30);  // the board and the cards come up
    }
    // Plays with the hand for that many frames, keeping the touches the engine reports.
    std::vector<Seen> Play(bot::ScriptedPlayer& hand, int frames) {
        std::vector<Seen> seen;
        // The hand moves before the step and the touches are read after it, so a touch is noted
        // under the frame in which the engine reports it. Stationary touches are dropped: a finger
        // held still for 20 frames leaves only its beginning and its end.
        for (int i = 0; i < frames; ++i) {
            hand.BeforeFrame();
            Step();
            for (const engine::Touch& touch : engine::Input::touches())
                if (touch.phase != engine::TouchPhase::Stationary)
                    seen.push_back({i, touch.phase, touch.position});
        }
        return seen;
    }
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame and one met in the final frame still counts. It is called many times
    // and must not change anything.
    bool PlayUntil(bot::ScriptedPlayer& hand, const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            hand.BeforeFrame();
            Step();
        }
        return done();
    }
    // The note is asked for through the game's own event. The tests then step 30 or 60 frames, so
    // that it is in its cell before the hand starts to look.
    static void PutNote(MoneyValue value, int cell) {
        game::Events::InvokeEvent(
            EventName::SpawnMoneyOnGrid,
            game::SpawnMoneyOnGridParameters{game::SpawnMoneySituation::onSpecificGrid,
                                             value,
                                             {},
                                             cell,
                                             game::SpawnedMoneyType::Unidentified});
    }
    // Notes without a grid object are left out, so this is what lies in cells and not every note
    // in the scene. The order is that of the object search, which is why the tests count or search
    // the result instead of comparing it whole.
    static std::vector<MoneyValue> Board() {
        std::vector<MoneyValue> notes;
        for (auto* money : engine::FindObjectsOfType<game::MoneyObject>())
            if (money->GetGridObject()) notes.push_back(money->GetcurrentMoneyValue());
        return notes;
    }

    // The analytics texts of the dropped wallet's offer so far.
    std::vector<std::string> WalletOfferSteps() const {
        // The name is tested before the payload is read as text, because other recorded events
        // carry other types: MoneyMerged holds a MoneyValue. The steps stay in the order they were
        // raised, so the first one tells how the offer was answered.
        std::vector<std::string> steps;
        for (const auto& raise : bus.Raises())
            if (raise.name == EventName::CustomAnalyticEvent &&
                raise.payload.As<std::string>().ends_with(":DroppedWallet"))
                steps.push_back(raise.payload.As<std::string>());
        return steps;
    }
    // The wallet is there as soon as the character is sent, but it can't be collected yet; a test
    // has to wait for IsCollectable before it judges what the hand does.
    static game::DroppedWallet& SendWallet() {
        auto* dropper = engine::FindObjectOfType<game::WalletDropper>();
        dropper->SendWalletDropperChar();
        return *dropper->Wallet();
    }

    shell_tests::LevelBeginWatch watch;
    // Only the events listed here can be counted. A test that needs another one makes its own
    // recorder, as the one for the auto-beg offer does.
    testing_support::BusRecorder bus{{EventName::BegTap, EventName::MoneyMerged,
                                      EventName::MoneySpentOnCard, EventName::CharacterChanged,
                                      EventName::CustomAnalyticEvent}};
};

TEST_F(ScriptedPlayerTest, WatchesTheIntroThenBegsWithShortTaps) {
    Start();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    bot::ScriptedPlayer hand({.seed = 7});
    EXPECT_TRUE(Play(hand, 480).empty());  // the intro's 8 s
    ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 5.0f));
    Step(30);
    // Cleared right before the play, so that the BegTap count further down covers the same 600
    // frames as the touches.
    bus.Clear();
    const std::vector<Seen> seen = Play(hand, 600);
    // Touches that never moved are taps; the others are drags of the notes thrown meanwhile.
    int taps = 0;
    std::int64_t pressedAt = -1;
    bool moved = false;
    // Follows one press at a time: its beginning stores the frame and resets the flag, a movement
    // marks it as a drag, and its end counts it if it never moved. At 60 frames a second, a press
    // from frame 100 to 106 lasts 0.1 s and passes as a tap.
    for (const Seen& s : seen) {
        if (s.phase == engine::TouchPhase::Began) {
            pressedAt = s.frame;
            moved = false;
        }
        moved = moved || s.phase == engine::TouchPhase::Moved;
        if (s.phase != engine::TouchPhase::Ended || moved) continue;
        ++taps;
        EXPECT_LT(static_cast<float>(s.frame - pressedAt) * kDt, 0.2f);  // a tap, not a hold
    }
    EXPECT_GE(taps, 30);
    // Taps land on the beggar's street; a few fall while he stands up from a drag's pause.
    EXPECT_GE(bus.Count(EventName::BegTap), taps * 9 / 10);
}

TEST_F(ScriptedPlayerTest, DragsEqualNotesTogether) {
    PlayToBegging();
    // Two equal notes in separate cells don't merge by themselves; one has to be dragged onto the
    // other.
    PutNote(MoneyValue::Level1, 0);
    PutNote(MoneyValue::Level1, 10);
    Step(60);
    bot::ScriptedPlayer hand({.seed = 2});
    ASSERT_TRUE(PlayUntil(
        hand, [&] { return bus.Count(EventName::MoneyMerged) > 0; }, 600));
    EXPECT_EQ(bus.Last(EventName::MoneyMerged).As<MoneyValue>(), MoneyValue::Level2);
    Step(60);
    const auto board = Board();
    // At least one and not exactly one, since begging goes on meanwhile and may bring further
    // notes.
    EXPECT_GE(std::count(board.begin(), board.end(), MoneyValue::Level2), 1);
}

TEST_F(ScriptedPlayerTest, PaysTheCheapestCardWithANoteThatSettlesIt) {
    PlayToBegging();
    PutNote(MoneyValue::Level2, 5);   // 3 dollars
    PutNote(MoneyValue::Level3, 6);   // 8 dollars: settles the cheapest card (5)
    PutNote(MoneyValue::Level6, 13);  // 120 dollars
    Step(60);
    bot::ScriptedPlayer hand({.seed = 5});
    ASSERT_TRUE(PlayUntil(
        hand, [&] { return bus.Count(EventName::MoneySpentOnCard) > 0; }, 900));
    const auto& paid = bus.Last(EventName::MoneySpentOnCard).As<std::vector<game::Payload>>();
    // The first entry is the value of the note, not the price of the card. An 8 shows that the
    // hand passed over the 3, too small for a price of 5, and the 120, which would pay far too
    // much.
    EXPECT_EQ(paid.at(0).As<int>(), 8);
    EXPECT_EQ(paid.at(1).As<std::string>(), "Chapter1_WashFace");
}

TEST_F(ScriptedPlayerTest, TheSameSeedPlaysTheSameTouches) {
    // Each run gets the same start: game stopped, save emptied, same two notes in the same cells.
    // The save is erased after the stop, so nothing written while stopping can reach the next run,
    // and only the seed can make a difference.
    auto play = [&](std::uint64_t seed) {
        Stop();
        saved.EraseAll();  // a fresh profile each time
        PlayToBegging();
        PutNote(MoneyValue::Level1, 1);
        PutNote(MoneyValue::Level1, 2);
        Step(30);
        bot::ScriptedPlayer hand({.seed = seed});
        return Play(hand, 900);
    };
    const auto a = play(3);
    const auto b = play(3);
    EXPECT_EQ(a, b);
    // Without this check a hand that ignored its seed would pass too.
    EXPECT_NE(a, play(4));
}

TEST_F(ScriptedPlayerTest, OpensALetterLyingOnTheBoard) {
    PlayToBegging();
    PutNote(MoneyValue::Letter, 6);
    Step(30);
    bot::ScriptedPlayer hand({.seed = 4});
    ASSERT_TRUE(PlayUntil(
        hand,
        [] {
            const auto board = Board();
            return std::ranges::find(board, MoneyValue::Letter) == board.end();
        },
        600));
    // The empty board alone could have another cause; the count ties it to the hand, and to a
    // single opening.
    EXPECT_EQ(hand.counts().letters, 1);
}

// A wallet on the pavement is left to run out, unless the player accepts offers: then its bubble
// is tapped and the advertisement asked for.
TEST_F(ScriptedPlayerTest, ClaimsADroppedWalletOnlyWhenAcceptingOffers) {
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepting" : "declining");
        Stop();
        saved.EraseAll();
        // The analytics of the first pass would otherwise stand in front of those of the second,
        // and the first step is the one examined.
        bus.Clear();
        PlayToBegging(true);
        game::DroppedWallet& wallet = SendWallet();
        bot::ScriptedPlayer hand({.seed = 6, .acceptRewardedOffers = accept});
        ASSERT_TRUE(PlayUntil(
            hand, [&] { return wallet.IsCollectable(); }, 600));
        // Ends when the wallet has been claimed or has run out, after 30 s at most. Which of the
        // two it was is read from the analytics.
        PlayUntil(
            hand, [&] { return !wallet.IsCollectable(); }, 30 * 60);
        const std::vector<std::string> steps = WalletOfferSteps();
        ASSERT_FALSE(steps.empty());
        EXPECT_TRUE(
            steps.front().starts_with(accept ? "SpecialOffers:Clicked:" : "SpecialOffers:LoseIt:"))
            << steps.front();
        EXPECT_EQ(std::ranges::count_if(
                      steps,
                      [](const std::string& s) { return s.find(":LoseIt:") != std::string::npos; }),
                  accept ? 0 : 1);
    }
}

TEST_F(ScriptedPlayerTest, ChoosesABodyTypeWhenThePanelAsks) {
    Start();
    // Switched on before the level begins, so that the panel is already due when the hand starts
    // to play.
    game::QVRemoteConfig::SetEnableGender(true);
    ASSERT_TRUE(PlayToLevelBegin(watch));
    bot::ScriptedPlayer hand({.seed = 9});
    ASSERT_TRUE(PlayUntil(
        hand, [&] { return bus.Count(EventName::CharacterChanged) > 0; }, 600));
    EXPECT_NE(bus.Last(EventName::CharacterChanged).As<game::CharacterType>(),
              game::CharacterType::Undefined);
    EXPECT_GE(hand.counts().answers, 2);
}

TEST_F(ScriptedPlayerTest, ContinuesFromTheBreakBeforeAnAdvertisementWithoutWaitingForIt) {
    Start();
    engine::UseDeviceServices({});  // advertisements always there, and watched
    ASSERT_TRUE(PlayToLevelBegin(watch));
    bot::ScriptedPlayer hand({.seed = 3});
    // The panel is looked up on each call and may be absent, which counts as not shown.
    auto breakShown = [] {
        auto* panel = engine::FindObjectOfType<game::InterstitialBreak>();
        return panel && panel->IsShown();
    };
    ASSERT_TRUE(PlayUntil(hand, breakShown, 60 * 90));
    const float opened = engine::Time::time();
    const int answers = hand.counts().answers;
    ASSERT_TRUE(PlayUntil(
        hand, [&] { return !breakShown(); }, 60 * 5));
    EXPECT_LT(engine::Time::time() - opened, 4.0f);  // before the countdown ran out
    // Exactly one more answer: the hand pressed once and didn't go on pressing while the panel
    // closed.
    EXPECT_EQ(hand.counts().answers, answers + 1);
    ASSERT_TRUE(PlayUntil(
        hand, [] { return game::Ads::InterstitialShownCount() == 1; }, 60));
    // After the advertisement the hand begs on.
    const int taps = bus.Count(EventName::BegTap);
    Play(hand, 60 * 10);
    EXPECT_GT(bus.Count(EventName::BegTap), taps);
}

TEST_F(ScriptedPlayerTest, TakesTheAutoBegOfferOnceWhenToldToAndTurnsItDownOtherwise) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepting" : "declining");
        Start();
        engine::UseDeviceServices({});  // advertisements always there, and watched
        ASSERT_TRUE(PlayToLevelBegin(watch));
        // Made anew in each pass, so its count starts at zero both times.
        testing_support::BusRecorder offers{{EventName::AutoBegActivate}};
        log.Clear();
        bot::ScriptedPlayer hand({.seed = 5, .acceptRewardedOffers = accept});
        auto* offer = engine::FindObjectOfType<game::AutoBegPopUp>();
        ASSERT_TRUE(PlayUntil(
            hand, [&] { return offer->isShown(); }, 60 * 40));
        ASSERT_TRUE(PlayUntil(
            hand, [&] { return !offer->isShown(); }, 60 * 10));
        Play(hand, 60 * 3);  // an advertisement's length
        EXPECT_EQ(offers.Count(EventName::AutoBegActivate), accept ? 1 : 0);
        // TimeLeft is static and the accepting pass comes first, so the declining pass also shows
        // that nothing of the earlier time is left by then.
        EXPECT_EQ(game::AutoBegPopUp::TimeLeft() > 0.0f, accept);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "InitializeRewardedItem"));
        // The hand gives up its touch while the game still runs, so none is held across the stop
        // into the next pass.
        hand.LetGo();
        Stop();
    }
}

}  // namespace

namespace {

// A person reads the screen about every quarter of a second; the hand taps on in between.
TEST_F(ScriptedPlayerTest, LooksAtTheScreenNoMoreOftenThanAPersonNeedsTo) {
    PlayToBegging();
    bot::ScriptedPlayer hand({.seed = 4});
    Play(hand, 600);
    // One look per 15 frames gives 40 in 600 frames, and one more for the look at the very start.
    // The lower bounds below keep a hand that simply does nothing from passing.
    EXPECT_LE(hand.counts().looks, 600 / 15 + 1);
    EXPECT_GE(hand.counts().looks, 10);
    EXPECT_GE(hand.counts().taps, 30);
}

}  // namespace
