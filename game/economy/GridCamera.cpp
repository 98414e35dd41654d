/*
 * Remembers the board's camera in the run's shared record, where a newly created GridCamera
 * replaces the entry left by the one before.
 */
#include "game/economy/GridCamera.h"

#include "engine/core/GameObject.h"
#include "game/framework/PerRun.h"

namespace game {
namespace {

struct GridCameraRun {
    engine::Ref<engine::Camera> camera;
};

}  // namespace

engine::Camera* GridCamera::main() {
    return PerRun<GridCameraRun>().camera.Get();
}

void GridCamera::OnCreate() {
    PerRun<GridCameraRun>().camera = GetComponent<engine::Camera>();
}

}  // namespace game
