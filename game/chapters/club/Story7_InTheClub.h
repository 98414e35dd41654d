#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/chapters/kit/CardAttempts.h"
#include "game/framework/EventName.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/StoryBase.h"

#include <optional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CardObject;

// The club chapter: no intro. Each seduce card (dance, flowers, ring) plays an attempt to win
// the girl, refused until the chapter is complete; then she likes the player, both go to the
// dance floor and the next level loads. Completing it is saved for good.
class Story7_InTheClub : public StoryBase {
public:
    // Scene values
    engine::Ref<engine::Transform> onGirlStandPos;             // where each attempt takes place
    engine::Ref<engine::Transform> characterStandPosChapter6;  // the begging spot
    engine::Ref<engine::Transform> dancePosition;
    engine::Ref<engine::Transform> girl;        // with her SeduceGirlMechanics
    engine::Ref<engine::GameObject> chapter7b;  // flipped in the finale
    engine::Ref<CardObject> accessoryCard;      // used again in later cycles of the levels

    // Where the chapter camera starts, before it moves down into its place.
    static constexpr float kCameraStartHeight = 3.5f;
    static constexpr float kCameraMoveTime = 1.5f;

    // The chapter was completed once (saved "IsStoryCompleted:InTheClub" is 1); once set it stays.
    static bool IsStoryComplete();
    static void SetIsStoryComplete(bool value);

    void InitializeStory() override;
    void StoryBegin() override;
    // Saves the mark with the level end; a card that is no seduce card then gets the finale,
    // unless an attempt is playing, which runs it at its check.
    void CardsCompleted(const Payload& payload) override;

    void TrySeduceGirlWithDance();
    void TrySeduceGirlWithFlowers();
    void TrySeduceGirlWithRing();
    void FinishGame();

    const CardAttempts& Attempts() const { return attempts; }

protected:
    void OnEnable() override;

private:
    // One seduce attempt: its name, the prop in the player's hand, and what the player does.
    struct Attempt {
        const char* name;
        std::optional<EventName> prop;  // what shows it in the player's hand
        CharacterAnimationSituation move;
        float beforeCheck;  // seconds between the move and the check
    };
    static const Attempt kDance;
    static const Attempt kFlowers;
    static const Attempt kRing;

    engine::Routine TrySeduce(Attempt attempt);
    engine::Routine ReleaseAfterCameraMove();
    engine::Routine FinaleAfterLastCard(float delay);
    engine::Routine Finale();

    CardAttempts attempts;
};

}  // namespace game
