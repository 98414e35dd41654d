#pragma once

namespace game {

// The car repair chapter. For now only the lasting mark it leaves, which other parts of the game
// read.
class Story5_FixCar {
public:
    // The chapter was completed once (saved "IsStoryCompleted:FixCar" is 1); once set it stays.
    static bool IsStoryCompletedFirstTime();
    static void SetIsStoryCompletedFirstTime(bool value);
};

}  // namespace game
