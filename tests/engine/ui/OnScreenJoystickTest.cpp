/*
 * Simulates a finger on a screen joystick and checks the walk direction it writes, the walker that
 * moves by it and the handle that follows the finger. Each press, move or release is followed by
 * at least one Step before its result is read. Letting go, or switching the stick off, has to
 * bring the direction back to zero.
 */
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/WalkInput.h"
#include "engine/ui/OnScreenJoystick.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiScene.h"

namespace {

using OnScreenJoystickTest = testing_support::EngineFixture;

TEST_F(OnScreenJoystickTest, AFingerDownOnTheStickWalksByItsOffsetUntilItLifts) {
    engine::OnScreenJoystick* stick = nullptr;
    engine::WalkInput* walk = nullptr;
    engine::GameObject* walker = nullptr;
    engine::Transform* handle = nullptr;
    Build([&] {
        walker = &CreateObject("Walker");
        walk = &walker->AddComponent<engine::WalkInput>();
        auto& canvas = testing_support::MakeCanvas();
        auto& area =
            testing_support::MakeElement(canvas.transform(), "Joystick", {200, 200}, {300, 300});
        handle = &testing_support::MakeElement(area.transform(), "Handle", {150, 150}, {60, 60})
                      .transform();
        // The handle covers the middle of the stick, where the test presses, so its image must not
        // take the hit in place of the area beneath.
        handle->gameObject().GetComponent<engine::Image>()->raycastTarget = false;
        stick = &area.gameObject().AddComponent<engine::OnScreenJoystick>();
        stick->target = walk;
        stick->handle = handle;
        stick->radius = 100;
    });
    const glm::vec3 rest = handle->position();
    engine::Input::Press(0, {600, 600});  // outside the stick: not taken
    Step();
    EXPECT_FALSE(stick->isHeld());
    engine::Input::Release(0);
    Step(2);

    engine::Input::Press(0, {200, 200});
    Step();
    EXPECT_TRUE(stick->isHeld());
    // 250 - 200 = 50 units up, over a radius of 100, gives 0.5.
    engine::Input::Move(0, {200, 250});  // half way up: half strength forward
    Step();
    EXPECT_NEAR(walk->move.y, 0.5f, 1e-5);
    EXPECT_NEAR(walk->move.x, 0.0f, 1e-5);
    // 300 units over a radius of 100 would be 3, so the strength is capped at 1 and the handle
    // stops 100 units from rest.
    engine::Input::Move(0, {500, 200});  // far right: full strength, no more
    Step();
    EXPECT_NEAR(walk->move.x, 1.0f, 1e-5);
    EXPECT_NEAR(handle->position().x, rest.x + 100, 1e-3);
    // Read after the step above, so only the next half second at full strength is measured.
    const float x = walker->transform().position().x;
    RunFor(0.5f);
    EXPECT_NEAR(walker->transform().position().x, x + walk->speed * 0.5f, 0.05f);
    engine::Input::Release(0);
    Step(2);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(walk->move, glm::vec2(0.0f));
    EXPECT_EQ(handle->position(), rest);

    // Switched off while held: lets go.
    engine::Input::Press(0, {200, 200});
    Step();
    engine::Input::Move(0, {200, 300});
    Step();
    // The direction is read with no Step in between, so it has to be cleared during SetActive
    // itself.
    stick->gameObject().SetActive(false);
    EXPECT_EQ(walk->move, glm::vec2(0.0f));
    engine::Input::Release(0);
    Step(2);
}

}  // namespace
