/*
 * Drives scene loading through whole frames: a request names a scene by name or build index, and a
 * later Step unloads the old scene and runs the new one's builder. Two build lists serve the
 * tests, one whose builders log their path and leave a marked object, and one whose objects
 * destroy, keep or request things in the middle of a load. Most tests begin with a Step, since the
 * first scene isn't loaded until then. The log and the destroy counter are shared by the whole
 * process, so the fixture resets them.
 */
#include "tests/support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Paths of the scenes built, in order. It lives outside the fixture because the builders are made
// before the fixture's body runs and capture nothing but their path.
std::vector<std::string> built;

class Marker : public engine::Component {
public:
    // Static, because the count is read after the markers themselves are gone.
    static inline int destroyed = 0;

protected:
    void OnDestroy() override { ++destroyed; }
};

// A scene's place in this list is its build index: Splash 0, Level1 1, MetaHouse 2. The builders
// copy a pointer to a string literal, which stays valid for as long as they are kept.
engine::PlayerOptions ThreeScenes() {
    engine::PlayerOptions options;
    for (const char* path :
         {"Scenes/Splash.scene", "Scenes/Levels/Level1.scene", "Scenes/MetaHouse.scene"}) {
        options.buildList.push_back({path, [path] {
                                         built.emplace_back(path);
                                         engine::GameObject::Create("In " +
                                                                    engine::SceneNameFromPath(path))
                                             .AddComponent<Marker>();
                                     }});
    }
    return options;
}

class SceneTest : public testing_support::EngineFixture {
protected:
    SceneTest() : EngineFixture(ThreeScenes()) {
        // The base has its options by now but has built no scene, so clearing here loses nothing
        // of this test and removes what an earlier one left.
        built.clear();
        Marker::destroyed = 0;
    }
};

TEST_F(SceneTest, FirstStepLoadsTheFirstBuildScene) {
    Step();
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "Splash");
    EXPECT_EQ(engine::SceneManager::ActiveScene().buildIndex(), 0);
    EXPECT_NE(engine::GameObject::Find("In Splash"), nullptr);
}

TEST_F(SceneTest, LoadTakesEffectAtTheStartOfTheNextFrame) {
    Step();
    engine::SceneManager::LoadScene("MetaHouse");
    EXPECT_TRUE(engine::SceneManager::HasPendingLoad());
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(),
              "Splash");  // code after the request runs on
    Step();
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "MetaHouse");
    EXPECT_EQ(engine::SceneManager::ActiveScene().buildIndex(), 2);
    EXPECT_EQ(engine::GameObject::Find("In Splash"), nullptr);
    // Splash made one marker, and unloading it must run that marker's destroy hook exactly once.
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(SceneTest, TheLastOfSeveralRequestsInOneFrameWins) {
    Step();
    // Index 2 is MetaHouse. It must be missing from built as well: a replaced request is dropped,
    // not loaded and then unloaded again.
    engine::SceneManager::LoadScene(2);
    engine::SceneManager::LoadScene("Level1");
    Step();
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "Level1");
    EXPECT_EQ(built,
              (std::vector<std::string>{"Scenes/Splash.scene", "Scenes/Levels/Level1.scene"}));
}

TEST_F(SceneTest, PersistentObjectsSurviveLoads) {
    Step();
    engine::GameObject& keeper = CreateObject("Keeper");
    // Just the root is marked as persistent below; the child has to be carried along with it.
    CreateObject("Child", &keeper.transform());
    engine::DontDestroyOnLoad(keeper);
    engine::SceneManager::LoadScene(1);
    Step();
    EXPECT_EQ(engine::GameObject::Find("Keeper"), &keeper);
    EXPECT_NE(engine::GameObject::Find("Child"), nullptr);
    EXPECT_EQ(keeper.scene().name(), "DontDestroyOnLoad");
}

TEST_F(SceneTest, ThrowingCallbacksAreLoggedAndTheNextFrameRuns) {
    int frames = 0;
    engine::SceneManager::AddSceneLoadedListener(
        [](const engine::Scene&) { throw std::runtime_error("listener failed"); });
    // The count goes up before the throw, so a frame whose work fails still counts. Reaching 2 in
    // two steps shows that the listener's throw in the first frame didn't cost that frame its
    // PostFrame slot.
    player().OnSlot(engine::FrameSlot::PostFrame, [&] {
        if (++frames == 1) throw std::runtime_error("frame work failed");
    });
    Step(2);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "Splash");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "listener failed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "frame work failed"));
}

TEST_F(SceneTest, UnknownScenesAreReportedAndIgnored) {
    Step();
    engine::SceneManager::LoadScene("Nowhere");
    // The list has indices 0 to 2, so 7 is out of range; like the unknown name, it must leave no
    // load pending.
    engine::SceneManager::LoadScene(7);
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "build index 7"));
}

// Destroys another object of its scene from its own destroy hook, as a manager tidying up does,
// or keeps it for the next scene.
class Tidier : public engine::Component {
public:
    engine::GameObject* other = nullptr;
    bool keep = false;

protected:
    void OnDestroy() override {
        // Left null unless a scene builder sets it, in which case the hook does nothing.
        if (!other) return;
        if (keep)
            engine::DontDestroyOnLoad(*other);
        else
            engine::Destroy(*other);
    }
};

engine::PlayerOptions TidyingScenes() {
    engine::PlayerOptions options;
    options.buildList.push_back(
        {"Scenes/First.scene", [] {
             auto& tidier = engine::GameObject::Create("Tidier").AddComponent<Tidier>();
             // Tidier is made first and points at an object of its own scene, so its hook acts on
             // that object while the same unload is going on.
             tidier.other = &engine::GameObject::Create("Tidied");
         }});
    options.buildList.push_back({"Scenes/Second.scene", [] {
                                     for (int i = 0; i < 4; ++i)
                                         engine::GameObject::Create(fmt::format("New {}", i));
                                 }});
    options.buildList.push_back(
        {"Scenes/Relay.scene", [] { engine::SceneManager::LoadScene("Second"); }});
    options.buildList.push_back(
        {"Scenes/Keeping.scene", [] {
             auto& keeper = engine::GameObject::Create("Keeper").AddComponent<Tidier>();
             keeper.other = &engine::GameObject::Create("Kept");
             keeper.keep = true;
         }});
    return options;
}

class SceneUnloadTest : public testing_support::EngineFixture {
protected:
    SceneUnloadTest() : EngineFixture(TidyingScenes()) {}
};

TEST_F(SceneUnloadTest, DestroyRequestsMadeWhileUnloadingDoNotReachTheNextScene) {
    Step();
    engine::SceneManager::LoadScene(1);
    // The first frame swaps the scenes and the second gives a destroy request left over from the
    // unload time to act; all four new objects must outlast both.
    Step(2);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(engine::GameObject::Find(fmt::format("New {}", i)), nullptr) << i;
}

TEST_F(SceneUnloadTest, AnObjectKeptByADestroyHookWhileUnloadingSurvives) {
    Step();
    engine::SceneManager::LoadScene("Keeping");
    Step();
    // Unloading Keeping runs Keeper's hook, which moves Kept to the persistent scene after the
    // unload has begun. Kept must then be spared even though it belonged to the scene being torn
    // down.
    engine::SceneManager::LoadScene("Second");
    Step();
    const engine::GameObject* kept = engine::GameObject::Find("Kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->scene().name(), "DontDestroyOnLoad");
}

TEST_F(SceneUnloadTest, ALoadRequestedWhileBuildingASceneIsCarriedOutNextFrame) {
    Step();
    engine::SceneManager::LoadScene("Relay");
    Step();
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "Relay");
    // The request made inside Relay's builder must not be cleared when Relay's own load finishes;
    // it waits for the next Step.
    EXPECT_TRUE(engine::SceneManager::HasPendingLoad());
    Step();
    EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "Second");
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
}

TEST(SceneNames, PathsLoseFoldersAndExtension) {
    // Spaces in a name are kept, a bare name comes back whole, and both kinds of slash end a
    // folder.
    EXPECT_EQ(engine::SceneNameFromPath("Assets/Scenes/Cup Game.unity"), "Cup Game");
    EXPECT_EQ(engine::SceneNameFromPath("Splash"), "Splash");
    EXPECT_EQ(engine::SceneNameFromPath("a\\b\\Level 2.scene"), "Level 2");
}

}  // namespace
