/*
 * Runs one upgradable station on top of the fill bar: a full bar starts Upgrade, which blinks,
 * waits and then pays, while the mirror pays only after a rewarded advertisement. The current
 * level is read from the saved preferences each time, so PayAndUpgrade has to write it before it
 * starts the routines that swap models and move the canvas. Coin events lead back to
 * UpdateFilledBar, which refreshes texts, blocking and colour.
 */
#include "game/meta/MetaItem.h"

#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/SaveKeys.h"
#include "game/services/RewardedItem.h"
#include "game/shell/Currencies.h"
#include "game/shell/GameClock.h"
#include "game/story/CharacterCardMechanics.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

constexpr glm::vec4 kBarGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kBarRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kCanvasMoveTime = 0.5f;
constexpr float kCanvasAway = 1.0f;

// The enumerator's name goes into the save key, so renaming an ItemType value would detach levels
// already saved.
std::string KeyOf(ItemType type) {
    return SaveKeys::MetaItemIndex(engine::EnumName(type));
}

}  // namespace

// Grows this entry's models in when its index equals the active one and shrinks them away
// otherwise. ConsecutiveActivatedObjects switch at once and accumulate: at active index 2 those of
// entries 0, 1 and 2 are on and those of entry 3 are off.
void Item::SetActive(bool isInstant, int indexOfItem, int activeIndex) {
    for (const auto& object : ConsecutiveActivatedObjects)
        if (object) object->SetActive(activeIndex >= indexOfItem);
    const bool active = indexOfItem == activeIndex;
    // Stops a swap still under way, so that an earlier shrink cannot hide models that are now to
    // be shown.
    _seq.Kill();
    _seq = engine::Sequence::Create();
    _seq.AppendInterval(kStartDelay);
    if (active)
        for (const auto& model : GameObjs)
            _seq.AppendCallback([model] {
                if (!model) return;
                // Scaled to zero before activation, so the model does not appear at full size
                // before it grows.
                model->transform().SetLocalScale(glm::vec3(0.0f));
                model->SetActive(true);
            });
    for (const auto& model : GameObjs) {
        if (isInstant) {
            // Instant skips only the growth; the callback still comes after the kStartDelay
            // interval.
            _seq.AppendCallback([model, active] {
                if (model) model->transform().SetLocalScale(glm::vec3(active ? 1.0f : 0.0f));
            });
            continue;
        }
        if (!model) continue;
        auto collider = engine::Ref<engine::Collider>(model->GetComponent<engine::Collider>());
        engine::TweenHandle scale =
            active ? engine::Tweens::Scale(model->transform(), 1.0f, kGrowTime)
                         .SetEase(engine::Ease::OutBack)
                   : engine::Tweens::Scale(model->transform(), 0.0f, kShrinkTime)
                         .SetEase(engine::Ease::InBack);
        // Both back eases go past the target or start value, so the scale exceeds 1 for a while.
        // The collider is off from the moment the scale reaches 1 and comes back on completion.
        scale
            .OnUpdate([model, collider] {
                if (model && collider && model->transform().localScale().x >= 1.0f)
                    collider->SetEnabled(false);
            })
            .OnComplete([collider] {
                if (collider) collider->SetEnabled(true);
            });
        _seq.Join(scale);
    }
    // Appended after the scaling, so the models are deactivated only once they have shrunk.
    if (!active)
        for (const auto& model : GameObjs)
            _seq.AppendCallback([model] {
                if (model) model->SetActive(false);
            });
}

// Writes the texts at once, or, when not instant and a canvas group exists, fades them out and
// back and changes them while they are invisible.
void MetaItemText::SetPriceText(ItemType, int activeItemIndex, int price, bool instant,
                                bool isMaxed) {
    if (!_priceText) {
        engine::Log::Warning("_priceText is null, MetaItemText SetPriceText()");
        return;
    }
    if (!_levelText) {
        engine::Log::Warning("_levelText is null, MetaItemText SetPriceText()");
        return;
    }
    if (instant || !_canvasGroupOfTexts) {
        Apply(activeItemIndex, price, isMaxed);
        return;
    }
    engine::CanvasGroup& group = *_canvasGroupOfTexts;
    engine::Tweens::Kill(engine::TweenTarget::Of(group));
    group.SetAlpha(1.0f);
    bool applied = false;
    // The callback works on a copy, so it does not depend on this object still existing when the
    // fade gets there.
    MetaItemText copy = *this;
    engine::Tweens::Fade(group, 0.0f, kBlinkTime)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnStepComplete([copy, activeItemIndex, price, isMaxed, applied]() mutable {
            // A step completes after each of the two loops. The first ends at alpha 0, where the
            // texts change; the flag kept in the closure makes the second do nothing.
            if (applied) return;
            applied = true;
            copy.Apply(activeItemIndex, price, isMaxed);
        });
}

void MetaItemText::Apply(int activeItemIndex, int price, bool isMaxed) {
    if (!_priceText || !_levelText) return;
    const glm::vec4 color = Currencies::Diamond() >= price || isMaxed ? kAffordable : kTooDear;
    _priceText->color = color;
    _levelText->color = color;
    _priceText->text = isMaxed ? "" : std::to_string(price);
    // Levels are shown counting from one: index 0 reads "LV 1".
    _levelText->text = isMaxed ? "MAX" : "LV " + std::to_string(activeItemIndex + 1);
}

MetaItem::MetaItem() {
    _fillSpeed = 0.5f;
    _onCompleteAnimationDuration = 0.5f;
}

// Clamps the saved index to the list: with three items a saved 5 gives 2. An empty list gives 0,
// so callers must check for that before indexing.
int MetaItem::ActiveItemIndex() const {
    const int last = std::max(0, static_cast<int>(_items.size()) - 1);
    return std::clamp(engine::PrefsStore::GetInt(KeyOf(_itemType), 0), 0, last);
}

void MetaItem::SetActiveItemIndex(int index) {
    engine::PrefsStore::SetInt(KeyOf(_itemType), index);
}

// With four items index 3 is maxed. An empty list compares 0 with -1 and is not maxed.
bool MetaItem::IsMaxed() const {
    return !_isAlwaysPurchaseable && ActiveItemIndex() == static_cast<int>(_items.size()) - 1;
}

bool MetaItem::IsAffordable() const {
    if (_items.empty()) return false;
    return Currencies::Diamond() >= _items[static_cast<std::size_t>(ActiveItemIndex())].Price;
}

std::vector<engine::Ref<engine::GameObject>> MetaItem::ActiveModelObjects() const {
    if (_items.empty()) return {};
    return _items[static_cast<std::size_t>(ActiveItemIndex())].GameObjs;
}

glm::vec3 MetaItem::CanvasPos() const {
    return _canvas ? _canvas->position() : transform().position();
}

// Reading clears the flag: the first call after it is set returns true, the next one false.
bool MetaItem::IsUpgradedFlag() {
    return std::exchange(_isUpgradedFlag, false);
}

// PayAndUpgrade does not write an index for an always purchasable station, so buying from one does
// not make this true.
bool MetaItem::IsMetaItemUpgradedAtleastOnce(ItemType type) {
    return engine::PrefsStore::GetInt(KeyOf(type), 0) != 0;
}

void MetaItem::OnCreate() {
    Initialize([this] { StartRoutine(Upgrade()); });
}

void MetaItem::OnEnable() {
    // The base registers its own click and stop handlers and requires the physics step; without
    // this call the bar would miss both.
    CustomFilledBar::OnEnable();
    AddEvent<&MetaItem::OnClicked>(EventName::ClickableObjectClicked);
    AddEvent<&MetaItem::OnStopped>(EventName::MiniGameStopped);
    AddEvent<&MetaItem::HideCanvas>(EventName::MiniGameStarted);
    AddEvent<&MetaItem::UpdateFilledBar>(EventName::CoinEarned);
    AddEvent<&MetaItem::UpdateFilledBar>(EventName::CoinSpent);
    UpdateFilledBar();
}

void MetaItem::OnStart() {
    // Only solid colliders are kept, so switching them off during an activity leaves the triggers
    // working.
    for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
        if (!collider->isTrigger) _rigidColliders.push_back(collider);
    if (!_items.empty()) {
        const int level = ActiveItemIndex();
        for (int i = 0; i < static_cast<int>(_items.size()); ++i)
            _items[static_cast<std::size_t>(i)].SetActive(true, i, level);
        _texts.SetPriceText(_itemType, level, _items[static_cast<std::size_t>(level)].Price, true,
                            IsMaxed());
    }
    RelocateCanvas(true);
}

void MetaItem::UpdateFilledBar(const Payload&) {
    if (_items.empty()) {
        engine::Log::Warning("There is no element in _items list.");
        return;
    }
    const int level = ActiveItemIndex();
    // This uses up the upgrade flag: the first refresh after it is set blinks the texts, later
    // ones write them at once.
    _texts.SetPriceText(_itemType, level, _items[static_cast<std::size_t>(level)].Price,
                        !IsUpgradedFlag(), IsMaxed());
    // A maxed station's bar stays blocked too: there is nothing left to fill it for.
    SetIsFilledBarBlocked(!IsActivatable());
    if (IsMaxed()) {
        if (_canvasGroupOfCanvas) {
            engine::Tweens::Kill(engine::TweenTarget::Of(*_canvasGroupOfCanvas));
            engine::Tweens::Fade(*_canvasGroupOfCanvas, 0.0f, kCanvasFade);
        }
        return;
    }
    SetFilledBarColor(IsAffordable() ? kBarGreen : kBarRed);
}

// Runs when the bar is full. It checks the purchase, plays the blink, waits as long as the blink
// lasts, and then pays, or hands over to the mirror's advertisement.
engine::Routine MetaItem::Upgrade() {
    if (_items.empty()) {
        engine::Log::Warning("_items.Length == 0, MetaItem Upgrade()");
        co_return;
    }
    if (IsMaxed() || !IsAffordable()) {
        // OnUpdate blocked the bar before calling the action, so a purchase that cannot go ahead
        // releases it here.
        SetIsFilledBarBlocked(false);
        co_return;
    }
    // Set before paying, so that the refresh following the payment animates the new price.
    _isUpgradedFlag = true;
    PlayFilledBarOnCompleteAnimation();
    co_await engine::Wait(_onCompleteAnimationDuration);
    if (_itemType == ItemType::Mirror) {
        ChangeBodyWithMirror();
        co_return;
    }
    const int oldLevel = ActiveItemIndex();
    if (!PayAndUpgrade(oldLevel)) {
        // Dropped again, or the next coin event would blink the texts without an upgrade.
        _isUpgradedFlag = false;
        co_return;
    }
    co_await engine::Wait(Item::kStartDelay);
}

// Repeats the checks made in Upgrade, because the balance may have changed during the blink or the
// advertisement. Returns false with nothing spent when they fail.
bool MetaItem::PayAndUpgrade(int oldLevel) {
    if (IsMaxed() || !IsAffordable()) {
        engine::Log::Warning("{} can't be upgraded any more: maxed or too dear now",
                             engine::EnumName(_itemType));
        return false;
    }
    // The price belongs to the level being left: going from index 0 to 1 costs the Price of entry
    // 0.
    const int price = _items[static_cast<std::size_t>(oldLevel)].Price;
    const int newLevel = _isAlwaysPurchaseable ? oldLevel : oldLevel + 1;
    {
        // The new index and the payment share one batch, and the inner scope ends it before the
        // routines start and the listeners run.
        engine::PrefsStore::Batch together;
        if (!_isAlwaysPurchaseable) SetActiveItemIndex(newLevel);
        if (price > 0) Currencies::SpendDiamond(price, false);
    }
    if (!_isAlwaysPurchaseable) {
        // Both routines read the saved index, so it must already be the new one. After a step from
        // 1 to 2, entry 2 matches it and grows in, while entry 1 does not and shrinks.
        StartRoutine(ActivateItem(newLevel));
        StartRoutine(DeactivateItem(oldLevel));
    }
    // A free upgrade sends no event; its refresh comes from ActivateItem.
    if (price > 0) InvokeEvent(EventName::CoinSpent, Currencies::Diamond());
    InvokeEvent(EventName::CustomAnalyticEventWithFloat,
                PayloadList{"InGame:MetaHouse:" + std::string(engine::EnumName(_itemType)) + ":" +
                                std::to_string(newLevel + 1),
                            GameClock::TotalGameTime()});
    return true;
}

void MetaItem::ChangeBodyWithMirror() {
    auto* rewarded = GetComponent<RewardedItem>();
    if (!rewarded) {
        engine::Log::Warning("'{}' has no rewarded item for the mirror", gameObject().name());
        SetIsFilledBarBlocked(false);
        return;
    }
    rewarded->InitializeRewardedItem(
        kMirrorPlacement,
        std::string(engine::EnumName(CharacterCardMechanics::ActiveCharacterType())));
    // Each full bar leads here again. A second listener would pay and change the body twice for
    // one advertisement.
    if (!mirrorListening_) {
        mirrorListening_ = true;
        rewarded->onSuccessEvent.AddListener([self = engine::Ref<MetaItem>(this)] {
            if (self) self->OnMirrorRewarded();
        });
    }
    rewarded->ShowRewarded();
}

void MetaItem::OnMirrorRewarded() {
    // The body changes with the advertisement; its price is spent only then.
    if (!PayAndUpgrade(ActiveItemIndex())) return;
    // MainMale turns into MainFemale, and any other type into MainMale.
    InvokeEvent(EventName::CharacterChanged,
                CharacterCardMechanics::ActiveCharacterType() == CharacterType::MainMale
                    ? CharacterType::MainFemale
                    : CharacterType::MainMale);
}

engine::Routine MetaItem::ActivateItem(int index) {
    if (_items.empty()) {
        engine::Log::Warning("There is no element in _items list.");
        co_return;
    }
    const int level = ActiveItemIndex();
    _items[static_cast<std::size_t>(level)].SetActive(false, index, level);
    UpdateFilledBar();
    RelocateCanvas(false);
    co_await engine::Wait(kStepTime);
}

engine::Routine MetaItem::DeactivateItem(int index) {
    if (index >= 0 && index < static_cast<int>(_items.size()))
        _items[static_cast<std::size_t>(index)].SetActive(false, index, ActiveItemIndex());
    co_await engine::Wait(kStepTime);
}

// Moves the canvas to the unlock point of the current level; a level without a point leaves it
// where it is.
void MetaItem::RelocateCanvas(bool isInstant) {
    if (!_canvas) {
        engine::Log::Warning("_canvas is null. MetaItem RelocateCanvas()");
        return;
    }
    if (_items.empty()) {
        engine::Log::Warning("_items is null or lenght is 0. MetaItem RelocateCanvas()");
        return;
    }
    const auto& point = _items[static_cast<std::size_t>(ActiveItemIndex())]._unlockPoint;
    if (point) StartRoutine(MoveCanvas(isInstant, point->position()));
}

// Animated, the canvas shrinks for 0.5 seconds, jumps while invisible, waits 1 second and grows
// for another 0.5. The reference is tested again after each wait, as the canvas may be gone by
// then. The target is taken by value so that it outlives the suspensions.
engine::Routine MetaItem::MoveCanvas(bool isInstant, glm::vec3 to) {
    if (!isInstant) {
        engine::Tweens::Scale(*_canvas, 0.0f, kCanvasMoveTime).SetEase(engine::Ease::InBack);
        co_await engine::Wait(kCanvasMoveTime);
    }
    if (!_canvas) co_return;
    _canvas->SetPosition(to);
    if (isInstant) co_return;
    co_await engine::Wait(kCanvasAway);
    if (_canvas)
        engine::Tweens::Scale(*_canvas, 1.0f, kCanvasMoveTime).SetEase(engine::Ease::OutBack);
}

void MetaItem::HideCanvas(const Payload&) {
    if (!_canvasGroupOfCanvas) return;
    engine::Tweens::Kill(engine::TweenTarget::Of(*_canvasGroupOfCanvas));
    engine::Tweens::Fade(*_canvasGroupOfCanvas, 0.0f, kCanvasFade);
}

void MetaItem::ShowCanvas(const Payload&) {
    // UpdateFilledBar has faded a maxed station's canvas out, so it must not return after an
    // activity.
    if (IsMaxed() || !_canvasGroupOfCanvas) return;
    engine::Tweens::Kill(engine::TweenTarget::Of(*_canvasGroupOfCanvas));
    engine::Tweens::Fade(*_canvasGroupOfCanvas, 1.0f, kCanvasFade);
}

void MetaItem::OnClicked(ClickableObjects*) {
    // A restore still pending from the previous activity would switch the colliders back on in the
    // middle of this one.
    if (collidersBack_) StopRoutine(collidersBack_);
    collidersBack_ = {};
    SetRigidColliders(false);
}

void MetaItem::OnStopped(ClickableObjects*) {
    ShowCanvas();
    if (collidersBack_) StopRoutine(collidersBack_);
    collidersBack_ = StartRoutine(CollidersBack());
}

engine::Routine MetaItem::CollidersBack() {
    co_await engine::Wait(kCollidersBackAfter);
    // Cleared first, so that a later click does not try to stop a routine that has already run its
    // course.
    collidersBack_ = {};
    SetRigidColliders(true);
}

void MetaItem::SetRigidColliders(bool on) {
    for (const auto& collider : _rigidColliders)
        if (collider) collider->SetEnabled(on);
}

}  // namespace game
