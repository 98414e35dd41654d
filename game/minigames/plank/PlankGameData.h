#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/minigames/FeedManager.h"

#include <vector>

namespace game {

enum class PlankFeedNameType { None = 0, EnergyHit = 1, ShakeAndHaptic = 2, HoldLonger = 3 };

// The plank game's feedback sets, by name.
class FeedManagerPlankGame : public FeedManager<FeedManagerPlankGame, PlankFeedNameType> {
public:
    using FeedNameType = PlankFeedNameType;
};

// Plays one of the plank game's feedback sets, at a position or where it stands; nothing when the
// scene has no such set.
void PlayPlankFeed(PlankFeedNameType feed, const glm::vec3& at);
void PlayPlankFeed(PlankFeedNameType feed);

// The rating pictures of a landing, index 0 for the closest.
class PlankGameCanvasData : public engine::Component {
public:
    // Scene values
    std::vector<engine::Ref<engine::Transform>> successArray;
};

}  // namespace game
