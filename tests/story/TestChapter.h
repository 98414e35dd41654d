#pragma once

#include "engine/core/Routine.h"
#include "game/economy/BegController.h"
#include "game/framework/Events.h"
#include "game/story/StoryBase.h"

namespace story_tests {

// A chapter as the chapters are written: plays its intro on a first visit, lets begging run on a
// return, and after the cards waits out the activity's delay and ends the chapter.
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

protected:
    void Outro(float delay) override {
        ++outros;
        StartRoutine(OutroRoutine(delay));
    }

private:
    engine::Routine OutroRoutine(float delay) {
        co_await engine::Wait(delay);
        StoryEnd(endInMetaHouse);
    }
};

}  // namespace story_tests
