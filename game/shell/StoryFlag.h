#pragma once

namespace game {

// The one flag that a scene is playing: chapters, panels and home activities set it while their
// scenes run, and begging, offers and hints wait for it. Kept for one run; BegController's
// IsStoryOngoing and SetIsStoryOngoing are its names in the design.
class StoryFlag {
public:
    static bool IsStoryOngoing();
    // Raises StoryOngoing with the value on every write, also when it does not change.
    static void SetIsStoryOngoing(bool value);
};

}  // namespace game
