/*
 * Opens the restaurant door by firing the animator's "Open" trigger on RestaurantDoorOpen, which
 * the outro of Story1_EatInRestaruant raises.
 */
#include "game/chapters/entrance/RestaurantBuildingMechanicManager.h"

#include "engine/animation/Animator.h"

namespace game {

void RestaurantBuildingMechanicManager::OnEnable() {
    AddEvent<&RestaurantBuildingMechanicManager::OpenDoor>(EventName::RestaurantDoorOpen);
}

void RestaurantBuildingMechanicManager::OpenDoor() {
    if (_doorAnimator) _doorAnimator->SetTrigger("Open");
}

}  // namespace game
