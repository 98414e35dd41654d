/*
 * Reports a player's early milestones, such as the first tap, merges, tasks and minutes played,
 * once each per save. Each check is an event handler with its own saved progress number: it reads
 * the number, sends the text that is due and stores the next number. Once its milestones are used
 * up, the next event makes the handler unregister itself. Texts leave as custom analytics events,
 * which Analytics forwards; all but the play time ones carry the total game time.
 */
#include "game/services/CustomEventParameters.h"

#include "engine/save/PrefsStore.h"
#include "game/economy/BegController.h"
#include "game/framework/SaveKeys.h"
#include "game/shell/GameClock.h"

#include <fmt/format.h>

#include <array>

namespace game {
namespace {

int Read(std::string_view key) {
    // A missing key reads as 0, which for each of these statuses means that nothing has been
    // reported yet.
    return engine::PrefsStore::GetInt(key, 0);
}

void Write(std::string_view key, int value) {
    engine::PrefsStore::SetInt(key, value);
}

// Merge milestones by the number of merges made before: the 1st to 5th, the 10th and the 20th.
std::string_view MergeText(int merged) {
    switch (merged) {
        case 0:
            return "OnBoarding:1stMergeMade";
        case 1:
            return "OnBoarding:2ndMergeMade";
        case 2:
            return "OnBoarding:3rdMergeMade";
        case 3:
            return "OnBoarding:4thMergeMade";
        case 4:
            return "OnBoarding:5thMergeMade";
        case 9:
            return "OnBoarding:10thMergeMade";
        case 19:
            return "OnBoarding:20thMergeMade";
        // No milestone for this count. CheckMergeEvents sends nothing for an empty text but still
        // counts the merge.
        default:
            return {};
    }
}
// Has to equal the highest case in MergeText: a smaller number would unregister the handler before
// the last milestone is sent.
constexpr int kLastMerge = 19;

// The first note of each tier from the second up, in tier order.
constexpr std::array<std::string_view, 11> kTierTexts{
    "OnBoarding:1st3DolarMerged",    "OnBoarding:1st8DolarMerged",
    "OnBoarding:1st20DolarMerged",   "OnBoarding:1st50DolarMerged",
    "OnBoarding:1st120DolarMerged",  "OnBoarding:1st250DolarMerged",
    "OnBoarding:1st600DolarMerged",  "OnBoarding:1st1500DolarMerged",
    "OnBoarding:1st3200DolarMerged", "OnBoarding:1st7000DolarMerged",
    "OnBoarding:1st15000DolarMerged"};

// Each text ends in a colon because CheckTaskEvents appends the task's name.
constexpr std::array<std::string_view, 3> kTaskTexts{
    "OnBoarding:1stTaskCompleted:", "OnBoarding:2ndTaskCompleted:", "OnBoarding:3rdTaskCompleted:"};

// Total play time each minutes milestone waits for.
struct PlayTimeMilestone {
    float seconds;
    std::string_view text;
};
// Must stay in ascending order, because CheckPlayTimeEvents looks only at the next entry and a
// long one placed early would hold back those behind it.
constexpr std::array<PlayTimeMilestone, 6> kPlayTimes{{{300, "OnBoarding:5MinutesPlayed"},
                                                       {900, "OnBoarding:15MinutesPlayed"},
                                                       {1800, "OnBoarding:30MinutesPlayed"},
                                                       {3600, "OnBoarding:60MinutesPlayed"},
                                                       {5400, "OnBoarding:90MinutesPlayed"},
                                                       {7200, "OnBoarding:120MinutesPlayed"}}};

// The rate counts as full only when strictly below this: -0.96 does, -0.95 doesn't.
constexpr float kFullBarRate = -0.95f;

}  // namespace

int CustomEventParameters::InputEventStatus() {
    return Read(SaveKeys::InputEventStatus);
}
void CustomEventParameters::SetInputEventStatus(int value) {
    Write(SaveKeys::InputEventStatus, value);
}
int CustomEventParameters::MoneySpentEventStatus() {
    return Read(SaveKeys::MoneySpentEventStatus);
}
void CustomEventParameters::SetMoneySpentEventStatus(int value) {
    Write(SaveKeys::MoneySpentEventStatus, value);
}
int CustomEventParameters::MergeEventStatus() {
    // Unlike the 0 or 1 statuses, this counts merges made, and stops at 20.
    return Read(SaveKeys::MergeEventStatus);
}
void CustomEventParameters::SetMergeEventStatus(int value) {
    Write(SaveKeys::MergeEventStatus, value);
}
int CustomEventParameters::MoneyEventStatus() {
    // Number of tiers already reported, from 0 to 11; it is also the index of the next text in
    // kTierTexts.
    return Read(SaveKeys::MoneyEventStatus);
}
void CustomEventParameters::SetMoneyEventStatus(int value) {
    Write(SaveKeys::MoneyEventStatus, value);
}
int CustomEventParameters::TaskEventStatus() {
    return Read(SaveKeys::TaskEventStatus);
}
void CustomEventParameters::SetTaskEventStatus(int value) {
    Write(SaveKeys::TaskEventStatus, value);
}
int CustomEventParameters::StoryEventStatus() {
    return Read(SaveKeys::StoryEventStatus);
}
void CustomEventParameters::SetStoryEventStatus(int value) {
    Write(SaveKeys::StoryEventStatus, value);
}
int CustomEventParameters::BeggingBarEventStatus() {
    return Read(SaveKeys::BeggingBarEventStatus);
}
void CustomEventParameters::SetBeggingBarEventStatus(int value) {
    Write(SaveKeys::BeggingBarEventStatus, value);
}
int CustomEventParameters::PlayTimeEventStatus() {
    // Number of play time milestones already sent, which is also the index of the next one in
    // kPlayTimes.
    return Read(SaveKeys::PlayTimeEventStatus);
}
void CustomEventParameters::SetPlayTimeEventStatus(int value) {
    Write(SaveKeys::PlayTimeEventStatus, value);
}

void CustomEventParameters::OnEnable() {
    // Handlers are registered on each enable, even for finished milestones; the first event then
    // finds the saved status complete and removes the handler.
    AddEvent<&CustomEventParameters::CheckInputEvents>(EventName::TouchEnd);
    AddEvent<&CustomEventParameters::CheckMoneySpentEvents>(EventName::MoneySpentOnCard);
    AddEvent<&CustomEventParameters::CheckMergeEvents>(EventName::MoneyMerged);
    // Listens to the same event as the line above, but looks at the merged value where
    // CheckMergeEvents only counts.
    AddEvent<&CustomEventParameters::CheckMoneyEvents>(EventName::MoneyMerged);
    AddEvent<&CustomEventParameters::CheckTaskEvents>(EventName::CardTaskActivated);
    AddEvent<&CustomEventParameters::CheckStoryEvents>(EventName::CardTasksCompleted);
    AddEvent<&CustomEventParameters::CheckBeggingBarEvents>(EventName::BegTap);
    // Play time has no event of its own to wait for, so it is polled here.
    AddEvent<&CustomEventParameters::CheckPlayTimeEvents>(EventName::LATE_UPDATE);
}

void CustomEventParameters::SendWithGameTime(const std::string& text) {
    // The text must come before the time, the order in which Analytics::LogCustomEventWithFloat
    // reads the list.
    InvokeEvent(EventName::CustomAnalyticEventWithFloat,
                PayloadList{text, GameClock::TotalGameTime()});
}

void CustomEventParameters::CheckInputEvents() {
    // The first tap reports and stores 1; the tap after it finds 1 and only removes the handler.
    if (InputEventStatus() > 0) {
        RemoveEvent<&CustomEventParameters::CheckInputEvents>(EventName::TouchEnd);
        return;
    }
    SendWithGameTime("OnBoarding:1stTapMade");
    SetInputEventStatus(1);
}

void CustomEventParameters::CheckMoneySpentEvents(const PayloadList& spend) {
    // The payload is checked and read before the status, so a short list throws even when the
    // milestone has already been sent.
    if (spend.size() < 2) throw PayloadCastError("MoneySpentOnCard needs {amount, task}");
    const int amount = spend[0].As<int>();
    const std::string& task = spend[1].As<std::string>();
    if (MoneySpentEventStatus() > 0) {
        RemoveEvent<&CustomEventParameters::CheckMoneySpentEvents>(EventName::MoneySpentOnCard);
        return;
    }
    SendWithGameTime(fmt::format("OnBoarding:1stMoneySpent:{}:{}", task, amount));
    SetMoneySpentEventStatus(1);
}

void CustomEventParameters::CheckMergeEvents() {
    // The number of merges before this one. On the tenth it is 9, so the 10th text is sent and 10
    // is stored; on the twentieth 20 is stored, and the merge after that removes the handler.
    const int merged = MergeEventStatus();
    if (merged > kLastMerge) {
        RemoveEvent<&CustomEventParameters::CheckMergeEvents>(EventName::MoneyMerged);
        return;
    }
    if (const std::string_view text = MergeText(merged); !text.empty())
        SendWithGameTime(std::string(text));
    // Stored even when no text was due; otherwise the count would stay at 5 and the 10th merge
    // would never be reached.
    SetMergeEventStatus(merged + 1);
}

void CustomEventParameters::CheckMoneyEvents(MoneyValue value) {
    const int passed = MoneyEventStatus();
    if (passed >= static_cast<int>(kTierTexts.size())) {
        RemoveEvent<&CustomEventParameters::CheckMoneyEvents>(EventName::MoneyMerged);
        return;
    }
    // Tiers are reported strictly in order. With 2 passed, only value 3 is accepted; it sends
    // kTierTexts[2], the 20 dollar text, and stores 3. A higher tier merged early is not
    // remembered and has to be merged again when its turn comes.
    if (static_cast<int>(value) != passed + 1) return;
    SendWithGameTime(std::string(kTierTexts[static_cast<std::size_t>(passed)]));
    SetMoneyEventStatus(passed + 1);
}

void CustomEventParameters::CheckTaskEvents(const std::string& task) {
    const int passed = TaskEventStatus();
    if (passed >= static_cast<int>(kTaskTexts.size())) {
        RemoveEvent<&CustomEventParameters::CheckTaskEvents>(EventName::CardTaskActivated);
        return;
    }
    // With one task reported, completing "Rent" sends "OnBoarding:2ndTaskCompleted:Rent" and
    // stores 2. The check above keeps the index within the three texts.
    SendWithGameTime(std::string(kTaskTexts[static_cast<std::size_t>(passed)]) + task);
    SetTaskEventStatus(passed + 1);
}

void CustomEventParameters::CheckStoryEvents() {
    if (StoryEventStatus() > 0) {
        RemoveEvent<&CustomEventParameters::CheckStoryEvents>(EventName::CardTasksCompleted);
        return;
    }
    SendWithGameTime("OnBoarding:1stStoryCompleted");
    SetStoryEventStatus(1);
}

void CustomEventParameters::CheckBeggingBarEvents() {
    const int passed = BeggingBarEventStatus();
    if (passed > 0) {
        RemoveEvent<&CustomEventParameters::CheckBeggingBarEvents>(EventName::BegTap);
        return;
    }
    // Leaves the status at 0, so each later beg tap tests the rate again until the bar is full.
    if (BegController::CurrentBegRate() >= kFullBarRate) return;
    SendWithGameTime("OnBoarding:BeggingBarMaxed");
    SetBeggingBarEventStatus(passed + 1);
}

void CustomEventParameters::CheckPlayTimeEvents() {
    const int passed = PlayTimeEventStatus();
    if (passed >= static_cast<int>(kPlayTimes.size())) {
        RemoveEvent<&CustomEventParameters::CheckPlayTimeEvents>(EventName::LATE_UPDATE);
        return;
    }
    const PlayTimeMilestone& next = kPlayTimes[static_cast<std::size_t>(passed)];
    // At most one milestone goes out per call. With 1000 seconds played and none reported, this
    // call sends the 5 minute text, the next one the 15 minute text, and later calls wait for
    // 1800.
    if (GameClock::TotalGameTime() < next.seconds) return;
    // Sent through the event without a value, unlike the other milestones; the text already states
    // the time.
    InvokeEvent(EventName::CustomAnalyticEvent, std::string(next.text));
    SetPlayTimeEventStatus(passed + 1);
}

}  // namespace game
