/*
 * Builds single lanes, strips and scenery from small templates to check the road generation at its
 * edges: tables that hardly ever or never give a road, lanes too short for their cars, saved
 * counts beyond the templates. The fixture registers its templates under "Test/" paths, and Strip
 * and Road assemble them into generators. Each test then reads what was generated, stepping the
 * engine only where something has to move, mix or show.
 */
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Resources.h"
#include "game/minigames/crossyroad/CrossyCar.h"
#include "game/minigames/crossyroad/CrossyEnergy.h"
#include "game/minigames/crossyroad/CrossyFinish.h"
#include "game/minigames/crossyroad/CrossyGameManager.h"
#include "game/minigames/crossyroad/CrossyMapGenerator.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace {

using engine::GameObject;
using engine::Transform;
using game::CrossyMapGenerator;

// Lane and car templates of the test's own, registered for the test.
class CrossyRoadTableTest : public testing_support::EngineFixture {
protected:
    CrossyRoadTableTest() {
        engine::Resources::Register("Test/Grass", [](Transform* parent) -> GameObject& {
            return GameObject::Create("Grass", parent);
        });
        // The factory captures the fixture, because Road is a member; it may only run while the
        // test object lives.
        engine::Resources::Register(
            "Test/Road", [this](Transform* parent) -> GameObject& { return Road(parent, 10.0f); });
        // The path is captured by value, since the loop variable changes; the literal behind it
        // lives for the whole program.
        for (const char* car : {"Test/Car", "Test/Truck"})
            engine::Resources::Register(car, [car](Transform* parent) -> GameObject& {
                GameObject& object = GameObject::Create(car, parent);
                auto& collider = object.AddComponent<engine::BoxCollider>();
                // string_view compares the characters, where two plain pointers would compare
                // addresses. The car is 2 long and the truck 4, which the room checks below count
                // on.
                collider.size = {1.0f, 1.0f, std::string_view(car) == "Test/Car" ? 2.0f : 4.0f};
                object.AddComponent<game::CrossyCar>().boxCollider = &collider;
                return object;
            });
    }

    static std::vector<engine::Prefab> Cars() {
        return {engine::Resources::Load("Test/Car"), engine::Resources::Load("Test/Truck")};
    }
    // The generator sits at one end of the road and is turned a quarter, so its local z runs along
    // the road. A car's local z is therefore the distance it has driven, from 0 to twice
    // halfLength.
    GameObject& Road(Transform* parent, float halfLength) {
        GameObject& road = GameObject::Create("Road", parent);
        road.AddComponent<game::CrossyRoad>();
        GameObject& generator = GameObject::Create("CarGenerator", &road.transform());
        generator.transform().SetLocalPosition({halfLength, 0.0f, 0.0f});
        generator.transform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
        generator.AddComponent<game::CrossyCarGenerator>().carTemplates = Cars();
        GameObject::Create("Energy", &road.transform()).AddComponent<game::CrossyEnergy>();
        return road;
    }
    // Everything is set inside the Build callback, so the strip is complete when building ends and
    // its lanes can be read as soon as this returns. lineCount is only the starting number: the
    // generator raises it when roads are short.
    CrossyMapGenerator& Strip(std::vector<std::pair<const char*, float>> table,
                              int lineCount = 20) {
        CrossyMapGenerator* strip = nullptr;
        Build([&] {
            GameObject& object = CreateObject("Strip");
            strip = &object.AddComponent<CrossyMapGenerator>();
            for (auto [path, chance] : table)
                strip->crossyMapDatas.push_back({engine::Resources::Load(path), chance});
            strip->carTemplates = Cars();
            strip->space = {0.0f, 0.0f, 5.0f};
            strip->lineCount = lineCount;
            strip->finish = &CreateObject("Finish");
        });
        return *strip;
    }
    // Counts pickups on active objects only, as the search is not asked for inactive ones.
    static int ActivePickups() {
        return static_cast<int>(engine::FindObjectsOfType<game::CrossyEnergy>().size());
    }
};

TEST_F(CrossyRoadTableTest, AMissingRoadGrowsTheStripUntilTheTenthRoadAndTheFinishFollows) {
    // Almost every draw is grass: the strip grows past 20 lanes.
    CrossyMapGenerator& strip = Strip({{"Test/Grass", 0.9f}, {"Test/Road", 0.1f}});
    // Exactly the minimum, not more: growth ends with the road that fills the quota.
    EXPECT_EQ(strip.Roads(), CrossyMapGenerator::kMinRoads);
    EXPECT_GT(strip.lineCount, 20);
    EXPECT_EQ(static_cast<int>(strip.Lines().size()), strip.lineCount);
    // The finish lies one spacing of 5 per lane along z, so 30 lanes would put it at 150. It has
    // to use the grown count, not the 20 asked for.
    EXPECT_FLOAT_EQ(strip.finish->transform().position().z,
                    5.0f * static_cast<float>(strip.lineCount));
}

// With grass alone the road quota can never be met, so the lane cap is the only thing that ends
// the growth. The table has no second entry to switch to either, so equal lanes in a row are
// accepted.
TEST_F(CrossyRoadTableTest, ATableWithoutADrawableRoadStopsAtTheLaneCapWithAWarning) {
    CrossyMapGenerator& strip = Strip({{"Test/Grass", 1.0f}});
    EXPECT_EQ(strip.lineCount, CrossyMapGenerator::kMaxLineCount);
    EXPECT_EQ(strip.Roads(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "road lanes"));
}

TEST_F(CrossyRoadTableTest, TheRedrawRuleEndsWhereOneEntryAlwaysWins) {
    // Sorted by chance the road comes first and is drawn only for a draw of exactly 0: the redraw
    // rule would draw grass forever, so after a few equal draws it takes the other entry.
    CrossyMapGenerator& strip = Strip({{"Test/Grass", 1.0f}, {"Test/Road", 0.0f}});
    const auto& lines = strip.Lines();
    // The first three lanes are exempt: the earliest triple looked at is lanes 1, 2 and 3.
    for (std::size_t i = 3; i < lines.size(); ++i)
        EXPECT_FALSE(lines[i] == lines[i - 1] && lines[i] == lines[i - 2]) << i;
    // Lines holds indices into the table after sorting by chance: 0 is the road with 0.0, 1 the
    // grass with 1.0, although grass was listed first.
    EXPECT_EQ(lines[0], 1) << "grass, sorted after the road";
    EXPECT_EQ(strip.Roads(), CrossyMapGenerator::kMinRoads);
}

TEST_F(CrossyRoadTableTest, FourteenRoadsKeepTenPickupsAndEachShowsWithItsChance) {
    // 14 lanes of nothing but road already exceed the minimum, so the strip does not grow. Each
    // road brings one pickup, and 4 of the 14 have to go.
    CrossyMapGenerator& strip = Strip({{"Test/Road", 1.0f}}, 14);
    EXPECT_EQ(strip.Roads(), 14);
    EXPECT_EQ(ActivePickups(), 10);
    // The energy generator is added only now, so the cap of ten is checked before chance hides any
    // more pickups.
    strip.gameObject().AddComponent<game::CrossyEnergyGenerator>();
    Step();
    EXPECT_LE(ActivePickups(), 10);
    EXPECT_GT(ActivePickups(), 0);
}

TEST_F(CrossyRoadTableTest, CarsUseOnlyTheTemplatesThereAreAndOnlyTheRoomThereIs) {
    // A saved template count beyond the lane's templates, and a high level.
    engine::PrefsStore::SetInt("MaxIndexForCarPrefab", 9);
    engine::PrefsStore::SetInt("MiniGameCrossyRoadDifficultyLevel", 4);
    // Twenty fixed seeds vary the draw of template and gap yet stay repeatable; a failure prints
    // its seed.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        game::CrossyCarGenerator* lane = nullptr;
        Build(
            [&] { lane = Road(nullptr, 3.0f).GetComponentInChildren<game::CrossyCarGenerator>(); });
        // A lane of 6 has room for one car of 2 with a gap of 4 to 6, and at most one truck.
        const auto& cars = lane->Cars();
        EXPECT_LE(cars.size(), 1u) << seed;
        for (const auto& car : cars) {
            EXPECT_LT(car->transform().localPosition().z, lane->CarMovementBoundry()) << seed;
            EXPECT_GE(car->speed, 1.0f);
        }
    }
}

TEST_F(CrossyRoadTableTest, CarsDriveAcrossAndStartAgainAtTheirSide) {
    engine::PrefsStore::SetInt("MiniGameCrossyRoadDifficultyLevel", 1);
    game::CrossyCarGenerator* lane = nullptr;
    Build([&] { lane = Road(nullptr, 10.0f).GetComponentInChildren<game::CrossyCarGenerator>(); });
    ASSERT_FALSE(lane->Cars().empty());
    // Two to three cars at level 1 on a road 20 long; the upper bound matches the level + 2 that
    // the full game test allows.
    EXPECT_GE(lane->Cars().size(), 2u);
    EXPECT_LE(lane->Cars().size(), 3u);
    game::CrossyCar& car = *lane->Cars().front();
    const float side = lane->transform().position().x;
    // The road is 20 long, so 19.9 is just short of the far side and one step at speed 6 carries
    // the car over it.
    car.transform().SetLocalPosition({0.0f, 0.0f, 19.9f});
    car.speed = 6.0f;
    Step();
    // The car restarts at exactly 0; the overshoot is not carried over.
    EXPECT_FLOAT_EQ(car.transform().localPosition().z, 0.0f) << "past the far side";
    EXPECT_NEAR(car.transform().position().x, side, 1e-4f);
    RunFor(0.5f);
    // Speed 6 for 0.5 s gives 3 units, with 0.2 of slack for frame timing. The absolute value
    // leaves open which way along x the lane points.
    EXPECT_NEAR(std::abs(car.transform().position().x - side), 3.0f, 0.2f);
}

TEST_F(CrossyRoadTableTest, TheSceneryMixerSwapsPairsAndLeavesALoneChildAlone) {
    GameObject* single = nullptr;
    GameObject* many = nullptr;
    Build([&] {
        single = &CreateObject("Single");
        CreateObject("Tree", &single->transform()).transform().SetLocalPosition({1, 2, 3});
        single->AddComponent<game::EnviromentMixer>();
        many = &CreateObject("Many");
        // Each tree gets its own x from 0 to 5, which marks its place, and a z of 9, far outside
        // the 0.5 allowed, so an untouched tree would fail the check.
        for (int i = 0; i < 6; ++i)
            CreateObject("Tree", &many->transform())
                .transform()
                .SetLocalPosition({static_cast<float>(i), 0.0f, 9.0f});
        many->AddComponent<game::EnviromentMixer>().maxZ = 0.5f;
    });
    Step();
    const glm::vec3 alone = single->transform().GetChild(0)->localPosition();
    EXPECT_EQ(alone, glm::vec3(1, 2, 3));
    std::vector<float> xs;
    for (Transform* tree : many->transform().children()) {
        xs.push_back(tree->localPosition().x);
        EXPECT_LE(std::abs(tree->localPosition().z), 0.5f);
    }
    // Sorting removes the shuffled order: a place lost or used twice would still show as a gap or
    // a repeat.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 3, 4, 5})) << "places are swapped, none lost";
}

}  // namespace
