#pragma once

#include <vector>

namespace engine {

// The vibration presets the game plays: single impacts, and the notification patterns of a
// success and a failure.
enum class HapticPattern {
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    Success,
    Failure
};

// The device's vibration. Headless nothing shakes: the patterns played are recorded instead.
class Haptics {
public:
    static bool enabled();  // on until switched off
    static void SetEnabled(bool enabled);
    // Nothing while haptics are off.
    static void Play(HapticPattern pattern);
    static const std::vector<HapticPattern>& Played();
};

}  // namespace engine
