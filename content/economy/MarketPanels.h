#pragma once

#include <vector>

namespace engine {
class Transform;
}

namespace game {
class InGameMarket;
}

namespace content {

// The market panel of each category over the canvas, with its opener on the HUD; returns the
// panels for the HUD that lists them.
std::vector<game::InGameMarket*> AddMarketPanels(engine::Transform& canvas, engine::Transform& hud);

// The market's items and the button template its panels copy.
void RegisterMarketResources();

}  // namespace content
