#include "app/Journal.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/framework/Events.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/GameLoop.h"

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
    return game::QVRemoteConfig::EnergyEnabled() ? game::GameLoop::Energy() : 0.0f;
}

}  // namespace

// The handlers are private, so the table of what the journal hears lives with the class.
struct JournalEvents {
    static void Wire(Journal* j, bool add) {
        Listen<&Journal::OnLevelBegin>(EventName::LevelBegin, j, add);
        Listen<&Journal::OnLevelEnd>(EventName::LevelEnd, j, add);
        Listen<&Journal::OnCardPaid>(EventName::CardTaskActivated, j, add);
        Listen<&Journal::OnMerge>(EventName::MoneyMerged, j, add);
        Listen<&Journal::OnDiamondsEarned>(EventName::CoinEarned, j, add);
        Listen<&Journal::OnDiamondsSpent>(EventName::CoinSpent, j, add);
        Listen<&Journal::OnEnergyEarned>(EventName::EnergyEarned, j, add);
        Listen<&Journal::OnOutOfEnergy>(EventName::OutOfEnergy, j, add);
    }
};

Journal::Journal(std::FILE* out) : out_(out) {
    JournalEvents::Wire(this, true);
    sceneListener_ = engine::SceneManager::AddSceneLoadedListener([this](const engine::Scene& s) {
        Print(fmt::format("scene {} '{}' loaded", s.buildIndex(), s.name()));
    });
}

Journal::~Journal() {
    engine::SceneManager::RemoveSceneLoadedListener(sceneListener_);
    JournalEvents::Wire(this, false);
}

void Journal::Note(std::string_view line) const {
    Print(line);
}

void Journal::Print(std::string_view text) const {
    fmt::print(out_, "{:6.2f} s  {}\n", engine::Time::unscaledTime(), text);
}

void Journal::OnLevelBegin(int level) {
    begunLevel_ = level;
    levelOpen_ = true;
    diamonds_ = game::GameLoop::Diamond();
    atBegin_ = {cardsPaid_, merges_, diamonds_, EnergyNow()};
    Print(fmt::format("level {} begins", level));
}

void Journal::OnLevelEnd() {
    ++levelsEnded_;
    levelOpen_ = false;
    // The level-end event comes while the saved level is still the completed one.
    Print(
        fmt::format("level {} ends: {} cards paid, {} merges, diamonds {} -> {}, energy "
                    "{:.2f} -> {:.2f}",
                    game::GameLoop::Level(), cardsPaid_ - atBegin_.cards, merges_ - atBegin_.merges,
                    atBegin_.diamonds, game::GameLoop::Diamond(), atBegin_.energy, EnergyNow()));
}

void Journal::OnCardPaid(const std::string& task) {
    ++cardsPaid_;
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
