/*
 * Keeps a list of active quest entries filled from a daily and a weekly pool and feeds play into
 * them. Enabling it subscribes to the game events and reloads: the reload resets a pool when its
 * day or week has passed, then a routine tops up the active list and pairs new entries with rows.
 * Game events are turned into one action event that this class also listens to, and a routine
 * applies each action to the matching active entries in a later frame. A collected prize takes its
 * entry off the list and frees the row, and the gap stays until the next reload.
 */
#include "game/meta/AchievementsController.h"

#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "game/economy/GridCamera.h"
#include "game/economy/Money.h"
#include "game/economy/MoneyThrowedToBoardParameters.h"
#include "game/economy/MoniesController.h"
#include "game/framework/SaveKeys.h"
#include "game/meta/AchievementUI.h"
#include "game/meta/AchievementsUIController.h"
#include "game/meta/ClickableObjects.h"
#include "game/meta/EnumConverter.h"
#include "game/meta/MetaItem.h"
#include "game/meta/MetaSceneController.h"
#include "game/meta/MiniGameTimer.h"
#include "game/meta/Paddle.h"
#include "game/services/QVRemoteConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr float kTabScaleTime = 0.5f;

glm::vec3 PointerOnScreen() {
    return engine::Input::mousePosition();
}

// The cast drops the fraction towards zero, so an amount of 12.9 counts as 12, not 13.
int Truncated(float value) {
    return static_cast<int>(std::clamp(value, static_cast<float>(std::numeric_limits<int>::min()),
                                       static_cast<float>(std::numeric_limits<int>::max())));
}

}  // namespace

// Dates --------------------------------------------------------------------------------------

Date::Day AchievementsController::LastLoggedDate() {
    return Date::LoadDate(SaveKeys::LastLogged);
}
void AchievementsController::SetLastLoggedDate(Date::Day day) {
    Date::SaveDate(SaveKeys::LastLogged, day);
}
Date::Day AchievementsController::WeekStartDate() {
    return Date::LoadDate(SaveKeys::WeekStart);
}
void AchievementsController::SetWeekStartDate(Date::Day day) {
    Date::SaveDate(SaveKeys::WeekStart, day);
}

bool AchievementsController::IsDayChangedAfterLastLogin() {
    // Another year, or another day of the year: the same as another calendar day.
    return LastLoggedDate() != Date::CurrentDate();
}

// The year is compared too, so March of one year and March of the next count as different months.
bool AchievementsController::IsMonthChangedAfterLastLogin() {
    const Date::Day last = LastLoggedDate();
    const Date::Day today = Date::CurrentDate();
    return last.year() != today.year() || last.month() != today.month();
}

// Measured from the stored week start, not from the last login. ReloadAchievements moves that
// start forward, so after a reload the answer refers to the new week.
bool AchievementsController::IsWeekChangedAfterLastLogin() {
    return Date::IsPastWeek(WeekStartDate());
}

// Life ---------------------------------------------------------------------------------------

void AchievementsController::OnCreate() {
    // The row lists are collected here because the refill that OnEnable starts looks for free rows
    // in them.
    if (_uiController) _uiController->Initialize();
}

void AchievementsController::OnEnable() {
    for (Achievement& entry : _achievements) entry.SetPrefsPrefix(_prefsPrefix);
    CheckAchievementEnabled();
    AddEvent<&AchievementsController::OnMoneyMerged>(EventName::MoneyMerged);
    AddEvent<&AchievementsController::OnMoneySpentOnCard>(EventName::MoneySpentOnCard_Achievements);
    AddEvent<&AchievementsController::OnMoneyThrowedToBoard>(EventName::MoneyThrowedToBoard);
    AddEvent<&AchievementsController::OnBegTap>(EventName::BegTap);
    AddEvent<&AchievementsController::OnMiniGameTimerStepped>(EventName::MiniGameTimerStepped);
    AddEvent<&AchievementsController::OnAchievementActionPerformed>(
        EventName::AchievementActionPerformed);
    AddEvent<&AchievementsController::OnUpdatePaddleText>(EventName::UpdatePaddleText);
    AddEvent<&AchievementsController::OnAchievementPrizeCollected>(
        EventName::AchievementPrizeCollected);
    AddEvent<&AchievementsController::OnCoinSpent>(EventName::CoinSpent);
    AddEvent<&AchievementsController::CheckAchievementEnabled>(EventName::ConfigFetched);
    // Instant: the refill waits one frame instead of 0.2 seconds and does not tell the paddle to
    // hide.
    ReloadAchievements(true);
}

// Both lists are notes that ApplyAction keeps for deciding which texts float. Actions applied
// between two late updates share them, and clearing them here gives the next frame a fresh start.
void AchievementsController::OnLateUpdate() {
    _gridsThatSpawnedMoneyInThisFrame.clear();
    _achievementsThatFloatedTextInThisFrame.clear();
}

// Does nothing while trophies are switched on. Otherwise the quest tab and this controller's own
// object are both destroyed. It runs on enabling and again on ConfigFetched, since a fetched
// config can switch the feature off after the scene has started.
void AchievementsController::CheckAchievementEnabled() {
    if (QVRemoteConfig::EnableTrophies()) return;
    if (engine::Transform* tab = _parentOfUI()) engine::Destroy(tab->gameObject());
    engine::Destroy(gameObject());
    RemoveEvent<&AchievementsController::CheckAchievementEnabled>(EventName::ConfigFetched);
}

engine::Transform* AchievementsController::_parentOfUI() const {
    return _questPaddle ? &_questPaddle->transform() : nullptr;
}

// The roll-over and the refill -----------------------------------------------------------------

void AchievementsController::ReloadAchievements(bool instant) {
    // Read once, so the week start and the login date written below name the same day even if
    // midnight passes in between.
    const Date::Day today = Date::CurrentDate();
    {
        // The resets and the dates they go with are one write.
        engine::PrefsStore::Batch rollOver;
        // Must be asked before SetLastLoggedDate below: once today is stored the dates match, and
        // the daily reset would be skipped.
        if (IsDayChangedAfterLastLogin()) {
            const auto unavailable =
                std::count_if(_achievements.begin(), _achievements.end(),
                              [](const Achievement& a) { return !a.IsActivateableDaily(); });
            // True when no more entries are left available than one daily set needs. With a pool
            // of 12 the limit is 12 - 5 = 7: seven unavailable entries give true, six give false.
            // The size is cast to a signed type because a pool of three must give -2, where
            // unsigned arithmetic would wrap to a huge number.
            const bool complete =
                unavailable >= static_cast<long>(_achievements.size()) - _numTargetAchievementDaily;
            for (Achievement& entry : _achievements) entry.Reset(complete);
        }
        // With no week start stored yet, the first week begins today, so the test below measures
        // from a real date.
        if (WeekStartDate() == Date::Unset) SetWeekStartDate(today);
        // The new week starts on the day of this reload, not on the day the old week ran out, so a
        // player who was away for long starts a full week on returning.
        if (Date::IsPastWeek(WeekStartDate())) {
            SetWeekStartDate(today);
            const auto unavailable =
                std::count_if(_weeklyAchievements.begin(), _weeklyAchievements.end(),
                              [](const Achievement& a) { return !a.IsActivateableWeekly(); });
            const bool complete = unavailable >= static_cast<long>(_weeklyAchievements.size()) -
                                                     _numTargetAchievementWeekly;
            for (Achievement& entry : _weeklyAchievements) entry.Reset(complete);
        }
        SetLastLoggedDate(today);
    }
    // Only the newest refill runs: a reload during the wait replaces the earlier routine, along
    // with its instant flag.
    StopRoutine(refill_);
    refill_ = StartRoutine(RefillActiveAchievements(instant));
}

bool AchievementsController::HasSameTypeWithActiveAchievements(AchievementPeriod period,
                                                               AchievementType type) const {
    // Period and type must both match, so a daily and a weekly entry of the same type can be
    // active side by side, but not two daily ones.
    return std::any_of(_activeAchievements.begin(), _activeAchievements.end(),
                       [&](const Achievement* a) {
                           return a->Period == period && a->GetAchievementType() == type;
                       });
}

// A type that belongs to no station converts to Undefined and counts as unlocked; the others need
// their station upgraded at least once.
bool AchievementsController::IsMetaItemOfAchievementUnlocked(AchievementType type) {
    const ItemType station = EnumConverter::ConvertToItemType(type);
    return station == ItemType::Undefined || MetaItem::IsMetaItemUpgradedAtleastOnce(station);
}

// TakeInto adds to the active list at once, so the type test already sees entries taken earlier in
// the same refill. Two pool neighbours of one type therefore can't both be taken for the same
// period.
bool AchievementsController::Takes(const Achievement& entry, AchievementPeriod period) const {
    const bool available = period == AchievementPeriod::Daily ? entry.IsActivateableDaily()
                                                              : entry.IsActivateableWeekly();
    return available && !entry.IsActive() &&
           !HasSameTypeWithActiveAchievements(period, entry.GetAchievementType()) &&
           IsMetaItemOfAchievementUnlocked(entry.GetAchievementType());
}

void AchievementsController::ScaleTab(float to) {
    engine::Transform* tab = _parentOfUI();
    if (!tab) return;
    // A scale still running on the tab is ended first; otherwise a shrink and a growth started
    // close together would both write its scale.
    engine::Tweens::Kill(engine::TweenTarget::Of(*tab));
    engine::Tweens::Scale(*tab, to, kTabScaleTime).SetEase(engine::Ease::InBack);
}

void AchievementsController::TakeInto(Achievement& entry, AchievementPeriod period, bool instant) {
    // Has to come before the push below: an empty list means the tab may have been scaled to zero
    // by an earlier refill, and only the first entry brings it back.
    if (_activeAchievements.empty()) ScaleTab(1.0f);
    {
        engine::PrefsStore::Batch shown;
        // A daily entry gets today's date each time it is taken. A weekly one is stamped only on
        // its first showing of the week, so taking it again on Thursday keeps Monday's date.
        if (period == AchievementPeriod::Daily) {
            entry.SetIsShowedToday(true);
            entry.SetShowedDate(Date::CurrentDate());
        } else if (!entry.IsShowedThisWeek()) {
            entry.SetIsShowedThisWeek(true);
            entry.SetShowedDate(Date::CurrentDate());
        }
    }
    _activeAchievements.push_back(&entry);
    // Activated before the row is looked for, because AttachAchievementAndUI chooses between daily
    // and weekly rows by the entry's Period.
    entry.Activate(period);
    if (_uiController) _uiController->AttachAchievementAndUI(&entry, instant);
}

engine::Routine AchievementsController::RefillActiveAchievements(bool instant) {
    if (instant)
        co_await engine::NextFrame();
    else
        co_await engine::Wait(0.2f);
    // Entries already active survive a reload and are counted first, so only the gap is filled:
    // with three daily entries active, at most two more are taken.
    int d = 0;
    int w = 0;
    for (const Achievement* a : _activeAchievements) {
        if (a->Period == AchievementPeriod::Daily)
            ++d;
        else if (a->Period == AchievementPeriod::Weekly)
            ++w;
        else
            engine::Log::Warning(
                "Implement new AchievementPeriod ({}, "
                "AchievementsController.RefillActiveAchievements())",
                engine::EnumToString(a->Period));
    }
    // Pool order decides who comes first. The loop ends at the target or at the end of the pool,
    // so a set can stay short when too few entries qualify.
    for (Achievement& entry : _achievements) {
        if (d >= _numTargetAchievementDaily) break;
        if (!Takes(entry, AchievementPeriod::Daily)) continue;
        TakeInto(entry, AchievementPeriod::Daily, instant);
        ++d;
    }
    for (Achievement& entry : _weeklyAchievements) {
        if (w >= _numTargetAchievementWeekly) break;
        if (!Takes(entry, AchievementPeriod::Weekly)) continue;
        TakeInto(entry, AchievementPeriod::Weekly, instant);
        ++w;
    }
    // The paddle runs its own hiding routine, so a later reload that stops this refill does not
    // stop the hiding with it.
    if (!instant && _questPaddle)
        _questPaddle->StartRoutine(_questPaddle->Hide(_durationWaitBeforeDisappear));
    // Checked after both loops: with nothing active the tab shrinks away, and TakeInto grows it
    // again for the next first entry.
    if (_activeAchievements.empty()) ScaleTab(0.0f);
    if (_uiController) _uiController->CloseEmptyOnes();
}

// Game events into actions ---------------------------------------------------------------------

void AchievementsController::Raise(AchievementType type, MoneyValue tier, float amount,
                                   glm::vec3 screenPoint) {
    // The zero is the delay, which makes ApplyAction wait for just the next frame.
    InvokeEvent(EventName::AchievementActionPerformed,
                AchievementActionParameters{type, tier, amount, 0.0f, screenPoint});
}

void AchievementsController::OnMoneyMerged(MoneyValue tier) {
    if (QVRemoteConfig::EnableTrophies())
        Raise(AchievementType::Story_Merge, tier, 1.0f, PointerOnScreen());
}

void AchievementsController::OnMoneySpentOnCard(const Payload& payload) {
    if (QVRemoteConfig::EnableTrophies())
        Raise(AchievementType::Story_ConsecutiveSpend, payload.As<Money>().moneyValue, 1.0f,
              PointerOnScreen());
}

void AchievementsController::OnMoneyThrowedToBoard(const Payload& payload) {
    const auto& thrown = payload.As<MoneyThrowedToBoardParameters>();
    // Letters are left out here, so they add nothing to the collected gold.
    if (!QVRemoteConfig::EnableTrophies() || thrown.money.moneyValue == MoneyValue::Letter) return;
    engine::Camera* camera = GridCamera::main();
    // The point is more than a place for the text: ApplyAction compares it with the points noted
    // earlier in the frame. With no grid camera each throw gets the zero point.
    const glm::vec3 at = camera ? camera->WorldToScreenPoint(thrown.position) : glm::vec3(0.0f);
    Raise(AchievementType::Story_TotalCollectedGold, thrown.money.moneyValue,
          static_cast<float>(MoniesController::CashOf(thrown.money.moneyValue)), at);
}

// The tier is only a filler, as OnTapped takes no tier.
void AchievementsController::OnBegTap() {
    Raise(AchievementType::Story_NumOfTap, MoneyValue::Level1, 1.0f, PointerOnScreen());
}

void AchievementsController::OnMiniGameTimerStepped(const Payload& payload) {
    // The list holds the amount stepped at 0 and the activity at 1. A null activity becomes
    // Unidentified, which ApplyAction drops without a warning.
    const auto& step = payload.As<PayloadList>();
    auto* activity = step.at(1).As<ClickableObjects*>();
    const AchievementType type =
        activity ? EnumConverter::ConvertToAchievementType(activity->ClickableObjectType())
                 : AchievementType::Unidentified;
    const MiniGameTimer* timer = MiniGameTimer::Instance();
    Raise(type, MoneyValue::Level1, step.at(0).As<float>(),
          timer ? timer->CurrentTextPos() : glm::vec3(0.0f));
}

void AchievementsController::OnAchievementActionPerformed(const Payload& payload) {
    StartRoutine(ApplyAction(payload.As<AchievementActionParameters>()));
}

void AchievementsController::RefreshRow(Achievement& achievement) {
    if (_uiController) _uiController->UpdateUIVisual(&achievement);
}

// The action is taken by value because the routine goes on after the event call has returned, when
// the sender's payload may no longer exist. Even without a delay the counting waits a frame, so it
// does not happen inside the event itself.
engine::Routine AchievementsController::ApplyAction(AchievementActionParameters action) {
    if (action.delay > 0.0f)
        co_await engine::Wait(action.delay);
    else
        co_await engine::NextFrame();
    using T = AchievementType;
    const T type = action.achievementType;
    const std::string amount = fmt::format("{}", action.actionValue);
    std::string text;
    // This switch is also the gate: a type without a case ends the routine before anything is
    // counted. A new type needs a case here, and one in the counter below unless it counts by
    // timer. A bed step of 2.5 gives "+2.5s".
    switch (type) {
        case T::Story_Merge:
        case T::Story_ConsecutiveSpend:
        case T::Story_TotalCollectedGold:
            text = "+" + amount;
            break;
        case T::MetaHouse_DurationUseBed:
        case T::MetaHouse_DurationSitCouch:
        case T::MetaHouse_DurationUseHeater:
        case T::MetaHouse_DurationUseTVUnit:
        case T::MetaHouse_DurationTakeShower:
            text = "+" + amount + "s";
            break;
        // The text is fixed because OnClothFolded and OnTapped take no amount: each action counts
        // as one, whatever value it carries.
        case T::MetaHouse_NumberOfFoldedShirt:
        case T::Story_NumOfTap:
            text = "+1";
            break;
        case T::Unidentified:
            co_return;
        default:
            engine::Log::Warning("Implement new achievement type ({})", engine::EnumToString(type));
            co_return;
    }
    // The active entries live inside this controller's pools, so the counter tests this reference
    // before it touches its entry pointer.
    engine::Ref<AchievementsController> self(this);
    // A copy: a completion may not change the list, but a collection between frames may.
    const std::vector<Achievement*> active = _activeAchievements;
    for (Achievement* a : active) {
        const T own = a->GetAchievementType();
        auto& floated = _achievementsThatFloatedTextInThisFrame;
        // When a daily and a weekly entry share a type, the first one reached claims the floating
        // text for this frame and the second gets none, though both can still count. Gold replaces
        // this answer with its own test on the screen point.
        const bool typeMissing = std::find(floated.begin(), floated.end(), own) == floated.end();
        if (typeMissing) floated.push_back(own);
        bool willTextFloat = typeMissing;
        if (own == T::Story_TotalCollectedGold) {
            auto& grids = _gridsThatSpawnedMoneyInThisFrame;
            willTextFloat =
                std::find(grids.begin(), grids.end(), action.textSpawnPosScreen) != grids.end();
            if (!willTextFloat) grids.push_back(action.textSpawnPosScreen);
        }
        if (!a->CanPerform(type)) continue;
        // A spend of another tier than the target is still reported to the entry, but directly: it
        // skips TryPerform, so no text is passed along for it. The row is refreshed here because
        // the counter, which does that otherwise, is not used.
        if (type == T::Story_ConsecutiveSpend &&
            !a->IsTargetMoneyValueEqualsTo(action.moneyValue)) {
            a->OnConsecutiveSpended(action.moneyValue);
            RefreshRow(*a);
            continue;
        }
        // The entry pointer and the action are captured by value, so the counter does not depend
        // on this routine's locals when TryPerform calls it.
        auto counter = [self, a, action] {
            if (!self) return;
            switch (action.achievementType) {
                case T::Story_Merge:
                    a->OnMerged(action.moneyValue);
                    break;
                case T::Story_ConsecutiveSpend:
                    a->OnConsecutiveSpended(action.moneyValue);
                    break;
                case T::Story_TotalCollectedGold:
                    a->OnGoldCollected(Truncated(action.actionValue));
                    break;
                case T::MetaHouse_NumberOfFoldedShirt:
                    a->OnClothFolded();
                    break;
                case T::Story_NumOfTap:
                    a->OnTapped();
                    break;
                // Only the five duration types get here, since the first switch has ended the
                // routine for everything else without a case.
                default:
                    a->OnTimerStepped(action.achievementType, action.actionValue);
                    break;
            }
            self->RefreshRow(*a);
        };
        a->TryPerform(willTextFloat, type, text, action.textSpawnPosScreen, counter);
    }
}

void AchievementsController::OnUpdatePaddleText(Achievement* achievement) {
    if (achievement) RefreshRow(*achievement);
}

// Collection -------------------------------------------------------------------------------------

void AchievementsController::OnAchievementPrizeCollected(Achievement* achievement) {
    if (achievement) StartRoutine(Collect(achievement));
}

engine::Routine AchievementsController::Collect(Achievement* collected) {
    co_await engine::Wait(0.1f);
    // The entry that was collected itself: a daily and a weekly one may share an index.
    const auto found = std::find(_activeAchievements.begin(), _activeAchievements.end(), collected);
    if (found == _activeAchievements.end() || !_uiController) co_return;
    AchievementUI* row = _uiController->RowOf(*collected);
    if (!row) co_return;
    if (_questPaddle) co_await _questPaddle->Show();
    // Tested again because the paddle may have gone while the routine waited for it to show.
    if (_questPaddle) _questPaddle->BouncePaddleIcon();
    // Searched anew rather than reusing the first result: during the wait a refill may have added
    // to the vector, which can invalidate iterators, or another collection may have removed this
    // entry already.
    const auto again = std::find(_activeAchievements.begin(), _activeAchievements.end(), collected);
    if (again == _activeAchievements.end()) co_return;
    _activeAchievements.erase(again);
    // Its row is free for the entry that the next refill takes.
    row->Release();
}

// Entries refused because their station was locked get another chance here: a purchase in the meta
// house may have upgraded it. Coins spent elsewhere start no reload.
void AchievementsController::OnCoinSpent() {
    if (MetaSceneController::IsInMetaHouse()) ReloadAchievements(true);
}

}  // namespace game
