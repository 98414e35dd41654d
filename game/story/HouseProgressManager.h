#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"
#include "game/story/HouseIndoorProgressMechanic.h"
#include "game/story/HouseProgress.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The landlady's house from outside: stages each repair step (a close-up, then old pieces give
// way to new ones) and restores the planks and the windows at once when the chapter comes back.
// The active flags of the scene's pieces are the whole state.
class HouseProgressManager : public ScriptBase {
public:
    // Scene values
    std::vector<engine::Ref<engine::GameObject>> _woodPlanks;  // nailed over the house
    engine::Ref<engine::GameObject> _roofOld;
    engine::Ref<engine::GameObject> _roofNew;
    engine::Ref<engine::GameObject> _wallOld;
    engine::Ref<engine::GameObject> _wallNew;
    engine::Ref<engine::GameObject> _windowOld;
    engine::Ref<engine::GameObject> _windowNew;

    static constexpr float kClearWoodDelay = 1.0f;
    static constexpr float kSwapDelay = 0.5f;

protected:
    void OnEnable() override;

private:
    void HouseProgressUpdate(HouseProgress step);
    void ClearWoodNoAnim();
    void WindowsFixNoAnim();
    void ClearWood();
    void FixWindows();
};

// The house from inside: old and new pieces of a kind (chairs, walls, floors, television stands)
// swap with short tweens while the close-up frames the repaired part.
class HouseIndoorProgress : public ScriptBase {
public:
    // Scene values
    std::vector<engine::Ref<engine::GameObject>> _oldChairs;
    std::vector<engine::Ref<engine::GameObject>> _newChairs;
    std::vector<engine::Ref<engine::GameObject>> _newWalls;
    std::vector<engine::Ref<engine::GameObject>> _oldWalls;
    std::vector<engine::Ref<engine::GameObject>> _newGrounds;
    std::vector<engine::Ref<engine::GameObject>> _oldGrounds;
    std::vector<engine::Ref<engine::GameObject>> _oldTVStand;
    std::vector<engine::Ref<engine::GameObject>> _newTVStand;
    engine::Ref<engine::GameObject> _oldPaint;
    engine::Ref<engine::GameObject> _newPaint;

    static constexpr float kStepDelay = 0.6f;
    static constexpr float kTempLifetime = 3.5f;
    static constexpr const char* kTempName = "temp";

protected:
    void OnEnable() override;

private:
    void HouseIndoorProgressMechanicEvent(HouseIndoorProgressMechanic step);
    void FixChair();
    // The first new television stand, which the wall, floor and stand shots aim at.
    engine::Transform* StandShotTarget() const;
};

// The house's front door: opens it and swaps the front wall when the indoor chapter asks.
class HouseObjectAnimations : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Animator> _doorAnim;
    engine::Ref<engine::GameObject> _walls;  // the front wall with the door
    engine::Ref<engine::GameObject> newWall;

    static constexpr float kWallSwapDelay = 1.5f;

protected:
    void OnEnable() override;

private:
    void OpenDoorHouse();
    void SwapWalls();
};

}  // namespace game
