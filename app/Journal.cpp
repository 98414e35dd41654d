#include "app/Journal.h"

#include "content/economy/Board.h"
#include "engine/core/Time.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/economy/GiveMoneyChangeParameters.h"
#include "game/economy/MoniesController.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"
#include "game/meta/Achievement.h"
#include "game/minigames/EnergyGameResult.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/Currencies.h"
#include "game/shell/LevelFlow.h"

#include <fmt/format.h>

#include <utility>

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

// The cell a saved key is the note of, if it is one.
std::optional<int> CellOf(std::string_view key) {
    for (int cell = 0; cell < content::kBoardColumns * content::kBoardRows; ++cell)
        if (key == game::SaveKeys::MoneyLevelOnGrid(cell)) return cell;
    return std::nullopt;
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
        Listen<&Journal::OnPaymentOnCard>(EventName::MoneySpentOnCard, j, add);
        Listen<&Journal::OnMerge>(EventName::MoneyMerged, j, add);
        Listen<&Journal::OnDiamondsEarned>(EventName::CoinEarned, j, add);
        Listen<&Journal::OnDiamondsSpent>(EventName::CoinSpent, j, add);
        Listen<&Journal::OnEnergyEarned>(EventName::EnergyEarned, j, add);
        Listen<&Journal::OnOutOfEnergy>(EventName::OutOfEnergy, j, add);
        Listen<&Journal::OnAnalytics>(EventName::CustomAnalyticEventWithFloat, j, add);
        Listen<&Journal::OnEnergyGameCompleted>(EventName::EnergyGameCompleted, j, add);
        Listen<&Journal::OnQuestDone>(EventName::AchievementAchieved, j, add);
        Listen<&Journal::OnPrizeCollected>(EventName::AchievementPrizeCollected, j, add);
        Listen<&Journal::OnRewardedWatched>(EventName::AdSuccess_REWARDED, j, add);
    }
    static void WireTrace(Journal* j, bool add) {
        Listen<&Journal::OnNoteArrived>(EventName::SpawnMoneyOnGrid, j, add);
        Listen<&Journal::OnChange>(EventName::GiveMoneyChange, j, add);
        Listen<&Journal::OnMerged>(EventName::MoneyMerged, j, add);
        Listen<&Journal::OnPaid>(EventName::MoneySpentOnCard, j, add);
    }
};

// Sits between the game and its save while tracing. Every transfer of notes is saved in one
// batch; the one write of a note onto an empty cell outside a batch is a passer-by's throw, whose
// note is saved on its cell while it is still in the air.
class Journal::SaveTrace : public engine::PrefsBackend {
public:
    explicit SaveTrace(const Journal& journal)
        : journal_(journal), save_(engine::PrefsStore::Installed()) {
        engine::PrefsStore::Install(this);
    }
    ~SaveTrace() override {
        if (engine::PrefsStore::Installed() == this) engine::PrefsStore::Install(save_);
    }
    SaveTrace(const SaveTrace&) = delete;
    SaveTrace& operator=(const SaveTrace&) = delete;

    const engine::PrefValue* Find(std::string_view key) const override { return save_->Find(key); }
    void Put(std::string_view key, engine::PrefValue value) override {
        if (!inBatch_) TraceThrow(key, value);
        save_->Put(key, std::move(value));
    }
    void Erase(std::string_view key) override { save_->Erase(key); }
    void EraseAll() override { save_->EraseAll(); }
    void BeginBatch() override {
        inBatch_ = true;
        save_->BeginBatch();
    }
    void CommitBatch() override {
        inBatch_ = false;
        save_->CommitBatch();
    }

private:
    // Printed before the write, so a run stopped between the two has counted a note it did not
    // save, never the other way round.
    void TraceThrow(std::string_view key, const engine::PrefValue& value) const {
        const std::optional<int> cell = CellOf(key);
        const int* tier = std::get_if<int>(&value);
        if (!cell || !tier || !game::IsMoneyTier(static_cast<game::MoneyValue>(*tier))) return;
        const engine::PrefValue* before = save_->Find(key);
        const int* was = before ? std::get_if<int>(before) : nullptr;
        if (was && *was != static_cast<int>(game::MoneyValue::Null)) return;
        journal_.Print(fmt::format(
            "money +{} in the air to cell {}",
            game::MoniesController::CashOf(static_cast<game::MoneyValue>(*tier)), *cell));
    }

    const Journal& journal_;
    engine::PrefsBackend* save_;
    bool inBatch_ = false;
};

Journal::Journal(std::FILE* out, bool trace) : out_(out), trace_(trace) {
    JournalEvents::Wire(this, true);
    if (trace_) {
        JournalEvents::WireTrace(this, true);
        if (engine::PrefsStore::Installed()) saveTrace_ = std::make_unique<SaveTrace>(*this);
    }
    sceneListener_ = engine::SceneManager::AddSceneLoadedListener([this](const engine::Scene& s) {
        Print(fmt::format("scene {} '{}' loaded", s.buildIndex(), s.name()));
    });
}

Journal::~Journal() {
    EndFrame();
    saveTrace_.reset();
    engine::SceneManager::RemoveSceneLoadedListener(sceneListener_);
    if (trace_) JournalEvents::WireTrace(this, false);
    JournalEvents::Wire(this, false);
}

void Journal::Note(std::string_view line) {
    Print(line);
}

void Journal::OnAnalytics(const game::Payload& payload) {
    const auto& values = payload.As<game::PayloadList>();
    if (values.empty() || !values[0].Is<std::string>()) return;
    const std::string& text = values[0].As<std::string>();
    const auto after = [&](std::string_view prefix) -> std::optional<std::string> {
        if (!text.starts_with(prefix)) return std::nullopt;
        return text.substr(prefix.size());
    };
    if (text == "InGame:MetaHouseEnter") {
        ++houseVisits_;
        // The level-end reward comes in without a diamond event.
        diamonds_ = game::Currencies::Diamond();
        Print(fmt::format("enters the meta house with {} diamonds", diamonds_));
    } else if (text == "InGame:MetaHouseExit") {
        Print("leaves the meta house");
    } else if (const auto started = after("InGame:MiniGameStarted:")) {
        Print(fmt::format("uses the {}", *started));
    } else if (const auto stopped = after("InGame:MiniGameStopped:")) {
        Print(fmt::format("stops using the {}", *stopped));
    } else if (const auto upgrade = after("InGame:MetaHouse:")) {
        const auto colon = upgrade->rfind(':');
        if (colon != std::string::npos)
            Print(fmt::format("upgrades the {} to level {}", upgrade->substr(0, colon),
                              upgrade->substr(colon + 1)));
    }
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
    EndFrame();
    ++levelsEnded_;
    levelOpen_ = false;
    // The level-end event comes while the saved level is still the completed one.
    Print(fmt::format(
        "level {} ends: {} cards paid, {} merges, diamonds {} -> {}, energy "
        "{:.2f} -> {:.2f}",
        game::LevelFlow::Level(), cardsPaid_ - atBegin_.cards, merges_ - atBegin_.merges,
        atBegin_.diamonds, game::Currencies::Diamond(), atBegin_.energy, EnergyNow()));
}

// A card's goal is met by the payment into it just before, so its line comes before the level
// end that the payment may bring. It waits for the frame's end (or that level end), when the
// payment's write is done: a run killed on the line has the card saved as paid.
void Journal::OnCardGoal() {
    ++cardsPaid_;
    pending_.push_back(fmt::format("card '{}' paid", lastCardPaidInto_));
}

void Journal::EndFrame() {
    for (const std::string& line : std::exchange(pending_, {})) Print(line);
}

void Journal::OnPaymentOnCard(const game::Payload& payload) {
    lastCardPaidInto_ = payload.As<std::vector<game::Payload>>().at(1).As<std::string>();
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

void Journal::OnEnergyGameCompleted(const game::Payload& payload) {
    const auto& result = payload.As<game::EnergyGameResult>();
    ++energyGamesPlayed_;
    Print(fmt::format("energy game {} ends: {} energy earned", result.Item2, result.Item1));
}

void Journal::OnQuestDone(const game::Payload& payload) {
    const auto* quest = payload.As<game::Achievement*>();
    Print(fmt::format("{} quest '{}' done",
                      quest->Period == game::AchievementPeriod::Weekly ? "weekly" : "daily",
                      quest->DescriptionText()));
}

// The prize's diamonds line comes just before: they are paid before the collection is told.
void Journal::OnPrizeCollected(const game::Payload& payload) {
    const auto* quest = payload.As<game::Achievement*>();
    ++prizesCollected_;
    Print(fmt::format("collects the prize of quest '{}': {} diamonds", quest->DescriptionText(),
                      quest->Prize()));
}

void Journal::OnRewardedWatched(const game::Payload& payload) {
    Print(fmt::format("rewarded advertisement '{}' watched", payload.As<std::string>()));
}

void Journal::OnOutOfEnergy() {
    energyWhenEmpty_ = EnergyNow();
    Print("out of energy");
}

}  // namespace app

namespace app {

void Journal::OnNoteArrived(const game::Payload& payload) {
    const auto& note = payload.As<game::SpawnMoneyOnGridParameters>();
    switch (note.type) {
        // Counted when it was saved on its cell, in the air.
        case game::SpawnedMoneyType::PeopleThrowedMoneyToBoard:
            Print(fmt::format("note lands on cell {}", note.gridIndex));
            return;
        case game::SpawnedMoneyType::RichPeopleThrowedMoneyToBoard:
            Print(fmt::format("money +{} thrown", game::MoniesController::CashOf(note.value)));
            return;
        // Merged notes and change are followed through their own events; a restored note was
        // already on the saved board.
        case game::SpawnedMoneyType::Merged:
        case game::SpawnedMoneyType::Exchange:
        case game::SpawnedMoneyType::Unidentified:
            return;
    }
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
