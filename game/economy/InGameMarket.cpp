/*
 * Fills one category's panel with item buttons at the start, then opens and closes it by scaling
 * its window and fading its canvas group. Opening is announced as soon as it begins, closing when
 * the window has finished shrinking. Touches follow the opposite pattern: they are let in at the
 * end of the opening and shut out at the start of the closing.
 */
#include "game/economy/InGameMarket.h"

#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/MarketButton.h"
#include "game/economy/MarketItem.h"

#include <algorithm>

namespace game {
namespace {
constexpr float kClosedScale = 0.1f;
constexpr float kOpenOvershoot = 2.0f;
constexpr float kCloseOvershoot = 3.0f;
}  // namespace

void InGameMarket::OnStart() {
    ReadAllItemsAndCreateButtons();
}

void InGameMarket::ReadAllItemsAndCreateButtons() {
    if (initialized) return;
    // Set before loading, so a later call adds no second set of buttons, even if the folder held
    // no items.
    initialized = true;
    const std::string folder =
        std::string(ItemFolder) + std::string(engine::EnumName(marketCategory)) + "/";
    auto items = engine::Resources::LoadAllAssets<MarketItem>(folder);
    // The stable sort keeps items with an equal order in the sequence they were loaded in.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->order < b->order; });
    for (const auto& item : items) {
        if (item->marketCategory != marketCategory || !item->isActive) continue;
        // Comes before the template check, so active items are initialised even in a panel that
        // makes no buttons.
        item->Initialize();
        if (!marketButtonTemplate) continue;
        engine::GameObject& button = engine::Instantiate(marketButtonTemplate, content.Get());
        button.SetName(item.name());
        if (auto* marketButton = button.GetComponent<MarketButton>()) {
            marketButton->item = item.value;
            marketButton->Initialize();
        }
    }
}

engine::Transform* InGameMarket::Window() const {
    return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

void InGameMarket::ShowMarket(const Payload& payload) {
    if (payload.As<MarketCategory>() != marketCategory) return;
    auto* group = GetComponent<engine::CanvasGroup>();
    if (engine::Transform* window = Window()) {
        // HideMarket leaves the window inactive, so it is switched on before it grows from a tenth
        // of its size.
        window->gameObject().SetActive(true);
        window->SetLocalScale(glm::vec3(kClosedScale));
        // The reference is tested again when the tween ends, as the group may be absent or gone by
        // then.
        engine::Ref<engine::CanvasGroup> blocker(group);
        engine::Tweens::Scale(*window, 1.0f, kTweenTime)
            .SetEase(engine::Ease::OutBack, kOpenOvershoot)
            .OnComplete([blocker] {
                if (blocker) blocker->blocksRaycasts = true;
            });
    }
    if (group) {
        group->SetAlpha(0.0f);
        engine::Tweens::Fade(*group, 1.0f, kTweenTime);
    }
    InvokeEvent(EventName::ShopOpened, marketCategory);
    engine::Haptics::Play(engine::HapticPattern::SoftImpact);
}

void InGameMarket::HideMarket() {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (engine::Transform* window = Window()) {
        // The callback holds the window and a copy of the category instead of the panel itself, so
        // it does not depend on the panel still being there when the tween ends. That is also why
        // it raises the event through Events.
        engine::Ref<engine::GameObject> shown(&window->gameObject());
        const MarketCategory category = marketCategory;
        engine::Tweens::Scale(*window, kClosedScale, kTweenTime)
            .SetEase(engine::Ease::InBack, kCloseOvershoot)
            .OnComplete([shown, category] {
                if (shown) shown->SetActive(false);
                Events::InvokeEvent(EventName::ShopClosed, category);
            });
    }
    if (group) {
        engine::Tweens::Fade(*group, 0.0f, kTweenTime);
        group->blocksRaycasts = false;
    }
}

}  // namespace game
