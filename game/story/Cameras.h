#pragma once

#include "engine/core/EnumName.h"

#include <cstdint>

namespace game {

// The fixed camera shots a chapter can switch to.
enum class Cameras : std::int32_t {
    Undefined = -1,
    Intro = 0,
    Outro = 1,
    Table = 3,
    Door = 4,
    Idle = 5,
    CloseUpPlayer = 6,
    Note = 7,
    Sunbed = 8,
    PutOnSunscreenToGirl = 9,
    INeedLifeSaver = 10,
    Undersea = 11,
    Undersea_SideLook = 12,
    Dock = 13,
    Campfire = 14,
    DockKissing = 15,
    Guards = 16,
    Space = 17,
    DistractGuards = 18,
    LandladyPod = 19,
    LandladyPodClose = 20,
    Landscape = 21,
    Wreck = 22,
    Market = 23,
    ThirdPerson = 24,
    Hide = 25,
    Section1 = 26,
    Section2 = 27,
    Left = 28,
    Right = 29,
    WideAngle = 30,
};

// A chapter with fixed shots: switches on the camera object bound to the shot and off all its
// others (Undefined switches all off).
class ICamera {
public:
    virtual ~ICamera() = default;
    virtual void SetCamera(Cameras camera) = 0;
};

}  // namespace game
