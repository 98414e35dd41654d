#include "app/Journal.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/economy/GiveMoneyChangeParameters.h"
#include "game/economy/MoniesController.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/framework/Events.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/Currencies.h"
#include "game/shell/LevelFlow.h"

#include <fmt/format.h>

namespace app {
namespace {

using game::EventName;
using game::Handler;

template <auto Method>
void Listen(EventName name, Journal* journal, bool add) {
    if (add)
        game::Events::AddEvent(name, Handler::Of<Method>(journal));
    else
        game::Events::RemoveEvent(name, Handler::Of<Method>(journal));
}

float EnergyNow() {
    return game::QVRemoteConfig::EnergyEnabled() ? game::Currencies::Energy() : 0.0f;
}

}  // namespace

// The handlers are private, so the table of what the journal hears lives with the class.
struct JournalEvents {
    static void Wire(Journal* j, bool add) {
        Listen<&Journal::OnLevelBegin>(EventName::LevelBegin, j, add);
        Listen<&Journal::OnLevelEnd>(EventName::LevelEnd, j, add);
        Listen<&Journal::OnCardGoal>(EventName::CardGoalAchieved, j, add);
        Listen<&Journal::OnCardPaid>(EventName::CardTaskActivated, j, add);
        Listen<&Journal::OnMerge>(EventName::MoneyMerged, j, add);
        Listen<&Journal::OnDiamondsEarned>(EventName::CoinEarned, j, add);
        Listen<&Journal::OnDiamondsSpent>(EventName::CoinSpent, j, add);
        Listen<&Journal::OnEnergyEarned>(EventName::EnergyEarned, j, add);
        Listen<&Journal::OnOutOfEnergy>(EventName::OutOfEnergy, j, add);
    }
    static void WireTrace(Journal* j, bool add) {
        Listen<&Journal::OnNoteArrived>(EventName::SpawnMoneyOnGrid, j, add);
        Listen<&Journal::OnChange>(EventName::GiveMoneyChange, j, add);
        Listen<&Journal::OnMerged>(EventName::MoneyMerged, j, add);
        Listen<&Journal::OnPaid>(EventName::MoneySpentOnCard, j, add);
    }
};

Journal::Journal(std::FILE* out, bool trace) : out_(out), trace_(trace) {
    JournalEvents::Wire(this, true);
    if (trace_) JournalEvents::WireTrace(this, true);
    sceneListener_ = engine::SceneManager::AddSceneLoadedListener([this](const engine::Scene& s) {
        Print(fmt::format("scene {} '{}' loaded", s.buildIndex(), s.name()));
    });
}

Journal::~Journal() {
    engine::SceneManager::RemoveSceneLoadedListener(sceneListener_);
    if (trace_) JournalEvents::WireTrace(this, false);
    JournalEvents::Wire(this, false);
}

void Journal::Note(std::string_view line) const {
    Print(line);
}

// Each line goes out at once: a run that is stopped hard keeps its journal to the last line.
void Journal::Print(std::string_view text) const {
    fmt::print(out_, "{:6.2f} s  {}\n", engine::Time::unscaledTime(), text);
    std::fflush(out_);
}

void Journal::OnLevelBegin(int level) {
    begunLevel_ = level;
    levelOpen_ = true;
    diamonds_ = game::Currencies::Diamond();
    atBegin_ = {cardsPaid_, merges_, diamonds_, EnergyNow()};
    Print(fmt::format("level {} begins", level));
}

void Journal::OnLevelEnd() {
    ++levelsEnded_;
    levelOpen_ = false;
    // The level-end event comes while the saved level is still the completed one.
    Print(fmt::format(
        "level {} ends: {} cards paid, {} merges, diamonds {} -> {}, energy "
        "{:.2f} -> {:.2f}",
        game::LevelFlow::Level(), cardsPaid_ - atBegin_.cards, merges_ - atBegin_.merges,
        atBegin_.diamonds, game::Currencies::Diamond(), atBegin_.energy, EnergyNow()));
}

// A card counts when its goal is met; its line comes once its story begins, which for the last
// card of a chapter is after the level's end.
void Journal::OnCardGoal() {
    ++cardsPaid_;
}

void Journal::OnCardPaid(const std::string& task) {
    Print(fmt::format("card '{}' paid", task));
}

void Journal::OnMerge() {
    ++merges_;
}

void Journal::OnDiamondsEarned(int total) {
    Print(fmt::format("diamonds +{} = {}", total - diamonds_, total));
    diamonds_ = total;
}

void Journal::OnDiamondsSpent(int total) {
    Print(fmt::format("diamonds -{} = {}", diamonds_ - total, total));
    diamonds_ = total;
}

void Journal::OnEnergyEarned(float total) {
    Print(fmt::format("energy {:.2f}", total));
}

void Journal::OnOutOfEnergy() {
    Print("out of energy");
}

}  // namespace app

namespace app {

void Journal::OnNoteArrived(const game::Payload& payload) {
    const auto& note = payload.As<game::SpawnMoneyOnGridParameters>();
    // Merged notes and change are followed through their own events.
    if (note.type == game::SpawnedMoneyType::Merged ||
        note.type == game::SpawnedMoneyType::Exchange)
        return;
    Print(fmt::format("money +{} thrown", game::MoniesController::CashOf(note.value)));
}

void Journal::OnChange(const game::Payload& payload) {
    Print(fmt::format("money +{} change", payload.As<game::GiveMoneyChangeParameters>().amount));
}

void Journal::OnMerged(const game::Payload& payload) {
    const auto merged = payload.As<game::MoneyValue>();
    const auto from = static_cast<game::MoneyValue>(static_cast<int>(merged) - 1);
    Print(fmt::format("money +{} merge", game::MoniesController::CashOf(merged) -
                                             2 * game::MoniesController::CashOf(from)));
}

void Journal::OnPaid(const game::Payload& payload) {
    Print(fmt::format("money -{} paid", payload.As<std::vector<game::Payload>>().at(0).As<int>()));
}

}  // namespace app
