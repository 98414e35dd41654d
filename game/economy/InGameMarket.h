#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "game/economy/MarketCategory.h"
#include "game/framework/ScriptBase.h"

namespace game {

// One category's market panel: lists its items as buttons.
class InGameMarket : public ScriptBase {
public:
    static constexpr std::string_view ItemFolder = "Market Items/";

    // Scene values
    MarketCategory marketCategory = MarketCategory::None;
    engine::Ref<engine::Transform> content;  // parent of the buttons
    engine::Prefab marketButtonTemplate;

    // Once per panel: loads the category's items under "Market Items/<category>/", in their
    // listing order, initialises every active one and gives it a button named after it.
    void ReadAllItemsAndCreateButtons();

private:
    bool initialized = false;
};

}  // namespace game
