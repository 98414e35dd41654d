/*
 * Builds the plank game's state machine and steps it every frame. A play loops through ladder
 * control, walk and turn, once for each tower crossed, and leaves the walk for the finish or for
 * one of two losses. The states never name their successor: they set the target tower and the
 * flags on PlankPlayer, and the transition conditions built here read those.
 */
#include "game/minigames/plank/PlankPlayerFSM.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FindObjects.h"
#include "game/minigames/plank/PlankPlayer.h"
#include "game/minigames/plank/PlankStates.h"
#include "game/minigames/plank/TowerManager.h"

#include <utility>

namespace game {

PlankPlayerFSM::PlankPlayerFSM() = default;
PlankPlayerFSM::~PlankPlayerFSM() = default;

// Unlike PlankPlayer's method of the same name, this ignores the ladder's rotation: a base at z 4
// with scale 3 gives z 7 whichever way it lies.
glm::vec3 PlankPlayerFSM::CurrLadderTipPos() const {
    const engine::Transform* ladder = plankPlayer ? plankPlayer->CurrLadder() : nullptr;
    if (!ladder) return glm::vec3(0.0f);
    return ladder->position() + glm::vec3(0.0f, 0.0f, 1.0f) * ladder->localScale().z;
}

void PlankPlayerFSM::OnStart() {
    StartRoutine(Build());
}

void PlankPlayerFSM::OnUpdate() {
    fsm_.OnLogic();
}

void PlankPlayerFSM::Add(const char* name, std::unique_ptr<PlankPlayerStateBase> state) {
    // The callbacks keep a raw pointer, which stays valid because states_ owns the state on the
    // heap and growing the vector moves only the owning pointers.
    PlankPlayerStateBase* s = state.get();
    fsm_.AddState(name, {.onEnter = [s] { s->OnEnter(); },
                         .onLogic = [s] { s->OnLogic(); },
                         .onExit = [s] { s->OnExit(); },
                         .needsExitTime = s->NeedsExitTime()});
    states_.push_back(std::move(state));
}

// Whether the walk ended at the ladder's tip with no tower under it.
bool PlankPlayerFSM::Missed() const {
    // The tower check also guards the two loss conditions, which dereference LastTower right after
    // this returns true.
    return !plankPlayer->TargetPlankTower() && plankPlayer->IsReachedTargetPlankTower() &&
           towerManager->LastTower();
}

engine::Routine PlankPlayerFSM::Build() {
    plankPlayer = GetComponent<PlankPlayer>();
    towerManager = engine::FindObjectOfType<TowerManager>();
    // The first two towers stand after the first frame.
    co_await engine::NextFrame();
    // Without both objects no state is added and the play does not begin.
    if (!plankPlayer || !towerManager) co_return;
    PlankPlayer& player = *plankPlayer;
    TowerManager& towers = *towerManager;
    Add("LadderControlState", std::make_unique<LadderControlState>(*this, player, towers));
    Add("WalkState", std::make_unique<WalkState>(*this, player, towers));
    Add("TurnToTowerState", std::make_unique<TurnToTowerState>(*this, player, towers));
    Add("ReachedFinishTowerState", std::make_unique<ReachedFinishTowerState>(*this, player));
    Add("DieState", std::make_unique<DieState>(*this, player));
    Add("DieWithLadderState", std::make_unique<DieWithLadderState>(*this, player));

    // The conditions outlive this routine: they hold the character and the towers by pointer.
    PlankPlayer* p = &player;
    TowerManager* t = &towers;
    const auto isFinish = [p] {
        return p->TargetPlankTower() && p->TargetPlankTower()->isFinishTower;
    };
    // This has no condition because LadderControlState needs exit time: it is held back until
    // CompleteRotateTween calls StateCanExit.
    fsm_.AddTransition("LadderControlState", "WalkState");
    fsm_.AddTransition("WalkState", "TurnToTowerState", [p, isFinish] {
        return p->TargetPlankTower() && !isFinish() && p->IsReachedTargetPlankTower();
    });
    fsm_.AddTransition("TurnToTowerState", "LadderControlState",
                       [p, isFinish] { return p->IsTurnToLastTower() && !isFinish(); });
    fsm_.AddTransition("WalkState", "ReachedFinishTowerState",
                       [p, isFinish] { return isFinish() && p->IsReachedTargetPlankTower(); });
    // The loss compares world z alone.
    fsm_.AddTransition("WalkState", "DieState", [this, t] {
        // With the last tower at z 3, a tip at z 3.6 leads to DieState and one at z 2.4 to
        // DieWithLadderState. A walk that ran out of time also comes here, since WalkState clears
        // the target tower, so the ladder's length picks the loss there too.
        return Missed() && CurrLadderTipPos().z > t->LastTower()->transform().position().z;
    });
    fsm_.AddTransition("WalkState", "DieWithLadderState", [this, t] {
        return Missed() && CurrLadderTipPos().z < t->LastTower()->transform().position().z;
    });
    // Entering this state measures the distance to the last tower, which is why the second tower
    // has to stand before the machine starts.
    fsm_.SetStartState("LadderControlState");
    fsm_.Init();
}

}  // namespace game
