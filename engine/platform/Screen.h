#pragma once

#include "engine/core/ListenerList.h"

namespace engine {

// The size of the screen in pixels. Headless it starts at 1080 x 1920 (a portrait phone).
class Screen {
public:
    static int width();
    static int height();
    // Changes the size at once and tells the resolution listeners. Sizes below 1 are refused.
    static void SetResolution(int width, int height);
    // Run after every change of size (the UI lays itself out again).
    static ListenerList<>& resolutionChanged();
};

}  // namespace engine
