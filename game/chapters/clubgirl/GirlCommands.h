#pragma once

namespace game {

// What the club girl plays: the payload of GirlAnimationMechanic.
enum class GirlAnimations {
    No = 0,
    Idle = 1,
    Walk = 2,
    Happy = 3,
    Hello = 4,
    Stand = 5,
    GetInCar = 6,
    GetOutCar = 7,
};

// Where the club girl goes: the payload of GirlMovementMechanic.
enum class GirlMovementSituations {
    OnClubEntrence = 0,
    InClub = 1,
    MoveTowardsCar = 2,
    InFrontOfBodyguard = 3,
    KillMovementTween = 4,
};

// The commands, sent over the bus to the club girl of the scene.
void Girl(GirlAnimations animation);
void GirlTo(GirlMovementSituations situation);

}  // namespace game
