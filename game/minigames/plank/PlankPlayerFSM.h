#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fsm/StateMachine.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace game {

class PlankPlayer;
class PlankPlayerStateBase;
class TowerManager;

// Drives the plank game: a frame after its first (when the first two towers stand) it builds the
// state machine of the play, and then runs it every frame.
class PlankPlayerFSM : public ScriptBase {
public:
    PlankPlayerFSM();
    ~PlankPlayerFSM() override;

    // The ladder's far end taken along world +z: what the two losses compare.
    glm::vec3 CurrLadderTipPos() const;
    // The state machine's signal that the active state may be left.
    void StateCanExit() { fsm_.StateCanExit(); }
    const engine::StateMachine& Machine() const { return fsm_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Routine Build();
    void Add(const char* name, std::unique_ptr<PlankPlayerStateBase> state);
    bool Missed() const;

    engine::Ref<PlankPlayer> plankPlayer;
    engine::Ref<TowerManager> towerManager;
    engine::StateMachine fsm_;
    std::vector<std::unique_ptr<PlankPlayerStateBase>> states_;
};

}  // namespace game
