#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fsm/StateMachine.h"
#include "game/framework/ScriptBase.h"

#include <memory>
#include <vector>

namespace game {

class Cup;
class CupGiftAbs;
class CupManager;
class CupStateBase;

// Drives the cups game: builds its state machine on the first frame and runs it every frame.
class CupFSM : public ScriptBase {
public:
    // Scene values
    engine::Ref<CupManager> cupManager;

    CupFSM();
    ~CupFSM() override;

    // The gift under the chosen cup pays energy.
    bool IsSelectCupThatGiftExist() const;
    bool CheckRoundHasChangedAndReassign();
    // The state machine's signal that the active state may be left.
    void StateCanExit() { fsm_.StateCanExit(); }
    const engine::StateMachine& Machine() const { return fsm_; }

    engine::Routine Mix(float duration, int count);
    engine::Routine Open(engine::Ref<Cup> cup, engine::Ref<CupGiftAbs> gift);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Add(const char* name, std::unique_ptr<CupStateBase> state);

    engine::StateMachine fsm_;
    std::vector<std::unique_ptr<CupStateBase>> states_;
    int oldRound = 0;
};

}  // namespace game
