#pragma once

#include "engine/core/Routine.h"
#include "game/economy/BegController.h"
#include "game/framework/Events.h"
#include "game/story/StoryBase.h"

namespace story_tests {

// A chapter as the chapters are written: plays its intro on a first visit, lets begging run on a
// return, and after the cards waits out the activity's delay and ends the chapter. Each
// completion starts the outro anew.
class TestChapter : public game::StoryBase {
public:
    // Scene values
    bool endInMetaHouse = false;

    int intros = 0;
    int outros = 0;

    void StoryBegin() override {
        StoryBase::StoryBegin();
        if (ProgressCount() == 0 && !IsCinematicEntryPassed()) {
            ++intros;
            SetIsCinematicEntryPassed(true);
        }
        game::BegController::SetIsStoryOngoing(false);
    }

    void CardsCompleted(const game::Payload& payload) override {
        StoryBase::CardsCompleted(payload);
        const float delay = CardDelay(payload);
        ++outros;
        StopRoutine(outro_);
        outro_ = StartRoutine(OutroRoutine(delay));
    }

private:
    engine::Routine OutroRoutine(float delay) {
        co_await engine::Wait(delay);
        StoryEnd(endInMetaHouse);
    }

    engine::RoutineHandle outro_;
};

}  // namespace story_tests
