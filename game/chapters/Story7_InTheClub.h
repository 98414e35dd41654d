#pragma once

namespace game {

// The club chapter. For now only the lasting mark it leaves, which other parts of the game read.
class Story7_InTheClub {
public:
    // The chapter was completed once (saved "IsStoryCompleted:InTheClub" is 1); once set it stays.
    static bool IsStoryComplete();
    static void SetIsStoryComplete(bool value);
};

}  // namespace game
