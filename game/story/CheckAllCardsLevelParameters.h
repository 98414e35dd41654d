#pragma once

#include "engine/core/Ref.h"

namespace game {

class CardObject;

// A card asks whether the character's level opens it; the level manager answers on the card.
struct CheckAllCardsLevelParameters {
    int cardLevel = 0;
    engine::Ref<CardObject> card;
};

}  // namespace game
