#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class ClickableObjects;

// The wardrobe: messy at the start of a visit, tidy once the clothes have been folded.
class WardrobeHandler : public ScriptBase {
public:
    // Scene values
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;

    static constexpr float DELAY_AFTER_ANIM = 2.5f;

    void SetOrganized();
    bool isOrganized() const { return organized_; }

protected:
    void OnEnable() override;

private:
    void SetMessy();
    void OnStarted(ClickableObjects* activity);
    engine::Routine OrganizeLater();

    engine::Ref<engine::GameObject> _messy;
    engine::Ref<engine::GameObject> _organised;
    engine::Ref<ClickableObjects> _miniGameClickableObject;
    bool organized_ = false;
};

}  // namespace game
