#pragma once

#include "content/story/StoryCards.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Transform;
}  // namespace engine

namespace game {
class CarProgressManager;
class HouseIndoorProgress;
class HouseObjectAnimations;
class HouseProgressManager;
}  // namespace game

namespace content {

// The wrecked car at `at`: dented body and roof in both colours, broken and repaired windows
// for either body, both wheel sets, the repair tool and the paint burst; the finished car with
// its driver ("carDrive", hidden) stands beside it, under the same parent.
game::CarProgressManager& BuildRepairCar(engine::Transform* parent, glm::vec3 at);

// The landlady's house from outside at `at`: planks over it, old and new roof, wall and window
// (the new window waits behind the old one, where the old one slides to).
game::HouseProgressManager& BuildHouseExterior(engine::Transform* parent, glm::vec3 at);

// The house from inside at `at`: chairs, walls, floor, television stand and wall paint, old and
// new; the front wall with its door ("HouseObjectAnimations" on it) and the wall shown after.
game::HouseIndoorProgress& BuildHouseInterior(engine::Transform* parent, glm::vec3 at);

// The repair chapters' cards, each with its repair activity.
std::vector<CardTier> CarRepairCards();
std::vector<CardTier> HouseExteriorCards();
std::vector<CardTier> HouseInteriorCards();
std::vector<TierDesign> CarRepairTiers();
std::vector<TierDesign> HouseExteriorTiers();
std::vector<TierDesign> HouseInteriorTiers();
// The activity of a repair card, on an object of its own under holder; null for another card.
game::StoryActivityBase* RepairActivity(engine::Transform& holder, const CardDesign& design);

// Puts a camera brain on the scene camera, so the live virtual camera (a close-up) is what the
// scene shows. The board's touches are read through that camera too: a scene with begging
// cameras keeps them in mind.
void AddSceneCameraBrain(float blendSeconds = 0.5f);

}  // namespace content
