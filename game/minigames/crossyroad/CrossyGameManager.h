#pragma once

#include "engine/core/Component.h"
#include "game/framework/Singleton.h"
#include "game/minigames/FeedManager.h"

namespace game {

// The road-crossing scene's manager (it has no members of its own).
class CrossyGameManager : public Singleton<CrossyGameManager> {};

// Marks the canvas of the road-crossing scene.
class CrossyGameCanvasData : public engine::Component {};

// Marks a lane template as a road lane: it carries cars and may carry an energy pickup.
class CrossyRoad : public engine::Component {};

// The road-crossing game's feedback sets, by name.
class CrossyRoadFeedManager : public FeedManager<CrossyRoadFeedManager, FinishGameFeedNameType> {
public:
    using FeedNameType = FinishGameFeedNameType;
};

}  // namespace game
