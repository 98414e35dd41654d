#pragma once

#include "engine/core/Ref.h"

#include <cstddef>

namespace game {

class PlankPlayer;
class PlankPlayerFSM;
class PlankTower;
class TowerManager;
struct IdleStateData;

// A state of the plank game's machine: the driver and the character it plays.
class PlankPlayerStateBase {
public:
    PlankPlayerStateBase(PlankPlayerFSM& driver, PlankPlayer& player)
        : mono(driver), plankPlayer(player) {}
    virtual ~PlankPlayerStateBase() = default;

    virtual void OnEnter() {}
    virtual void OnLogic() {}
    virtual void OnExit() {}
    virtual bool NeedsExitTime() const { return false; }

protected:
    PlankPlayerFSM& mono;
    PlankPlayer& plankPlayer;
};

// Grows the ladder while the finger holds, drops it on release, and may be left once it landed.
class LadderControlState : public PlankPlayerStateBase {
public:
    LadderControlState(PlankPlayerFSM& driver, PlankPlayer& player, TowerManager& towers);
    void OnEnter() override;
    void OnLogic() override;
    void OnExit() override;
    bool NeedsExitTime() const override { return true; }

    void RotateLadder();
    void CompleteRotateTween();

    static constexpr float kTipRadius = 0.15f;
    // The rating picture of a landing so far from the tower's centre: the distance in steps,
    // halves to the even neighbour.
    static std::size_t RatingIndex(float distance, float stepSize);

private:
    void Press();
    void Rate(PlankTower& tower) const;

    IdleStateData& data;
    TowerManager& towerManager;
    bool pressDown = false;
    bool pressedUp = false;
    float takenDst = 0.0f;
    float maxTakenDst = 0.0f;
};

// Walks to the tower the ladder hit, or to the ladder's tip.
class WalkState : public PlankPlayerStateBase {
public:
    WalkState(PlankPlayerFSM& driver, PlankPlayer& player, TowerManager& towers)
        : PlankPlayerStateBase(driver, player), towerManager(towers) {}
    void OnEnter() override;
    void OnLogic() override;
    void OnExit() override;

    static constexpr float kArrived = 0.1f;
    // A walk that has not arrived by then ends where it is, as a fall.
    static constexpr float kTimeLimit = 10.0f;

private:
    TowerManager& towerManager;
    float walked_ = 0.0f;
};

// Faces the next tower, hopping round when it is not already ahead.
class TurnToTowerState : public PlankPlayerStateBase {
public:
    TurnToTowerState(PlankPlayerFSM& driver, PlankPlayer& player, TowerManager& towers)
        : PlankPlayerStateBase(driver, player), towerManager(towers) {}
    void OnEnter() override;

private:
    TowerManager& towerManager;
};

// The finish is reached: the play is won.
class ReachedFinishTowerState : public PlankPlayerStateBase {
public:
    using PlankPlayerStateBase::PlankPlayerStateBase;
    void OnEnter() override;
};

// The ladder was too long: the character tumbles off its tip.
class DieState : public PlankPlayerStateBase {
public:
    using PlankPlayerStateBase::PlankPlayerStateBase;
    void OnEnter() override;
};

// The ladder was too short: it falls with the character on it.
class DieWithLadderState : public PlankPlayerStateBase {
public:
    using PlankPlayerStateBase::PlankPlayerStateBase;
    void OnEnter() override;
};

}  // namespace game
