/*
 * Stores the story flag for the run and then raises the event, so a listener that calls
 * IsStoryOngoing already reads the new value.
 */
#include "game/shell/StoryFlag.h"

#include "game/framework/Events.h"
#include "game/framework/PerRun.h"

namespace game {
namespace {

struct Flag {
    bool isStoryOngoing = false;
};

}  // namespace

bool StoryFlag::IsStoryOngoing() {
    return PerRun<Flag>().isStoryOngoing;
}

void StoryFlag::SetIsStoryOngoing(bool value) {
    PerRun<Flag>().isStoryOngoing = value;
    Events::InvokeEvent(EventName::StoryOngoing, value);
}

}  // namespace game
