#pragma once

#include "game/meta/ItemType.h"

#include <glm/glm.hpp>

#include <vector>

namespace content {

// The meta house's layout, for the scene and for whoever reads it (the player's walk, tests).
inline constexpr glm::vec3 kHouseEntry{-2.5f, 0.0f, 1.5f};
inline constexpr glm::vec3 kHouseExitDoor{-2.5f, 0.0f, -0.4f};
inline constexpr glm::vec3 kHouseOutside{-2.5f, 0.0f, -2.0f};
inline constexpr glm::vec3 kHouseExitBar{0.0f, 0.0f, 1.2f};

// A station's levels: the price of each level's upgrade, in diamonds.
struct StationDesign {
    game::ItemType type;
    glm::vec3 position;  // the furniture
    glm::vec3 circle;    // its fill circle, where the player stands to upgrade
    std::vector<int> prices;
    bool alwaysPurchaseable = false;
    // The furniture's yaw (its front faces its forward), its width and depth, and how far its
    // middle lies behind its position.
    float facing = 0.0f;
    glm::vec2 footprint{1.2f, 1.2f};
    float behind = 0.0f;
};
std::vector<StationDesign> MetaHouseStations();

// The meta house: floors and walls, the stations with their fill circles, the usable objects,
// the exit and the exit bar, the player waking on the bed, the resident, the car, kennel and
// mirror, and its HUD with the joystick.
void BuildMetaHouseScene();
// The activity timer's text template ("MiniGameTimer").
void RegisterMetaHouseResources();

}  // namespace content
