/*
 * Runs many small shell scripts together in one hand-built level scene and checks what each does
 * to the objects around it. BuildScriptsScene wires the components to their targets, and the
 * fixture starts the run and steps one frame, so each test begins after the scripts' first frame.
 * Tests then raise events, call a script or change the device state, let time pass and read the
 * result. The material and the render texture live in the fixture rather than the scene, which
 * lets a test inspect them after the scene is gone.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/rendering/Texture.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/economy/BegController.h"
#include "game/framework/Events.h"
#include "game/hud/CommonCharacterPopUp.h"
#include "game/shell/ButtonEffects.h"
#include "game/shell/CanvasLevelQuestManager.h"
#include "game/shell/CommonMaterialSetter.h"
#include "game/shell/ConnectionPopUp.h"
#include "game/shell/FogDisabler.h"
#include "game/shell/GameRenderTextureSetter.h"
#include "game/shell/LightEffect.h"
#include "game/shell/LoadingText.h"
#include "game/shell/MapEnabler.h"
#include "game/shell/TabController.h"
#include "tests/support/RunFixture.h"
#include "tests/support/UiScene.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using engine::GameObject;
using engine::RenderSettings;
using testing_support::MakeElement;

// What the scripts' test scene shares with its tests: made before the first run.
struct Shared {
    std::shared_ptr<engine::Material> unlit = std::make_shared<engine::Material>();
    // Created at 256 by 256, so the screen size expected later has to come from the script that
    // holds it.
    std::shared_ptr<engine::RenderTexture> gameView =
        std::make_shared<engine::RenderTexture>(256, 256, 0, engine::RenderTextureFormat::ARGB32);
};
// The scene builder takes no arguments, so it reaches the fixture's state through this pointer. It
// is null whenever no fixture is alive.
Shared* shared = nullptr;

// A level scene's dressing as the scenes set it up: the offline pop-up, six environments and
// the sun, the quest line, tabs, the stats window over the HUD, the loading label, the auto-beg
// button's icons, a fogless camera and the game view's texture.
void BuildScriptsScene() {
    auto& canvas = testing_support::MakeCanvas("Hud");
    auto& hud = canvas.gameObject().AddComponent<engine::CanvasGroup>();

    auto& popUp =
        MakeElement(canvas.transform(), "ConnectionPopUp", {540, 960}, {1080, 1920}).gameObject();
    // Starts transparent and inactive, so the full alpha and active state seen later must come
    // from the pop-up script.
    popUp.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    MakeElement(popUp.transform(), "Panel", {540, 960}, {600, 300});
    popUp.SetActive(false);
    GameObject::Create("Connection").AddComponent<game::ConnectionPopUp>().connectionPopUp = &popUp;

    auto& map = GameObject::Create("Map").AddComponent<game::MapEnabler>();
    // The number in each name equals its index in levels, which the environment test relies on
    // when it looks them up by name.
    for (int i = 0; i < 6; ++i)
        map.levels.push_back(&GameObject::Create("Environment" + std::to_string(i)));
    auto& sun = GameObject::Create("Sun").AddComponent<engine::Light>();
    sun.type = engine::LightType::Directional;
    // Differs from both 1.5 and 1.7, the intensities the tests expect, so neither can pass by
    // being left untouched.
    sun.intensity = 1.2f;
    sun.gameObject().AddComponent<game::LightEffect>();
    map.directionalLight = &sun;

    auto& quest = GameObject::Create("Quest").AddComponent<game::CanvasLevelQuestManager>();
    quest._questText =
        &MakeElement<engine::Text>(canvas.transform(), "Quest", {540, 1800}, {900, 100});
    // The scene is registered as Level01, so the first row is the one that should be shown and the
    // second should be passed over.
    quest._chapterQuestText = {{"Level01", "Get into the restaurant", true},
                               {"Level02", "Keep begging", false}};

    auto& tabs = GameObject::Create("Tabs").AddComponent<game::TabController>();
    // The tabs and the line share one parent because the test reads their drawing order from their
    // order as children.
    auto& tabRow = GameObject::Create("TabRow", &canvas.transform());
    tabs.tabLine = &MakeElement(tabRow.transform(), "TabLine", {540, 1500}, {1080, 4}).transform();
    tabs.defaultPanelBG = &MakeElement(canvas.transform(), "PanelBG", {540, 900}, {1000, 1000});
    for (int i = 0; i < 3; ++i) {
        const float f = static_cast<float>(i);
        auto& tab = testing_support::MakeButton(tabRow.transform(), "Tab" + std::to_string(i),
                                                {200.0f + 300 * f, 1550}, {280, 90});
        auto& panel = GameObject::Create("Panel" + std::to_string(i), &canvas.transform());
        // The red part is a tenth of the index, so the background colour tells which tab is open:
        // 0.0 for Tab0, 0.1 for Tab1.
        tabs.tabsWithPanel.push_back({&tab, &panel, glm::vec4(0.1f * f, 0.2f, 0.3f, 1.0f)});
        // The listener outlives this pass of the loop, so it keeps its own copy of the pointer.
        // The tabs component it refers to must live as long as the button can be tapped.
        engine::Button* self = &tab;
        tab.onClick.AddListener([&tabs, self] { tabs.Select(self); });
    }

    auto& window = MakeElement(canvas.transform(), "Stats", {540, 960}, {1000, 1600})
                       .gameObject()
                       .AddComponent<engine::CanvasGroup>();
    MakeElement(window.transform(), "StatsPanel", {540, 960}, {900, 1400});
    window.gameObject().SetActive(false);
    auto& stats = GameObject::Create("StatsPopUp").AddComponent<game::CommonCharacterPopUp>();
    stats.commonCharacterPopUp = &window;
    stats.inGameCanvasGroup = &hud;
    GameObject::Create("Unlit").AddComponent<game::CommonMaterialSetter>().defaultUnlit =
        shared->unlit;

    MakeElement<engine::Text>(canvas.transform(), "Loading", {540, 200}, {400, 80})
        .gameObject()
        .AddComponent<game::LoadingText>();

    auto& offer = MakeElement(canvas.transform(), "AutoBegOffer", {900, 400}, {200, 200});
    auto& effects = offer.gameObject().AddComponent<game::ButtonEffects>();
    effects.adIcon = &MakeElement(offer.transform(), "AdIcon", {0, 0}, {60, 60}).transform();
    effects.container = &GameObject::Create("Container", &offer.transform()).transform();
    // A rest position away from the origin shows that the loop returns to where it began rather
    // than to zero.
    effects.container->SetLocalPosition({5, 10, 0});
    effects.handIcon = &GameObject::Create("Hand", &offer.transform());
    effects.fastForwardIcon = &GameObject::Create("FastForward", &offer.transform());
    // The hand starts hidden and the fast-forward icon shown, the reverse of what the test expects
    // once the script has run.
    effects.handIcon->SetActive(false);

    auto& camera = GameObject::Create("OverlayCamera").AddComponent<engine::Camera>();
    camera.gameObject().AddComponent<game::FogDisabler>();
    camera.gameObject().AddComponent<game::GameRenderTextureSetter>().texture = shared->gameView;
}

class ShellScriptsTest : public testing_support::RunFixture {
protected:
    ShellScriptsTest()
        : RunFixture([] {
              return std::vector<engine::SceneEntry>{
                  {"Scenes/Levels/Level01.scene", BuildScriptsScene}};
          }) {
        // Must come before Start, because building the scene reads shared.
        shared = &state;
        Start();
        Step();
    }
    // Cleared before the member state is destroyed, so the pointer is never left dangling between
    // tests.
    ~ShellScriptsTest() override { shared = nullptr; }

    template <class T>
    static T& The() {
        // The result is dereferenced unchecked, so the type must be present in the scene.
        return *engine::FindObjectOfType<T>(true);
    }
    // The name must exist. Find has to return inactive objects too, since Active is asked about
    // hidden environments and panels.
    static GameObject& Named(std::string_view name) { return *GameObject::Find(name); }
    static bool Active(std::string_view name) { return Named(name).activeSelf(); }

    Shared state;
};

TEST_F(ShellScriptsTest, TheOfflinePopUpFollowsTheConnection) {
    auto& connection = The<game::ConnectionPopUp>();
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(connection.IsShown()) << "the first look comes after its delay";
    ASSERT_TRUE(RunUntil([&] { return connection.IsShown(); }, 2.5f));
    // IsShown turns true before the opening animation is over, so this wait lets the alpha and the
    // panel's scale reach 1.
    RunFor(0.3f);
    EXPECT_TRUE(Active("ConnectionPopUp"));
    EXPECT_FLOAT_EQ(Named("ConnectionPopUp").GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Named("Panel").transform().localScale().x, 1.0f);

    engine::Device::SetInternetReachability(
        engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(RunUntil([&] { return !connection.IsShown(); }, 2.0f));
    // The same holds on the way out: the script reports hidden first, and the object is checked
    // for being inactive a little later.
    RunFor(0.3f);
    EXPECT_FALSE(Active("ConnectionPopUp"));
}

TEST_F(ShellScriptsTest, EachChapterHasItsEnvironmentLightAndFog) {
    // Its first frame dressed the first chapter.
    EXPECT_TRUE(Active("Environment0"));
    EXPECT_FALSE(Active("Environment1"));
    EXPECT_FLOAT_EQ(The<engine::Light>().intensity, 1.5f);

    const glm::vec4 neutral{0.5f, 0.5f, 0.5f, 1.0f};
    // Byte colours scaled to the range 0 to 1, so 156 becomes about 0.61. The comparison below is
    // exact, which makes the form of this division matter.
    const glm::vec4 violet = glm::vec4(156, 115, 180, 255) / 255.0f;
    const glm::vec4 pink = glm::vec4(226, 175, 255, 255) / 255.0f;
    struct Case {
        int b;
        std::vector<bool> active;
        float intensity;
        glm::vec4 fog;
    };
    // The map number is not an environment index. Maps 1 and 2 share environment 1, map 4 turns on
    // environments 3 and 4 together, -1 acts like 0 and 9 acts like 6.
    const Case cases[] = {
        {-1, {1, 0, 0, 0, 0, 0}, 1.5f, neutral}, {0, {1, 0, 0, 0, 0, 0}, 1.5f, neutral},
        {1, {0, 1, 0, 0, 0, 0}, 1.7f, neutral},  {2, {0, 1, 0, 0, 0, 0}, 1.7f, neutral},
        {3, {0, 0, 1, 0, 0, 0}, 1.7f, neutral},  {4, {0, 0, 0, 1, 1, 0}, 1.7f, neutral},
        {5, {0, 0, 0, 0, 1, 0}, 1.7f, violet},   {6, {0, 0, 0, 0, 0, 1}, 1.7f, pink},
        {9, {0, 0, 0, 0, 0, 1}, 1.7f, pink},
    };
    for (const Case& c : cases) {
        // Put back before each case, so a colour set by an earlier row cannot carry over into the
        // next.
        RenderSettings::SetFogColor(neutral);
        The<game::MapEnabler>().SetMap(c.b);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Active("Environment" + std::to_string(i)), c.active[i]) << c.b << " " << i;
        EXPECT_FLOAT_EQ(The<engine::Light>().intensity, c.intensity) << c.b;
        EXPECT_EQ(RenderSettings::fogColor(), c.fog) << c.b;
    }
    EXPECT_EQ(RenderSettings::fogStartDistance(), 2.0f);
    EXPECT_EQ(RenderSettings::fogEndDistance(), 20.0f);
}

TEST_F(ShellScriptsTest, QuestTextAndTabsRememberedAcrossRuns) {
    auto& quest = *The<game::CanvasLevelQuestManager>()._questText;
    EXPECT_EQ(quest.text, "Get into the restaurant");
    EXPECT_TRUE(quest.enableWordWrapping);

    // A fresh install opens the second tab.
    auto tabOpen = [](int i) { return Active("Panel" + std::to_string(i)); };
    EXPECT_EQ((std::vector<bool>{tabOpen(0), tabOpen(1), tabOpen(2)}),
              (std::vector<bool>{false, true, false}));
    // The open tab's own button is disabled, and it becomes usable again once another tab is
    // chosen.
    EXPECT_FALSE(Named("Tab1").GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(The<engine::Image>().color, glm::vec4(1.0f)) << "not the background";
    // The tap goes through the button's listener to Select, so the wiring in the scene is tested
    // along with the controller.
    TapOn(Named("Tab0"));
    EXPECT_EQ((std::vector<bool>{tabOpen(0), tabOpen(1), tabOpen(2)}),
              (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(Named("Tab1").GetComponent<engine::Button>()->interactable);
    // Later children are drawn over earlier ones, so the chosen tab must be last with the line
    // just beneath it.
    const auto& row = Named("TabRow").transform();
    EXPECT_EQ(row.GetChild(row.childCount() - 1)->gameObject().name(), "Tab0") << "drawn on top";
    EXPECT_EQ(row.GetChild(row.childCount() - 2)->gameObject().name(), "TabLine");
    EXPECT_EQ(Named("PanelBG").GetComponent<engine::Image>()->color,
              glm::vec4(0.0f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(engine::PrefsStore::GetInt("LastSavedTab"), 0);

    // The saved values survive the restart, so the first tab opens this time instead of the
    // second.
    Restart();
    Step();
    EXPECT_TRUE(tabOpen(0));
    EXPECT_FALSE(tabOpen(1));
}

TEST_F(ShellScriptsTest, TheStatsWindowHoldsTheStoryAndDarkensTheUnlitMaterial) {
    auto& stats = The<game::CommonCharacterPopUp>();
    auto& hud = *Named("Hud").GetComponent<engine::CanvasGroup>();
    auto& window = *Named("Stats").GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(state.unlit->GetColor("_TintColor"), glm::vec4(1.0f));

    stats.ShowPopUp();
    // The story flag and the HUD's raycasts change within the call itself. The alphas and the
    // panel's scale are read only after the animation has had time to finish.
    EXPECT_TRUE(game::BegController::IsStoryOngoing());
    EXPECT_FALSE(hud.blocksRaycasts);
    RunFor(0.3f);
    EXPECT_TRUE(window.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(window.alpha(), 1.0f);
    EXPECT_TRUE(window.blocksRaycasts);
    EXPECT_FLOAT_EQ(Named("StatsPanel").transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(hud.alpha(), 0.0f);
    EXPECT_EQ(state.unlit->GetColor("_TintColor"),
              glm::vec4(123.0f / 255, 123.0f / 255, 123.0f / 255, 1.0f));

    stats.HidePopUo();
    EXPECT_FALSE(game::BegController::IsStoryOngoing());
    // Input is handed back to the HUD at once, while the window object stays active until its fade
    // is done.
    EXPECT_FALSE(window.blocksRaycasts);
    EXPECT_TRUE(hud.blocksRaycasts);
    RunFor(0.3f);
    EXPECT_FALSE(window.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(hud.alpha(), 1.0f);
    EXPECT_EQ(state.unlit->GetColor("_TintColor"), glm::vec4(1.0f));

    // Opened again so that the scene ends with the window up. The material outlives the scene, so
    // a dark tint left on it would carry over to whatever uses it next.
    stats.ShowPopUp();
    Stop();  // the scene goes with the window open: the material is left white
    EXPECT_EQ(state.unlit->GetColor("_TintColor"), glm::vec4(1.0f));
}

TEST_F(ShellScriptsTest, LightFogAndTextureFollowTheirTriggers) {
    auto& sun = The<engine::Light>();
    // Read from the light rather than written as a number, because the map script has already
    // changed the intensity set in the scene.
    const float rest = sun.intensity;
    game::Events::InvokeEvent(game::EventName::LevelUp, 2);
    EXPECT_FLOAT_EQ(sun.intensity, game::LightEffect::kDark);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(sun.intensity, game::LightEffect::kDark) << "waits 0.25 s";
    // This makes 0.8 s since the event: the wait of 0.25 s, then up to 0.55 s for the light to
    // come back.
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(sun.intensity, rest);

    RenderSettings::SetFog(true);
    auto& camera = *Named("OverlayCamera").GetComponent<engine::Camera>();
    camera.Render();
    EXPECT_FALSE(camera.lastRenderHadFog());
    // Fog is left out for this camera's render only, so the global setting must still be on
    // afterwards.
    EXPECT_TRUE(RenderSettings::fog());
    // With the script off the same camera renders fog, which shows that the script was what held
    // it back.
    Named("OverlayCamera").GetComponent<game::FogDisabler>()->SetEnabled(false);
    camera.Render();
    EXPECT_TRUE(camera.lastRenderHadFog());

    EXPECT_EQ(state.gameView->width, engine::Screen::width());
    EXPECT_EQ(state.gameView->height, engine::Screen::height());
}

TEST_F(ShellScriptsTest, AttentionLoopsPulseAndComeBack) {
    auto& effects = The<game::ButtonEffects>();
    EXPECT_TRUE(effects.handIcon->activeSelf());
    EXPECT_FALSE(effects.fastForwardIcon->activeSelf());
    const glm::vec3 rest{5, 10, 0};
    RunFor(1.4f);
    EXPECT_EQ(effects.container->localPosition(), rest) << "1.5 s of rest first";
    // Out 20 to the left in 0.75 s, then back.
    float leftmost = rest.x;
    float largest = 0.0f;
    // The condition is never true, so RunUntil acts as a sampler here: it runs the full 0.84 s and
    // records the extremes as it goes. Together with the 1.4 s before, that ends close to 2.25 s,
    // the far point of the swing (1.5 s of rest plus 0.75 s out).
    RunUntil(
        [&] {
            leftmost = std::min(leftmost, effects.container->localPosition().x);
            largest = std::max(largest, effects.adIcon->localScale().x);
            return false;
        },
        0.84f);
    EXPECT_NEAR(leftmost, rest.x - 20.0f, 0.05f);
    EXPECT_NEAR(largest, 1.05f, 0.01f);
    // About 3.54 s in: the container is back at 3 s and the next swing is not due until 4.5 s.
    RunFor(1.3f);  // back, and resting again before the next round
    EXPECT_EQ(effects.container->localPosition(), rest);
    EXPECT_FLOAT_EQ(effects.adIcon->localScale().x, 0.9f);
    // Now about 5.04 s in, so the second swing is well under way.
    RunFor(1.5f);
    EXPECT_LT(effects.container->localPosition().x, rest.x) << "and again";

    // Both icons are set the wrong way round first, so the event has to correct them for the
    // checks to pass.
    effects.handIcon->SetActive(false);
    effects.fastForwardIcon->SetActive(true);
    game::Events::InvokeEvent(game::EventName::ConfigFetched);
    EXPECT_TRUE(effects.handIcon->activeSelf());
    EXPECT_FALSE(effects.fastForwardIcon->activeSelf());

    auto& loading = *Named("Loading").GetComponent<engine::Text>();
    // Starts invisible, so the full alpha checked after 0.75 s has to come from the fade.
    loading.color.a = 0.0f;
    Named("Loading").GetComponent<game::LoadingText>()->ShowLoadingText();
    RunFor(0.75f);
    EXPECT_NEAR(loading.color.a, 1.0f, 1e-3f);
    float faintest = 1.0f;
    // Samples the alpha over 0.8 s in the same way, since the faintest moment may fall between two
    // fixed checks.
    RunUntil(
        [&] {
            faintest = std::min(faintest, loading.color.a);
            return false;
        },
        0.8f);
    EXPECT_LT(faintest, 0.01f);
    RunFor(0.7f);
    EXPECT_GT(loading.color.a, 0.9f) << "and back, endlessly";
    // The loop has no end of its own, so hiding the label must also stop the tween that works on
    // its text.
    Named("Loading").SetActive(false);
    EXPECT_FALSE(engine::Tweens::IsTweening(loading));
}

}  // namespace
