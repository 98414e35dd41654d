/*
 * Plays the board at random and keeps a ledger of its notes from the events on the bus. After a
 * frame the ledger is compared with the saved board, and the saved board with the live one. Begin
 * and Stop rebuild the scene over the same saved game, while the ledger lives in the fixture and
 * carries on across restarts. Each Step therefore needs its FrameEnd, or the events of that frame
 * are booked late.
 */
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/economy/MoneyThrowedToBoardParameters.h"
#include "game/services/QVRemoteConfig.h"
#include "tests/economy/BoardFixture.h"
#include "tests/support/RunFixture.h"

#include <map>
#include <random>

namespace {

using game::EventName;
using game::MoneyValue;

// Far more than a run can pay in, so the card keeps taking notes to the end.
constexpr std::int64_t kNeverPaidOff = 1'000'000'000;

// Runs of the board scene over one saved game, played at random: throws, drags onto cells and the
// card, auto-merges, idle time and restarts at any moment (also inside a merge or a drag).
class BoardRandomTest : public testing_support::RunFixture,
                        public testing_support::BoardScene,
                        public ::testing::WithParamInterface<std::uint32_t> {
protected:
    // RunFixture is constructed before BoardScene, so the builder, which fills the board, may run
    // only after construction, once Start is called.
    BoardRandomTest()
        : RunFixture([this] {
              return std::vector<engine::SceneEntry>{{"Scenes/Board.scene", [this] {
                                                          BuildBoardScene(kNeverPaidOff);
                                                          // Set inside the builder because every restart makes
                                                          // a new spawner.
                                                          board.spawner->_rewardedMoneySpawnChance =
                                                              0.0f;
                                                      }}};
          }) {}

    void Begin() {
        Start();
        game::QVRemoteConfig::SetEnableAutoMerge(true);
        // Adding the frame count gives each restart other draws that still repeat from run to run:
        // seed 7 at frame 120 becomes 127.
        engine::Random::Seed(GetParam() + static_cast<std::uint32_t>(frames));
        Step();
        OpenCard();
        ShowBoardNow();
        // Checks the board just loaded against the ledger before anything is played on it.
        FrameEnd();
    }

    // Every note accounted for, and the saved board is the live board.
    void FrameEnd() {
        for (const auto& raise : bus.Raises()) {
            if (raise.name == EventName::MoneyThrowedToBoard) {
                ++expected[raise.payload.As<game::MoneyThrowedToBoardParameters>()
                               .money.moneyValue];
            } else if (raise.name == EventName::MoneyMerged) {
                // The payload is the tier that was made, and two notes of the tier below went into
                // it: making tier 2 takes two from tier 1 and adds one to tier 2.
                const auto made = raise.payload.As<MoneyValue>();
                expected[static_cast<MoneyValue>(static_cast<int>(made) - 1)] -= 2;
                ++expected[made];
                ++merges;
            } else if (raise.name == EventName::MoneySpentOnCard_Achievements) {
                --expected[raise.payload.As<game::Money>().moneyValue];
                ++payments;
            }
        }
        // Without this the same raises would be booked again next frame.
        bus.Clear();
        std::map<MoneyValue, int> onBoard;
        for (int tier : SavedBoard())
            if (tier != 99) ++onBoard[static_cast<MoneyValue>(tier)];
        // A tier whose notes are all gone would stay as a zero entry, which the map comparison
        // counts as a difference.
        std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
        ASSERT_EQ(onBoard, expected) << "frame " << frames;
        // The ledger knows only amounts per tier; this compares cell by cell and so catches a note
        // saved in the wrong place.
        ASSERT_EQ(SavedBoard(), LiveBoard()) << "frame " << frames;
        ++frames;
    }
    void Frames(int count) {
        // A failed ASSERT leaves only FrameEnd, so the loop has to ask for the failure itself.
        for (int i = 0; i < count && !HasFatalFailure(); ++i) {
            Step();
            FrameEnd();
        }
    }
    std::vector<int> Occupied() {
        std::vector<int> cells;
        for (int i = 0; i < kCells; ++i)
            if (NoteOn(i)) cells.push_back(i);
        return cells;
    }

    // A drag as a finger does it: press, a move, lift; or a restart while the note is carried.
    void Carry(int from, glm::vec2 to, bool restartInside) {
        engine::Input::Press(0, ScreenAt(NoteOn(from)->transform().position()));
        Frames(1);
        engine::Input::Move(0, to);
        Frames(1);
        // No event is raised for a note in the hand, so after the restart it must still be on the
        // board.
        if (restartInside) {
            Stop();
            Begin();
            return;
        }
        engine::Input::Release(0);
        Frames(1);
    }

    testing_support::BusRecorder bus{{EventName::MoneyThrowedToBoard, EventName::MoneyMerged,
                                      EventName::MoneySpentOnCard_Achievements}};
    std::map<MoneyValue, int> expected;
    int frames = 0;
    int merges = 0;
    int payments = 0;
};

TEST_P(BoardRandomTest, EveryNoteIsAccountedForAndTheSavedBoardIsTheLiveBoard) {
    // A generator of the test's own, so that draws the game makes from engine::Random do not shift
    // this sequence.
    std::mt19937 random(GetParam());
    auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    // Gives 0 to count - 1, so count must be at least 1.
    auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };

    Begin();
    int restarts = 0;
    for (int step = 0; step < 400 && !HasFatalFailure(); ++step) {
        // Out of a hundred: 35 throws, 40 drags, 5 auto-merges, 15 idle stretches and 5 restarts.
        const int action = pick(100);
        if (action < 35) {
            // Just the three lowest tiers, so that equal notes meet often enough to merge.
            Throw(static_cast<MoneyValue>(pick(3)));
            Frames(1);
        } else if (action < 75) {
            const std::vector<int> occupied = Occupied();
            if (occupied.empty()) continue;
            const int from =
                occupied[static_cast<std::size_t>(pick(static_cast<int>(occupied.size())))];
            const glm::vec2 to = chance(15) ? OverCard() : OverCell(pick(kCells));
            Carry(from, to, chance(5));
        } else if (action < 80) {
            game::Events::InvokeEvent(EventName::AutoMergeActive, 2.0f);
            Frames(1);
        } else if (action < 95) {
            Frames(pick(40));
        } else {
            Stop();
            Begin();
            ++restarts;
        }
    }
    // Lets throws and merges still under way finish, with every frame checked.
    Frames(240);
    // Lower bounds that keep a run from passing without having merged, paid or restarted. Restarts
    // inside a drag are not counted.
    EXPECT_GT(merges, 5);
    EXPECT_GT(payments, 0);
    EXPECT_GT(restarts, 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BoardRandomTest, ::testing::Values(1u, 7u, 42u, 2024u));

}  // namespace
