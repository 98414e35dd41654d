/*
 * Turns events into staged changes of the house's pieces, outside, inside and at the front door. A
 * repair step starts a close-up and delays the swap, so the old pieces are still there when the
 * shot begins; the door opens without a close-up. The NoAnim handlers skip both the shot and the
 * delay and set the end state directly, and FixWindows falls back on one of them.
 */
#include "game/story/HouseProgressManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/story/RepairSteps.h"

namespace game {

namespace {

using RepairSteps::SetActive;
using RepairSteps::TransformOf;

// A plank grows to a scale of 1.4 and moves to local z -0.5 over the same 0.3 seconds, then is
// hidden.
constexpr float kPlankGrow = 1.4f;
constexpr float kPlankOvershoot = 2.0f;
constexpr float kPlankOffZ = -0.5f;
constexpr float kPlankSeconds = 0.3f;
constexpr float kWindowOutZ = 3.0f;
constexpr float kWindowMove = 0.3f;
constexpr float kWindowSquash = 0.6f;
constexpr float kWindowSquashSeconds = 0.15f;
constexpr float kPieceScale = 0.2f;

}  // namespace

// Outside --------------------------------------------------------------------------------------

void HouseProgressManager::OnEnable() {
    AddEvent<&HouseProgressManager::HouseProgressUpdate>(EventName::HouseProgressUpdate);
    AddEvent<&HouseProgressManager::WindowsFixNoAnim>(EventName::WindowsFixNoAnim);
    AddEvent<&HouseProgressManager::ClearWoodNoAnim>(EventName::ClearWoodNoAnim);
}

void HouseProgressManager::HouseProgressUpdate(HouseProgress step) {
    switch (step) {
        case HouseProgress::ClearWood:
            RepairSteps::Shot(TransformOf(_windowNew), glm::vec3(0.0f), 55.0f);
            StartRoutine(RepairSteps::After(kClearWoodDelay, [this] { ClearWood(); }));
            return;
        case HouseProgress::PaintRoof:
            RepairSteps::Shot(TransformOf(_roofNew), {0.0f, 1.0f, 0.0f}, 55.0f);
            // The braces wrap a single piece in a list because Swap works on groups, as the indoor
            // walls and floors use it.
            StartRoutine(RepairSteps::After(kSwapDelay,
                                            [this] { RepairSteps::Swap({_roofOld}, {_roofNew}); }));
            return;
        case HouseProgress::PaintWall:
            RepairSteps::Shot(TransformOf(_wallNew), glm::vec3(0.0f), 55.0f);
            StartRoutine(RepairSteps::After(kSwapDelay,
                                            [this] { RepairSteps::Swap({_wallOld}, {_wallNew}); }));
            return;
        case HouseProgress::FixWindows:
            RepairSteps::Shot(TransformOf(_windowNew), glm::vec3(0.0f), 55.0f);
            StartRoutine(RepairSteps::After(kSwapDelay, [this] { FixWindows(); }));
            return;
    }
}

void HouseProgressManager::ClearWood() {
    for (const engine::Ref<engine::GameObject>& plank : _woodPlanks) {
        if (!plank) continue;
        // The plank is captured by value: the tween ends after this loop has finished, when the
        // loop's reference no longer exists.
        engine::Tweens::Scale(plank->transform(), kPlankGrow, kPlankSeconds)
            .SetEase(engine::Ease::OutBack, kPlankOvershoot)
            .OnComplete([plank] { SetActive(plank, false); });
        engine::Tweens::LocalMoveZ(plank->transform(), kPlankOffZ, kPlankSeconds);
    }
}

void HouseProgressManager::FixWindows() {
    if (!_windowOld || !_windowNew) {
        // Without both windows there is nothing to slide: show the end state.
        WindowsFixNoAnim();
        return;
    }
    engine::Transform& old = _windowOld->transform();
    engine::Transform& fresh = _windowNew->transform();
    // The steps run one after another: the old window slides out for 0.3 seconds, the two swap,
    // and the new one slides to local z 0 for 0.3, then squashes to 0.6 and back in 0.15 each, 0.9
    // seconds in all.
    engine::Sequence::Create()
        .Append(engine::Tweens::LocalMoveZ(old, kWindowOutZ, kWindowMove))
        .AppendCallback([oldWindow = _windowOld, newWindow = _windowNew] {
            SetActive(oldWindow, false);
            SetActive(newWindow, true);
        })
        .Append(engine::Tweens::LocalMoveZ(fresh, 0.0f, kWindowMove))
        .Append(engine::Tweens::ScaleZ(fresh, kWindowSquash, kWindowSquashSeconds))
        .Append(engine::Tweens::ScaleZ(fresh, 1.0f, kWindowSquashSeconds));
}

void HouseProgressManager::ClearWoodNoAnim() {
    for (const engine::Ref<engine::GameObject>& plank : _woodPlanks) SetActive(plank, false);
}

void HouseProgressManager::WindowsFixNoAnim() {
    SetActive(_windowOld, false);
    if (!_windowNew) return;
    // The slide that brings the window to local z 0 does not run here, so its resting place is set
    // directly, before it is shown.
    _windowNew->transform().SetLocalPosition(glm::vec3(0.0f));
    _windowNew->SetActive(true);
}

// Inside ---------------------------------------------------------------------------------------

void HouseIndoorProgress::OnEnable() {
    AddEvent<&HouseIndoorProgress::HouseIndoorProgressMechanicEvent>(
        EventName::HouseIndoorProgressMechanicEvent);
}

engine::Transform* HouseIndoorProgress::StandShotTarget() const {
    // An empty list gives null, since front() on it would be undefined behaviour.
    return _newTVStand.empty() ? nullptr : TransformOf(_newTVStand.front());
}

void HouseIndoorProgress::HouseIndoorProgressMechanicEvent(HouseIndoorProgressMechanic step) {
    switch (step) {
        case HouseIndoorProgressMechanic::FixChair:
            FixChair();
            return;
        case HouseIndoorProgressMechanic::FixWall:
            RepairSteps::Shot(StandShotTarget(), {0.0f, -0.5f, 0.0f}, 70.0f);
            StartRoutine(RepairSteps::After(kStepDelay,
                                            [this] { RepairSteps::Swap(_oldWalls, _newWalls); }));
            return;
        case HouseIndoorProgressMechanic::FixPaint:
            RepairSteps::Shot(TransformOf(_newPaint), {0.0f, -1.0f, 0.0f}, 35.0f);
            StartRoutine(RepairSteps::After(kStepDelay, [this] {
                RepairSteps::ScaleSwap({_oldPaint}, {_newPaint}, kPieceScale);
            }));
            return;
        case HouseIndoorProgressMechanic::FixGround:
            RepairSteps::Shot(StandShotTarget(), {-0.35f, -1.5f, 0.0f}, 60.0f);
            StartRoutine(RepairSteps::After(
                kStepDelay, [this] { RepairSteps::Swap(_oldGrounds, _newGrounds); }));
            return;
        case HouseIndoorProgressMechanic::FixTVStand:
            RepairSteps::Shot(StandShotTarget(), {0.0f, -0.5f, 0.0f}, 55.0f);
            StartRoutine(RepairSteps::After(kStepDelay, [this] {
                RepairSteps::ScaleSwap(_oldTVStand, _newTVStand, kPieceScale);
            }));
            return;
    }
}

void HouseIndoorProgress::FixChair() {
    // The shot frames the middle of the new chairs through an object of its own.
    glm::vec3 sum(0.0f);
    // Empty slots stay out of the average: chairs at x 1 and 3 beside one empty slot give 2, not
    // 1.33.
    int count = 0;
    for (const engine::Ref<engine::GameObject>& chair : _newChairs) {
        if (!chair) continue;
        sum += chair->transform().position();
        ++count;
    }
    // With no chair set the average would divide by zero, so the shot is left out and the swap
    // still runs.
    if (count > 0) {
        engine::GameObject& temp = engine::GameObject::Create(kTempName);
        temp.transform().SetPosition(sum / static_cast<float>(count));
        RepairSteps::Shot(&temp.transform(), {0.0f, -1.0f, 0.0f}, 70.0f);
        // The object exists just to be aimed at, so it is destroyed after kTempLifetime.
        StartRoutine(RepairSteps::DestroyAfter(&temp, kTempLifetime));
    }
    // The delay is handed to ScaleSwap here, where the other indoor steps wait in an After routine
    // before swapping.
    RepairSteps::ScaleSwap(_oldChairs, _newChairs, kPieceScale, kStepDelay);
}

// The door -------------------------------------------------------------------------------------

void HouseObjectAnimations::OnEnable() {
    AddEvent<&HouseObjectAnimations::OpenDoorHouse>(EventName::OpenDoorHouse);
}

void HouseObjectAnimations::OpenDoorHouse() {
    if (_doorAnim) _doorAnim->SetTrigger("Open");
    // The wall swap runs on a timer and does not depend on the door animation, so it happens even
    // without an animator.
    StartRoutine(RepairSteps::After(kWallSwapDelay, [this] { SwapWalls(); }));
}

void HouseObjectAnimations::SwapWalls() {
    SetActive(_walls, false);
    // The door is hidden along with the wall it stands in, so kWallSwapDelay is all the time its
    // opening has to be seen.
    if (_doorAnim) _doorAnim->gameObject().SetActive(false);
    SetActive(newWall, true);
}

}  // namespace game
