/*
 * Switches a virtual camera in and out by raising and dropping its priority on game events. The
 * scene flags decide in OnEnable which events drive it. Cameras share a per-run priority counter,
 * and the main one also takes a one-time screen height and field of view that other code may set
 * before activation. Apart from that, OnUpdate turns the beg rate into camera shake.
 */
#include "game/economy/BegCamera.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/scene/FindObjects.h"
#include "game/economy/BegController.h"
#include "game/framework/PerRun.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kRichPasserByDistance = 5.5f;
constexpr float kRichPasserByTime = 7.0f;

struct BegCameraRun {
    float screenY = 0.5f;
    float fov = 60.0f;
    int currentPriority = 999;
};

}  // namespace

float BegCamera::_CurrentScreenY() {
    return PerRun<BegCameraRun>().screenY;
}
void BegCamera::Set_CurrentScreenY(float screenY) {
    PerRun<BegCameraRun>().screenY = screenY;
}
float BegCamera::_CurrentFov() {
    return PerRun<BegCameraRun>().fov;
}
void BegCamera::Set_CurrentFov(float fov) {
    PerRun<BegCameraRun>().fov = fov;
}
int BegCamera::CurrentPriority() {
    return PerRun<BegCameraRun>().currentPriority;
}
void BegCamera::SetCurrentPriority(int priority) {
    PerRun<BegCameraRun>().currentPriority = priority;
}

void BegCamera::OnCreate() {
    vCam_ = GetComponent<engine::VirtualCamera>();
    if (!vCam_) return;
    // The scene's own noise and distance are kept as the reference for the shake and for
    // RestoreDistance, so they must be read before OnUpdate overwrites the gain.
    maxGain_ = vCam_->noise.amplitudeGain;
    defaultDistance_ = vCam_->framing.cameraDistance;
    if (!IsMainCamera()) return;
    defaultScreenY_ = vCam_->framing.screenY;
    defaultFov_ = vCam_->lens.fieldOfView;
}

void BegCamera::OnEnable() {
    beggingRegistered_ = false;
    // The first flag wins if both are set. Either one returns early, so those cameras do not
    // listen for begging or reset the shared framing.
    if (useAsNewWayOfBeggingCamera) {
        AddEvent<&BegCamera::Activate>(EventName::NewBeggingPopUpShown);
        AddEvent<&BegCamera::Deactivate>(EventName::NewBeggingPopUpHidden);
        AddEvent<&BegCamera::Activate>(EventName::OutOfEnergy);
        AddEvent<&BegCamera::Deactivate>(EventName::EnergyEarned);
        return;
    }
    if (useAsStatWindowCamera) {
        AddEvent<&BegCamera::Activate>(EventName::StatsWindowShown);
        AddEvent<&BegCamera::Deactivate>(EventName::StatsWindowHidden);
        return;
    }
    AddEvent<&BegCamera::CheckEvents>(EventName::ConfigFetched);
    AddEvent<&BegCamera::SetDistance>(EventName::RewardedBeggerSend);
    CheckEvents();
    Set_CurrentFov(defaultFov_);
    Set_CurrentScreenY(defaultScreenY_);
}

// Registered once a period of being enabled, however many configuration fetches come.
void BegCamera::CheckEvents() {
    if (beggingRegistered_) return;
    beggingRegistered_ = true;
    AddEvent<&BegCamera::Activate>(EventName::Begging);
    AddEvent<&BegCamera::Deactivate>(EventName::NotBegging);
}

void BegCamera::OnStart() {
    engine::GameObject* player = engine::FindWithTag("Player");
    if (!vCam_ || !player) return;
    vCam_->follow = &player->transform();
    vCam_->lookAt = &player->transform();
}

void BegCamera::OnUpdate() {
    if (!vCam_) return;
    // Shake starts once the rate falls below -0.5: at -0.8 the gain is 0.3 of the scene value, at
    // -1 it is half. The lower bound of 0 covers weaker begging and the idle rate of 1.
    vCam_->noise.amplitudeGain =
        std::max((-0.5f - BegController::CurrentBegRate()) * maxGain_, 0.0f);
}

void BegCamera::Activate() {
    if (isActive_ || !vCam_) return;
    // From the starting 999 the first activation makes the counter 1000; the main camera takes
    // 1000, another camera 1001. The isActive_ check above keeps repeated events from raising it
    // again.
    SetCurrentPriority(CurrentPriority() + 1);
    if (IsMainCamera()) {
        vCam_->priority = CurrentPriority();
        vCam_->lens.fieldOfView = _CurrentFov();
        vCam_->framing.screenY = _CurrentScreenY();
        // Back to the defaults once applied, so a custom framing lasts for one activation.
        Set_CurrentFov(defaultFov_);
        Set_CurrentScreenY(defaultScreenY_);
    } else {
        vCam_->priority = CurrentPriority() + 1;
    }
    isActive_ = true;
}

void BegCamera::Deactivate() {
    if (!isActive_ || !vCam_) return;
    // Zero drops this camera below the active ones; the shared counter stays where it is.
    vCam_->priority = 0;
    isActive_ = false;
}

void BegCamera::SetDistance() {
    if (!vCam_) return;
    vCam_->framing.cameraDistance = kRichPasserByDistance;
    vCam_->lens.fieldOfView = defaultFov_;
    vCam_->framing.screenY = defaultScreenY_;
    // A further rewarded passer-by restarts the 7 seconds, so an earlier wait cannot restore the
    // distance too soon.
    StopRoutine(distanceRoutine_);
    distanceRoutine_ = StartRoutine(RestoreDistance());
}

engine::Routine BegCamera::RestoreDistance() {
    co_await engine::Wait(kRichPasserByTime);
    if (vCam_) vCam_->framing.cameraDistance = defaultDistance_;
}

}  // namespace game
