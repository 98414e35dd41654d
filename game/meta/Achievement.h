/*
 * Joins the fixed values of an achievement with progress that is read from the store on each call
 * instead of being cached here. Whether it is active, its period and its attached row live only in
 * this object, so they have to be set again after a restart. The action handlers move progress on,
 * and the text and percent getters read it back for display.
 */
#pragma once

#include "game/economy/MoneyValue.h"
#include "game/framework/Date.h"
#include "game/meta/AchievementType.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>

namespace game {

// Only pointers to the row are held here, so the declaration is enough.
class AchievementUI;

// One daily or weekly task of a pool: what it counts, its target and prize, and its progress,
// completion, collection and shown days in the saved store under its prefix and index.
class Achievement {
public:
    static constexpr float ACH_TEXT_FLOAT_DUR = 0.95f;  // a progress text's flight to the trophy
    static constexpr int kDefaultPrize = 10;

    // Pool values
    int _index = 0;
    int _prizeOverride = 0;  // 0: the default prize
    // A number of actions or of seconds, depending on the type.
    float _target = 0.0f;
    // Activate may move this into the range of tiers currently in play.
    MoneyValue TargetMoneyValue = MoneyValue::Level1;
    AchievementType _achievementType = AchievementType::Unidentified;
    AchievementPeriod Period = AchievementPeriod::Undefined;  // set on activation

    int Index() const { return _index; }
    AchievementType GetAchievementType() const { return _achievementType; }
    bool IsActive() const { return isActive; }
    // Sets the flag alone; Activate also sets the period and adjusts the target tier.
    void SetIsActive(bool value) { isActive = value; }
    const std::string& PrefsPrefix() const { return prefsPrefix; }
    void SetPrefsPrefix(std::string prefix) { prefsPrefix = std::move(prefix); }

    bool IsAchieved() const;
    void SetIsAchieved(bool value);
    bool IsCollected() const;
    void SetIsCollected(bool value);
    bool IsShowedToday() const;
    void SetIsShowedToday(bool value);
    bool IsShowedThisWeek() const;
    void SetIsShowedThisWeek(bool value);
    int PerformedActionCount() const;
    void SetPerformedActionCount(int value);
    float PerformedActionDuration() const;
    void SetPerformedActionDuration(float value);
    Date::Day ShowedDate() const;
    void SetShowedDate(Date::Day day);

    // The public twin of Counts(): active and not yet achieved.
    bool IsCheckable() const { return !IsAchieved() && isActive; }
    bool IsActivateableDaily() const;
    bool IsActivateableWeekly() const;
    bool IsTargetMoneyValueEqualsTo(MoneyValue v) const { return v == TargetMoneyValue; }
    int Prize() const;
    std::string GoldValueString() const;
    std::string AchievementIsUndefinedErrorString() const;
    std::string DescriptionText() const;
    std::string GetValueText() const;
    float GetPercent() const;

    // Asks whether one more action would still count, without recording it.
    bool CanPerform(AchievementType performedActionType) const;
    void TryPerform(bool floatText, AchievementType performedAchievementType,
                    std::optional<std::string> floatingText, glm::vec3 uiTextSpawnPos,
                    std::function<void()> onComplete);
    void Activate(AchievementPeriod period);
    // The row is not owned. Passing null detaches it, as the row does when it is released.
    void AttachUI(AchievementUI* row) { _attachedUI = row; }
    AchievementUI* AttachedUI() const { return _attachedUI; }
    // A complete reset also forgets the day it was shown.
    void Reset(bool resetCompletely);

    void OnMerged(MoneyValue tier);
    void OnConsecutiveSpended(MoneyValue tier);
    void OnGoldCollected(int cash);
    void OnTapped();
    void OnClothFolded();
    void OnTimerStepped(AchievementType type, float seconds);

private:
    std::string Key(std::string_view name) const;
    bool IsCountType() const;
    // The gate for every action handler. It reads the saved flag each time, so a reset takes
    // effect at once.
    bool Counts() const { return !IsAchieved() && isActive; }
    void AddCount(int amount, bool refreshRow);
    void TestCompletion();
    void OnAchieved();

    bool isActive = false;
    // Part of every saved key, so it must be set before the state above is read or written.
    std::string prefsPrefix;
    AchievementUI* _attachedUI = nullptr;  // the panel row, which lives as long as the scene
};

}  // namespace game
