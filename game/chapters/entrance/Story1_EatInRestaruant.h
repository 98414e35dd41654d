#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/chapters/kit/RoutineSlot.h"
#include "game/story/StoryBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BodyTypeSelectionHandler;

// Chapter one: the player wakes in the street, is turned away at the restaurant door by the
// bouncer, begs and pays the chapter's cards, then is let in and the next level loads.
class Story1_EatInRestaruant : public StoryBase {
public:
    // Scene values
    engine::Ref<engine::Transform> onRestaurantEntrance;  // facing the bouncer
    engine::Ref<engine::Transform> onFirstPlace;          // the begging spot
    engine::Ref<engine::Transform> inRestaurant;
    engine::Ref<engine::GameObject> chapter1b;  // flipped around the bouncer's answers
    engine::Ref<BodyTypeSelectionHandler> bodyTypeSelectionHandler;

    static constexpr float kWakeUpTime = 2.6f;
    static constexpr float kFadeTime = 4.0f;

    void StoryBegin() override;
    // Ends the level the first time; every call (re)starts the outro from its first wait.
    void CardsCompleted(const Payload& payload) override;
    // Starts the intro: the walk to the door, the refusal and the walk back to beg.
    void TryGetIntoRestourantMechanic();

private:
    engine::Routine ReleaseAfterWakeUp();
    engine::Routine Intro();
    engine::Routine OutroRoutine(float delay);

    // The intro or the outro, whichever runs.
    RoutineSlot routineSlot;
};

}  // namespace game
