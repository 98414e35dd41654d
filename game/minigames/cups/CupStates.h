#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/StateMachine.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

namespace game {

class CupFSM;
class CupManager;
struct CupMixerStateData;
struct CupOpenerStateData;

// A state of the cups game's machine: the driver that runs its routines and the table.
class CupStateBase {
public:
    CupStateBase(CupFSM& driver, CupManager& table) : mono(driver), cupManager(table) {}
    virtual ~CupStateBase() = default;

    virtual void OnEnter() {}
    virtual void OnLogic() {}
    virtual void OnExit() {}
    virtual bool NeedsExitTime() const { return false; }

protected:
    CupFSM& mono;
    CupManager& cupManager;
};

// Shows the round title and the gifts, then may be left.
class CupInitializerState : public CupStateBase {
public:
    using CupStateBase::CupStateBase;
    void OnEnter() override;
    bool NeedsExitTime() const override { return true; }
};

// Steps the saved difficulty and swaps pairs of cups, then may be left.
class CupMixerState : public CupStateBase {
public:
    CupMixerState(CupFSM& driver, CupManager& table, CupMixerStateData& settings)
        : CupStateBase(driver, table), data(settings) {}
    void OnEnter() override;
    bool NeedsExitTime() const override { return true; }

private:
    CupMixerStateData& data;
};

// Waits for a tap on a cup and opens it.
class CupOpenerState : public CupStateBase {
public:
    CupOpenerState(CupFSM& driver, CupManager& table, CupOpenerStateData& settings)
        : CupStateBase(driver, table), data(settings) {}
    void OnEnter() override;
    void OnLogic() override;
    void OnExit() override { hasPressedCup = false; }

    static constexpr float kSlowMotionScale = 0.5f;
    static constexpr float kSlowMotionSeconds = 0.5f;

private:
    CupOpenerStateData& data;
    engine::Camera* cam = nullptr;
    bool hasPressedCup = false;
};

// Zooms on the won gift, pays it, lowers its cup and counts the round.
class ShowEarnedGiftState : public CupStateBase {
public:
    ShowEarnedGiftState(CupFSM& driver, CupManager& table, glm::vec3 offset)
        : CupStateBase(driver, table), offsetZoomCam(offset) {}
    void OnEnter() override;

private:
    glm::vec3 offsetZoomCam;
};

// Zooms on the empty cup for a second, then may be left.
class CupSelectWrongGiftState : public CupStateBase {
public:
    CupSelectWrongGiftState(CupFSM& driver, CupManager& table, glm::vec3 offset)
        : CupStateBase(driver, table), offsetZoomCam(offset) {}
    void OnEnter() override;
    bool NeedsExitTime() const override { return true; }

private:
    glm::vec3 offsetZoomCam;
};

// Ends the play with the energy won.
class CupGameFinishedState : public CupStateBase {
public:
    using CupStateBase::CupStateBase;
    void OnEnter() override;
};

}  // namespace game
