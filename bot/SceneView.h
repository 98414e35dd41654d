#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {
class Transform;
}

namespace game {
class BodyTypeSelectionHandler;
class CardObject;
class MoneyObject;
}  // namespace game

namespace bot {

// What a person sees of the scene: where things are on the screen, what the notes are worth and
// what the cards still ask.
namespace SceneView {

// The world point's screen point through the camera that shows the scene, when it is in front
// of the camera and on the screen.
std::optional<glm::vec2> OnScreen(const glm::vec3& world);
std::optional<glm::vec2> OnScreen(const engine::Transform& object);
// A UI element would take a touch at this point.
bool OverUI(glm::vec2 screen);
// Where a tap begs: on the beggar when the camera shows him, else the street above the board.
glm::vec2 BegSpot();
// The board is live: no story has control.
bool BoardLive();

// A note lying on its cell, free to pick up.
struct Note {
    engine::Ref<game::MoneyObject> money;
    int tier = 0;
    int cash = 0;
    glm::vec2 screen{0.0f};
};
// The notes on the board, on the screen, in board order.
std::vector<Note> Notes();
// Two notes that merge, lowest tier first; empty when none.
std::optional<std::pair<Note, Note>> MergeablePair(const std::vector<Note>& notes);

// An open card on a slot, shown and not yet paid off.
struct Card {
    engine::Ref<game::CardObject> card;
    long long remaining = 0;
};
// The open cards, cheapest first.
std::vector<Card> OpenCards();

// The body-type panel, when it is asking.
game::BodyTypeSelectionHandler* OpenBodyTypePanel();
// The claim and decline buttons of an open rewarded offer; each null unless it takes a touch.
struct Offer {
    engine::Transform* claim = nullptr;
    engine::Transform* decline = nullptr;
};
Offer OpenOffer();
// The claim button of an offer that stands in the street (a world-space bubble), where it takes a
// touch; such an offer goes away by itself when left alone.
std::optional<glm::vec2> StreetOfferClaim();
// A letter lying on the board, on the screen, not yet opened.
std::optional<glm::vec2> LetterOnBoard();
// The continue button of the break before an advertisement, while the break is on screen.
engine::Transform* OpenBreak();

}  // namespace SceneView

}  // namespace bot
