#pragma once

#include "game/framework/Payload.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The play command's account of a run, one short line a moment: scene loads, level begins and
// ends, cards paid, diamonds and energy gained, with the merges and spends summed up per level;
// between levels the meta house's visits, station upgrades and activities; the quests done and
// the prizes collected; the rewarded advertisements watched.
class Journal {
public:
    // With trace, every dollar that comes onto the board or leaves it gets a line of its own
    // ("money +8 thrown", "money +5 change", "money +1 merge", "money -20 paid"). A passer-by's
    // note counts when it is saved on its cell, before it lands ("money +8 in the air to cell
    // 7"); its landing is "note lands on cell 7".
    Journal(std::FILE* out, bool trace);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Prints a line of the session's own, stamped with the time like the others.
    void Note(std::string_view line);
    // Prints the lines that wait for the frame's end.
    void EndFrame();

    // The level that began last, and whether it began after the last level end.
    std::optional<int> begunLevel() const { return begunLevel_; }
    bool levelOpen() const { return levelOpen_; }
    int levelsEnded() const { return levelsEnded_; }
    int cardsPaid() const { return cardsPaid_; }
    int merges() const { return merges_; }
    int houseVisits() const { return houseVisits_; }
    // The energy when the tank last ran empty.
    float energyWhenEmpty() const { return energyWhenEmpty_; }
    // Energy games played to their end.
    int energyGamesPlayed() const { return energyGamesPlayed_; }
    // Achievement prizes collected in the quest panel.
    int prizesCollected() const { return prizesCollected_; }

private:
    friend struct JournalEvents;
    class SaveTrace;

    struct LevelTally {
        int cards = 0;
        int merges = 0;
        int diamonds = 0;
        float energy = 0.0f;
    };

    void OnLevelBegin(int level);
    void OnLevelEnd();
    void OnCardGoal();
    void OnPaymentOnCard(const game::Payload& payload);
    void OnMerge();
    void OnDiamondsEarned(int total);
    void OnDiamondsSpent(int total);
    void OnEnergyEarned(float total);
    void OnOutOfEnergy();
    void OnEnergyGameCompleted(const game::Payload& payload);
    void OnQuestDone(const game::Payload& payload);
    void OnPrizeCollected(const game::Payload& payload);
    void OnRewardedWatched(const game::Payload& payload);
    void OnNoteArrived(const game::Payload& payload);
    void OnChange(const game::Payload& payload);
    void OnMerged(const game::Payload& payload);
    void OnPaid(const game::Payload& payload);
    // The meta house's visits, upgrades and activities, read from its analytics texts.
    void OnAnalytics(const game::Payload& payload);
    void Print(std::string_view text) const;

    std::FILE* out_;
    bool trace_;
    int sceneListener_ = 0;
    std::optional<int> begunLevel_;
    bool levelOpen_ = false;
    int levelsEnded_ = 0;
    int cardsPaid_ = 0;
    int merges_ = 0;
    int houseVisits_ = 0;
    int diamonds_ = 0;
    int energyGamesPlayed_ = 0;
    int prizesCollected_ = 0;
    float energyWhenEmpty_ = 0.0f;
    std::string lastCardPaidInto_;
    std::vector<std::string> pending_;
    LevelTally atBegin_;
    std::unique_ptr<SaveTrace> saveTrace_;
};

}  // namespace app
