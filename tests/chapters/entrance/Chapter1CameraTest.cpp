/*
 * Two tests play chapter one until begging starts and then read the scene camera's own pose and
 * field of view, the result the player sees, next to the name of the virtual camera that is live.
 * The first expects the same begging shot whichever of two virtual cameras is live, then goes from
 * screen points back into the world to find board cells and cards. The second asks for a close-up
 * and waits for the begging shot to return by itself.
 */
#include "content/chapters/kit/ChapterScene.h"
#include "content/economy/Board.h"
#include "content/story/StoryCards.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FindObjects.h"
#include "game/economy/BegController.h"
#include "game/shell/CustomCamera.h"
#include "game/shell/SceneCamera.h"
#include "game/story/CardObject.h"
#include "tests/shell/ShellRun.h"

#include <gtest/gtest.h>

namespace {

// Chapter one as it ships, seen through the scene camera that the camera brain moves.
class Chapter1CameraTest : public shell_tests::GameRun {
protected:
    // It returns void because gtest's fatal ASSERT macros only compile in a function that does.
    void PlayToBegging() {
        Start();
        ASSERT_TRUE(PlayToLevelBegin(watch));
        // The level begins with the intro still running. That takes a little over ten seconds of
        // game time, so 15 leaves room.
        ASSERT_TRUE(RunUntil([] { return !game::BegController::IsStoryOngoing(); }, 15.0f));
    }
    // One tap takes two frames: the press and the release each get their own step, so the game
    // sees the finger down in one frame and up in the next.
    void TapToBeg() {
        engine::Input::Press(0, shell_tests::BeggarOnScreen());
        Step();
        engine::Input::Release(0);
        Step();
    }
    static engine::Camera& SceneCamera() { return *game::SceneCamera::main(); }
    // Without a brain or a live camera the answer is "none", so a comparison fails with a readable
    // name instead of following a null pointer.
    static std::string Live() {
        const auto* brain = SceneCamera().GetComponent<engine::CameraBrain>();
        if (!brain || !brain->ActiveVirtualCamera()) return "none";
        return brain->ActiveVirtualCamera()->gameObject().name();
    }
    // Where the fixed camera stood before the brain moved it.
    static void ExpectBeggingShot() {
        const engine::Transform& camera = SceneCamera().transform();
        const glm::vec3 at = camera.position();
        EXPECT_NEAR(glm::distance(at, content::kBeggingShotPosition), 0.0f, 1e-3f)
            << at.x << ", " << at.y << ", " << at.z;
        // Compares where +Z ends up, not the quaternions, since q and -q are the same turn with
        // different components.
        const glm::vec3 forward = camera.rotation() * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(forward, glm::vec3(0, 0, 1)), 0.0f, 1e-3f);
        EXPECT_NEAR(SceneCamera().fieldOfView, content::kBeggingShotFov, 1e-3f);
    }
    // Every collider on the layer is struck by the ray through its own centre on the screen.
    static int StruckWhereSeen(int layer) {
        int struck = 0;
        for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>()) {
            if (collider->gameObject().layer != layer) continue;
            const glm::vec3 center = collider->bounds().center;
            const glm::vec3 screen = SceneCamera().WorldToScreenPoint(center);
            // A point behind the camera can project to screen coordinates too, so the depth is
            // checked as well.
            EXPECT_GT(screen.z, 0.0f);
            const glm::vec3 viewport = SceneCamera().WorldToViewportPoint(center);
            EXPECT_TRUE(viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1)
                << collider->gameObject().name() << " is off the screen";
            // The mask holds this layer's bit alone (layer 3 would give 8), so objects on other
            // layers cannot block the ray.
            const auto hit = engine::Physics::Raycast(SceneCamera().ScreenPointToRay(screen),
                                                      100.0f, 1 << layer);
            // When another collider of the layer is hit first, this one is not counted, which is
            // how callers notice an overlap.
            if (hit && hit->collider.Get() == collider) ++struck;
        }
        return struck;
    }

    shell_tests::LevelBeginWatch watch;
};

TEST_F(Chapter1CameraTest, TheBeggingShotFramesTheBeggarTheBoardAndTheCardsAsTheFixedCameraDid) {
    PlayToBegging();
    EXPECT_EQ(Live(), "Chapter1Camera");
    ExpectBeggingShot();

    // Ten taps take 20 frames; with the half second after them BegCamera has taken over, and the
    // shot must not have moved.
    for (int tap = 0; tap < 10; ++tap) TapToBeg();
    RunFor(0.5f);
    EXPECT_EQ(Live(), "BegCamera");
    ExpectBeggingShot();
    EXPECT_GT(StruckWhereSeen(content::kGridLayer), 0) << "the board's cells";

    // Begging stops: the cards show, on screen and struck where they are seen.
    ASSERT_TRUE(
        RunUntil([] { return !engine::FindObjectsOfType<game::CardObject>().empty(); }, 10.0f));
    // The wait above ends as soon as one card exists; this second gives the others time to come
    // before they are counted.
    RunFor(1.0f);
    EXPECT_EQ(StruckWhereSeen(content::kCardLayer),
              static_cast<int>(engine::FindObjectsOfType<game::CardObject>().size()));
}

TEST_F(Chapter1CameraTest, ACloseUpReallyMovesTheSceneCameraAndHandsItBack) {
    PlayToBegging();
    auto& player = engine::FindObjectOfType<game::BegController>()->transform();
    game::CustomCamera::SetCamera(&player, {0.0f, 0.9f, 0.0f}, 30.0f, 1.0f, 1.0f);
    RunFor(1.0f);
    EXPECT_EQ(Live(), "CloseUpCamera");
    EXPECT_NEAR(SceneCamera().fieldOfView, 30.0f, 0.5f);
    // It turns from where the scene camera stands down to the player's head.
    const glm::vec3 forward = SceneCamera().transform().rotation() * glm::vec3(0, 0, 1);
    // A y below -0.1 on a unit vector means looking down by more than about 6 degrees.
    EXPECT_LT(forward.y, -0.1f);
    // Three seconds after the request the close-up must have ended with no further call from here.
    RunFor(2.0f);
    EXPECT_EQ(Live(), "Chapter1Camera");
    ExpectBeggingShot();
}

}  // namespace
