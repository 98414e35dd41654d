#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace game {

// A tab, its panel and the panel background's colour while it is open.
struct TabWithPanel {
    engine::Ref<engine::Button> tab;
    engine::Ref<engine::GameObject> panel;
    glm::vec4 bgColor{1.0f};
};

// Tabs over panels: one tab open at a time, remembered across runs.
class TabController : public engine::Component {
public:
    // Scene values
    std::vector<TabWithPanel> tabsWithPanel;  // at least two
    engine::Ref<engine::Transform> tabLine;
    engine::Ref<engine::Image> defaultPanelBG;

    static constexpr int kDefaultTab = 1;

    // Opens the tab that is this button (also bound to each tab's click).
    void Select(engine::Button* button);

protected:
    void OnStart() override;
};

}  // namespace game
