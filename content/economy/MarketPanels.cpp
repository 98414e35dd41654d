/*
 * Builds the market's user interface: a hidden panel per category, a button on the HUD that opens
 * it, and the template for the item buttons. RegisterMarketResources has to run before
 * AddMarketPanels, because each panel loads the button template by its resource name while it is
 * built. From then on control runs through listeners: the HUD button shows a market, the close
 * button hides it, and a rewarded success reaches the market button as paid.
 */
#include "content/economy/MarketPanels.h"

#include "content/economy/MarketCatalogue.h"
#include "content/ui/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/InGameMarket.h"
#include "game/economy/MarketButton.h"
#include "game/economy/MarketItem.h"
#include "game/services/RewardedItem.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr const char* kButtonTemplate = "UI/MarketButton";
constexpr glm::vec2 kButtonSize{220, 260};
constexpr int kColumns = 3;

// Each copy takes the next place of a three-column grid under its parent.
GameObject& BuildMarketButton(Transform* parent) {
    // Counted before the button is added, so the first copy gets place 0 at (150, 900). Place 4 is
    // column 1, row 1: x = 150 + 250 = 400, y = 900 - 290 = 610.
    const int place = parent ? parent->childCount() : 0;
    const glm::vec2 at{150.0f + 250.0f * static_cast<float>(place % kColumns),
                       900.0f - 290.0f * static_cast<float>(place / kColumns)};
    engine::Button& button = AddButton(*parent, "MarketButton", at, kButtonSize, "UI/Button");
    GameObject& root = button.gameObject();
    root.AddComponent<engine::CanvasGroup>();
    auto& rewarded = root.AddComponent<game::RewardedItem>();
    rewarded.rewardedButton = &button;
    auto& market = root.AddComponent<game::MarketButton>();
    Transform& t = root.transform();
    market.marketIcon = &AddElement(t, "Icon", {110, 160}, {140, 140}, "");
    // The pictures lying over the button are left out of hit tests, so a tap on them is meant for
    // the button below.
    market.marketIcon->raycastTarget = false;
    // Both marks sit on the same spot and start inactive, so only one should be shown at a time.
    auto mark = [&t](const char* name) {
        auto& image = AddElement(t, name, {190, 230}, {50, 50}, "UI/Ring");
        image.raycastTarget = false;
        image.gameObject().SetActive(false);
        return &image.gameObject();
    };
    market.owned = mark("Owned");
    market.equipt = mark("Equipt");
    // The price text is a child of the tag and is hidden along with it. Tag, level text and ad
    // picture share one position, so they are alternatives too.
    GameObject& tag = AddElement(t, "PriceTag", {110, 40}, {200, 60}, "UI/Panel").gameObject();
    tag.GetComponent<engine::Image>()->raycastTarget = false;
    market.priceTag = &tag;
    market.priceText = &AddText(tag.transform(), "PriceText", {100, 30}, {200, 60}, "");
    market.levelText = &AddText(t, "LevelText", {110, 40}, {200, 60}, "");
    auto& ad = AddElement(t, "RewardedButtons", {110, 40}, {120, 60}, "UI/Rewarded");
    ad.raycastTarget = false;
    market.rwButtons = &ad.gameObject();
    // Both components live on the same object, so the raw pointer to market lasts as long as the
    // event that calls it.
    rewarded.onSuccessEvent.AddListener<&game::MarketButton::PaidWithAd>(&market);
    return root;
}

game::InGameMarket& AddPanel(Transform& canvas, game::MarketCategory category, const char* name) {
    GameObject& panel = AddStretched(canvas, name).gameObject();
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    // The panel stretches over the whole canvas, so while closed it must be neither seen nor hit,
    // or it would cover what lies beneath.
    group.SetAlpha(0.0f);
    group.blocksRaycasts = false;
    auto& market = panel.AddComponent<game::InGameMarket>();
    market.marketCategory = category;
    market.marketButtonTemplate = engine::Resources::Load(kButtonTemplate);
    GameObject& window =
        AddElement(panel.transform(), "Window", {540, 1000}, {860, 1200}, "UI/Panel").gameObject();
    market.content = &AddStretched(window.transform(), "Items").transform();
    AddButton(window.transform(), "CloseButton", {780, 1140}, {120, 120}, "UI/Close")
        .onClick.AddListener<&game::InGameMarket::HideMarket>(&market);
    window.SetActive(false);
    return market;
}

}  // namespace

std::vector<game::InGameMarket*> AddMarketPanels(Transform& canvas, Transform& hud) {
    struct Kind {
        game::MarketCategory category;
        const char* panel;
        const char* opener;
        glm::vec2 at;
    };
    static constexpr Kind kKinds[] = {
        {game::MarketCategory::Performance,
         "PerformanceMarket",
         "PerformanceMarketButton",
         {1000, 1500}},
        {game::MarketCategory::Outfit, "OutfitMarket", "OutfitMarketButton", {1000, 1380}},
    };
    std::vector<game::InGameMarket*> markets;
    for (const Kind& kind : kKinds) {
        game::InGameMarket& market = AddPanel(canvas, kind.category, kind.panel);
        // The opener hangs under the HUD, not under the panel, so it may outlive the market; the
        // Ref lets the listener test for that before the call.
        engine::Ref<game::InGameMarket> owner(&market);
        const game::MarketCategory category = kind.category;
        AddButton(hud, kind.opener, kind.at, {110, 110}, "UI/Market")
            .onClick.AddListener([owner, category] {
                if (owner) owner->ShowMarket(category);
            });
        markets.push_back(&market);
    }
    return markets;
}

void RegisterMarketResources() {
    static constexpr const char* kSprites[] = {"UI/Market", "UI/Rewarded"};
    RegisterSprites(kSprites);
    RegisterMarketItems();
    engine::Resources::Register(kButtonTemplate, BuildMarketButton);
}

}  // namespace content
