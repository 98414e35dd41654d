// A kill can land between any two writes of the save. This plays chapter one once from a fresh
// profile and keeps the saved state after every committed write (a lone write, or a batch). Each
// of those states is then held to account (the notes' worth, the paid cards' diamonds, a character
// level's stat points and experience), and an even sample of them is played on from a restart to
// the chapter's end.
#include "bot/ScriptedPlayer.h"
#include "content/BuildList.h"
#include "content/chapters/entrance/Chapter1Scene.h"
#include "content/economy/Board.h"
#include "engine/core/Player.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/economy/GiveMoneyChangeParameters.h"
#include "game/economy/MoneyValue.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/framework/Events.h"
#include "game/framework/SaveKeys.h"
#include "game/hud/OtherUI.h"
#include "tests/support/RunHandlers.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using game::EventName;
using game::MoneyValue;
using game::Payload;
namespace SaveKeys = game::SaveKeys;
using Values = engine::PrefTable;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kCells = content::kBoardColumns * content::kBoardRows;
// Restarts played on to the chapter's end, spread evenly over the chapter's write points.
constexpr int kRestarts = 32;

long long Cash(int tier) {
    return game::IsMoneyTier(static_cast<MoneyValue>(tier))
               ? content::kNoteCash[static_cast<std::size_t>(tier)]
               : 0;
}

int IntOf(const Values& values, std::string_view key, int fallback) {
    const auto it = values.find(key);
    const int* value = it == values.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

std::string StringOf(const Values& values, std::string_view key) {
    const auto it = values.find(key);
    const std::string* value = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

// The money events that explain a change of the saved worth.
struct MoneyEvents {
    long long mergeGains = 0;
    long long thrownByTheRich = 0;
    long long change = 0;
    std::vector<int> landedCells;  // passers-by's notes landing on the cell saved for them
    int coinsCollected = 0;
    bool chapterEnded = false;
};

struct WritePoint {
    Values values;
    MoneyEvents events;  // raised since the write point before
};

// Memory preferences that keep the whole store after each committed write.
class RecordingPrefs : public engine::MemoryPrefs {
public:
    explicit RecordingPrefs(Values start = {}) { values_ = std::move(start); }

    void Put(std::string_view key, engine::PrefValue value) override {
        MemoryPrefs::Put(key, std::move(value));
        if (!inBatch_) Record();
    }
    void Erase(std::string_view key) override {
        MemoryPrefs::Erase(key);
        if (!inBatch_) Record();
    }
    void BeginBatch() override { inBatch_ = true; }
    void CommitBatch() override {
        inBatch_ = false;
        Record();
    }

    const Values& values() const { return values_; }
    MoneyEvents& pending() { return pending_; }
    std::vector<WritePoint>& points() { return points_; }

private:
    void Record() {
        points_.push_back({values_, pending_});
        pending_ = {};
    }

    bool inBatch_ = false;
    MoneyEvents pending_;
    std::vector<WritePoint> points_;
};

// What a saved game holds in notes: the board (a note under a rewarded bubble is not the
// player's until claimed, and goes at a restart), the cards' partial payments and the paid cards.
long long Worth(const Values& s) {
    long long worth = 0;
    for (int cell = 0; cell < kCells; ++cell)
        if (IntOf(s, SaveKeys::MoneyBubbleOnGrid(cell), 0) != 1)
            worth += Cash(IntOf(s, SaveKeys::MoneyLevelOnGrid(cell), 99));
    std::set<std::string> cards;  // the first slot that names a card answers for it
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string card = StringOf(s, SaveKeys::MoneySpendCardName(slot));
        if (!card.empty() && cards.insert(card).second)
            worth += IntOf(s, SaveKeys::MoneySpendOnCard(slot), 0);
    }
    for (const auto& tier : content::Chapter1Tiers())
        for (const auto& card : tier)
            if (IntOf(s, SaveKeys::CardDone(card.taskName), 0) == 1)
                worth += static_cast<long long>(card.goal);
    return worth;
}

int DiamondsOfPaidCards(const Values& s) {
    int diamonds = 0;
    for (const auto& tier : content::Chapter1Tiers())
        for (const auto& card : tier)
            if (IntOf(s, SaveKeys::CardDone(card.taskName), 0) == 1) diamonds += card.diamonds;
    return diamonds;
}

int AllCardDiamonds() {
    int diamonds = 0;
    for (const auto& tier : content::Chapter1Tiers())
        for (const auto& card : tier) diamonds += card.diamonds;
    return diamonds;
}

class Chapter1WritePointsTest : public ::testing::Test {
protected:
    Chapter1WritePointsTest() {
        handlers_.Add(EventName::MoneyMerged,
                      game::Handler::Of<&Chapter1WritePointsTest::OnMerged>(this));
        handlers_.Add(EventName::SpawnMoneyOnGrid,
                      game::Handler::Of<&Chapter1WritePointsTest::OnNote>(this));
        handlers_.Add(EventName::GiveMoneyChange,
                      game::Handler::Of<&Chapter1WritePointsTest::OnChange>(this));
        handlers_.Add(EventName::CoinCollected,
                      game::Handler::Of<&Chapter1WritePointsTest::OnCoinsCollected>(this));
        handlers_.Add(EventName::CardTasksCompleted,
                      game::Handler::Of<&Chapter1WritePointsTest::OnChapterEnd>(this));
        handlers_.Add(EventName::LevelEnd,
                      game::Handler::Of<&Chapter1WritePointsTest::OnChapterEnd>(this));
        handlers_.Add(EventName::LevelBegin,
                      game::Handler::Of<&Chapter1WritePointsTest::OnLevelBegin>(this));
    }

    // Plays from the saved state until level 2 begins; false when it does not within the time.
    // Keeps the run's write points and its last saved state.
    bool PlayToLevelTwo(Values start, std::uint64_t seed) {
        auto owned = std::make_unique<RecordingPrefs>(std::move(start));
        RecordingPrefs* prefs = owned.get();
        prefs_ = prefs;
        levelTwo_ = false;
        engine::Player player(
            engine::PlayerOptions{.buildList = content::BuildList(), .prefs = std::move(owned)});
        testing_support::RunHandlers::AddAllToNewRun();
        bot::ScriptedPlayer hand({.seed = seed});
        for (float t = 0; t < 900.0f && !levelTwo_; t += kDt) {
            hand.BeforeFrame();
            player.Step(kDt);
        }
        hand.LetGo();
        final_ = prefs->values();
        points_ = std::move(prefs->points());
        points_.push_back({final_, prefs->pending()});
        prefs_ = nullptr;
        return levelTwo_;
    }

    Values final_;
    std::vector<WritePoint> points_;

private:
    void OnMerged(const Payload& payload) {
        const int merged = static_cast<int>(payload.As<MoneyValue>());
        if (prefs_) prefs_->pending().mergeGains += Cash(merged) - 2 * Cash(merged - 1);
    }
    void OnNote(const Payload& payload) {
        const auto& note = payload.As<game::SpawnMoneyOnGridParameters>();
        if (!prefs_) return;
        if (note.type == game::SpawnedMoneyType::RichPeopleThrowedMoneyToBoard)
            prefs_->pending().thrownByTheRich += Cash(static_cast<int>(note.value));
        if (note.type == game::SpawnedMoneyType::PeopleThrowedMoneyToBoard)
            prefs_->pending().landedCells.push_back(note.gridIndex);
    }
    void OnChange(const Payload& payload) {
        if (prefs_)
            prefs_->pending().change += payload.As<game::GiveMoneyChangeParameters>().amount;
    }
    void OnCoinsCollected(int amount) {
        if (prefs_) prefs_->pending().coinsCollected += amount;
    }
    void OnChapterEnd() {
        if (prefs_) prefs_->pending().chapterEnded = true;
    }
    void OnLevelBegin(int level) {
        if (level >= 2) levelTwo_ = true;
    }

    RecordingPrefs* prefs_ = nullptr;
    bool levelTwo_ = false;
    testing_support::RunHandlers handlers_;
};

// The change of worth from one write point to the next must be what its events explain: a merge's
// gain, a rich passer-by's note, a passer-by's note saved on its cell in the air, a bubble's note
// claimed (more), or the part of a card's change that no note pays back, a note put under a bubble
// (less). A note kept twice or lost shows as worth no event explains.
std::vector<std::string> Account(const std::vector<WritePoint>& points) {
    std::vector<std::string> faults;
    std::multiset<int> inTheAir;
    bool ended = false;
    const Values* before = nullptr;
    Values empty;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const WritePoint& point = points[k];
        const Values& after = point.values;
        const Values& prior = before ? *before : empty;
        before = &after;
        // The chapter's cards are reset for a replay in the write that ends its level: a restart
        // in between would play the chapter again and pay its diamonds twice, or find it paid
        // when its scene comes back.
        const bool levelOne = IntOf(after, SaveKeys::CurrentLevel, 1) == 1;
        for (const auto& tier : content::Chapter1Tiers())
            for (const auto& card : tier) {
                const bool paid = IntOf(after, SaveKeys::CardDone(card.taskName), 0) == 1;
                if (levelOne && !paid && IntOf(prior, SaveKeys::CardDone(card.taskName), 0) == 1)
                    faults.push_back(fmt::format("write {}: card {} reset while level 1 is saved",
                                                 k, card.taskName));
                if (!levelOne && paid)
                    faults.push_back(fmt::format("write {}: card {} still paid past its chapter", k,
                                                 card.taskName));
            }
        // Past the chapter's end only that is checked.
        ended = ended || point.events.chapterEnded;
        if (ended) continue;
        long long more = point.events.mergeGains + point.events.thrownByTheRich;
        long long less = point.events.change;
        int changedCells = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            const std::string key = SaveKeys::MoneyLevelOnGrid(cell);
            const int was = IntOf(prior, key, 99), is = IntOf(after, key, 99);
            const std::string bubble = SaveKeys::MoneyBubbleOnGrid(cell);
            const bool hadBubble = IntOf(prior, bubble, 0) == 1,
                       hasBubble = IntOf(after, bubble, 0) == 1;
            if (was != is) ++changedCells;
            if (!hadBubble && hasBubble) less += Cash(is);
            if (hadBubble && !hasBubble && was == is) more += Cash(is);
        }
        const bool lone = changedCells == 1 && point.events.mergeGains == 0 &&
                          point.events.thrownByTheRich == 0 && point.events.change == 0 &&
                          point.events.landedCells.empty();
        for (int cell = 0; cell < kCells && lone; ++cell) {
            const std::string key = SaveKeys::MoneyLevelOnGrid(cell);
            // A note or a letter.
            if (IntOf(prior, key, 99) == 99 && IntOf(after, key, 99) != 99) {
                more += Cash(IntOf(after, key, 99));
                inTheAir.insert(cell);
            }
        }
        for (int cell : point.events.landedCells) {
            const auto it = inTheAir.find(cell);
            if (it == inTheAir.end())
                faults.push_back(
                    fmt::format("write {}: a note landed on cell {} that was not saved "
                                "for it while in the air",
                                k, cell));
            else
                inTheAir.erase(it);
        }
        const long long delta = Worth(after) - Worth(prior);
        if (delta > more || delta < more - less)
            faults.push_back(
                fmt::format("write {}: the saved notes' worth moved by {} $, where "
                            "its events allow {}..{}",
                            k, delta, more - less, more));
        // A level is paid once: its stat points come with it and its experience starts again.
        const int level = IntOf(after, SaveKeys::CharacterLevel, 1);
        int statPoints = IntOf(after, SaveKeys::CurrentStatPoint, 0);
        for (std::string_view stat :
             {SaveKeys::LuckLevel, SaveKeys::MaxMerge, SaveKeys::CrowdLevel, SaveKeys::MaxEnergy})
            statPoints += IntOf(after, stat, 1) - 1;
        if (statPoints < 2 * (level - 1))
            faults.push_back(fmt::format("write {}: character level {} with {} stat points in all",
                                         k, level, statPoints));
        if (IntOf(after, SaveKeys::CharacterExperience, 0) >
            game::CharacterLevelManager::_RequiredExp[static_cast<std::size_t>(
                std::min(level - 1, 15))])
            faults.push_back(fmt::format("write {}: experience {} above level {}'s threshold", k,
                                         IntOf(after, SaveKeys::CharacterExperience, 0), level));
        const int owed = DiamondsOfPaidCards(after);
        if (IntOf(after, SaveKeys::CurrentCoin, 0) < owed)
            faults.push_back(fmt::format("write {}: {} diamonds saved for paid cards worth {}", k,
                                         IntOf(after, SaveKeys::CurrentCoin, 0), owed));
    }
    return faults;
}

TEST_F(Chapter1WritePointsTest,
       AKillAtAnyWriteLeavesNoNoteTwiceNoneMissingAndAChapterThatEndsInFull) {
    ASSERT_TRUE(PlayToLevelTwo({}, 1));
    const std::vector<WritePoint> points = std::move(points_);
    ASSERT_GT(points.size(), 100u);

    // Every write point of the chapter is held to account.
    const std::vector<std::string> faults = Account(points);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();

    // The write points while level 1 is saved: a restart from any of them plays the chapter.
    std::vector<std::size_t> inChapter;
    for (std::size_t k = 0; k < points.size(); ++k)
        if (IntOf(points[k].values, SaveKeys::CurrentLevel, 1) == 1) inChapter.push_back(k);
    ASSERT_GT(inChapter.size(), static_cast<std::size_t>(kRestarts));
    const int levelEndReward = game::OtherUI::kRewardPerLevel;
    for (int i = 0; i < kRestarts; ++i) {
        const std::size_t k = inChapter[inChapter.size() * static_cast<std::size_t>(i) / kRestarts];
        SCOPED_TRACE(fmt::format("restart from write {} of {}", k, points.size()));
        const Values& state = points[k].values;
        ASSERT_TRUE(PlayToLevelTwo(state, 100 + k));
        // The success screen pays the diamonds collected in the level (quest prizes) once more.
        int collected = 0;
        int collectedInLevel = 0;
        bool ended = false;
        for (const WritePoint& point : points_) {
            collected += point.events.coinsCollected;
            if (!ended) collectedInLevel += point.events.coinsCollected;
            ended = ended || point.events.chapterEnded;
        }
        const int expected = IntOf(state, SaveKeys::CurrentCoin, 0) + AllCardDiamonds() -
                             DiamondsOfPaidCards(state) + levelEndReward + collected +
                             collectedInLevel;
        EXPECT_EQ(IntOf(final_, SaveKeys::CurrentCoin, 0), expected);
    }
}

}  // namespace
