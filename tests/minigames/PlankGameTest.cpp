/*
 * Boots the game into the "Plank" scene and plays it by finger presses, checking tower placement,
 * landing rating, payout and both kinds of fall. A test enters the scene, waits for a named state
 * of the player's state machine, drops a plank of chosen length, then reads the result from the
 * player, the towers and the recorded events. The helpers look up the player and the towers afresh
 * on each call, so they keep working when a test stops one run and enters another. The event
 * recorder and the visited-state list outlive a run, so tests that count events over several runs
 * clear the recorder in between.
 */
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Random.h"
#include "engine/input/WalkInput.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/EnergyGameResult.h"
#include "game/minigames/plank/PlankGameData.h"
#include "game/minigames/plank/PlankPlayer.h"
#include "game/minigames/plank/PlankPlayerFSM.h"
#include "game/minigames/plank/PlankStates.h"
#include "game/minigames/plank/TowerManager.h"
#include "game/shell/GameLoop.h"
#include "game/story/MovementManager.h"
#include "tests/minigames/EnergyGameRun.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game::EnergyGameResult;
using game::EventName;
using game::GameLoop;
using game::PlankPlayer;
using game::PlankTower;
using game::TowerManager;
using shell_tests::Object;

class PlankGameTest : public minigame_tests::EnergyGameRun {
protected:
    // The lookup is dereferenced at once, so the scene must already be loaded; the reference must
    // not be kept past Stop().
    PlankPlayer& Player() { return *engine::FindObjectOfType<PlankPlayer>(); }
    TowerManager& Towers() { return *engine::FindObjectOfType<TowerManager>(); }
    std::string State() {
        // With no state machine in the scene the name is empty, so a wait can start before the
        // machine exists and simply goes on polling.
        auto* machine = engine::FindObjectOfType<game::PlankPlayerFSM>();
        return machine ? std::string(machine->Machine().ActiveStateName()) : std::string();
    }
    // Waits for a state and records the route to it: each poll appends the current state to
    // visited if it differs from the last entry. States passed during other waits, such as RunFor,
    // are not recorded.
    bool RunToState(std::string_view state, float timeout = 15.0f) {
        return RunUntil(
            [&] {
                const std::string now = State();
                if (visited.empty() || visited.back() != now) visited.push_back(now);
                return now == state;
            },
            timeout);
    }
    // The plank's length that puts its tip on the next tower's centre, plus the offset.
    float LengthTo(float offset = 0.0f) {
        // The heights are levelled first, so the distance is measured along the ground. The plank
        // starts a little ahead of the character, and that space comes off: a centre 3 units away,
        // a space of 0.4 and an offset of 0.2 give 3 - 0.4 + 0.2 = 2.8.
        const glm::vec3 next = Towers().LastTower()->transform().position();
        glm::vec3 at = Player().transform().position();
        at.y = next.y;
        return glm::distance(next, at) - Player().idleStateData.spaceBetweenPlayerAndLadder +
               offset;
    }
    // Holds the primary finger for so many frames, then lifts it.
    void Hold(int frames, glm::vec2 at = {540.0f, 1000.0f}) {
        engine::Input::Press(0, at);
        Step(frames);
        // The extra frame after the release lets the game see the finger lifted before the test
        // reads anything.
        engine::Input::Release(0);
        Step();
    }
    // Grows a ladder of about the length and drops it; the tip then lies exactly `length` out.
    void DropLadder(float length) {
        ASSERT_TRUE(RunToState("LadderControlState"));
        // The plank grows about 2 units a second, so with frames of 1/60 s a length of 3 takes 90
        // frames. The floor of 12 frames keeps a small length clear of the hold that is refused as
        // too short.
        Hold(std::max(12, static_cast<int>(length / (2.0f * kDt))));
        engine::Transform* ladder = Player().CurrLadder();
        ASSERT_NE(ladder, nullptr);
        // A hold gives lengths in whole frames, too coarse for offsets like 0.2, so the z scale,
        // which is the plank's length, is overwritten. This has to happen before the plank lands,
        // as the landing is judged by the tip.
        glm::vec3 scale = ladder->localScale();
        scale.z = length;
        ladder->SetLocalScale(scale);
    }
    // The rating picture shown, or -1.
    int ShownRating() {
        const auto& pictures = Player().plankGameCanvasData->successArray;
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i]->gameObject().activeSelf()) return static_cast<int>(i);
        return -1;
    }
    // Item1 is the energy earned and Item2 the game's name. Check the event's count before
    // calling, since this reads the last one recorded.
    const EnergyGameResult& Result() {
        return bus.Last(EventName::EnergyGameCompleted).As<EnergyGameResult>();
    }

    // The states seen by RunToState, without consecutive repeats.
    std::vector<std::string> visited;
};

// No seed is passed here, so tower count and gap are checked as ranges that must hold for whatever
// the generator gives.
TEST_F(PlankGameTest, TheGameTakesOverTheCharacterAndStandsTheFirstTwoTowers) {
    EnterGame("Plank");
    PlankPlayer& player = Player();
    engine::GameObject& character = player.gameObject();
    EXPECT_EQ(character.name(), "Player");
    EXPECT_EQ(engine::FindObjectsOfType<PlankPlayer>().size(), 1u);
    EXPECT_FALSE(Object("PlankPlayerTemplate").activeSelf());
    const auto* body = character.GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic);  // the template's settings
    EXPECT_TRUE(body->useGravity);
    // Freezing X and Z keeps the character upright while leaving it free to turn about Y towards
    // the next tower.
    EXPECT_EQ(body->constraints, engine::FreezeRotationX | engine::FreezeRotationZ);
    // Story movement and the navigation agent must be off, or they could steer the character
    // against the walk input this game uses.
    EXPECT_FALSE(character.GetComponent<game::MovementManager>()->enabled());
    EXPECT_FALSE(character.GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_EQ(player.thirdPersonController.Get(), character.GetComponent<engine::WalkInput>());
    EXPECT_EQ(minigame_tests::AnalyticsTexts(bus).back(), "InGame:EnergyGames:Started:Plank");
    ASSERT_TRUE(RunToState("LadderControlState"));
    TowerManager& towers = Towers();
    EXPECT_GE(towers.maxTowerCount(), 2);
    EXPECT_LE(towers.maxTowerCount(), 3);
    ASSERT_EQ(towers.plankTowerList().size(), 2u);
    // The first gap runs straight along z; sideways towers can come only after it.
    const glm::vec3 gap =
        towers.LastTower()->transform().position() - towers.LastLastTower()->transform().position();
    EXPECT_EQ(gap.x, 0.0f);
    EXPECT_GE(gap.z, 2.0f);
    EXPECT_LE(gap.z, 4.0f);
    // The character stands on the first tower.
    RunFor(0.5f);
    EXPECT_NEAR(character.transform().position().y, 0.0f, 1e-3f);
}

TEST_F(PlankGameTest, LadderHitsOnEveryTowerWinAndPayEachPickupAtOnce) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        EnterGame("Plank", seed);
        GameLoop::SetEnergy(1.0f);
        visited.clear();
        int crossings = 0;
        // There are at most 3 towers to cross, so the bound of 4 merely stops a run that fails to
        // finish.
        while (State() != "ReachedFinishTowerState" && crossings < 4) {
            ASSERT_TRUE(RunToState("LadderControlState")) << seed;
            // Both values are taken before the drop, because arriving on the tower changes them.
            const int towersBefore = static_cast<int>(Towers().plankTowerList().size());
            const float energyBefore = GameLoop::Energy();
            DropLadder(LengthTo());
            ASSERT_TRUE(RunToState("WalkState")) << seed;
            EXPECT_EQ(ShownRating(), 0) << seed;
            EXPECT_EQ(Player().TargetPlankTower(), Towers().LastTower()) << seed;
            ASSERT_TRUE(RunUntil([&] { return Player().IsReachedTargetPlankTower(); })) << seed;
            ++crossings;
            // The finish tower has no pickup and no successor, so the loop ends before those two
            // checks.
            if (Player().TargetPlankTower()->isFinishTower) break;
            // The pickup on the tower paid as the character got there; the next tower stands.
            EXPECT_FLOAT_EQ(GameLoop::Energy(), energyBefore + 5.0f) << seed;
            EXPECT_EQ(static_cast<int>(Towers().plankTowerList().size()), towersBefore + 1);
        }
        ASSERT_TRUE(RunToState("ReachedFinishTowerState")) << seed;
        EXPECT_EQ(crossings, Towers().maxTowerCount()) << seed;
        ASSERT_EQ(bus.Count(EventName::EnergyGameCompleted), 1) << seed;
        EXPECT_EQ(Result().Item2, "Plank");
        // Each tower but the finish pays 5: three crossings earn 5 * (3 - 1) = 10.
        EXPECT_EQ(Result().Item1, 5 * (crossings - 1)) << seed;
        EXPECT_EQ(Player().EarnedEnergy(), Result().Item1);
        EXPECT_TRUE(std::find(visited.begin(), visited.end(), "TurnToTowerState") != visited.end());
        RunFor(1.0f);
        EXPECT_TRUE(Object("ContinueButton").activeSelf()) << seed;
        Stop();
        // The recorder belongs to the fixture, not to the run; without clearing it the next seed
        // would find two completions.
        bus.Clear();
    }
}

TEST_F(PlankGameTest, TheRatingPictureFollowsTheLandingDistance) {
    struct Case {
        float offset;
        int picture;  // -1: none
        std::size_t pictures = 3;
    };
    // The comments count in steps of 0.3: 0.5 / 0.3 = 1.67 rounds to index 2. The last row keeps
    // that offset but leaves two pictures, so index 2 has nothing to show while the landing still
    // counts as a hit.
    const Case cases[] = {
        {0.0f, 0},     {0.2f, 1},  // 0.67 steps
        {-0.2f, 1},                // short of the centre the same
        {0.5f, 2},                 // 1.67 steps
        {0.5f, -1, 2},             // beyond the pictures there are
    };
    for (const Case& c : cases) {
        EnterGame("Plank", 5);
        // The array is cut before the drop because the picture is picked as the plank lands.
        Player().plankGameCanvasData->successArray.resize(c.pictures);
        DropLadder(LengthTo(c.offset));
        ASSERT_TRUE(RunToState("WalkState")) << c.offset;
        EXPECT_NE(Player().TargetPlankTower(), nullptr) << c.offset;
        EXPECT_EQ(ShownRating(), c.picture) << c.offset;
        // The tower squashes as the ladder lands.
        EXPECT_TRUE(engine::Tweens::IsTweening(Player().TargetPlankTower()->transform()));
        // One second is enough for the picture to be hidden again and the squash to finish at full
        // weight.
        RunFor(1.0f);
        EXPECT_EQ(ShownRating(), -1);
        EXPECT_FLOAT_EQ(Player().TargetPlankTower()->skinnedMeshRenderer->GetBlendShapeWeight(0),
                        100.0f);
        Stop();
    }
}

// The step of 0.5 is exact in binary, so these quotients are true halves: 0.5 goes to 0, 1.5 to 2,
// 2.5 to 2 and 3.5 to 4. Plain rounding up would give 1 for the first and 3 for the third.
TEST(PlankRatingTest, StepsRoundHalvesToTheEvenNeighbour) {
    struct Case {
        float distance;
        float step;
        std::size_t index;
    };
    const Case cases[] = {{0.0f, 0.3f, 0},  {0.2f, 0.3f, 1},  {0.5f, 0.3f, 2}, {0.25f, 0.5f, 0},
                          {0.75f, 0.5f, 2}, {1.25f, 0.5f, 2}, {1.75f, 0.5f, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(game::LadderControlState::RatingIndex(c.distance, c.step), c.index) << c.distance;
}

// A tip 1.2 short of the centre and one 1.0 beyond it both miss, but lead to different death
// states and plank masses.
TEST_F(PlankGameTest, AMissEndsThePlayAsAFallByTheTipsDepth) {
    struct Case {
        float offset;
        const char* state;
        float ladderMassShare;
        int earned;  // a plank too long takes the character over the tower's pickup
    };
    for (const Case& c :
         {Case{-1.2f, "DieWithLadderState", 0.75f, 0}, Case{1.0f, "DieState", 0.05f, 5}}) {
        EnterGame("Plank", 6);
        DropLadder(LengthTo(c.offset));
        ASSERT_TRUE(RunToState("WalkState")) << c.state;
        EXPECT_EQ(Player().TargetPlankTower(), nullptr);
        EXPECT_EQ(ShownRating(), -1);
        ASSERT_TRUE(RunToState(c.state)) << c.state;
        // It walked to the tip first.
        glm::vec3 tip = Player().CurrLadderTipPos();
        EXPECT_LT(glm::distance(tip, Player().transform().position()), 0.15f);
        const auto* ladderBody =
            Player().CurrLadder()->gameObject().GetComponent<engine::Rigidbody>();
        ASSERT_NE(ladderBody, nullptr);
        EXPECT_FLOAT_EQ(ladderBody->mass, c.ladderMassShare);
        // The camera lets go of the character, so it does not follow the fall.
        EXPECT_EQ(engine::VirtualCamera::Live()->follow.Get(), nullptr);
        // A fall also completes the game, once, and reports whatever was earned up to then.
        ASSERT_EQ(bus.Count(EventName::EnergyGameCompleted), 1);
        EXPECT_EQ(Result().Item1, c.earned);
        EXPECT_EQ(Result().Item2, "Plank");
        const float heightAtFall = Player().transform().position().y;
        RunFor(2.0f);
        EXPECT_LT(Player().transform().position().y, heightAtFall - 1.0f) << c.state;
        Stop();
        bus.Clear();
    }
}

TEST_F(PlankGameTest, AShortHoldAsksForALongerOneAndAHoldOnTheInterfaceDoesNothing) {
    EnterGame("Plank");
    ASSERT_TRUE(RunToState("LadderControlState"));
    Hold(6);  // 0.2 units
    EXPECT_EQ(Player().CurrLadder(), nullptr);
    const auto& played = engine::Haptics::Played();
    EXPECT_TRUE(std::find(played.begin(), played.end(), engine::HapticPattern::Failure) !=
                played.end());
    EXPECT_EQ(State(), "LadderControlState");
    // The press lands on the energy icon. Sixty frames would grow a plank of about 2 units, so it
    // is the position and not the length that refuses this one.
    const glm::vec3 icon = Object("EnergyIcon").transform().position();
    Hold(60, {icon.x, icon.y});
    EXPECT_EQ(Player().CurrLadder(), nullptr);
    EXPECT_EQ(State(), "LadderControlState");
    // A ladder grown past the reach of the next tower drops by itself and overshoots.
    engine::Input::Press(0, {540.0f, 1000.0f});
    ASSERT_TRUE(RunToState("WalkState"));
    engine::Input::Release(0);
    const float grown = Player().CurrLadder()->localScale().z;
    // LengthTo measures from where the character stands now, so this is read as the walk begins.
    // The plank let go by itself between 2.0 and 2.6 units past the tower's centre.
    EXPECT_GT(grown, LengthTo(2.0f));
    EXPECT_LT(grown, LengthTo(2.6f));
    EXPECT_TRUE(RunToState("DieState"));
}

TEST_F(PlankGameTest, OnlyTheTowerAheadCountsUnderTheTip) {
    EnterGame("Plank", 7);
    DropLadder(LengthTo(-1.2f));
    // The tower the character stands on is moved under the tip before the ladder lands.
    const glm::vec3 tip = Player().CurrLadder()->position() + glm::vec3(0, 0, LengthTo(-1.2f));
    Towers().LastLastTower()->transform().SetPosition(tip);
    ASSERT_TRUE(RunToState("WalkState"));
    EXPECT_EQ(Player().TargetPlankTower(), nullptr);
}

TEST_F(PlankGameTest, AWalkThatCannotArriveEndsInAFall) {
    EnterGame("Plank", 8);
    DropLadder(LengthTo(0.2f));
    ASSERT_TRUE(RunToState("WalkState"));
    ASSERT_NE(Player().TargetPlankTower(), nullptr);
    Player().thirdPersonController->speed = 0.0f;
    // With no speed the tip cannot be reached. The walk must still be going after 9 seconds and be
    // given up within the next 2, even though the plank hit its tower.
    EXPECT_FALSE(RunUntil([&] { return State() != "WalkState"; }, 9.0f));
    EXPECT_TRUE(RunToState("DieState", 2.0f));  // the tip lies past the tower's centre
    EXPECT_EQ(bus.Count(EventName::EnergyGameCompleted), 1);
}

TEST_F(PlankGameTest, TowersComeForwardOrLeftAndTheFinishAlwaysAhead) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        EnterGame("Plank", seed);
        ASSERT_TRUE(RunToState("LadderControlState"));
        TowerManager& towers = Towers();
        while (!towers.LastTower()->isFinishTower) towers.AddTower();
        const auto& list = towers.plankTowerList();
        // The first tower is not part of maxTowerCount, hence the one more.
        ASSERT_EQ(static_cast<int>(list.size()), towers.maxTowerCount() + 1) << seed;
        // The second tower and the finish are left out, as both must lie ahead. With a maximum of
        // 2 the list holds 3 towers and the loop does nothing; with 3 it checks index 2 alone.
        for (std::size_t i = 2; i + 1 < list.size(); ++i) {
            const glm::vec3 step =
                list[i]->transform().position() - list[i - 1]->transform().position();
            const bool forward = step.x == 0.0f && step.z >= 2.0f && step.z <= 4.0f;
            const bool left = step.z == 0.0f && step.x <= -2.0f && step.x >= -4.0f;
            EXPECT_TRUE(forward || left) << seed << " tower " << i;
        }
        const glm::vec3 last =
            list.back()->transform().position() - list[list.size() - 2]->transform().position();
        EXPECT_NEAR(last.x, 0.0f, 1e-5f) << seed;
        EXPECT_GE(last.z, 2.0f) << seed;
        // Reaching the finish adds nothing more.
        Player().onReachedTargetPlankTower.Raise();
        EXPECT_EQ(static_cast<int>(list.size()), towers.maxTowerCount() + 1);
        Stop();
    }
}

}  // namespace
