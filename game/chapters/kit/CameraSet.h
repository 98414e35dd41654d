#pragma once

#include "engine/core/Ref.h"
#include "game/story/Cameras.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// A chapter's fixed shots: SetCamera turns on the one object bound to the shot and off all the
// others, so exactly one shot is live (none for a shot the set does not hold).
class CameraSet {
public:
    using Shot = std::pair<Cameras, engine::Ref<engine::GameObject>>;

    CameraSet() = default;
    CameraSet(std::initializer_list<Shot> shots) : shots_(shots) {}

    void Bind(Cameras shot, engine::Ref<engine::GameObject> camera);
    void SetCamera(Cameras shot) const;
    // The shot whose object is on; Undefined when none is.
    Cameras Live() const;

private:
    std::vector<std::pair<Cameras, engine::Ref<engine::GameObject>>> shots_;
};

// The fixed shots of a chapter that plays around its begging point: the idle shot there, the
// intro and the outro.
struct BeggingShots {
    // Scene values
    engine::Ref<engine::GameObject> _idleCamera;
    engine::Ref<engine::GameObject> _introCamera;
    engine::Ref<engine::GameObject> _outroCamera;

    // The three with the chapter's further shots.
    CameraSet Shots(std::initializer_list<CameraSet::Shot> more = {}) const;
};

}  // namespace game
