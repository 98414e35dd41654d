#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The base of every chapter, one per level scene: sets the chapter statics, places the player at
// the chapter's start, counts the required cards as their activities begin, ends the level once
// the target is reached and, after the chapter's outro, loads the next level or the meta house.
//
// A chapter overrides the steps it needs and calls the base step first; its CardsCompleted plays
// the outro, while the base step ends the level once per chapter however often the cards
// complete.
class StoryBase : public ScriptBase {
public:
    // Scene values
    int requiredCardToEnd = 0;
    engine::Ref<engine::Transform> beginPosition;
    engine::Ref<engine::GameObject> beginCamera;

    bool isCompleted = false;

    // Seconds of scaled time since the current chapter object was created.
    static float LevelTime();
    // The chapter is set in space (notes show their alien look).
    static bool IsInSpace();
    static void SetIsInSpace(bool inSpace);
    // An intro has played since the last chapter end.
    static bool IsCinematicEntryPassed();
    static void SetIsCinematicEntryPassed(bool passed);
    // The required cards used in this chapter, alternatives counted once.
    static int ProgressCount();

    // Walks the player to the point; finishes on arrival or after 10 seconds.
    engine::Routine MovePlayerTo(glm::vec3 targetPos);
    // The outro's last step: the next level's scene, or the meta house when allowed and switched
    // on.
    void StoryEnd(bool loadMetaHouse);

    // The StoryActivityBegin handler: at the target, CardTasksCompleted with the same delay.
    void CheckStoryEnd(const Payload& payload);
    // The delay a CardTasksCompleted carries; another payload gives 0 with a warning, so a
    // finished level still plays its outro.
    static float CardDelay(const Payload& payload);

    virtual void InitializeStory();
    virtual void SetCharacterPosition();
    virtual void StoryBegin();
    // The CardTasksCompleted handler; the payload is the delay of the activity that completed the
    // target. The first call marks the chapter completed and ends the level, later calls do
    // nothing here; a chapter's override runs its outro after it (with CardDelay) and does what
    // its design says of a second completion.
    virtual void CardsCompleted(const Payload& payload);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    engine::Routine CompleteIfAlreadyPaid();
    void CompleteCards(const Payload& payload);
};

}  // namespace game
