#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collision.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

// The house's door: walking into it fades the screen out while the player walks through, then
// leaves the house. Its sign says whether the next level starts a new day.
class ExitMetaSceneByWalk : public ScriptBase, public engine::TriggerReceiver {
public:
    // Scene values
    engine::Ref<engine::Transform> _target;
    float _exitDuration = 1.5f;
    engine::Ref<engine::Text> _continueStoryText;

    static constexpr float kWalkSpeed = 1.0f;
    static constexpr float kTurnTime = 0.5f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider&) override {}
    bool isTriggered() const { return _isTriggered; }

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    engine::Routine ExitByWalk();

    engine::Ref<engine::Transform> _player;
    bool _isTriggered = false;
};

}  // namespace game
