#include "engine/cameras/VirtualCamera.h"

#include "tests/support/EngineFixture.h"

namespace {

using VirtualCameraTest = testing_support::EngineFixture;

TEST_F(VirtualCameraTest, FollowAndLookAtTargetsReadAsNullOnceDestroyed) {
    auto& camera = CreateObject("Camera").AddComponent<engine::VirtualCamera>();
    auto& player = CreateObject("Player");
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

}  // namespace
