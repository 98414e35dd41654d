#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class FontStyles { Normal = 0, Bold = 1, Italic = 2, Strikethrough = 64 };

// A text label in a UI rectangle. Its text may hold rich-text tags (see RichText).
class Text : public Graphic {
public:
    // Scene values
    std::string text;
    int fontSize = 14;
    FontStyles fontStyle = FontStyles::Normal;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool enableWordWrapping = true;  // long lines break at the rectangle's width
};

}  // namespace engine
