#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class Transform;
}

namespace game {

// The one-time hand that points at the quest button, then at the first claim button, until the
// player collects a prize for the first time.
class AchievementsTutorial : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::GameObject> _hand;

    static bool IsTutorialFinished();

    void Initialize(engine::Transform* trophyIcon, bool isAchieved);
    void PointOpenerButton();
    void PointGetButton(engine::Transform* getButton);
    void OnAchievementCollected();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnAchievementAchieved();
    void Restart(engine::Transform* endPoint);
    engine::Routine HandBehaviour(engine::Ref<engine::Transform> endPoint);

    engine::Ref<engine::Transform> _trophyIcon;
    engine::RoutineHandle hand_;
    bool _isAchievementAchieved = false;
};

}  // namespace game
