/*
 * Checks a registry that maps slash-separated paths to prefab builders and typed assets. The
 * fixture registers three prefabs before a test runs; the tests then add assets or loaders of
 * their own and read them back by exact path or by folder prefix. A prefab lookup gives a handle
 * that Instantiate turns into objects, while an asset lookup may first run a loader and keep its
 * result. The loader test is one long sequence whose expected run list grows from step to step, so
 * its calls can't be reordered.
 */
#include "tests/support/EngineFixture.h"

namespace {

class Note : public engine::Component {
public:
    int tier = 0;
    // Starts at -1, a tier no builder here uses, so a hook that never ran can be told from one
    // that ran too early and saw 0.
    int tierAtCreate = -1;

protected:
    void OnCreate() override { tierAtCreate = tier; }
};

engine::GameObject& BuildNote(engine::Transform* parent, int tier) {
    auto& root = engine::GameObject::Create("Note", parent);
    // The tier is set after AddComponent returns, so the creation hook must be held back until the
    // builder is done; otherwise tierAtCreate would be 0.
    root.AddComponent<Note>().tier = tier;
    engine::GameObject::Create("Mesh", &root.transform());
    return root;
}

class ResourcesTest : public testing_support::EngineFixture {
protected:
    ResourcesTest() {
        // Hair/B is registered before Hair/A, so a folder load that gives A first must be sorting
        // by path and not by registration.
        engine::Resources::Register(
            "Market Items/Hair/B",
            [](engine::Transform* p) -> engine::GameObject& { return BuildNote(p, 2); });
        engine::Resources::Register(
            "Market Items/Hair/A",
            [](engine::Transform* p) -> engine::GameObject& { return BuildNote(p, 1); });
        engine::Resources::Register(
            "Market Items/Shoes/A",
            [](engine::Transform* p) -> engine::GameObject& { return BuildNote(p, 3); });
    }
};

TEST_F(ResourcesTest, LoadsByPathAndByFolderInPathOrder) {
    EXPECT_TRUE(engine::Resources::Load("Market Items/Hair/A"));
    EXPECT_FALSE(engine::Resources::Load("Market Items/Hair/C"));
    // The folder is a path prefix with its slash: both Hair entries match and Shoes/A doesn't.
    const auto hair = engine::Resources::LoadAll("Market Items/Hair/");
    ASSERT_EQ(hair.size(), 2u);
    EXPECT_EQ(hair[0].name(), "A");
    EXPECT_EQ(hair[1].path(), "Market Items/Hair/B");
}

TEST_F(ResourcesTest, InstantiatedCopiesRunHooksOnceBuilt) {
    auto& parent = CreateObject("Board");
    // The typed form returns the component on the new root, here the Note that BuildNote added
    // with tier 3.
    Note* note = engine::Instantiate<Note>(engine::Resources::Load("Market Items/Shoes/A"),
                                           &parent.transform());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->tierAtCreate, 3);  // the builder's values were set before the hooks ran
    EXPECT_EQ(note->transform().parent(), &parent.transform());
    EXPECT_EQ(note->transform().childCount(), 1);

    // Without a parent the given position is the world position. The quaternion takes w first, so
    // (1, 0, 0, 0) is no rotation.
    auto& placed = engine::Instantiate(engine::Resources::Load("Market Items/Hair/B"),
                                       glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(placed.transform().position(), glm::vec3(1, 2, 3));
    // A default-made Prefab has no builder behind it; instantiating it throws and doesn't return
    // an empty object.
    EXPECT_THROW(engine::Instantiate(engine::Prefab()), std::logic_error);
}

TEST_F(ResourcesTest, AssetsAreKeptPerTypeAndLoadedByPathOrFolder) {
    engine::Resources::RegisterAsset(
        "Localization/German", std::make_shared<engine::TextAsset>(engine::TextAsset{"Key,Text"}));
    engine::Resources::RegisterAsset("Localization/English",
                                     std::make_shared<engine::TextAsset>(engine::TextAsset{"Key"}));
    // The same path as the text above, but another type: it must sit beside the text and not
    // replace it, which the lookups below rely on.
    engine::Resources::RegisterAsset("Localization/English", std::make_shared<engine::Sprite>());

    const auto english = engine::Resources::LoadAsset<engine::TextAsset>("Localization/English");
    ASSERT_TRUE(english);
    EXPECT_EQ(english->text, "Key");
    EXPECT_EQ(english.name(), "English");
    EXPECT_FALSE(engine::Resources::LoadAsset<engine::TextAsset>("Localization/French"));
    EXPECT_FALSE(engine::Resources::Load("Localization/English"));  // no prefab there

    const auto texts = engine::Resources::LoadAllAssets<engine::TextAsset>("Localization/");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].name(), "English");
    EXPECT_EQ(texts[1].value->text, "Key,Text");
    EXPECT_EQ(engine::Resources::LoadAllAssets<engine::Sprite>("Localization/").size(), 1u);
}

// Loaders stand for files: each says when it ran; "Missing" finds nothing.
TEST_F(ResourcesTest, ALoaderRunsOnceWhenItsPathOrFolderIsFirstLoaded) {
    std::vector<std::string> ran;
    // Makes a loader that logs its text and then returns it as an asset. The text is copied into
    // the inner lambda because the parameter is gone once this one returns; ran is held by
    // reference, so the loads must happen while this test's body runs.
    auto loader = [&ran](std::string text) {
        return [&ran, text]() -> std::shared_ptr<engine::TextAsset> {
            ran.push_back(text);
            if (text == "Missing") return nullptr;
            return std::make_shared<engine::TextAsset>(engine::TextAsset{text});
        };
    };
    using engine::Resources;
    Resources::RegisterAssetLoader<engine::TextAsset>("Texts/Spanish", loader("Hola"));
    Resources::RegisterAssetLoader<engine::TextAsset>("Texts/Chinese", loader("Missing"));
    Resources::RegisterAssetLoader<engine::TextAsset>("Texts/English", loader("Hello"));
    Resources::RegisterAssetLoader<engine::TextAsset>("Texts/German", loader("Hallo"));
    // Registering a finished asset drops the loader waiting at that path, so "Hallo" must never
    // show up in ran.
    Resources::RegisterAsset("Texts/German",
                             std::make_shared<engine::TextAsset>(engine::TextAsset{"Servus"}));
    Resources::RegisterAssetLoader<engine::TextAsset>("Other/Dutch", loader("Hallo!"));
    EXPECT_TRUE(ran.empty()) << "nothing is read before it is asked for";

    EXPECT_EQ(Resources::LoadAsset<engine::TextAsset>("Texts/English")->text, "Hello");
    EXPECT_EQ(Resources::LoadAsset<engine::TextAsset>("Texts/English")->text, "Hello");
    // Asking for a Sprite must not set off the text loader at this path; "Hola" is still missing
    // from ran on the next line.
    EXPECT_FALSE(Resources::LoadAsset<engine::Sprite>("Texts/Spanish")) << "another type";
    EXPECT_EQ(ran, (std::vector<std::string>{"Hello"}));

    // English is already loaded and German holds an asset, so just Spanish and Chinese run, in
    // registration order. The results come in path order instead: English, German, Spanish, with
    // Chinese left out because its loader gave null.
    const auto texts = Resources::LoadAllAssets<engine::TextAsset>("Texts/");
    EXPECT_EQ(ran, (std::vector<std::string>{"Hello", "Hola", "Missing"}))
        << "the rest of the folder, in the order registered; the replaced loader never runs";
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].name(), "English");
    EXPECT_EQ(texts[1].value->text, "Servus");
    EXPECT_EQ(texts[2].value->text, "Hola");
    EXPECT_FALSE(Resources::LoadAsset<engine::TextAsset>("Texts/Chinese"));
    EXPECT_EQ(Resources::LoadAllAssets<engine::TextAsset>("Texts/").size(), 3u);
    EXPECT_EQ(ran.size(), 3u) << "a loader that found nothing is not asked again";

    Resources::RegisterAsset("Other/Dutch",
                             std::make_shared<engine::TextAsset>(engine::TextAsset{"Goedendag"}));
    // English already holds the loaded "Hello"; the new loader must discard that kept value too,
    // not just the old loader.
    Resources::RegisterAssetLoader<engine::TextAsset>("Texts/English", loader("Hi"));
    EXPECT_EQ(Resources::LoadAsset<engine::TextAsset>("Texts/English")->text, "Hi")
        << "a new loader replaces what its path held";
    EXPECT_EQ(Resources::LoadAsset<engine::TextAsset>("Other/Dutch")->text, "Goedendag");
    EXPECT_EQ(ran, (std::vector<std::string>{"Hello", "Hola", "Missing", "Hi"}));
}

}  // namespace
