#pragma once

#include "engine/core/Signal.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A rectangle of the immediate-mode pass, in pixels from the screen's top-left corner.
struct GuiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
};

// The immediate-mode interface pass: after the frame, every drawer added draws its controls anew,
// and a control answers at once whether it was used this frame. A button is clicked when the
// pointer is lifted over it. What was drawn stays readable until the next pass (for a host to
// paint, or a test to read).
class ImmediateGui {
public:
    struct DrawnButton {
        GuiRect rect;
        std::string label;
        int fontSize = 0;
        glm::vec4 background{0.0f};
    };

    static ImmediateGui& Current();
    ImmediateGui();
    ~ImmediateGui();
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    // The drawer runs in every pass until removed with the id.
    int AddDrawer(std::function<void()> draw) { return drawers_.Add(std::move(draw)); }
    void RemoveDrawer(int id) { drawers_.Remove(id); }

    // Style for the controls drawn after it in the pass.
    glm::vec4 backgroundColor{1.0f};
    static constexpr int kDefaultFontSize = 14;
    int buttonFontSize = kDefaultFontSize;

    bool Button(const GuiRect& rect, std::string_view label);

    const std::vector<DrawnButton>& Drawn() const { return drawn_; }

private:
    void Pass();

    Signal<> drawers_{"immediate-mode drawers", "engine"};
    std::vector<DrawnButton> drawn_;
    int slot_ = 0;
};

}  // namespace engine
