#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "game/economy/MarketCategory.h"
#include "game/framework/Payload.h"
#include "game/framework/ScriptBase.h"

namespace game {

// One category's market panel: lists its items as buttons. Its first child is the window that
// scales in and out; its canvas group fades and blocks touches.
class InGameMarket : public ScriptBase {
public:
    static constexpr std::string_view ItemFolder = "Market Items/";
    static constexpr float kTweenTime = 0.25f;

    // Scene values
    MarketCategory marketCategory = MarketCategory::None;
    engine::Ref<engine::Transform> content;  // parent of the buttons
    engine::Prefab marketButtonTemplate;     // carries a MarketButton and a RewardedItem

    // Once per panel: loads the category's items under "Market Items/<category>/", in their
    // listing order, initialises every active one and gives it a button named after it.
    void ReadAllItemsAndCreateButtons();
    // Opens the panel when the payload is its own category.
    void ShowMarket(const Payload& payload);
    void HideMarket();

    bool IsInitialized() const { return initialized; }

protected:
    void OnStart() override;

private:
    engine::Transform* Window() const;

    bool initialized = false;
};

}  // namespace game
