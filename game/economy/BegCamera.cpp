#include "game/economy/BegCamera.h"

#include "game/framework/PerRun.h"

namespace game {
namespace {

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

}  // namespace game
