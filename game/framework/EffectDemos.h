#pragma once

#include "engine/core/Component.h"
#include "engine/scene/Resources.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace game {

// Effect demos a scene can hold.

// Tips its object forward about its x axis until it is upright, then settles it slowly.
class dimLights : public engine::Component {
public:
    // Scene values
    float rateX = 0.0f;
    bool rotate = true;
    bool stage1 = true;

protected:
    void OnUpdate() override;

private:
    void RotateX();
};

// Sets off copies of its detonators at its own position, each once its time since start-up has
// come.
class InitExplosion : public engine::Component {
public:
    // Scene values
    std::vector<engine::Prefab> detonators;
    std::vector<float> timeIntervals;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    glm::vec3 position_{0.0f};
};

}  // namespace game
