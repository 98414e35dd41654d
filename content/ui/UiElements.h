#pragma once

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <string>
#include <type_traits>

namespace content {

// A UI element placed from its parent's lower-left corner, in the 1080 x 1920 layout.
template <class G = engine::Image>
G& AddElement(engine::Transform& parent, std::string name, glm::vec2 center, glm::vec2 size,
              std::string sprite = "UI/Button") {
    engine::GameObject& object = engine::GameObject::Create(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::UIRect>();
    rect.Place({0, 0}, {0, 0}, size, center);
    G& graphic = object.AddComponent<G>();
    if constexpr (std::is_same_v<G, engine::Image>) graphic.sprite = std::move(sprite);
    return graphic;
}

inline engine::Button& AddButton(engine::Transform& parent, std::string name, glm::vec2 center,
                                 glm::vec2 size, std::string sprite = "UI/Button") {
    return AddElement(parent, std::move(name), center, size, std::move(sprite))
        .gameObject()
        .AddComponent<engine::Button>();
}

// A label that takes no touches.
inline engine::Text& AddText(engine::Transform& parent, std::string name, glm::vec2 center,
                             glm::vec2 size, std::string shown) {
    auto& text = AddElement<engine::Text>(parent, std::move(name), center, size);
    text.text = std::move(shown);
    text.raycastTarget = false;
    return text;
}

// An object whose rectangle fills its parent's.
inline engine::UIRect& AddStretched(engine::Transform& parent, std::string name) {
    engine::GameObject& object = engine::GameObject::Create(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::UIRect>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

// Builds children of parent in front of the ones it has (drawn behind them), in their order: for
// a part built after a sibling that stays in the scene's build.
template <class F>
void AddInFront(engine::Transform& parent, F&& build) {
    const int before = parent.childCount();
    build();
    // The new children are the last: the last of them goes to the front first.
    for (int added = parent.childCount() - before; added > 0; --added)
        parent.GetChild(parent.childCount() - 1)->SetAsFirstSibling();
}

// Headless a sprite is only its path.
inline void RegisterSprites(std::span<const char* const> paths) {
    for (const char* path : paths)
        engine::Resources::RegisterAsset(path, std::make_shared<engine::Sprite>());
}

}  // namespace content
