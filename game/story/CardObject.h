#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/PerRun.h"
#include "game/framework/ScriptBase.h"
#include "game/story/CharacterType.h"
#include "game/story/EndPoints.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class BoxCollider;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CardObject;
class LockScript;
class MoneySpendOnCard;
class StoryActivityBase;

// A card's design data.
struct Card {
    int diamond = 0;            // paid on completion
    int cardLevel = 1;          // character level needed
    std::int64_t CardGoal = 0;  // dollars to pay
    engine::Ref<StoryActivityBase> storyActivity;
    std::vector<engine::Ref<CardObject>> _boundedCards;  // cards that fulfil the same requirement

    // Their distinct task names, in order.
    std::vector<std::string> GetBoundedCardTaskNames() const;
};

// A card's look for one body type; an empty icon or fly-away object keeps the current one.
struct CardTitles {
    game::CharacterType CharacterType = game::CharacterType::MainMale;
    std::string Title;  // localization key
    std::string Icon;   // sprite
    engine::Prefab CardSpawnObject;
};

// A story card on a slot: notes dropped on it pay it off; paid in full it pays diamonds and the
// change, starts its story activity, dissolves and frees its slot for the next card. A card above
// the character's level stays locked behind its padlock unless an advertisement unlocked it.
class CardObject : public ScriptBase {
public:
    // Scene values
    std::string taskName;  // the card's saved key and its identity in events
    Card CurrentCard;
    bool isReqiuared = false;  // counts toward the chapter's progress
    float WaitingTime = 0.0f;  // delay handed to the story activity
    bool isRewarded = false;   // offers the rewarded unlock while locked
    engine::Prefab CardSpawnObject;
    EndPoints endPoints = EndPoints::OnShoe;
    std::vector<CardTitles> _overridedPropertiesForDifferentCharacters;
    engine::Ref<engine::BoxCollider> _collider;
    engine::Ref<engine::Image> BG;

    // Task names unlocked with a rewarded advertisement; emptied at every level end. The run's.
    static std::vector<std::string>& UnlockedWithRewardedList() {
        return PerRun<Statics>().UnlockedWithRewardedList;
    }

    // A note worth that many dollars was dropped on the card.
    void AddMoneyToCardValue(int dollars);
    // Opens the card (collider on, price shown, padlock open) or locks it.
    void ColliderSetActive(bool active);
    // Offered again: the done flag and the card's slot records are cleared.
    void Reset();
    // Puts the card's end state back without animation.
    void CardEffectImmadiatly();
    std::vector<std::string> BoundedCards();

    void ChangeImageFill();
    void RewardDiamond();
    // The card shrinks away over 0.3 s and leaves its slot to the next card.
    void DestroyCardAndSpawnAnother();

    // The saved done flag "{taskName}".
    bool isUsed() const;
    void SetIsUsed(bool used);
    const std::string& TaskName() const { return taskName; }

    // A card without a task name takes its object's name (with a warning).
    void EnsureTaskName();
    // Copies another card's design values (a card shown on a slot is a copy of its template).
    void CopyCardValuesFrom(const CardObject& source);

    std::int64_t CardGoal() const { return cardGoal; }
    std::int64_t CardCurrentValue() const { return cardCurrentValue; }
    int CardLevel() const { return cardLevel; }
    bool IsCompleted() const { return completed_; }
    bool destroyed = false;           // the card has finished
    bool usedInCurrentStory = false;  // paid in this chapter
    bool IsCounted = false;           // scratch flag of the chapter's progress count
    engine::Ref<LockScript> lockScript;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    struct Statics {
        std::vector<std::string> UnlockedWithRewardedList;
    };

    void FindParts();
    void UpdateTitle();
    void ApplyLook(const CardTitles& look, bool whole);
    void SetCardProperties();
    void CopyGoals();
    void UpdatePriceText();
    void SetLevelText();
    void TweenFill();
    void OnLevelUp();
    void CheckLevel();
    void ShowRewardedButton(bool show);
    void UnlockWithRewarded();
    bool IsUnlockedWithRewarded() const;
    MoneySpendOnCard* Slot() const;
    void Complete();
    // Detaches the card from its slot and asks for the next one.
    void FreeSlot();
    engine::Routine FirstFrames();
    engine::Routine Completion();
    engine::Routine ShrinkAndFreeSlot();
    void Spin(float seconds);

    std::int64_t cardGoal = 0;
    int cardLevel = 1;
    int rewardDiamond = 0;
    std::int64_t cardCurrentValue = 0;
    bool completed_ = false;
    std::vector<std::string> _boundedCards;
    CardTitles sceneLook_;  // the look set in the scene, taken at creation

    engine::Ref<engine::Transform> _cardMesh;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::GameObject> iconObject;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> cardFillImage;
};

}  // namespace game
