/*
 * Raises StoryActivityBegin with the delay as its payload; isRequired isn't used.
 */
#include "game/story/StoryActivityBase.h"

#include "game/framework/Events.h"

namespace game {

void StoryActivityBase::OnEnter(bool /*isRequired*/, float delay) {
    Events::InvokeEvent(EventName::StoryActivityBegin, delay);
}

}  // namespace game
