#pragma once

#include "engine/scene/Scene.h"

#include <vector>

namespace content {

// The game's scenes in build order; registers the resources they load.
std::vector<engine::SceneEntry> BuildList();

}  // namespace content
