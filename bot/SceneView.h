#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {
class BegController;
class BodyTypeSelectionHandler;
class AchievementsUIController;
class CardObject;
class MoneyObject;
}  // namespace game

namespace bot {

// What a person sees of the scene: where things are on the screen, what the notes are worth and
// what the cards still ask.
namespace SceneView {

// What one look at the screen takes in: the scene walked once for all that the player reads
// (enabled components of active objects). Valid until the next frame.
struct Look {
    std::vector<engine::Button*> buttons;
    std::vector<game::MoneyObject*> money;  // board pieces, letters included
    std::vector<game::CardObject*> cards;
    game::BodyTypeSelectionHandler* bodyTypePanel = nullptr;
    game::BegController* beggar = nullptr;
    game::AchievementsUIController* quests = nullptr;
};
Look TakeLook();

// The world point's screen point through the camera that shows the scene, when it is in front
// of the camera and on the screen.
std::optional<glm::vec2> OnScreen(const glm::vec3& world);
std::optional<glm::vec2> OnScreen(const engine::Transform& object);
// A UI element would take a touch at this point.
bool OverUI(glm::vec2 screen);
// Where a tap begs: on the beggar when the camera shows him, else the street above the board.
glm::vec2 BegSpot(const Look& look = TakeLook());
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
std::vector<Note> Notes(const Look& look = TakeLook());
// Two notes that merge, lowest tier first; empty when none.
std::optional<std::pair<Note, Note>> MergeablePair(const std::vector<Note>& notes);

// An open card on a slot, shown and not yet paid off.
struct Card {
    engine::Ref<game::CardObject> card;
    long long remaining = 0;
};
// The open cards, cheapest first.
std::vector<Card> OpenCards(const Look& look = TakeLook());

// The body-type panel, when it is asking.
game::BodyTypeSelectionHandler* OpenBodyTypePanel(const Look& look = TakeLook());
// The claim and decline buttons of an open rewarded offer; each null unless it takes a touch.
struct Offer {
    engine::Transform* claim = nullptr;
    engine::Transform* decline = nullptr;
};
Offer OpenOffer(const Look& look = TakeLook());
// The claim button of an offer that stands in the street (a world-space bubble), where it takes a
// touch; such an offer goes away by itself when left alone.
std::optional<glm::vec2> StreetOfferClaim(const Look& look = TakeLook());
// A letter lying on the board, on the screen, not yet opened.
std::optional<glm::vec2> LetterOnBoard(const Look& look = TakeLook());
// The continue button of the break before an advertisement, while the break is on screen.
engine::Transform* OpenBreak(const Look& look = TakeLook());
// The success screen's Next button, while the screen shows and takes touches.
engine::Transform* SuccessNext(const Look& look = TakeLook());

// The quest panel as the eye reads it: the quest button while its badge says a prize waits and
// it takes a touch; once the panel has faded in, the first collect button that takes a touch
// (daily rows first) and the panel's exit button. Each null when not so.
struct Quests {
    engine::Transform* opener = nullptr;
    bool open = false;
    engine::Transform* collect = nullptr;
    engine::Transform* close = nullptr;
};
Quests QuestPanel(const Look& look = TakeLook());

}  // namespace SceneView

}  // namespace bot
