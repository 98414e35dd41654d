#pragma once

#include <cstdint>

namespace game {

// The main character's face expressions; value i is blend shape i of the face mesh.
enum class FaceActivity : std::int32_t {
    Default = -1,
    SadSoft = 0,
    SadMiddle = 1,
    SadHard = 2,
    ConfusedSoft = 3,
    ConfusedMiddle = 4,
    ConfusedHard = 5,
    AngrySoft = 6,
    AngryMiddle = 7,
    AngryHard = 8,
    HappyHard = 9,
    HappySoft = 10,
};

}  // namespace game
