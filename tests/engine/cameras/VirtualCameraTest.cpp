/*
 * Covers how virtual cameras compete to drive the one scene camera. The active camera with the
 * highest priority is live, and a brain on the scene camera's object takes over its pose and lens
 * as frames are stepped, cutting or blending when the live one changes. The live choice is static
 * state shared by all virtual cameras, so the order in which they are created and enabled matters.
 */
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/rendering/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using VirtualCameraTest = testing_support::EngineFixture;

TEST_F(VirtualCameraTest, FollowAndLookAtTargetsReadAsNullOnceDestroyed) {
    auto& camera = CreateObject("Camera").AddComponent<engine::VirtualCamera>();
    auto& player = CreateObject("Player");
    // Head is a child of the player, so destroying the player alone must clear both references.
    auto& head = CreateObject("Head", &player.transform());
    camera.follow = &player.transform();
    camera.lookAt = &head.transform();
    Step();
    EXPECT_EQ(camera.follow.Get(), &player.transform());
    engine::Destroy(player);
    Step();
    EXPECT_FALSE(camera.follow);
    EXPECT_FALSE(camera.lookAt);
}

TEST_F(VirtualCameraTest, TheHighestPriorityIsLiveAndTiesGoToTheLatestActivation) {
    auto& a = CreateObject("A").AddComponent<engine::VirtualCamera>();
    auto& b = CreateObject("B").AddComponent<engine::VirtualCamera>();
    EXPECT_EQ(engine::VirtualCamera::Live(), &b);
    // Switching off and on counts as a new activation, which puts A ahead of B at equal priority.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(engine::VirtualCamera::Live(), &a);
    b.priority = 11;
    EXPECT_TRUE(b.IsLive());
    b.gameObject().SetActive(false);
    EXPECT_TRUE(a.IsLive());
    a.SetEnabled(false);
    EXPECT_EQ(engine::VirtualCamera::Live(), nullptr);
}

class BrainTest : public testing_support::EngineFixture {
protected:
    // Wide is the only virtual camera at first, so it is live on the first step. The one-second
    // blend applies to later switches.
    void SetUp() override {
        auto& main = CreateObject("Main Camera");
        main.tag = "MainCamera";
        scene = &main.AddComponent<engine::Camera>();
        brain = &main.AddComponent<engine::CameraBrain>();
        brain->defaultBlend = 1.0f;
        wide = &CreateObject("Wide").AddComponent<engine::VirtualCamera>();
        wide->transform().SetPosition({0, 2, -10});
        target = &CreateObject("Target").transform();
        target->SetPosition({5, 0, 0});
    }
    engine::Camera* scene = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* wide = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(BrainTest, TheSceneCameraCutsToTheFirstLiveCameraThenBlendsToTheNext) {
    wide->lens.fieldOfView = 50.0f;
    Step();
    EXPECT_EQ(scene->transform().position(), glm::vec3(0, 2, -10));
    EXPECT_FLOAT_EQ(scene->fieldOfView, 50.0f);

    auto& close = CreateObject("Close").AddComponent<engine::VirtualCamera>();
    close.transform().SetPosition({5, 1, -2});
    close.lookAt = target;
    // The aim point is (5, 0, 0) + (0, 1, 0) = (5, 1, 0), level with the camera at (5, 1, -2), so
    // the view runs along (0, 0, 1).
    close.composer.trackedObjectOffset = {0, 1, 0};
    close.lens.fieldOfView = 30.0f;
    close.priority = 20;
    // Half of the one-second blend, so the field of view lies strictly between 50 and 30. The next
    // 0.6 seconds bring the total to 1.1, past the end.
    RunFor(0.5f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &close);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT(scene->fieldOfView, 30.0f);
    EXPECT_LT(scene->fieldOfView, 50.0f);
    RunFor(0.6f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(scene->fieldOfView, 30.0f);
    const glm::vec3 position = scene->transform().position();
    EXPECT_NEAR(glm::distance(position, glm::vec3(5, 1, -2)), 0.0f, 1e-4f);
    // Aimed at the target's offset point, straight ahead along +z.
    const glm::vec3 forward = scene->transform().forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
}

TEST_F(BrainTest, NoiseShakesTheAimUntilItsGainsAreZero) {
    brain->defaultBlend = 0.0f;
    Step();
    const glm::quat still = scene->transform().rotation();
    wide->noise = {2.0f, 1.0f};
    RunFor(0.2f);
    EXPECT_GT(glm::length(glm::vec4(scene->transform().rotation().x - still.x,
                                    scene->transform().rotation().y - still.y, 0, 0)),
              1e-3f);
    wide->noise = {0.0f, 0.0f};
    Step();
    // Exact equality, because the shake is laid over the aim and must not build up in it.
    EXPECT_EQ(scene->transform().rotation(), still);
}

TEST_F(BrainTest, AFramingCameraKeepsItsDistanceBehindItsFollowTarget) {
    wide->follow = target;
    wide->framing.enabled = true;
    wide->framing.cameraDistance = 4.0f;
    Step();
    // Four units back along z from the target at (5, 0, 0); the position (0, 2, -10) from SetUp
    // gives way to the framing.
    EXPECT_NEAR(glm::distance(scene->transform().position(), glm::vec3(5, 0, -4)), 0.0f, 1e-4f);
}

}  // namespace
