/*
 * Checks how the game picks, stores and switches its language and how texts on screen follow. A
 * test plays to a level's begin with a chosen device language and region, then switches either
 * through the settings panel's dropdown or directly on LocalizationService. Labels reach the new
 * texts in two ways: registered by code through QVLocalization, or carrying a localization
 * component of their own. The remaining tests cover missing keys, the saved choice after a
 * restart, and the quest lines in the four languages.
 */
#include "content/BuildList.h"
#include "content/shell/ShellDressing.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/rendering/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/framework/LocalizationService.h"
#include "game/framework/StringExtension.h"
#include "game/shell/GameLoop.h"
#include "game/shell/QVLocalization.h"
#include "game/shell/UILocalization.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::EventName;
using game::QVLocalization;
using game::Localization::LocalizationService;
using shell_tests::LevelBeginWatch;
using shell_tests::Object;

// In the level scene, with its HUD as the content builds it.
class LocalizationTest : public shell_tests::GameRun {
protected:
    // The device's language and region are set before playing to the level's begin, because the
    // starting language is chosen on the way there.
    void Play(engine::SystemLanguage device = engine::SystemLanguage::English,
              std::string region = "US") {
        Start();
        engine::Device::SetSystemLanguage(device);
        engine::Device::SetRegionCode(std::move(region));
        ASSERT_TRUE(PlayToLevelBegin(watch));
    }
    static std::string Saved() { return engine::PrefsStore::GetString("localization"); }
    // Opens the settings panel as the player would and lets its first frame run.
    engine::Dropdown& LanguageChoice() {
        // Tapping the button is needed only while the panel is shut, so a test can choose several
        // languages in a row.
        if (!Object("SettingsPanel").activeSelf()) {
            TapOn(Object("SettingsButton"));
            RunFor(0.5f);
        }
        return *Object("LanguageDropdown").GetComponent<engine::Dropdown>();
    }
    void Choose(std::string_view language) {
        engine::Dropdown& dropdown = LanguageChoice();
        for (std::size_t i = 0; i < dropdown.options.size(); ++i) {
            // The options may carry a flag image and no text, so either one can identify the
            // language. A name that matches neither leaves the dropdown as it was; "English" does
            // not match the British "English_GB" flag, for example.
            const auto& option = dropdown.options[i];
            if (option.text == language ||
                option.image == "LocalizationFlags/" + std::string(language))
                dropdown.SetValue(static_cast<int>(i));
        }
    }
    // Relies on the scene naming a label's object after its key, as in "Settings Label".
    static std::string Label(std::string_view key) {
        return Object(std::string(key) + " Label").GetComponent<engine::Text>()->text;
    }

    LevelBeginWatch watch;
};

TEST_F(LocalizationTest, ADeviceLanguageWithoutATableStartsInEnglishAndStoresIt) {
    Play(engine::SystemLanguage::Japanese);
    EXPECT_EQ(LocalizationService::Instance().Localization(), "English");
    // The fallback is written to the preferences too, not just used for this run.
    EXPECT_EQ(Saved(), "English");
    EXPECT_EQ(Label("Settings"), "Settings");
}

TEST_F(LocalizationTest, SimplifiedChineseReadsTheChineseTable) {
    Play(engine::SystemLanguage::ChineseSimplified);
    // The device's ChineseSimplified is mapped to the plain name "Chinese", which is also the last
    // part of the table's path.
    EXPECT_EQ(LocalizationService::Instance().Localization(), "Chinese");
    EXPECT_EQ(LocalizationService::LocalizationFilePath(), "Localization/Chinese");
    EXPECT_EQ(QVLocalization::GetLocalizedString("Settings", "-"), "设置");
}

TEST_F(LocalizationTest, MissingKeysGiveTheDefaultTextNeverACrash) {
    Play();
    EXPECT_EQ(QVLocalization::GetLocalizedString("NoSuchKey", "Fallback"), "Fallback");
    // The service itself answers an unknown key with a visible marker, while GetLocalizedString
    // swaps in the caller's default.
    EXPECT_EQ(LocalizationService::Instance().GetTextByKey("NoSuchKey"), "[ERROR KEY NoSuchKey]");
    EXPECT_EQ(LocalizationService::Instance().GetTextByKey(""), "[EMPTY]");
    EXPECT_EQ(game::StringExtension::Translate("Sound"), "Sound");

    auto& label = engine::GameObject::Create("Free label").AddComponent<engine::Text>();
    label.text = "kept";
    // There is no default to fall back on here, so a label with an unknown key keeps the text it
    // had.
    QVLocalization::Localize("NoSuchKey", &label);
    EXPECT_EQ(label.text, "kept");
    // An empty key and a null label have no result to compare; the test passes if both calls
    // simply return.
    QVLocalization::Localize("", &label);
    QVLocalization::Localize("Sound", nullptr);
}

TEST_F(LocalizationTest, SwitchingLanguageRetextsRegisteredAndSceneLabelsUntilRemoved) {
    Play();
    // Created after Play(), so events from the game's start are not in the count and one switch
    // gives exactly 1.
    testing_support::BusRecorder bus{{EventName::OnChangeLocalization}};
    engine::Text* title = &engine::GameObject::Create("Title").AddComponent<engine::Text>();
    engine::Text* sound = &engine::GameObject::Create("Sound").AddComponent<engine::Text>();
    QVLocalization::Localize("Close", title);
    // A label follows one key at a time: registering it again replaces "Close" by "Settings", and
    // later switches use the new key.
    QVLocalization::Localize("Settings", title);  // re-texted with another key: follows that one
    QVLocalization::Localize("Sound", sound);
    EXPECT_EQ(title->text, "Settings");

    Choose("German");
    EXPECT_EQ(LocalizationService::Instance().Localization(), "German");
    EXPECT_EQ(Saved(), "German");
    EXPECT_EQ(title->text, "Einstellungen");
    EXPECT_EQ(sound->text, "Ton");
    EXPECT_EQ(Label("Language"), "Sprache");  // a label placed in the scene
    EXPECT_EQ(bus.Count(EventName::OnChangeLocalization), 1);

    // Removing a label stops further updates but leaves its text alone, so it still reads the
    // German "Ton" when the title turns Spanish.
    QVLocalization::RemoveKey(sound);
    Choose("Spanish");
    EXPECT_EQ(title->text, "Ajustes");
    EXPECT_EQ(sound->text, "Ton");
}

TEST_F(LocalizationTest, SwitchingToTheCurrentLanguageReadsItsTableAgain) {
    Play();
    // A name too long to sit inside the string itself.
    engine::Resources::RegisterAsset(
        "Localization/EnglishOfTheNorth",
        std::make_shared<engine::TextAsset>(engine::TextAsset{"Key,Text\nSound,Noise\n"}));
    LocalizationService& service = LocalizationService::Instance();
    service.Localization("EnglishOfTheNorth");
    // The current name is handed straight back to the setter, which must still hold the right name
    // after reading the table again, even if the argument refers to its own string.
    service.Localization(service.Localization());
    EXPECT_EQ(service.Localization(), "EnglishOfTheNorth");
    EXPECT_EQ(service.GetTextByKey("Sound"), "Noise");
}

TEST_F(LocalizationTest, TheSavedLanguageIsUsedAtTheNextStart) {
    Play();
    Choose("Spanish");
    // The choice has to come from the stored preference here, since the game is started anew and
    // nothing chooses a language again.
    Restart();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    EXPECT_EQ(LocalizationService::Instance().Localization(), "Spanish");
    engine::Dropdown& dropdown = LanguageChoice();
    EXPECT_EQ(Label("Settings"), "Ajustes");
    EXPECT_EQ(dropdown.options[static_cast<std::size_t>(dropdown.value())].image,
              "LocalizationFlags/Spanish");
}

TEST_F(LocalizationTest, TheLanguageOptionsShowFlagsWithTheBritishFlagInGreatBritain) {
    Play(engine::SystemLanguage::English, "GB");
    // The region changes nothing but the English entry's flag; the options keep their order, and
    // their texts stay empty.
    const auto& options = LanguageChoice().options;
    std::vector<std::string> images;
    for (const auto& option : options) {
        EXPECT_EQ(option.text, "");
        images.push_back(option.image);
    }
    EXPECT_EQ(images,
              (std::vector<std::string>{"LocalizationFlags/Chinese", "LocalizationFlags/English_GB",
                                        "LocalizationFlags/German", "LocalizationFlags/Spanish"}));
}

TEST_F(LocalizationTest, AComposedLabelFillsItsPlaceholdersWithTheTextsOfItsKeys) {
    Play();
    engine::Text* text = nullptr;
    {
        // Key and Keys are filled in while the batch is still open, ahead of the Step() that gives
        // the label its first frame.
        engine::ObjectBatch batch;
        auto& object = engine::GameObject::Create("Composed");
        text = &object.AddComponent<engine::Text>();
        auto& label = object.AddComponent<game::UILocalizationKeys>();
        // The doubled backslash puts a backslash and an n into the key, which the label turns into
        // a line break. Placeholders go by index and not by position: {1} is "Language" and {0} is
        // "Sound", giving "Language: Sound".
        label.Key = "{1}: {0}\\n{2}";
        label.Keys = {"Sound", "Language"};
    }
    Step();
    EXPECT_EQ(text->text, "Language: Sound\n{2}");  // a placeholder without a key stays
    // The label composes itself again within the switch; no frame is run before the text is read.
    LocalizationService::Instance().Localization("German");
    EXPECT_EQ(text->text, "Sprache: Ton\n{2}");
}

TEST_F(LocalizationTest, ALabelLocalizesTheTextElementItsObjectCarries) {
    Play();
    engine::TextMesh* sign = nullptr;
    game::UILocalization* onSign = nullptr;
    game::UILocalization* onHud = nullptr;
    game::UILocalization* bare = nullptr;
    {
        engine::ObjectBatch batch;
        auto& signObject = engine::GameObject::Create("Sign");
        sign = &signObject.AddComponent<engine::TextMesh>();
        sign->text = "Sound";
        onSign = &signObject.AddComponent<game::UILocalization>();
        onSign->Key = "Sound";
        auto& hudObject = engine::GameObject::Create("HudLabel");
        hudObject.AddComponent<engine::Text>();
        onHud = &hudObject.AddComponent<game::UILocalization>();
        onHud->Key = "Sound";
        // An object without a text component gets the type None, and the language switch below has
        // to pass over it without failing.
        bare = &engine::GameObject::Create("Bare").AddComponent<game::UILocalization>();
        bare->Key = "Sound";
    }
    Step();
    EXPECT_EQ(onSign->textType(), game::TextType::MeshText);
    EXPECT_EQ(onHud->textType(), game::TextType::UiText);
    EXPECT_EQ(bare->textType(), game::TextType::None);
    LocalizationService::Instance().Localization("German");
    EXPECT_EQ(sign->text, "Ton");
    EXPECT_EQ(Object("HudLabel").GetComponent<engine::Text>()->text, "Ton");
}

TEST_F(LocalizationTest, EachLevelSceneStartsWithAnEmptyRegistry) {
    Play();
    auto& kept = engine::GameObject::Create("Kept label").AddComponent<engine::Text>();
    // Keeps the label alive through the scene load, so that its unchanged text shows the registry
    // was emptied and not that the label was gone. Entries left over from the old scene would
    // point to destroyed labels.
    engine::DontDestroyOnLoad(kept.gameObject());
    QVLocalization::Localize("Sound", &kept);
    game::GameLoop::LoadLevel();
    ASSERT_TRUE(PlayToLevelBegin(watch));
    LocalizationService::Instance().Localization("German");
    EXPECT_EQ(kept.text, "Sound");
}

}  // namespace

TEST_F(LocalizationTest, EveryLevelSceneHasAQuestLineInEveryLanguage) {
    Play();
    const auto lines = content::QuestLines();
    // The loop below indexes both lists with the same i, so a difference in size has to stop the
    // test here.
    ASSERT_EQ(lines.size(), content::kLevelScenes.size());
    for (std::string_view language : {"English", "German", "Spanish", "Chinese"}) {
        LocalizationService::Instance().Localization(std::string(language));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(std::string(language) + " " + std::string(content::kLevelScenes[i]));
            EXPECT_EQ(lines[i].scene, content::kLevelScenes[i]);
            // The empty default makes a missing key show up as an empty text.
            const std::string text =
                QVLocalization::GetLocalizedString(std::string(lines[i].key), "");
            EXPECT_FALSE(text.empty());
            // The English text exists both in the table and in the quest line itself; comparing
            // them keeps the two alike.
            if (language == "English") {
                EXPECT_EQ(text, lines[i].english);
            }
        }
    }
}

TEST_F(LocalizationTest, TheLevelShowsItsQuestLineInTheChosenLanguage) {
    Play(engine::SystemLanguage::German);
    EXPECT_EQ(LocalizationService::Instance().Localization(), "German");
    EXPECT_FALSE(log.Contains("No quest text"));
    // Looks the object up on each call, so it reads the text as it is after the latest switch.
    const auto quest = [] { return Object("Quest").GetComponent<engine::Text>()->text; };
    EXPECT_EQ(quest(), "Iss im Restaurant");
    // The quest line must change in the running level, without the scene being loaded again.
    Choose("Spanish");
    EXPECT_EQ(quest(), "Come en el restaurante");
    Choose("English");
    EXPECT_EQ(quest(), std::string(content::QuestLines()[0].english));
}
