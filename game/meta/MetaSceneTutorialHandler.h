#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class MetaItem;

// The first visit's arrow that points the player at the bed until a station is first paid for.
class MetaSceneTutorialHandler : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::GameObject> _arrow;
    engine::Ref<engine::GameObject> _buyBedText;

    static constexpr float kShownFartherThan = 0.5f;

    void DisableTutorial();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void OnCoinSpent(int total);
    void PointAtBed();

    engine::Ref<engine::Transform> _arrowTransform;
    engine::Ref<MetaItem> _bed;
    bool removed_ = false;
};

}  // namespace game
