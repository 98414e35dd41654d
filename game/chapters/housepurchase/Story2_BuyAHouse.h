#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/story/StoryBase.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

// The house purchase: the player walks up to the house and says "I NEED A HOUSE!", begs in front
// of it, buys it with the chapter's card and walks in cheering.
class Story2_BuyAHouse : public StoryBase {
public:
    // Scene values
    engine::Ref<engine::Transform> onHouseFrontChapter2;  // where the player begs
    engine::Ref<engine::Transform> inHouseChapter2;

    static constexpr float kFadeTime = 3.0f;

    void StoryBegin() override;
    // Ends the level once; every call starts an outro of its own beside any running one.
    void CardsCompleted(const Payload& payload) override;

private:
    engine::Routine Intro();
    engine::Routine Outro(float delay);
};

}  // namespace game
