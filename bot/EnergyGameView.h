#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {
class Transform;
}

namespace game {
class Cup;
}

namespace bot {

// What a person sees of an energy game and of the way into one: the out-of-energy panel, the
// road-crossing strip, the cups, the towers of the plank game, the drift car's road, the end panel.
namespace EnergyGameView {

// The out-of-energy panel while it asks: its energy-game button and its refill (claim) button,
// each null unless it takes a touch.
struct EnergyPanel {
    engine::Transform* game = nullptr;
    engine::Transform* refill = nullptr;
};
std::optional<EnergyPanel> OpenEnergyPanel();

// The active scene is an energy game's (a built one or not).
bool InEnergyGame();
// The button that takes the player on from an energy game: the end panel's continue (or replay
// when continue is hidden), or the way back out of a game that is not built yet.
engine::Transform* WayOn();

// The road-crossing character may hop now (in play, on the ground), and where on the screen a
// tap makes it hop; none otherwise.
std::optional<glm::vec2> HopSpot();
// No car of the lane ahead comes near the character's path within that many seconds.
bool LaneAheadClear(float seconds);

// A finger held on the screen: where, and for how long from the frame it goes down to the frame
// it comes up.
struct Hold {
    glm::vec2 screen{0.0f};
    float seconds = 0.0f;
};
// The plank game waits for a ladder: a hold that grows it to the next tower's middle (its growth
// and where it starts, learned by playing); none otherwise.
std::optional<Hold> PlankHoldToMake();
// The drift car nears a corner, unhooked: a hold that hooks it to the corner's pole now and lets
// go on the way out of the corner (learned by playing: most of the way through, before the car
// swings round too far); none otherwise.
std::optional<Hold> DriftHoldToMake();

// The cups whose gift shows now (their model is lifted over it).
std::vector<engine::Ref<game::Cup>> CupsShowingAGift();
// The cups wait for a choice; empty otherwise. Each is a cup with its screen point.
struct CupOnScreen {
    engine::Ref<game::Cup> cup;
    glm::vec2 screen{0.0f};
};
std::vector<CupOnScreen> CupsToChoose();

}  // namespace EnergyGameView

}  // namespace bot
