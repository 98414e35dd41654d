/*
 * Draws a market item's state on its button and turns clicks into buying, wearing or taking off.
 * Initialize fills in the fixed texts, wires the click and draws the first state; after that,
 * currency, equipment and level events run CheckAvailability again. The item's saved status is the
 * shared state: Buy changes it, then raises events that make the buttons redraw. Items paid with
 * an advertisement keep the template's click until PaidWithAd replaces it with Buy.
 */
#include "game/economy/MarketButton.h"

#include "engine/save/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/economy/MarketItem.h"
#include "game/services/RewardedItem.h"
#include "game/shell/Currencies.h"
#include "game/shell/QVLocalization.h"

#include <fmt/format.h>

namespace game {
namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void ShowText(const engine::Ref<engine::Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}
}  // namespace

engine::Button* MarketButton::button() const {
    return GetComponent<engine::Button>();
}

void MarketButton::OnEnable() {
    // One handler serves all six events, since each can change what the button may offer. It
    // ignores them while no item is set.
    for (EventName name : {EventName::CoinCollected, EventName::CoinEarned, EventName::CoinSpent,
                           EventName::ItemEquip, EventName::ItemUnequip, EventName::LevelUp})
        AddEvent<&MarketButton::CheckAvailability>(name);
    // A button that was set up earlier is redrawn as soon as it is enabled, without waiting for an
    // event.
    if (isInitialized) CheckAvailability();
}

void MarketButton::Initialize() {
    if (!item) return;
    if (marketIcon) marketIcon->sprite = item->marketIcon;
    if (priceText) priceText->text = fmt::format("<sprite=0> {}", item->price);
    // The translated pattern is known only at run time, hence fmt::runtime. It has to be a valid
    // format string for one argument.
    if (levelText)
        levelText->text =
            fmt::format(fmt::runtime(QVLocalization::GetLocalizedString("itemLevel", "LEVEL {0}")),
                        item->requiredLevel);
    WireClicks();
    // Only an item still locked needs an offer; its placement is "Store_" plus the object's name.
    if (item->payWithAd && !item->isUnlocked())
        if (auto* rewarded = GetComponent<RewardedItem>())
            rewarded->InitializeRewardedItem("Store_" + gameObject().name(), "");
    isInitialized = true;
    CheckAvailability();
}

void MarketButton::OnStart() {
    // A button made in a closed panel wakes its offer only when the panel opens.
    if (isInitialized) WireClicks();
}

// The template's click shows its rewarded offer; an item paid with diamonds, or one owned
// already, is bought and worn by the click alone.
void MarketButton::WireClicks() {
    // Running this twice leaves a single Buy listener, because the old listeners are cleared
    // first.
    if (!item->payWithAd || item->isUnlocked()) RemoveRewardedFromThis();
}

// The cases are tested in order: owned, level too low, then payment. With level 2 of a required 5,
// only the level text shows, however many diamonds there are.
void MarketButton::CheckAvailability() {
    if (!item) return;
    engine::Button* b = button();
    auto setInteractable = [b](bool value) {
        if (b) b->interactable = value;
    };
    auto* image = GetComponent<engine::Image>();
    if (item->isUnlocked()) {
        Show(priceTag, false);
        if (auto* group = GetComponent<engine::CanvasGroup>()) group->interactable = true;
        // An owned item that can't be worn has no further action, so its button stays off.
        if (!item->isEquippable) {
            setInteractable(false);
            Show(owned, true);
            return;
        }
        // The button stays active for a worn item too, as a click may take it off.
        setInteractable(true);
        const bool worn = item->isEquipt();
        Show(owned, !worn);
        Show(equipt, worn);
        if (image) image->color = worn ? equiptColor : defaultColor;
        return;
    }
    if (CharacterLevelManager::CurrentCharacterLevel() < item->requiredLevel) {
        setInteractable(false);
        ShowText(levelText, true);
        ShowText(priceText, false);
        Show(rwButtons, false);
        return;
    }
    ShowText(levelText, false);
    // An advertisement item is on offer whatever the balance. Otherwise 80 diamonds against a
    // price of 100 falls through to a disabled button that still shows the price.
    if (Currencies::Diamond() >= item->price || item->payWithAd) {
        setInteractable(true);
        Show(rwButtons, item->payWithAd);
        ShowText(priceText, !item->payWithAd);
        return;
    }
    setInteractable(false);
    ShowText(priceText, true);
    Show(rwButtons, false);
}

// Worn, and the other item of its type taken off by the unlockers, in one write.
void MarketButton::Wear() {
    if (!item->isEquippable) return;
    engine::PrefsStore::Batch wear;
    // The state is stored before the event, so listeners that read the item already see it as
    // worn.
    item->SetIsEquipt(true);
    InvokeEvent(EventName::ItemEquip, item.get());
}

void MarketButton::Buy() {
    if (!item) return;
    if (item->isUnlocked()) {
        // For an owned item the click is a toggle, but a worn one comes off only if selfUnequip
        // allows it.
        if (!item->isEquipt()) {
            Wear();
        } else if (item->selfUnequip && item->isEquippable) {
            item->SetIsEquipt(false);
            InvokeEvent(EventName::ItemUnequip, item.get());
        }
        return;
    }
    // The balance is checked again at the click. The required level is not: CheckAvailability
    // handles it by disabling the button.
    if (Currencies::Diamond() < item->price && !item->payWithAd) return;
    {
        // The payment, the unlocked (and worn) item and the item its wearing takes off are one
        // write.
        engine::PrefsStore::Batch purchase;
        item->SetIsUnlocked(true);
        if (item->isEquippable) item->SetIsEquipt(true);
        if (!item->payWithAd) Currencies::SpendDiamond(item->price, false);
        item->onUnlock.Invoke();
        if (item->isEquippable) InvokeEvent(EventName::ItemEquip, item.get());
    }
    // Sent after the batch has closed, with the balance that is left: 120 diamonds less a price of
    // 50 gives 70.
    if (!item->payWithAd) InvokeEvent(EventName::CoinSpent, Currencies::Diamond());
}

void MarketButton::PaidWithAd() {
    // The click is rewired first, so later clicks wear the item rather than show the offer. Buy
    // then passes its balance check through payWithAd.
    RemoveRewardedFromThis();
    Buy();
}

void MarketButton::RemoveRewardedFromThis() {
    engine::Button* b = button();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener<&MarketButton::Buy>(this);
    // The offer no longer sets the button's state on the advertisement's readiness.
    if (auto* rewarded = GetComponent<RewardedItem>()) rewarded->SetEnabled(false);
}

}  // namespace game
