/*
 * Runs a story card from creation to the moment it leaves its slot. OnCreate finds the parts and
 * remembers the scene's look, OnEnable loads the goal and the saved spend, and payments add up in
 * AddMoneyToCardValue until Complete settles everything at once and leaves the show to the
 * Completion routine. Spend and unlock records are written through the slot found among the card's
 * parents, so they need the card to be still attached. Both ways out end in FreeSlot, which
 * detaches the card before it asks for the next one.
 */
#include "game/story/CardObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/GiveMoneyChangeParameters.h"
#include "game/economy/GridManager.h"
#include "game/economy/MoneySpawner.h"
#include "game/framework/SaveKeys.h"
#include "game/services/Analytics.h"
#include "game/services/RewardedItem.h"
#include "game/shell/Currencies.h"
#include "game/shell/DollarUIAnim.h"
#include "game/shell/GameSound.h"
#include "game/shell/QVLocalization.h"
#include "game/shell/UILocalization.h"
#include "game/story/CharacterCardMechanics.h"
#include "game/story/CheckAllCardsLevelParameters.h"
#include "game/story/LockScript.h"
#include "game/story/MoneySpendOnCard.h"
#include "game/story/StoryActivityBase.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace game {

namespace {

constexpr float kFillTime = 0.2f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseTime = 0.15f;
constexpr float kSpinDegreesPerSecond = 720.0f;
constexpr float kSpinTime = 0.8f;
constexpr float kShrinkTime = 0.3f;
constexpr int kChangeDepth = 3;
constexpr float kColliderDepth = 0.7f;
constexpr glm::vec4 kOpenLevelColour{0x4A / 255.0f, 0xF1 / 255.0f, 0x4E / 255.0f, 1.0f};
const std::string kUnlockPlacement = "UnlockCard";

// Whole dollars with thousands separators.
std::string N0(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right so that the positions still to come stay valid: 1234567 becomes
    // 1234,567 and then 1,234,567. The sign is added last, so it is never counted as a digit.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

// The slot records take an int, so a larger amount is held at the limit instead of wrapping:
// 3,000,000,000 becomes 2,147,483,647.
int SavedInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Accepts a null parent so that lookups can be chained; a break anywhere in the chain gives null
// at the end.
engine::Transform* Child(engine::Transform* parent, std::string_view name) {
    return parent ? parent->Find(name) : nullptr;
}

template <class T>
T* ComponentOf(engine::Transform* t) {
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

// One step of the completion: a failure is logged and the next step still runs.
template <class F>
void Step(std::string_view what, F&& step) {
    engine::RunContained(what, "CardObject", std::forward<F>(step));
}

// The parts of a card's layout: its mesh (first child) and the face under the mesh's first child.
struct CardParts {
    engine::Transform* mesh = nullptr;
    engine::Text* level = nullptr;
    engine::Text* price = nullptr;
    engine::Text* title = nullptr;
    engine::Transform* icon = nullptr;
};

// Depends on child order for the mesh and the face and on names below them. A part that isn't
// found stays null, and callers check each one.
CardParts PartsOf(const engine::Transform& card) {
    CardParts parts;
    if (card.childCount() > 0) parts.mesh = card.GetChild(0);
    engine::Transform* face =
        parts.mesh && parts.mesh->childCount() > 0 ? parts.mesh->GetChild(0) : nullptr;
    parts.level = ComponentOf<engine::Text>(Child(face, "CardLevel"));
    parts.price = ComponentOf<engine::Text>(Child(face, "CardPrice"));
    parts.title = ComponentOf<engine::Text>(Child(face, "CardTitle"));
    parts.icon = Child(face, "CardIcon");
    return parts;
}

}  // namespace

std::vector<std::string> Card::GetBoundedCardTaskNames() const {
    std::vector<std::string> names;
    for (const auto& card : _boundedCards) {
        if (!card) continue;
        // A linear search keeps the first appearance of each name and the list's order, which a
        // sorted set would lose.
        if (std::find(names.begin(), names.end(), card->taskName) == names.end())
            names.push_back(card->taskName);
    }
    return names;
}

// Reads both layouts through PartsOf, not the cached fields, so it doesn't depend on FindParts
// having run on either card. The collider, background and padlock are not copied and stay the
// card's own.
void CardObject::CopyCardValuesFrom(const CardObject& source) {
    taskName = source.taskName;
    CurrentCard = source.CurrentCard;
    isReqiuared = source.isReqiuared;
    WaitingTime = source.WaitingTime;
    isRewarded = source.isRewarded;
    CardSpawnObject = source.CardSpawnObject;
    endPoints = source.endPoints;
    _overridedPropertiesForDifferentCharacters = source._overridedPropertiesForDifferentCharacters;
    // The title and icon set on the template's own layout.
    const CardParts from = PartsOf(source.transform());
    const CardParts to = PartsOf(transform());
    auto* fromTitle = from.title ? from.title->GetComponent<UILocalization>() : nullptr;
    auto* toTitle = to.title ? to.title->GetComponent<UILocalization>() : nullptr;
    if (fromTitle && toTitle) toTitle->Key = fromTitle->Key;
    if (from.title && to.title) to.title->text = from.title->text;
    auto* fromIcon = from.icon ? from.icon->gameObject().GetComponent<engine::Image>() : nullptr;
    auto* toIcon = to.icon ? to.icon->gameObject().GetComponent<engine::Image>() : nullptr;
    if (fromIcon && toIcon) toIcon->sprite = fromIcon->sprite;
}

bool CardObject::isUsed() const {
    return engine::PrefsStore::GetInt(SaveKeys::CardDone(taskName), 0) == 1;
}

void CardObject::SetIsUsed(bool used) {
    engine::PrefsStore::SetInt(SaveKeys::CardDone(taskName), used ? 1 : 0);
}

// Only the saved state is cleared. The running total and completed_ of this object stay as they
// are; the total is read from the records again in OnEnable.
void CardObject::Reset() {
    SetIsUsed(false);
    MoneySpendOnCard::ClearRecords(taskName);
}

void CardObject::CardEffectImmadiatly() {
    if (CurrentCard.storyActivity) CurrentCard.storyActivity->ImmediateEffect();
}

std::vector<std::string> CardObject::BoundedCards() {
    _boundedCards = CurrentCard.GetBoundedCardTaskNames();
    return _boundedCards;
}

void CardObject::EnsureTaskName() {
    if (!taskName.empty()) return;
    engine::Log::Warning("Card {} has no task name; it takes its object's name",
                         gameObject().name());
    // The name is the key of the done flag and the slot records, so cards with an empty one would
    // share their saved state.
    taskName = gameObject().name();
}

void CardObject::OnCreate() {
    EnsureTaskName();
    // Must come first: the look below is read from the title and icon found here.
    FindParts();
    // The scene's own look, so a switch back to the first body type restores it. Taken before any
    // body type's entry replaces it.
    CardTitles sceneLook;
    sceneLook.CharacterType = CharacterType::MainMale;
    if (auto* localizer = _titleText ? _titleText->GetComponent<UILocalization>() : nullptr)
        sceneLook.Title = localizer->Key;
    if (iconImage) sceneLook.Icon = iconImage->sprite;
    sceneLook.CardSpawnObject = CardSpawnObject;
    // Kept twice: sceneLook_ is the base that UpdateTitle starts from, and the copy in the list is
    // the MainMale entry. Standing last there, it is applied after any other MainMale entry.
    sceneLook_ = sceneLook;
    _overridedPropertiesForDifferentCharacters.push_back(std::move(sceneLook));
}

void CardObject::FindParts() {
    const CardParts parts = PartsOf(transform());
    _cardMesh = parts.mesh;
    levelText = parts.level;
    priceText = parts.price;
    _titleText = parts.title;
    if (parts.icon) {
        iconObject = &parts.icon->gameObject();
        iconImage = parts.icon->gameObject().GetComponent<engine::Image>();
    }
}

void CardObject::OnEnable() {
    AddEvent<&CardObject::OnLevelUp>(EventName::LevelUp);
    AddEvent<&CardObject::SetCardProperties>(EventName::ConfigFetched);
    AddEvent<&CardObject::UpdateTitle>(EventName::CharacterChanged);
    cardFillImage =
        ComponentOf<engine::Image>(Child(Child(transform().Find("CardMesh"), "Canvas"), "Fill"));
    UpdateTitle();
    // The goal has to be known before the saved spend is read, since it is passed along, and both
    // before the price text is written.
    CopyGoals();
    cardCurrentValue = MoneySpendOnCard::GetSavedSpend(taskName, SavedInt(cardGoal));
    UpdatePriceText();
    // Starts empty so that the tween in FirstFrames fills it up to the saved spend.
    if (cardFillImage) cardFillImage->SetFillAmount(0.0f);
    SetLevelText();
    // Stays hidden until ColliderSetActive opens the card.
    if (iconObject) iconObject->SetActive(false);
}

void CardObject::OnStart() {
    StartRoutine(FirstFrames());
}

engine::Routine CardObject::FirstFrames() {
    TweenFill();
    co_await engine::NextFrame();
    CheckLevel();
    // A card unlocked by an advertisement is opened here whatever its level.
    if (IsUnlockedWithRewarded()) ColliderSetActive(true);
    if (_collider) _collider->center.z = kColliderDepth;
}

void CardObject::CopyGoals() {
    cardGoal = CurrentCard.CardGoal;
    if (cardGoal < 1) {
        engine::Log::Warning("Card {} has no money goal ({}); it asks for 1 dollar", taskName,
                             cardGoal);
        // At least 1, so that the price text and the fill ratio have a goal to measure against.
        cardGoal = 1;
    }
    cardLevel = CurrentCard.cardLevel;
    rewardDiamond = CurrentCard.diamond;
}

// Money already paid is kept; only the look, goal, level and diamonds are taken again from the
// design data.
void CardObject::SetCardProperties() {
    UpdateTitle();
    CopyGoals();
    UpdatePriceText();
    SetLevelText();
}

// Every switch starts from the scene's own look, so what one body type's entry set (a fly-away
// object, an icon) never stays on another.
void CardObject::UpdateTitle() {
    const CharacterType active = CharacterCardMechanics::ActiveCharacterType();
    ApplyLook(sceneLook_, true);
    for (const CardTitles& entry : _overridedPropertiesForDifferentCharacters)
        if (entry.CharacterType == active) ApplyLook(entry, false);
}

// With whole set, empty values are written too, which clears what the last body type left behind.
// Without it, empty fields are skipped and the current value stays.
void CardObject::ApplyLook(const CardTitles& look, bool whole) {
    if (_titleText && (whole || !look.Title.empty())) {
        // The old localizer and key go first so that the title isn't tied to two keys. OnCreate
        // must have read the component's key by then, because it is gone afterwards.
        if (auto* localizer = _titleText->GetComponent<UILocalization>())
            engine::Destroy(*localizer);
        QVLocalization::RemoveKey(_titleText.Get());
        QVLocalization::Localize(look.Title, _titleText.Get());
    }
    if (iconImage && (whole || !look.Icon.empty())) iconImage->sprite = look.Icon;
    if (whole || look.CardSpawnObject) CardSpawnObject = look.CardSpawnObject;
}

void CardObject::UpdatePriceText() {
    if (priceText) priceText->text = "$" + N0(cardCurrentValue) + "/" + N0(cardGoal);
}

void CardObject::SetLevelText() {
    if (levelText) levelText->text = fmt::format("LV {}", cardLevel);
}

void CardObject::ChangeImageFill() {
    TweenFill();
}

void CardObject::TweenFill() {
    if (!cardFillImage) return;
    // Stops a fill still running from an earlier payment, which would otherwise compete with the
    // new one.
    engine::Tweens::Kill(*cardFillImage);
    // Divides in double before narrowing: 250 of 1000 gives 0.25. An overpaid card, say 1200 of
    // 1000, is clamped to a full bar.
    const float fill = static_cast<float>(static_cast<double>(cardCurrentValue) /
                                          static_cast<double>(std::max<std::int64_t>(cardGoal, 1)));
    engine::Tweens::FillAmount(*cardFillImage, std::clamp(fill, 0.0f, 1.0f), kFillTime);
}

void CardObject::OnLevelUp() {
    CheckLevel();
}

void CardObject::CheckLevel() {
    // Only announces the level and the card; opening or locking takes a call to ColliderSetActive.
    InvokeEvent(EventName::CheckAllCardsLevel, CheckAllCardsLevelParameters{cardLevel, this});
}

bool CardObject::IsUnlockedWithRewarded() const {
    // Either source is enough: the run's list, which is emptied at level end, or the record kept
    // for the slot.
    return std::find(UnlockedWithRewardedList().begin(), UnlockedWithRewardedList().end(),
                     taskName) != UnlockedWithRewardedList().end() ||
           MoneySpendOnCard::IsCardUnlocked(taskName);
}

// Null once FreeSlot has detached the card, so callers check it.
MoneySpendOnCard* CardObject::Slot() const {
    return gameObject().GetComponentInParent<MoneySpendOnCard>();
}

void CardObject::ColliderSetActive(bool active) {
    if (active) {
        if (levelText)
            levelText->color = kOpenLevelColour;
        else
            engine::Log::Info("levelText is null");
        if (iconObject)
            iconObject->SetActive(true);
        else
            engine::Log::Info("icon is null");
        if (lockScript && lockScript->isActiveAndEnabled()) {
            // The level text is hidden only when there is an active padlock to open; otherwise it
            // stays visible in the open colour.
            if (levelText) levelText->gameObject().SetActive(false);
            lockScript->OpenLock();
        }
        if (BG)
            BG->color = glm::vec4(1.0f);
        else
            engine::Log::Info("bg is null");
    } else if (IsUnlockedWithRewarded()) {
        return;  // an advertisement opened it for good
    }
    if (_collider) _collider->SetEnabled(active);
    if (priceText) priceText->gameObject().SetActive(active);
    // The rewarded offer is the opposite of the open state: shown while the card is locked,
    // withdrawn when it opens.
    if (isRewarded && BG) ShowRewardedButton(!active);
}

// Needs BG to be set, which the caller checks. The button is looked up by name beside the
// background, and a layout without one is left alone.
void CardObject::ShowRewardedButton(bool show) {
    engine::Transform* holder = BG->transform().parent();
    engine::Transform* unlock = Child(holder, "Unlock");
    if (!unlock) return;
    unlock->gameObject().SetActive(show);
    if (auto* button = unlock->gameObject().GetComponent<engine::Button>())
        button->SetEnabled(show);
    auto* rewarded = unlock->gameObject().GetComponent<RewardedItem>();
    if (!rewarded) return;
    rewarded->InitializeRewardedItem(kUnlockPlacement, taskName);
    // Removed before it may be added again, so repeated locking leaves one listener and one
    // advertisement unlocks once.
    rewarded->onSuccessEvent.RemoveListener<&CardObject::UnlockWithRewarded>(this);
    if (!show) {
        rewarded->onSuccessEvent.RemoveAllListeners();
        return;
    }
    Analytics::LogRewardedOfferShown(kUnlockPlacement, taskName);
    rewarded->onSuccessEvent.AddListener<&CardObject::UnlockWithRewarded>(this);
}

void CardObject::UnlockWithRewarded() {
    // The advertisement can finish after the card has left its slot.
    if (destroyed) return;
    // Runs while isRewarded is still true, because that is what makes ColliderSetActive hide the
    // button and drop its listeners. Clearing the flag first would leave the offer on an open
    // card.
    ColliderSetActive(true);
    isRewarded = false;
    // The check keeps the task name from being listed twice.
    if (!IsUnlockedWithRewarded()) UnlockedWithRewardedList().push_back(taskName);
    if (auto* slot = Slot()) slot->SetUnlocked(taskName, true);
}

void CardObject::AddMoneyToCardValue(int dollars) {
    engine::PrefsStore::Batch payment;
    engine::PrefsStore::SetInt(SaveKeys::CardTutorial, 1);
    cardCurrentValue += dollars;
    // Saved before the goal is checked: Complete clears the card's records, and a later write
    // would bring the spend back.
    if (auto* slot = Slot()) slot->SetSavedSpend(taskName, SavedInt(cardCurrentValue));
    UpdatePriceText();
    if (_cardMesh) {
        engine::Sequence::Create()
            .Append(engine::Tweens::Scale(*_cardMesh, kPulseScale, kPulseTime))
            .Append(engine::Tweens::Scale(*_cardMesh, 1.0f, kPulseTime))
            .SetTarget(*_cardMesh);
    }
    MoneySpawner::SetGridName("Null");
    InvokeEvent(EventName::HideClickTutorial);
    InvokeEvent(EventName::MoneySpentOnCard, PayloadList{dollars, taskName});
    GridManager::SetLastUserMove(engine::Time::time());
    GridManager::SetIsLastMovementOnCard(true);
    TweenFill();
    // completed_ keeps further notes from paying the diamonds and change again. With a goal of 100
    // and 90 paid, a note of 20 makes 110 and completes the card.
    if (!completed_ && cardCurrentValue >= cardGoal) Complete();
    GameSound::Play(SoundName::MoneySpendOnCard, 1.0f);
}

// What the completion owes the player is paid in this step (the done flag, the diamonds, the change
// notes), so stopping the game during the timeline loses nothing; the timeline only shows it.
void CardObject::Complete() {
    engine::PrefsStore::Batch completion;
    // Set before any event goes out, so a handler that pays into this card can't start a second
    // completion.
    completed_ = true;
    SetIsUsed(true);
    InvokeEvent(EventName::CardGoalAchieved);
    // What was paid beyond the goal: 110 paid on a goal of 100 returns 10. The event is raised
    // even when this is 0.
    const std::int64_t change = cardCurrentValue - cardGoal;
    MoneySpendOnCard::ClearRecords(taskName);
    // A finished card no longer asks for a level check while its timeline plays.
    RemoveEvent<&CardObject::OnLevelUp>(EventName::LevelUp);
    Step("the diamonds", [&] { Currencies::AddDiamond(rewardDiamond, false); });
    Step("the change", [&] {
        InvokeEvent(EventName::GiveMoneyChange,
                    GiveMoneyChangeParameters{change, transform().position(), kChangeDepth});
    });
    StartRoutine(Completion());
}

// Each step at its time from the payment that reached the goal, on the scaled clock.
engine::Routine CardObject::Completion() {
    // Waits are measured from this one start, not from the step before, so a late frame doesn't
    // push back the rest of the timeline.
    const engine::Ticks start = engine::Time::ScaledTicks();
    auto at = [start](float seconds) {
        return engine::WaitUntilTime{start + engine::ToTicks(seconds)};
    };
    Spin(kSpinTime);
    co_await at(0.25f);
    Step("the diamond burst", [&] { RewardDiamond(); });
    co_await at(0.5f);
    // Runs from 0.5 to 0.8 s, so the fly-away below starts just as the card has vanished.
    Step("the shrink", [&] { engine::Tweens::Scale(transform(), 0.0f, kShrinkTime); });
    co_await at(0.75f);
    Step("the story activity", [&] {
        if (CurrentCard.storyActivity)
            CurrentCard.storyActivity->OnEnter(isReqiuared, WaitingTime);
        else
            engine::Log::Warning("Card {} has no story activity", taskName);
    });
    Step("the activation", [&] {
        InvokeEvent(EventName::CardTaskActivated, taskName);
        GameSound::Play(SoundName::CardCompleted, 1.0f);
    });
    co_await at(0.8f);
    Step("the fly-away", [&] {
        // The handler reads the card's position and prefab, so this has to happen while the card
        // still exists and sits on its slot.
        if (CardSpawnObject) InvokeEvent(EventName::SpawnObjectOnCardDissolve, this);
    });
    // Leaves time for the flying object, which starts at 0.8 s and is gone at about 1.7 s.
    co_await at(2.6f);
    FreeSlot();
}

// The diamonds are already credited: this is the burst and the counter's event.
void CardObject::RewardDiamond() {
    // The position and count are set before the event so that its listeners find them ready.
    DollarUIAnim::BeginWorldPosition() = transform().position();
    DollarUIAnim::IsScreenPos() = false;
    DollarUIAnim::InstantiateCount() = 1;
    InvokeEvent(EventName::CoinEarned, Currencies::Diamond());
}

// Leaves without paying anything: no done flag, diamonds, change or story activity.
void CardObject::DestroyCardAndSpawnAnother() {
    if (destroyed) return;
    StartRoutine(ShrinkAndFreeSlot());
}

engine::Routine CardObject::ShrinkAndFreeSlot() {
    engine::Tweens::Scale(transform(), 0.0f, kShrinkTime);
    co_await engine::Wait(kShrinkTime);
    // Checked again after the wait, because the completion may have freed the slot in the
    // meantime.
    if (!destroyed) FreeSlot();
}

void CardObject::FreeSlot() {
    // Detached before the event so that the slot no longer holds this card when the next one is
    // placed. The destroyed flag is set by then too, and the object itself goes last.
    transform().SetParent(nullptr);
    destroyed = true;
    Step("the next card", [&] { InvokeEvent(EventName::SpawnNewCard); });
    GameSound::Play(SoundName::CardSpawned, 1.0f);
    engine::Destroy(gameObject());
}

void CardObject::Spin(float seconds) {
    if (!_cardMesh) return;
    engine::Transform* mesh = _cardMesh.Get();
    // Each step turns from this fixed start instead of adding to the last rotation, so rounding
    // errors don't build up.
    const glm::quat start = mesh->localRotation();
    // Over 0.8 s this makes 720 * 0.8 = 576 degrees, one full turn and 216 degrees more; linear
    // easing keeps the speed even.
    engine::Tween::To(
        engine::TweenTarget(*mesh), [] { return 0.0f; },
        [mesh, start](const float& degrees) {
            mesh->SetLocalRotation(start *
                                   glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
        },
        kSpinDegreesPerSecond * seconds, seconds)
        .SetEase(engine::Ease::Linear);
}

}  // namespace game
