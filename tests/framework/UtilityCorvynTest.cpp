#include "game/framework/TransformRecovery.h"
#include "game/framework/UtilityCorvyn.h"
#include "tests/support/EngineFixture.h"

#include <random>

namespace {

using game::UtilityCorvyn;

TEST(UtilityCorvyn, Numbers) {
    struct Case {
        float value, mul, expected;
    };
    for (const Case& c : {Case{2.5f, 1, 2}, Case{3.5f, 1, 4}, Case{-2.5f, 1, -2},
                          Case{0.75f, 0.5f, 1}, Case{7.2f, 5, 5}})
        EXPECT_FLOAT_EQ(UtilityCorvyn::RoundTo(c.value, c.mul), c.expected)
            << c.value << " by " << c.mul;
    EXPECT_EQ(UtilityCorvyn::ToRound({2.5f, 3.5f, 0.2f}, 1), glm::vec3(2, 4, 0));
    EXPECT_EQ(UtilityCorvyn::Sign(-0.1f), -1.0f);
    EXPECT_EQ(UtilityCorvyn::Sign(0.0f), 0.0f);
    EXPECT_EQ(UtilityCorvyn::Sign(5), 1);
    EXPECT_FLOAT_EQ(UtilityCorvyn::Remap(15, 10, 20, 0, 100), 50);
    EXPECT_FLOAT_EQ(UtilityCorvyn::Remap(30, 10, 20, 0, 100), 200);  // not clamped
    EXPECT_FLOAT_EQ(UtilityCorvyn::InverseLerp({0, 0, 0}, {10, 0, 0}, {15, 3, 0}), 1);
    EXPECT_FLOAT_EQ(UtilityCorvyn::InverseLerp({0, 0, 0}, {10, 0, 0}, {2.5f, 9, 0}), 0.25f);
    EXPECT_EQ(UtilityCorvyn::ClosestPointOnLineSegment({5, 5, 0}, {0, 0, 0}, {10, 0, 0}),
              glm::vec3(5, 0, 0));
    EXPECT_EQ(UtilityCorvyn::ClosestPointOnLineSegment({5, 5, 0}, {1, 1, 1}, {1, 1, 1}),
              glm::vec3(1, 1, 1));
    EXPECT_TRUE(UtilityCorvyn::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(UtilityCorvyn::Approximately(1.0f, 1.0001f));
}

TEST(UtilityCorvyn, DirectionsAndSides) {
    using Space = UtilityCorvyn::DegreeSpace;
    EXPECT_FLOAT_EQ(UtilityCorvyn::FindDegree({0, -1, 0}, Space::xy), 270);
    EXPECT_FLOAT_EQ(UtilityCorvyn::FindDegree({0, 0, 1}, Space::xz), 0);
    EXPECT_FLOAT_EQ(UtilityCorvyn::FindDegree({1, 0, 0}, Space::xz), 90);
    EXPECT_EQ(UtilityCorvyn::SideOfLine({0, 0}, {1, 0}, {0, 1}), 1);
    EXPECT_EQ(UtilityCorvyn::SideOfLine({0, 0}, {1, 0}, {0, -1}), -1);
    EXPECT_EQ(UtilityCorvyn::SideOfLineXZ({0, 0, 0}, {1, 0, 0}, {0, 0, 1}),
              -1);  // the opposite convention
    EXPECT_EQ(UtilityCorvyn::RotateXZPlane({1, 2, 3}), glm::vec3(3, 0, -1));
    EXPECT_EQ(UtilityCorvyn::V2ToX0Z({1, 2}), glm::vec3(1, 0, 2));
}

TEST(UtilityCorvyn, ParabolaPeaksAtTheMiddle) {
    const glm::vec3 flat = UtilityCorvyn::SampleParabola({0, 0, 0}, {10, 0, 0}, 2, 0.5f);
    EXPECT_EQ(flat, glm::vec3(5, 2, 0));
    EXPECT_EQ(UtilityCorvyn::SampleParabola({0, 0, 0}, {10, 5, 0}, 2, 0), glm::vec3(0, 0, 0));
    const glm::vec3 climbing = UtilityCorvyn::SampleParabola({0, 0, 0}, {10, 5, 0}, 2, 0.5f);
    EXPECT_GT(climbing.y, 2.5f);  // lifted above the straight line
}

TEST(UtilityCorvyn, ColoursAndBounds) {
    EXPECT_EQ(UtilityCorvyn::SetAlpha({1, 0.5f, 0.2f, 1}, 0.3f), glm::vec4(1, 0.5f, 0.2f, 0.3f));
    EXPECT_TRUE(UtilityCorvyn::CompareColorRGB({1, 0, 0, 1}, {1, 0, 0, 0}));
    EXPECT_FALSE(UtilityCorvyn::CompareColorRGBA({1, 0, 0, 1}, {1, 0, 0, 0}));
    const auto box = engine::Bounds::FromMinMax({0, 0, 0}, {10, 0, 4});
    EXPECT_EQ(UtilityCorvyn::ClampedPointInBounds({-5, 3, 2}, box), glm::vec3(0, 0, 2));
    EXPECT_EQ(UtilityCorvyn::GetPercentOfPointInBounds({5, 7, 8}, box),
              glm::vec3(0.5f, 0, 1));  // flat axis: 0
    EXPECT_EQ(UtilityCorvyn::GetPointWitPercentInBounds({0.5f, 0.5f, 2}, box), glm::vec3(5, 0, 4));
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 p = UtilityCorvyn::GetRandomPointInBounds(box, 7);
        EXPECT_TRUE(p.x >= 0 && p.x <= 10 && p.z >= 0 && p.z <= 4 && p.y == 7);
    }
}

TEST(UtilityCorvyn, Collections) {
    std::vector<int> seen;
    UtilityCorvyn::Foreach(std::vector<char>{'a', 'b', 'c'},
                           [&](int count, char) { seen.push_back(count); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    std::vector<int> items{1, 2, 3, 4, 5};
    std::mt19937 rng(3);
    UtilityCorvyn::Shuffle(rng, items);
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
    std::vector<int> one{9};
    UtilityCorvyn::Shuffle(rng, one);
    EXPECT_EQ(one, std::vector<int>{9});
}

class UtilityCorvynScene : public testing_support::EngineFixture {};

class Spot : public engine::Component {};

TEST_F(UtilityCorvynScene, ClosestPointPrefersTheEarlierOfEqualItems) {
    std::vector<Spot*> spots;
    for (glm::vec3 p : {glm::vec3(0, 5, 0), glm::vec3(3, 0, 0), glm::vec3(-3, 0, 0)}) {
        auto& o = CreateObject("spot");
        o.transform().SetPosition(p);
        spots.push_back(&o.AddComponent<Spot>());
    }
    const auto closest = UtilityCorvyn::GetClosestPoint({0, 0, 0}, spots);
    EXPECT_EQ(closest.index, 1);
    EXPECT_FLOAT_EQ(closest.distance, 3);
    EXPECT_EQ(closest.point, glm::vec3(3, 0, 0));
    const auto none = UtilityCorvyn::GetClosestPoint({1, 1, 1}, std::vector<Spot*>{});
    EXPECT_EQ(none.index, 0);
    EXPECT_EQ(none.point, glm::vec3(0));
}

TEST_F(UtilityCorvynScene, TransformEditsAndRecovery) {
    auto& home = CreateObject("home");
    auto& other = CreateObject("other");
    auto& item = CreateObject("item", &home.transform());
    home.transform().SetPosition({1, 2, 3});
    other.transform().SetPosition({-5, 0, 0});
    other.transform().SetEulerAngles({0, 90, 0});
    item.transform().SetLocalPosition({1, 0, 0});
    item.transform().SetLocalEulerAngles({10, 20, 30});

    UtilityCorvyn::SetLocalEulerY(item.transform(), 45);
    EXPECT_NEAR(item.transform().localEulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(item.transform().localEulerAngles().y, 45, 1e-3);
    UtilityCorvyn::SetPosY(item.transform(), 10);
    EXPECT_EQ(item.transform().position(), glm::vec3(2, 10, 3));

    const game::TransformRecovery snapshot(item.transform());
    item.transform().SetParent(&other.transform());
    item.transform().SetPosition({100, 100, 100});
    snapshot.ResetWitWorldSpace();
    EXPECT_EQ(item.transform().parent(), &home.transform());
    const glm::vec3 p = item.transform().position();
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, 10, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(item.transform().localEulerAngles().y, 45, 1e-3);
}

}  // namespace

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"

namespace {

TEST_F(UtilityCorvynScene, PointerRaycastsAndPlanes) {
    engine::Camera* cam = nullptr;
    Build([&] {
        auto& eye = CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 0, -10});
        cam = &eye.AddComponent<engine::Camera>();
        auto& box = CreateObject("Box");
        box.layer = 8;
        box.AddComponent<engine::BoxCollider>();
    });
    engine::Input::Press(0, {540, 960});  // the screen's centre looks at the box
    Step();
    engine::RaycastHit hit;
    const engine::RaycastHit returned = UtilityCorvyn::RaycastWithCam(*cam, hit);
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(returned.collider, hit.collider);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-4);
    EXPECT_FALSE(
        UtilityCorvyn::RaycastWithCam(*cam, 1 << 3, hit).collider);  // another layer: empty hit
    EXPECT_FALSE(hit.collider);

    const glm::vec3 onFloor = UtilityCorvyn::PlaneRaycast({0, 0, 1}, {0, 0, 5}, *cam);
    EXPECT_NEAR(onFloor.z, 5, 1e-4);
    EXPECT_EQ(UtilityCorvyn::PlaneRaycast({0, 0, 1}, {0, 0, -20}, *cam),
              glm::vec3(0));  // behind: a miss
}

TEST_F(UtilityCorvynScene, BodiesAndMaterials) {
    auto& body = CreateObject("Body").AddComponent<engine::Rigidbody>();
    body.velocity = {1, 2, 3};
    body.angularVelocity = {4, 5, 6};
    body.transform().SetEulerAngles({0, 90, 0});
    EXPECT_EQ(&UtilityCorvyn::ResetRb(body), &body);
    EXPECT_EQ(body.velocity, glm::vec3(0));
    EXPECT_EQ(body.angularVelocity, glm::vec3(0));
    EXPECT_EQ(body.transform().rotation(), glm::quat(1, 0, 0, 0));

    engine::Material mat;
    mat.color = {0.2f, 0.4f, 0.6f, 1};
    UtilityCorvyn::_SetMaterialColorAlpha(mat, 0.5f);
    EXPECT_EQ(mat.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
}

}  // namespace

#include "engine/Application.h"
#include "engine/rendering/SkinnedMeshRenderer.h"

#include <unistd.h>

#include <fstream>

namespace {

TEST_F(UtilityCorvynScene, TweenHelpers) {
    auto& arm = CreateObject("arm");
    arm.transform().SetLocalPosition({1, 0, 0});
    auto swing =
        UtilityCorvyn::RotateAroundTween(arm.transform(), {0, 0, 0}, {0, 1, 0}, 1, 90, 1.0f);
    RunFor(1.0f);
    EXPECT_NEAR(arm.transform().localPosition().x, 0, 1e-4);
    EXPECT_NEAR(std::abs(arm.transform().localPosition().z), 1, 1e-4);
    EXPECT_FALSE(swing.IsActive());

    UtilityCorvyn::KillMine(swing);                  // already gone
    UtilityCorvyn::KillMine(engine::TweenHandle());  // none
    auto timer = UtilityCorvyn::GetEmptyTween(0.5f);
    EXPECT_TRUE(UtilityCorvyn::IsPlayingMine(timer));
    std::vector<engine::TweenHandle> mine;
    UtilityCorvyn::AddTo(timer, mine);
    UtilityCorvyn::KillMine(mine.front());
    EXPECT_FALSE(timer.IsActive());
    EXPECT_FALSE(UtilityCorvyn::IsPlayingMine(timer));

    UtilityCorvyn::DOTimeScale(0.0f, 1.0f, 0.5f, engine::Ease::Linear);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    RunFor(0.5f);  // runs on unscaled time, so a time scale of 0 doesn't hold it
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    auto& face = CreateObject("face").AddComponent<engine::SkinnedMeshRenderer>();
    face.blendShapeWeights = {0, 0};
    UtilityCorvyn::SetBlendShape(face, 1, 100, 0.5f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(1), 100);
}

TEST_F(UtilityCorvynScene, RecoveryTweensBackToTheSnapshot) {
    auto& item = CreateObject("item");
    item.transform().SetPosition({1, 2, 3});
    const game::TransformRecovery snapshot(item.transform());
    item.transform().SetPosition({9, 9, 9});
    item.transform().SetLocalScale({2, 2, 2});
    auto move = snapshot.ResetWorldWithAnim(0.5f);
    EXPECT_TRUE(move.IsActive());
    RunFor(0.5f);
    EXPECT_EQ(item.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(item.transform().localScale(), glm::vec3(1));
}

TEST(UtilityCorvynFiles, DeleteJsonWithKeyRemovesTheFirstMatchOnly) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("sparechange-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "nested");
    for (const char* name : {"save_cards.json", "save_board.json", "nested/other_cards.json"})
        std::ofstream(folder / name) << "{}";
    engine::Application::SetPersistentDataPath(folder);
    UtilityCorvyn::DeleteJsonWithKey("cards.json");
    EXPECT_FALSE(std::filesystem::exists(folder / "save_cards.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "save_board.json"));
    EXPECT_TRUE(
        std::filesystem::exists(folder / "nested/other_cards.json"));  // only files directly inside
    UtilityCorvyn::DeleteJsonWithKey("missing.json");
    std::filesystem::remove_all(folder);
}

}  // namespace
