// Every text the game asks the localization for has a row in each language's table.
#include "app/PlaySession.h"
#include "content/BuildList.h"
#include "content/chapters/beach/BeachScene.h"
#include "content/chapters/beachnight/BeachNightScene.h"
#include "content/chapters/bedroom/BedroomScene.h"
#include "content/chapters/hangover/HangoverScene.h"
#include "content/chapters/limousine/LimousineScene.h"
#include "content/chapters/sharkattack/SharkAttackScene.h"
#include "content/story/RepairProps.h"
#include "content/story/StoryCards.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/services/DeviceServices.h"
#include "engine/ui/Text.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/economy/Stats.h"
#include "game/framework/LocalizationService.h"
#include "game/framework/LocalizationTable.h"
#include "game/framework/SaveKeys.h"
#include "game/meta/Achievement.h"
#include "game/meta/AchievementType.h"
#include "game/story/LandladyHelper.h"
#include "game/story/TalkBalloon.h"
#include "tests/economy/BoardFixture.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using game::Localization::LocalizationService;
using game::Localization::LocalizationTable;

// Each name is also the table's file name without ".csv". English must stay in the list, as the
// row test measures the others against it.
constexpr std::array<std::string_view, 4> kLanguages{"English", "German", "Spanish", "Chinese"};

// Binary mode keeps the bytes and line ends as they are in the file. A file that can't be opened
// gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keyed by language so that a failed check can name the table at fault.
std::map<std::string, LocalizationTable, std::less<>> ReadTables() {
    std::map<std::string, LocalizationTable, std::less<>> tables;
    for (std::string_view language : kLanguages) {
        const std::string file =
            std::string(SPARECHANGE_DATA_DIR "/Localization/") + std::string(language) + ".csv";
        tables.emplace(language, LocalizationTable::Parse(ReadFile(file), file));
    }
    return tables;
}

// A multiset ignores order but counts repeats: "{0} of {1}" matches "{1}: {0}", while a
// translation that drops {1} or uses {0} twice differs. Only digits directly between braces count
// as a placeholder.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// Checks every key against every table without stopping at the first gap, so one run lists all the
// missing rows.
void ExpectARowInEveryLanguage(const std::set<std::string>& keys) {
    const auto tables = ReadTables();
    for (const std::string& key : keys)
        for (const auto& [language, table] : tables)
            EXPECT_TRUE(table.Find(key)) << language << " has no row \"" << key << "\"";
}

TEST(TextTablesTest, EveryLanguageHasTheEnglishRowsWithTheirPlaceholders) {
    // The capture has to exist before the tables are read, or messages logged while parsing would
    // be missed.
    engine::LogCapture log;
    const auto tables = ReadTables();
    EXPECT_TRUE(log.Entries().empty()) << "a table has a line that can't be read";
    const LocalizationTable& english = tables.at("English");
    for (const auto& [language, table] : tables) {
        const std::vector<std::string> tableKeys = table.Keys();
        const std::vector<std::string> englishKeys = english.Keys();
        const std::set<std::string> keys(tableKeys.begin(), tableKeys.end());
        // Comparing whole sets catches rows missing from a language as well as rows that English
        // lacks.
        EXPECT_EQ(keys, std::set<std::string>(englishKeys.begin(), englishKeys.end()))
            << language << " has other rows than English";
        for (const std::string& key : englishKeys) {
            const auto text = table.Find(key);
            // The set comparison has already reported a missing row; skipping it here keeps the
            // lookups below from using an empty result. The English lookup needs no such test,
            // since the key comes from that table.
            if (!text) continue;
            EXPECT_FALSE(text->empty()) << language << " " << key;
            EXPECT_EQ(Placeholders(std::string(*text)),
                      Placeholders(std::string(*english.Find(key))))
                << language << " " << key;
        }
    }
}

// The keys are found by asking the game: chapter one played as the play command plays it (once
// declining offers, once accepting them with auto-tap off), every scene of the build list entered,
// and the texts of paths a chapter-one run does not take (every rank, the landlady's lines, the
// cards of the repair chapters) called through their own code and tables.
class TextKeysTest : public ::testing::Test {
protected:
    TextKeysTest() { engine::Log::SetEcho(false); }
    // Cleaning up here rather than in the test body matters because a failed ASSERT leaves the
    // body early. The echo setting is shared by the whole process, so it must be turned back on
    // for later tests.
    ~TextKeysTest() override {
        engine::Log::SetEcho(true);
        std::filesystem::remove_all(dir_);
    }

    std::unique_ptr<engine::Player> StartRecording(const engine::DeviceServiceOptions& services) {
        auto player = app::StartGame(std::make_unique<engine::MemoryPrefs>(), services);
        // The key arrives as a view and is stored as a string of its own. Players started one
        // after the other add to the same set.
        LocalizationService::ObserveKeys([this](std::string_view key) { asked.emplace(key); });
        return player;
    }

    // Plays chapter one to the begin of level 2; true when it got there.
    static bool PlayChapterOne(engine::Player& player, const app::PlayGoal& goal) {
        char* text = nullptr;
        std::size_t size = 0;
        // The session needs a stream to write its journal to, but the text is thrown away. The
        // session ends in its own scope before the stream is closed, and the buffer that
        // open_memstream allocates is the caller's to free.
        std::FILE* journal = open_memstream(&text, &size);
        bool ended = false;
        {
            app::PlaySession session(player, goal, journal);
            while (session.PlayFrame()) {
            }
            // Both conditions are needed: one level has ended and the next has begun. A run that
            // stops anywhere earlier gives false.
            ended = session.journal().levelsEnded() == 1 && session.journal().begunLevel() == 2;
            session.Finish();
        }
        std::fclose(journal);
        std::free(text);
        return ended;
    }

    // Each scene with every panel of it shown, so that each label and counter asks for its text.
    static void EnterEveryScene(engine::Player& player) {
        const int scenes = static_cast<int>(content::BuildList().size());
        for (int index = 0; index < scenes; ++index) {
            engine::SceneManager::LoadScene(index);
            player.RunFor(1.0f, 1.0f / 60);
            // Hidden objects are gathered first and shown afterwards, because activating one can
            // run scripts that change the world while it is being walked. activeSelf looks at the
            // object's own flag, so a child hidden only through its parent isn't listed and
            // appears with it.
            std::vector<engine::GameObject*> hidden;
            player.world().ForEachObject([&](engine::GameObject& object) {
                if (object.IsAlive() && !object.activeSelf()) hidden.push_back(&object);
            });
            for (engine::GameObject* object : hidden) object->SetActive(true);
            // The second run gives the newly shown objects time to start and ask for their texts.
            player.RunFor(1.0f, 1.0f / 60);
        }
    }

    // Builds a speaker by hand instead of relying on a scene. The balloon answers only requests
    // that name its owner, so it must be LandladyGirl, and the text sits on the first child
    // because that is the balloon's visible bubble.
    static void SayTheLandladysLines(engine::Player& player) {
        auto& landlady = engine::GameObject::Create("Landlady");
        auto& balloon = landlady.AddComponent<game::TalkBalloon>();
        balloon.owner = game::TalkingOwner::LandladyGirl;
        balloon.tmpText = &engine::GameObject::Create("Bubble", &landlady.transform())
                               .AddComponent<engine::Text>();
        auto& helper = landlady.AddComponent<game::LandladyHelper>();
        // A speaker says one line at a time.
        const auto sayAndWait = [&](auto say) {
            say();
            player.RunFor(4.0f, 1.0f / 60);
        };
        sayAndWait([&] { helper.LandladyCheer(game::LandladyCheerType::Yess); });
        sayAndWait([&] { helper.LandladyCheer(game::LandladyCheerType::Thanks); });
        sayAndWait([&] { helper.ThankYouSoMuch(); });
    }

    // Writes a copy of the shipped remote values with one setting flipped and returns its path.
    // The search needs the exact spelling and spacing; if it finds nothing, the check fails and
    // the values are written unchanged, since replacing at npos would throw.
    std::filesystem::path RemoteValuesWithoutAutoTap() {
        std::string values = ReadFile(SPARECHANGE_DATA_DIR "/remote_values.json");
        const std::string on = "\"EnableAutoTap\": \"true\"";
        const auto at = values.find(on);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) values.replace(at, on.size(), "\"EnableAutoTap\": \"false\"");
        dir_ = std::filesystem::temp_directory_path() /
               ("text-keys-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "remote.json") << values;
        return dir_ / "remote.json";
    }

    // Filled by the observer and, for cards no run shows, directly from their tables.
    std::set<std::string> asked;

private:
    std::filesystem::path dir_;
};

// Gathers keys from two games, then checks them all at once. Each game has its own scope, so the
// first player is destroyed before the second starts with auto-tap off.
TEST_F(TextKeysTest, EveryKeyTheGameAsksForHasARowInEveryLanguage) {
    {
        auto player = StartRecording({});
        // Must succeed before going on: a run cut short would leave keys out and weaken the final
        // check.
        ASSERT_TRUE(PlayChapterOne(*player, {}));
        // The names themselves are dropped; the calls are made for the lookups they cause.
        for (int level = 1; level <= 20; ++level)
            game::CharacterLevelManager::GetRawLevelName(level);
        SayTheLandladysLines(*player);
        EnterEveryScene(*player);
    }
    {
        engine::DeviceServiceOptions services;
        services.remoteValuesFile = RemoteValuesWithoutAutoTap().string();
        auto player = StartRecording(services);
        app::PlayGoal goal;
        goal.style.acceptRewardedOffers = true;
        ASSERT_TRUE(PlayChapterOne(*player, goal));
    }
    // Each entry is a chapter's list of tiers, and each tier a list of cards. Their title keys are
    // read straight from the data, so no lookup is needed to record them.
    for (const auto& tiers :
         {content::CarRepairTiers(), content::HouseExteriorTiers(), content::HouseInteriorTiers(),
          content::SampleChapterTiers(), content::BeachTiers(), content::BedroomTiers(),
          content::LimousineTiers(), content::HangoverTiers()})
        for (const auto& tier : tiers)
            for (const auto& card : tier) asked.insert(card.titleKey);

    // The walk reached both captions of either remote setting and the texts of chapter one.
    for (const char* key :
         {"autoBeg2", "autoBeg3", "tapTutorial1", "tapTutorial2", "gridTotal", "statPoints",
          "charLevelName10", "landLadyThanks", "cardSuit", "interBreakContinue", "Settings"})
        EXPECT_TRUE(asked.count(key)) << key << " was never asked for";
    // An empty set would pass this check, which is why known keys are confirmed first.
    ExpectARowInEveryLanguage(asked);
}

// Two notes at the merge ceiling dropped on each other: a refusal no scripted run makes.
class CeilingTextTest : public testing_support::BoardFixture {};

TEST_F(CeilingTextTest, TheMergeCeilingsMessageHasARowInEveryLanguage) {
    std::set<std::string> asked;
    LocalizationService::ObserveKeys([&](std::string_view key) { asked.emplace(key); });
    // With the ceiling at 1, two equal Level4 notes are refused instead of merged.
    game::Stats::SetMaxMerge(1);
    // The notes are saved to cells 0 and 1 before the scene is built, so the board can start with
    // them in place.
    for (int cell : {0, 1})
        engine::PrefsStore::SetInt(game::SaveKeys::MoneyLevelOnGrid(cell),
                                   static_cast<int>(game::MoneyValue::Level4));
    BuildScene();
    ShowBoard();
    Drag(0, OverCell(1));
    // Proves that the drop reached the refusal; otherwise the row check could pass without this
    // message.
    EXPECT_TRUE(asked.count("upgradeMaxMerge"));
    ExpectARowInEveryLanguage(asked);
}

// The quests' task texts, every type's and the undefined one's: few runs draw them all.
class AchievementTextsTest : public testing_support::EngineFixture {};

TEST_F(AchievementTextsTest, EveryTasksTextHasARowInEveryLanguage) {
    std::set<std::string> asked;
    LocalizationService::ObserveKeys([&](std::string_view key) { asked.emplace(key); });
    // Steps through the enum by number, so its values must be contiguous with Unidentified first
    // and Story_NumOfTap last. A type added after Story_NumOfTap needs a new upper bound here.
    for (int type = static_cast<int>(game::AchievementType::Unidentified);
         type <= static_cast<int>(game::AchievementType::Story_NumOfTap); ++type) {
        game::Achievement achievement;
        achievement._achievementType = static_cast<game::AchievementType>(type);
        // Called only for the key it asks for; the returned text isn't used.
        achievement.DescriptionText();
    }
    // One ordinary task and the undefined one show that the walk covered both kinds.
    EXPECT_TRUE(asked.count("achievementMetaTakeShower"));
    EXPECT_TRUE(asked.count("achievementUndefined"));
    ExpectARowInEveryLanguage(asked);
}

}  // namespace
