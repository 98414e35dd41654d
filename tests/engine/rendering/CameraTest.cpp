/*
 * Checks how a camera maps between world, screen and viewport space, the rays it casts, its aspect
 * and the choice of the main camera. Tests place cameras through MakeCamera, which tags them
 * MainCamera unless told otherwise, and compare vectors with ExpectNear because the projections
 * leave rounding errors. Screen points are in pixels and viewport points run from 0 to 1 across
 * the view; both carry the depth in z. The looping tests destroy their camera and step a frame
 * before making the next.
 */
#include "engine/physics/Plane.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testing_support::EngineFixture {
protected:
    Camera& MakeCamera(const glm::vec3& position, const glm::vec3& euler,
                       std::string tag = "MainCamera") {
        auto& object = CreateObject("Camera");
        object.tag = std::move(tag);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, PerspectiveProjectsTheViewAxisToTheCentreAndTheFrustumEdgesToTheBorders) {
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    // The screen starts out as 1080 by 1920, so its centre is (540, 960); the origin lies 10 in
    // front of a camera at z -10.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    // At depth 10 a 60° view is 2 * 10 * tan(30°) high; its top edge is the screen's top.
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    ExpectNear(camera.WorldToViewportPoint({0, halfHeight, 0}), {0.5f, 1.0f, 10});
    // Half the width is half the height times the aspect: 5.77 * 0.5625 = 3.25.
    ExpectNear(camera.WorldToViewportPoint({halfHeight * camera.aspect(), 0, 0}), {1.0f, 0.5f, 10});
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraTest, ScreenAndViewportPointsRoundTrip) {
    struct Case {
        bool orthographic;
        glm::vec3 position;
        glm::vec3 euler;
    };
    const Case cases[] = {
        {false, {0, 0, -10}, {0, 0, 0}},    {false, {3, 8, -6}, {35, -20, 0}},
        {false, {-2, 1, 4}, {10, 200, 15}}, {true, {0, 5, -10}, {20, 0, 0}},
        {true, {1, 2, 3}, {0, 90, 30}},
    };
    const glm::vec3 worldPoints[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 2.5f, 7}};
    for (const Case& c : cases) {
        Camera& camera = MakeCamera(c.position, c.euler);
        camera.orthographic = c.orthographic;
        for (const glm::vec3& world : worldPoints) {
            SCOPED_TRACE(testing::Message()
                         << "ortho " << c.orthographic << " euler " << c.euler.y);
            // The depth in z makes the way back unique, as a pixel alone names a whole ray. The
            // third world point lies behind the camera at (-2, 1, 4), so a negative depth has to
            // survive too.
            ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
            ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
        }
        const glm::vec3 screen{200, 1500, 12};
        // Pixel values in the hundreds and thousands carry a larger absolute rounding error than
        // world units.
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 1e-2f);
        engine::Destroy(camera.gameObject());
        Step();
    }
}

TEST_F(CameraTest, RayThroughAScreenPointPassesTheWorldPointShownThere) {
    for (bool orthographic : {false, true}) {
        Camera& camera = MakeCamera({2, 6, -8}, {30, -15, 0});
        camera.orthographic = orthographic;
        const glm::vec3 target{1, 0.5f, 2};
        const glm::vec3 screen = camera.WorldToScreenPoint(target);
        const engine::Ray ray = camera.ScreenPointToRay(screen);
        // The ray starts on the near plane, not at the camera's position, in both projections.
        EXPECT_NEAR(camera.WorldToViewportPoint(ray.origin).z, camera.nearClipPlane, 1e-3f);
        // The dot product is a distance along the ray only if the direction has unit length, so
        // this checks that as well.
        const float along = glm::dot(target - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), target);
        // The same ray meets a plane through the target at the target.
        const std::optional<float> enter = engine::Plane({0, 1, 0}, target).Raycast(ray);
        ASSERT_TRUE(enter.has_value());
        ExpectNear(ray.GetPoint(*enter), target);
        engine::Destroy(camera.gameObject());
        Step();
    }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    engine::Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {960, 540, 10});
    // A width of 0 is refused with an error and the width set before stays.
    engine::Screen::SetResolution(0, 100);
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused"));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Made before the tagged ones, so it would win if only the order counted.
    Camera& other = MakeCamera({}, {}, "Untagged");
    Camera& first = MakeCamera({}, {});
    Camera& second = MakeCamera({}, {});
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The tag is changed after the camera was made, so it has to be looked at afresh.
    other.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &other);
}

}  // namespace
