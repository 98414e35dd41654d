/*
 * Decides which quest entries are live and passes play on to them. The scene supplies the pools
 * and references, the private handlers are bound to events on enabling, and refilling, counting
 * and collecting run as routines that span frames. The static date functions work on saved dates
 * alone and need no instance.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/Date.h"
#include "game/framework/Payload.h"
#include "game/framework/ScriptBase.h"
#include "game/meta/Achievement.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class AchievementsUIController;
class Paddle;

// Keeps the five daily and five weekly achievements of the player drawn from the scene's two
// pools: turns game events into actions, rolls the sets over with the calendar and refills them.
class AchievementsController : public ScriptBase {
public:
    static constexpr int _numTargetAchievementDaily = 5;
    static constexpr int _numTargetAchievementWeekly = 5;
    static constexpr int NumTotalTargetAchievement =
        _numTargetAchievementDaily + _numTargetAchievementWeekly;

    // Scene values
    std::string _prefsPrefix;
    // Handed to the paddle's Hide after a refill that is not instant.
    float _durationWaitBeforeDisappear = 2.0f;
    engine::Ref<Paddle> _questPaddle;
    engine::Ref<AchievementsUIController> _uiController;
    // The active list points into this pool and the weekly one, so neither vector may grow, shrink
    // or be reordered while entries are active.
    std::vector<Achievement> _achievements;  // the daily pool, in priority order
    std::vector<Achievement> _weeklyAchievements;

    void ReloadAchievements(bool instant);
    void CheckAchievementEnabled();
    bool HasSameTypeWithActiveAchievements(AchievementPeriod period, AchievementType type) const;
    static bool IsMetaItemOfAchievementUnlocked(AchievementType type);
    static bool IsDayChangedAfterLastLogin();
    static bool IsMonthChangedAfterLastLogin();
    static bool IsWeekChangedAfterLastLogin();
    static Date::Day LastLoggedDate();
    static void SetLastLoggedDate(Date::Day day);
    static Date::Day WeekStartDate();
    static void SetWeekStartDate(Date::Day day);

    // Refills and collections change this list between frames, so a caller that waits should copy
    // it first, as ApplyAction does.
    const std::vector<Achievement*>& ActiveAchievements() const { return _activeAchievements; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    engine::Transform* _parentOfUI() const;
    void OnMoneyMerged(MoneyValue tier);
    void OnMoneySpentOnCard(const Payload& payload);
    void OnMoneyThrowedToBoard(const Payload& payload);
    void OnBegTap();
    void OnMiniGameTimerStepped(const Payload& payload);
    void OnAchievementActionPerformed(const Payload& payload);
    void OnUpdatePaddleText(Achievement* achievement);
    void OnAchievementPrizeCollected(Achievement* achievement);
    void OnCoinSpent();
    void Raise(AchievementType type, MoneyValue tier, float amount, glm::vec3 screenPoint);

    engine::Routine RefillActiveAchievements(bool instant);
    engine::Routine ApplyAction(AchievementActionParameters action);
    engine::Routine Collect(Achievement* collected);
    void TakeInto(Achievement& entry, AchievementPeriod period, bool instant);
    bool Takes(const Achievement& entry, AchievementPeriod period) const;
    void ScaleTab(float to);
    void RefreshRow(Achievement& achievement);

    // Holds at most five entries per period, in the order they were taken; within one refill the
    // daily ones come first. The pointers are not owned.
    std::vector<Achievement*> _activeAchievements;
    std::vector<glm::vec3> _gridsThatSpawnedMoneyInThisFrame;
    std::vector<AchievementType> _achievementsThatFloatedTextInThisFrame;
    // Kept so that a new reload can stop a refill that is still waiting.
    engine::RoutineHandle refill_;
};

}  // namespace game
