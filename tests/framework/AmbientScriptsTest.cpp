/*
 * Runs small decorative scripts against simulated time and checks what they leave on transforms,
 * lights, blend shapes, rigid bodies and objects. Each test builds its scene inside Build, keeps
 * raw pointers to what it made, then advances frames with Step, RunFor or RunUntil and reads the
 * results. The checks depend on the order and length of these runs, because each one continues
 * from the time the last one reached. Adding a step early in a test therefore shifts all later
 * expectations in it.
 */
#include "game/framework/AmbientScripts.h"

#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/framework/EffectDemos.h"
#include "game/shell/SceneCamera.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorChecks.h"

#include <cmath>

namespace {

using testing_support::ExpectNear;

using AmbientScriptsTest = testing_support::EngineFixture;

TEST_F(AmbientScriptsTest, BillboardsAndPuppetsTurnToWhatTheyFace) {
    engine::Canvas* canvas = nullptr;
    engine::Transform* sign = nullptr;
    engine::Transform* puppet = nullptr;
    engine::SkinnedMeshRenderer* puppetFace = nullptr;
    engine::Camera* camera = nullptr;
    Build([&] {
        auto& cameraObject = CreateObject("Main Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        cameraObject.AddComponent<game::SceneCamera>();
        auto& signObject = CreateObject("Sign");
        signObject.transform().SetPosition({0, 0, 5});
        canvas = &signObject.AddComponent<engine::Canvas>();
        // The canvas gets no camera here. The check on worldCamera below shows that one is filled
        // in without the test's help.
        canvas->SetRenderMode(engine::RenderMode::WorldSpace);
        signObject.AddComponent<game::LookTowardsCamera>();
        sign = &signObject.transform();

        auto& target = CreateObject("Target");
        target.transform().SetPosition({3, 0, 0});
        auto& puppetObject = CreateObject("Puppet");
        puppetFace = &CreateObject("Face", &puppetObject.transform())
                          .AddComponent<engine::SkinnedMeshRenderer>();
        // Gives the renderer one blend shape slot at weight 0, the one the test reads back.
        puppetFace->blendShapeWeights = {0.0f};
        puppetObject.AddComponent<game::PuppetControlLookAt>().target = &target.transform();
        puppet = &puppetObject.transform();
    });
    // A text on the sign reads toward the camera: its forward points away from it.
    ExpectNear(sign->forward(), {0, 0, 1}, "sign on creation");
    EXPECT_EQ(canvas->worldCamera.Get(), camera);
    sign->SetPosition({5, 0, 0});
    Step();
    ExpectNear(sign->forward(), {1, 0, 0}, "sign after a move");

    ExpectNear(puppet->forward(), {1, 0, 0}, "puppet");
    // The weight climbs from 0 to 100 in about a second and takes another second to return, so the
    // two runs end at the top and the bottom.
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(puppetFace->GetBlendShapeWeight(0), 100.0f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(puppetFace->GetBlendShapeWeight(0), 0.0f);  // and back
}

TEST_F(AmbientScriptsTest, FacesLightsAndFlamesPulse) {
    engine::SkinnedMeshRenderer* puppy = nullptr;
    engine::Light* light = nullptr;
    game::FireAnimation* fire = nullptr;
    Build([&] {
        auto& face = CreateObject("Puppy");
        puppy = &face.AddComponent<engine::SkinnedMeshRenderer>();
        puppy->blendShapeWeights = {0.0f};
        face.AddComponent<game::PuppyFace>();
        auto& lamp = CreateObject("Lamp");
        light = &lamp.AddComponent<engine::Light>();
        light->intensity = 3.0f;
        lamp.AddComponent<game::PointLightLoop>();
        auto& flame = CreateObject("Flame");
        flame.transform().SetLocalPosition({0, 1, 0});
        fire = &flame.AddComponent<game::FireAnimation>();
    });
    // One long frame of about 0.0785 s. Times 20 this is pi / 2, so customTime advances by 20 for
    // each second.
    Step(1, 3.1415927f / 2 / 20);  // the loops start; customTime reaches pi / 2
    EXPECT_FLOAT_EQ(puppy->GetBlendShapeWeight(0), 22.0f);
    Step();
    EXPECT_NEAR(puppy->GetBlendShapeWeight(0), 34.0f, 1e-3);

    engine::Transform& flame = fire->transform();
    // Together with the single frame just before, this makes one full second since the loops
    // started.
    RunFor(1.0f - 1.0f / 60);
    // Half the starting intensity of 3 after one second; a second later it is down to a third.
    EXPECT_FLOAT_EQ(light->intensity, 1.5f);
    EXPECT_NEAR(flame.localPosition().y, 1.0f, 1e-4);  // up at 0.5 s and down again at 1 s
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
    const glm::vec3 angles = flame.eulerAngles();
    // The flame turns about y alone, so the other two angles have to stay at zero.
    EXPECT_NEAR(angles.x, 0.0f, 1e-3);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3);
    const float turned = angles.y;
    RunFor(0.1f);
    EXPECT_NE(flame.eulerAngles().y, turned);  // a new random turn every 0.1 s

    // Disabled and enabled again, the flame still flickers but no longer bobs.
    RunFor(0.25f);
    fire->SetEnabled(false);
    // Taken while the script is disabled. The exact comparison below then fails if enabling it
    // starts the bob again.
    const float y = flame.localPosition().y;
    fire->SetEnabled(true);
    RunFor(0.5f);
    EXPECT_EQ(flame.localPosition().y, y);
    const float before = flame.eulerAngles().y;
    RunFor(0.1f);
    EXPECT_NE(flame.eulerAngles().y, before);
}

TEST_F(AmbientScriptsTest, ANewspaperComesApartAndThePlatformObjectIsChosen) {
    engine::Rigidbody* pieces[2] = {};
    engine::GameObject* android = nullptr;
    engine::GameObject* iOS = nullptr;
    Build([&] {
        auto& paper = CreateObject("Newspaper");
        auto& script = paper.AddComponent<game::NewsPaperScript>();
        for (auto*& piece : pieces) {
            // The loop variable is a reference into the array, so this also fills pieces for the
            // checks after the build.
            piece = &CreateObject("Piece", &paper.transform()).AddComponent<engine::Rigidbody>();
            piece->isKinematic = true;
            script.rigidbodies.push_back(piece);
        }
        auto& selector = CreateObject("Selector").AddComponent<game::SpawnObjectPlatformSelector>();
        android = &CreateObject("Default");
        // Both objects start in the opposite state to the expected one, so a selector that did
        // nothing would fail both checks.
        android->SetActive(false);
        iOS = &CreateObject("iOS");
        selector.defaultObject = android;
        selector.iOSObject = iOS;
    });
    Step();
    EXPECT_TRUE(android->activeSelf());
    EXPECT_FALSE(iOS->activeSelf());

    // The pieces are let go within the first second or so, and kinematic bodies would not fall
    // before that.
    RunFor(1.0f);
    for (auto* piece : pieces) EXPECT_FALSE(piece->isKinematic);
    RunFor(1.5f);  // shrunk after its delay and gone
    for (auto* piece : pieces) {
        EXPECT_FLOAT_EQ(piece->transform().localScale().x, 0.01f);
        EXPECT_FALSE(piece->gameObject().activeSelf());
        // The layer is still 0 at about 2.5 s, when the pieces are already inactive, and turns 12
        // within the next half second. The change therefore can't depend on the pieces being
        // active.
        EXPECT_EQ(piece->gameObject().layer, 0);
    }
    RunFor(0.5f);
    for (auto* piece : pieces) EXPECT_EQ(piece->gameObject().layer, 12);
}

TEST_F(AmbientScriptsTest, EffectDemos) {
    int made = 0;
    // The factory counts its calls, which tells how many explosions were made without searching
    // the scene.
    const engine::Prefab detonator("Effects/Detonator",
                                   [&made](engine::Transform* parent) -> engine::GameObject& {
                                       ++made;
                                       return engine::GameObject::Create("Detonator", parent);
                                   });
    game::dimLights* dim = nullptr;
    Build([&] {
        auto& stage = CreateObject("Stage");
        stage.transform().SetPosition({1, 2, 3});
        auto& explosion = stage.AddComponent<game::InitExplosion>();
        explosion.detonators = {detonator, detonator, detonator};
        // An interval of 0 still takes a frame of its own: the first two copies come in separate
        // steps, and the third no earlier than 2 s.
        explosion.timeIntervals = {0, 0, 2};
        dim = &CreateObject("Lights").AddComponent<game::dimLights>();
        dim->rateX = -5;
    });
    Step();
    EXPECT_EQ(made, 1);
    Step();
    EXPECT_EQ(made, 2);
    engine::GameObject* copy = engine::GameObject::Find("Detonator");
    ASSERT_NE(copy, nullptr);
    // Both copies made so far should be at the stage's position, so it doesn't matter which one
    // Find returns.
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
    RunFor(1.5f);
    EXPECT_EQ(made, 2);
    // Stops as soon as the third copy exists and gives up after one more second, so the time
    // reached is not fixed.
    RunUntil([&] { return made == 3; }, 1.0f);
    EXPECT_GE(engine::Time::time(), 2.0f);

    // Upright at once, the demo leaves its first stage with one more turn and settles slowly.
    EXPECT_FALSE(dim->rotate);
    EXPECT_FALSE(dim->stage1);
    EXPECT_FLOAT_EQ(dim->rateX, -1.0f);
    // One turn of -5 from upright reads as 355, the value found in the log below. The bounds then
    // allow a further drift of about 2 to 3 degrees.
    const float x = dim->transform().eulerAngles().x;
    EXPECT_GT(x, 351.9f);
    EXPECT_LE(x, 353.01f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "(355.0, 0.0, 0.0)"));
}

}  // namespace
