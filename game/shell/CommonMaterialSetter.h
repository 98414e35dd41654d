#pragma once

#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Material;
}

namespace game {

// Darkens the material the scene's unlit objects share while the stats window is open.
class CommonMaterialSetter : public ScriptBase {
public:
    // Scene values
    std::shared_ptr<engine::Material> defaultUnlit;

    static constexpr glm::vec4 kDefault{1.0f};
    static constexpr glm::vec4 kDarker{123.0f / 255, 123.0f / 255, 123.0f / 255, 1.0f};

    void SetDefaultUnlit(bool darker);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Darken() { SetDefaultUnlit(true); }
    void Lighten() { SetDefaultUnlit(false); }
};

}  // namespace game
