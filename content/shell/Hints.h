#pragma once

#include <glm/vec3.hpp>

namespace content {

// The level's hints: the hint hand the board drives, the tap-to-beg hint over an empty board,
// the board's help text, and the star that flies from flightStart (a world point) into the
// stats button whenever a stat point is earned. Builds on the board and the stats button.
void AddHints(const glm::vec3& flightStart);

}  // namespace content
