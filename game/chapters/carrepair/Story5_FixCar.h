#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/story/StoryBase.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

// The car repair chapter: the player repairs the broken car card by card (the cards change the
// car themselves), then gets into the drivable car and rides off to pick up the girl.
class Story5_FixCar : public StoryBase {
public:
    // Scene values
    engine::Ref<engine::Transform> goIntoCarPosition;  // beside the car's door
    engine::Ref<engine::Transform> chapter5StandPos;   // the begging spot

    // The drivable car the outro gets into.
    static constexpr const char* kCarName = "carDrive";
    static constexpr float kFadeTime = 2.0f;

    // The chapter was completed once (saved "IsStoryCompleted:FixCar" is 1); once set it stays.
    static bool IsStoryCompletedFirstTime();
    static void SetIsStoryCompletedFirstTime(bool value);
    // This run's outro has just ended; the club entry's intro consumes it (the car arrives).
    static bool IsStoryCompleted();
    static void SetIsStoryCompleted(bool value);

    void StoryBegin() override;
    // Saves the mark and starts an outro; a second call starts a second one beside the first.
    void CardsCompleted(const Payload& payload) override;

protected:
    void OnStart() override;

private:
    engine::Routine Intro();
    engine::Routine Outro(float delay);
    void SayNeedACar(float delay);
};

}  // namespace game
