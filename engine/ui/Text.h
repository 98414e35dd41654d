#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A text label in a UI rectangle. Its text may hold rich-text tags (see RichText).
class Text : public Graphic {
public:
    // Scene values
    std::string text;
    int fontSize = 14;
    bool enableWordWrapping = true;  // long lines break at the rectangle's width
};

}  // namespace engine
