/*
 * Plays the shipped Crossy Road minigame from entry to result, with real taps and engine time. A
 * test enters the game, usually parks the cars, then hops or moves pickups, a car or the player
 * together to cause a contact. Outcomes are read from three places: the completed event on the
 * bus, the game's energy and the saved keys. The later tests go through several plays or a
 * restart, where only saved values carry over.
 */
#include "engine/core/Random.h"
#include "engine/input/WalkInput.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/save/PrefsStore.h"
#include "game/minigames/EnergyGameResult.h"
#include "game/minigames/MiniGameCommonCanvasData.h"
#include "game/minigames/crossyroad/CrossyCar.h"
#include "game/minigames/crossyroad/CrossyEnergy.h"
#include "game/minigames/crossyroad/CrossyFinish.h"
#include "game/minigames/crossyroad/CrossyGameManager.h"
#include "game/minigames/crossyroad/CrossyMapGenerator.h"
#include "game/minigames/crossyroad/CrossyPlayer.h"
#include "game/shell/GameLoop.h"
#include "game/story/MovementManager.h"
#include "tests/minigames/EnergyGameRun.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game::CrossyEnergy;
using game::CrossyMapGenerator;
using game::CrossyPlayer;
using game::EnergyGameResult;
using game::EventName;
using game::GameLoop;
using shell_tests::Object;

class CrossyRoadTest : public minigame_tests::EnergyGameRun {
protected:
    // Dereferences the search result, so it needs a running game with the character still there;
    // after a car hit the search returns null.
    CrossyPlayer& Player() { return *engine::FindObjectOfType<CrossyPlayer>(); }
    CrossyMapGenerator& Strip() { return *engine::FindObjectOfType<CrossyMapGenerator>(); }
    // A snapshot of plain pointers. Collecting a pickup destroys it, so its entry must not be used
    // afterwards.
    std::vector<CrossyEnergy*> ShownPickups() {
        std::vector<CrossyEnergy*> shown;
        for (auto* energy : engine::FindObjectsOfType<CrossyEnergy>()) shown.push_back(energy);
        return shown;
    }
    // Clears the lanes of cars, so that a test hops where it likes.
    void ParkAllCars() {
        // Cars are switched off, not destroyed, so a test can still find one with an inactive
        // search and bring it back.
        for (auto* car : engine::FindObjectsOfType<game::CrossyCar>())
            car->gameObject().SetActive(false);
    }
    // A key that was never saved gives the fallback, which is how a fresh game reads. A value
    // saved as another type makes std::get throw.
    int SavedInt(std::string_view key, int otherwise) {
        const engine::PrefValue* value = saved.Find(key);
        return value ? std::get<int>(*value) : otherwise;
    }
    // Item1 is the energy earned in this play and Item2 the game's name. Tests check the event
    // count first, so that there is a result to read.
    const EnergyGameResult& Result() {
        return bus.Last(EventName::EnergyGameCompleted).As<EnergyGameResult>();
    }
};

TEST_F(CrossyRoadTest, TheGameTakesOverTheMainCharacter) {
    EnterGame("Crossy Road");
    CrossyPlayer& player = Player();
    engine::GameObject& character = player.gameObject();
    EXPECT_EQ(character.name(), "Player");
    EXPECT_FLOAT_EQ(player.forwardAmount, 5.0f);  // the template's values
    EXPECT_NE(player.animator.Get(), nullptr);
    // The story movement, the navigation agent and the walk input would each move the character
    // too, so all three must be off while the minigame hops it.
    EXPECT_FALSE(character.GetComponent<game::MovementManager>()->enabled());
    EXPECT_FALSE(character.GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_FALSE(character.GetComponent<engine::WalkInput>()->enabled());
    const auto colliders = character.GetComponentsInChildren<engine::Collider>(true);
    // At least two colliders are needed, or the check that the others are off would pass on an
    // empty range.
    ASSERT_GE(colliders.size(), 2u);
    EXPECT_TRUE(colliders.front()->enabled());
    EXPECT_TRUE(
        std::none_of(colliders.begin() + 1, colliders.end(), [](auto* c) { return c->enabled(); }));
    // The template itself never plays.
    EXPECT_FALSE(Object("CrossyPlayerTemplate").activeSelf());
    // The search skips inactive objects, so the switched-off template is not counted and only the
    // main character remains.
    EXPECT_EQ(engine::FindObjectsOfType<CrossyPlayer>().size(), 1u);
    EXPECT_EQ(minigame_tests::AnalyticsTexts(bus).back(), "InGame:EnergyGames:Started:Crossy");
}

TEST_F(CrossyRoadTest, TheStripHoldsTenRoadsAPickupOnAtMostTenAndTheFinishBehindItsLastLane) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        EnterGame("Crossy Road", seed);
        CrossyMapGenerator& strip = Strip();
        EXPECT_GE(strip.Roads(), CrossyMapGenerator::kMinRoads) << seed;
        EXPECT_EQ(static_cast<int>(strip.Lines().size()), strip.lineCount) << seed;
        const auto& lines = strip.Lines();
        // As in the table test, the first triple checked is lanes 1 to 3.
        for (std::size_t i = 3; i < lines.size(); ++i)
            EXPECT_FALSE(lines[i] == lines[i - 1] && lines[i] == lines[i - 2])
                << "three equal lanes at " << i << ", seed " << seed;
        EXPECT_FLOAT_EQ(strip.finish->transform().position().z,
                        5.0f * static_cast<float>(strip.lineCount));
        EXPECT_LE(ShownPickups().size(), 10u) << seed;
        // Each seed needs a fresh play, so the game is stopped before the next entry.
        Stop();
    }
}

TEST_F(CrossyRoadTest, ATapHopsOneLaneAndTapsDuringAHopOrOnTheInterfaceAreDropped) {
    EnterGame("Crossy Road");
    ParkAllCars();
    CrossyPlayer& player = Player();
    const float start = player.transform().position().z;
    TapScreen();
    EXPECT_TRUE(player.IsHopping());
    // The distance checked below shows that this tap is dropped and not queued: half a second
    // later the player is one lane of 5 further, not two.
    TapScreen();  // still in the air
    RunFor(0.5f);
    EXPECT_NEAR(player.transform().position().z, start + 5.0f, 1e-4f);
    // The hop must end at the height it started from, or the player would drift up or down over
    // many lanes.
    EXPECT_NEAR(player.transform().position().y, CrossyPlayer::kHopStartHeight, 1e-4f);
    // The energy icon is interface: a tap on it does not hop.
    const glm::vec3 counter = Object("EnergyIcon").transform().position();
    TapScreen({counter.x, counter.y});
    RunFor(0.5f);
    EXPECT_NEAR(player.transform().position().z, start + 5.0f, 1e-4f);
}

TEST_F(CrossyRoadTest, HoppingTheWholeStripCollectsEveryPickupOnTheWayAndWinsAtTheFinish) {
    EnterGame("Crossy Road", 7);
    ParkAllCars();
    // A known starting energy lets the end value be computed: with 8 pickups it would be 9.
    GameLoop::SetEnergy(1.0f);
    CrossyPlayer& player = Player();
    const int pickups = static_cast<int>(ShownPickups().size());
    const int lanes = Strip().lineCount;
    // Allows one hop more than there are lanes, since the finish lies behind the last one. The
    // bound also ends the loop if the finish never answers, and the count check below then reports
    // it.
    for (int hop = 0; hop <= lanes && bus.Count(EventName::EnergyGameCompleted) == 0; ++hop) {
        TapScreen();
        // Gives the hop time to land, because a tap in the air would be dropped and the player
        // would fall behind the count.
        RunFor(0.4f);
    }
    ASSERT_EQ(bus.Count(EventName::EnergyGameCompleted), 1);
    EXPECT_EQ(Result().Item1, pickups);
    EXPECT_FLOAT_EQ(GameLoop::Energy(), 1.0f + static_cast<float>(pickups));
    EXPECT_FALSE(player.enabled()) << "won: the character dances";
    RunFor(0.5f);
    EXPECT_EQ(minigame_tests::AnalyticsTexts(bus).back(),
              "InGame:EnergyGames:Completed:Crossy:" + std::to_string(pickups));
}

TEST_F(CrossyRoadTest, APickupPaysAtOnceAndOnlyOnce) {
    EnterGame("Crossy Road");
    ParkAllCars();
    GameLoop::SetEnergy(3.0f);
    auto pickups = ShownPickups();
    ASSERT_FALSE(pickups.empty());
    // The Ref turns false once its object is destroyed; a plain pointer would be left dangling and
    // could not be checked.
    engine::Ref<CrossyEnergy> pickup = pickups.front();
    // The pickup is brought to the player's sensing point, so no hop or lane layout is involved.
    pickup->transform().SetPosition(Player().SenseCenter());
    Step();
    EXPECT_FLOAT_EQ(GameLoop::Energy(), 4.0f);
    EXPECT_EQ(Player().EarnedEnergy(), 1);
    EXPECT_FALSE(pickup) << "a used pickup is destroyed";
    // The player has not moved, so further steps would pay again if the pickup still counted.
    Step(3);
    EXPECT_FLOAT_EQ(GameLoop::Energy(), 4.0f);
    EXPECT_EQ(bus.Count(EventName::EnergyCollected), 1);
}

TEST_F(CrossyRoadTest, ACarEndsThePlayWithWhatWasEarned) {
    EnterGame("Crossy Road");
    ParkAllCars();
    auto pickups = ShownPickups();
    ASSERT_FALSE(pickups.empty());
    // One pickup is earned before the crash, so a result of 1 shows that the hit does not wipe the
    // earnings.
    pickups.front()->transform().SetPosition(Player().SenseCenter());
    Step();
    // All cars are parked, so the search has to include inactive objects.
    auto* car = engine::FindObjectsOfType<game::CrossyCar>(true).front();
    car->gameObject().SetActive(true);
    // Without speed the car stays on the player during the step that tests the contact.
    car->speed = 0.0f;
    car->transform().SetPosition(Player().SenseCenter() - glm::vec3(0, 0.5f, 0));
    Step();
    ASSERT_EQ(bus.Count(EventName::EnergyGameCompleted), 1);
    EXPECT_EQ(Result().Item1, 1);
    EXPECT_EQ(Result().Item2, "Crossy");
    // The result comes in the step of the hit; the character is looked for one step later, once
    // its removal is done.
    Step();
    EXPECT_EQ(engine::FindObjectOfType<CrossyPlayer>(), nullptr) << "the character is gone";
    EXPECT_TRUE(engine::FindObjectOfType<game::MiniGameCommonCanvasData>()->IsCompleted());
}

TEST_F(CrossyRoadTest, TheFinishWinsThePlayAndTheCharacterStopsHopping) {
    EnterGame("Crossy Road");
    ParkAllCars();
    CrossyPlayer& player = Player();
    // Moving straight to the finish skips the pickups, so this win must report 0.
    player.transform().SetPosition(Strip().finish->transform().position());
    Step();
    ASSERT_EQ(bus.Count(EventName::EnergyGameCompleted), 1);
    EXPECT_EQ(Result().Item1, 0);
    EXPECT_FALSE(player.enabled());
    const float z = player.transform().position().z;
    TapScreen();
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(player.transform().position().z, z);
    // The player still stands on the finish here, so the count also shows that lasting contact
    // does not win twice.
    EXPECT_EQ(bus.Count(EventName::EnergyGameCompleted), 1);
}

TEST_F(CrossyRoadTest, TheDifficultyRisesEveryThirdLoadFromItsSavedKeys) {
    struct Play {
        int levelUsed;
        int templatesUsed;
    };
    // A fresh game: plays 1 and 2 at level 1 with 3 templates, then one step every third load.
    const Play expected[] = {{1, 3}, {1, 3}, {2, 4}, {2, 4}, {2, 4}, {3, 4},
                             {3, 4}, {3, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}};
    // The car kinds in template order; a play uses the first `templates` of them.
    const std::vector<std::string> kinds{"Car", "Taxi", "Van", "Truck"};
    std::size_t mostCarsAtLevelOne = 0;
    std::size_t mostCarsAtLevelFour = 0;
    bool truckSeen = false;
    int playNumber = 0;
    for (const Play& play : expected) {
        ++playNumber;
        // This play's lanes are drawn with the values saved before it.
        const int level = SavedInt("MiniGameCrossyRoadDifficultyLevel", 1);
        const int templates = SavedInt("MaxIndexForCarPrefab", 3);
        EXPECT_EQ(level, play.levelUsed) << "play " << playNumber;
        EXPECT_EQ(templates, play.templatesUsed) << "play " << playNumber;
        EnterGame("Crossy Road");
        for (auto* lane : engine::FindObjectsOfType<game::CrossyCarGenerator>()) {
            const std::size_t cars = lane->Cars().size();
            // The bound grows with the level: 3 cars a lane at level 1, 6 at level 4.
            EXPECT_LE(cars, static_cast<std::size_t>(level + 2)) << "play " << playNumber;
            if (level == 1) mostCarsAtLevelOne = std::max(mostCarsAtLevelOne, cars);
            if (level == 4) mostCarsAtLevelFour = std::max(mostCarsAtLevelFour, cars);
            for (const auto& car : lane->Cars()) {
                const auto kind = std::find(kinds.begin(), kinds.end(), car->gameObject().name());
                // Has to stop the test, since an unknown name would leave the end iterator to be
                // dereferenced below.
                ASSERT_NE(kind, kinds.end());
                // With 3 templates the indices 0 to 2 are allowed, so a Truck at index 3 fails in
                // the first two plays.
                EXPECT_LT(kind - kinds.begin(), templates) << "play " << playNumber;
                truckSeen = truckSeen || *kind == "Truck";
            }
        }
        Stop();
    }
    // The rise shows on the road: busier lanes and the fourth kind of car.
    EXPECT_LE(mostCarsAtLevelOne, 3u);
    // Level 1 never allows more than 3 cars, so a single lane with 4 proves the rise.
    EXPECT_GT(mostCarsAtLevelFour, 3u);
    EXPECT_TRUE(truckSeen);
    EXPECT_EQ(SavedInt("MiniGameCrossyRoadDifficultyLevel", 1), 4);
    EXPECT_EQ(SavedInt("MaxIndexForCarPrefab", 3), 4);
}

TEST_F(CrossyRoadTest, TheTapHintShowsOnlyUntilTheFirstReleaseOfTheFirstPlay) {
    EnterGame("Crossy Road");
    ParkAllCars();
    // Seeing the hint first gives the later null checks their meaning: a misspelt name would be
    // null from the start.
    EXPECT_NE(engine::GameObject::Find("TapToHop"), nullptr);
    TapScreen();
    Step();
    EXPECT_EQ(engine::GameObject::Find("TapToHop"), nullptr);
    EXPECT_EQ(SavedInt("TapToHoptutoKey", 0), 1);
    Stop();
    // Stop ends the play but keeps the saved values, so the key written above suppresses the hint
    // here.
    EnterGame("Crossy Road");
    EXPECT_EQ(engine::GameObject::Find("TapToHop"), nullptr);
}

TEST_F(CrossyRoadTest, AKillInTheMiddleKeepsThePaidEnergyAndTheRestartLandsInTheLevel) {
    EnterGame("Crossy Road");
    ParkAllCars();
    GameLoop::SetEnergy(0.0f);
    auto pickups = ShownPickups();
    // Two pickups are moved below, so fewer would index past the end.
    ASSERT_GE(pickups.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // The second pointer stays valid after the first pickup is gone, as each pickup is an
        // object of its own.
        pickups[static_cast<std::size_t>(i)]->transform().SetPosition(Player().SenseCenter());
        Step();
    }
    // Taken before the restart. No completed event has been raised, so the energy can only survive
    // if each pickup was saved as it was paid.
    const float paid = GameLoop::Energy();
    EXPECT_GT(paid, 1.0f);
    Restart();  // the process dies here and the game is opened again
    // A new watch, so that only a level begun after the restart counts.
    shell_tests::LevelBeginWatch watch;
    ASSERT_TRUE(PlayToLevelBegin(watch, 10.0f));
    EXPECT_EQ(shell_tests::ActiveScene(), "Level01_RestaurantEntrance");
    EXPECT_FLOAT_EQ(GameLoop::Energy(), paid);
}

}  // namespace
