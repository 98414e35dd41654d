/*
 * Switches between camera objects by activating and deactivating them. No current shot is stored:
 * Live reads it back from the objects themselves, so changes made elsewhere show up too.
 */
#include "game/chapters/kit/CameraSet.h"

#include "engine/core/GameObject.h"

namespace game {

void CameraSet::Bind(Cameras shot, engine::Ref<engine::GameObject> camera) {
    shots_.emplace_back(shot, std::move(camera));
}

void CameraSet::SetCamera(Cameras shot) const {
    // Off first, so the shot turned on is the latest activation.
    for (const auto& [bound, camera] : shots_)
        if (camera && bound != shot) camera->SetActive(false);
    for (const auto& [bound, camera] : shots_)
        if (camera && bound == shot) camera->SetActive(true);
}

Cameras CameraSet::Live() const {
    // If several bound objects are on, the one bound first is reported.
    for (const auto& [bound, camera] : shots_)
        if (camera && camera->activeSelf()) return bound;
    return Cameras::Undefined;
}

CameraSet BeggingShots::Shots(std::initializer_list<CameraSet::Shot> more) const {
    CameraSet shots{{Cameras::Idle, _idleCamera},
                    {Cameras::Intro, _introCamera},
                    {Cameras::Outro, _outroCamera}};
    // Bind appends without looking for duplicates, so a further Idle entry is switched together
    // with _idleCamera.
    for (const CameraSet::Shot& shot : more) shots.Bind(shot.first, shot.second);
    return shots;
}

}  // namespace game
