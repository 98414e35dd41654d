#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class VirtualCamera;
}  // namespace engine

namespace game {

// A virtual camera that frames the beggar: the main beg camera while the character begs, or
// (by its scene flags) the camera of the beg-level offer or of the stats window. It shakes more
// the fuller the begging meter.
class BegCamera : public ScriptBase {
public:
    // Scene values
    bool useAsNewWayOfBeggingCamera = false;
    bool useAsStatWindowCamera = false;

    // The framing the main beg camera applies at its next activation only.
    static float _CurrentScreenY();
    static void Set_CurrentScreenY(float screenY);
    static float _CurrentFov();
    static void Set_CurrentFov(float fov);
    static void SetCustomFov(float fov) { Set_CurrentFov(fov); }
    static void SetCustomScreenY(float screenY) { Set_CurrentScreenY(screenY); }
    // The priority the last camera made live took; whoever makes a virtual camera live gives it
    // one more, so the latest activation wins. Starts at 999 and only grows.
    static int CurrentPriority();
    static void SetCurrentPriority(int priority);

    void Activate();
    void Deactivate();
    void SetDistance();
    void CheckEvents();

    bool isActive() const { return isActive_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    bool IsMainCamera() const { return !useAsNewWayOfBeggingCamera && !useAsStatWindowCamera; }
    engine::Routine RestoreDistance();

    engine::Ref<engine::VirtualCamera> vCam_;
    float maxGain_ = 0.0f;
    float defaultDistance_ = 0.0f;
    float defaultFov_ = 60.0f;
    float defaultScreenY_ = 0.5f;
    bool isActive_ = false;
    bool beggingRegistered_ = false;
    engine::RoutineHandle distanceRoutine_;
};

}  // namespace game
