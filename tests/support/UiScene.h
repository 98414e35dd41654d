#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

#include <string>

namespace testing_support {

// A screen-overlay canvas.
inline engine::Canvas& MakeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
    auto& canvas = engine::GameObject::Create(std::move(name)).AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

// A UI element anchored at its parent's lower-left corner, its centre given from that corner (in
// screen pixels for a child of a screen-overlay canvas).
template <class G = engine::Image>
G& MakeElement(engine::Transform& parent, std::string name, glm::vec2 center, glm::vec2 size) {
    engine::GameObject& object = engine::GameObject::Create(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::UIRect>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return object.AddComponent<G>();
}

// An image with a button on it.
inline engine::Button& MakeButton(engine::Transform& parent, std::string name, glm::vec2 center,
                                  glm::vec2 size) {
    return MakeElement<engine::Image>(parent, std::move(name), center, size)
        .gameObject()
        .AddComponent<engine::Button>();
}

}  // namespace testing_support
