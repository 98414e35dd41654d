/*
 * Builds, in code, the scenes that frame the story: the splash scene, a level's shell and the
 * placeholders for scenes without content. Small helpers each create one piece, either as an
 * object of its own or under a given transform, and the public builders call them in turn. Each of
 * these scenes gets a main camera and a game loop, but only the level shell leaves the loop's
 * automatic level loading on. The splash scene moves on when its logo animation completes, and the
 * energy game placeholder when its button is clicked.
 */
#include "content/shell/ShellScenes.h"

#include "content/economy/Board.h"
#include "content/economy/PassersBy.h"
#include "content/economy/StatsContent.h"
#include "content/services/PublisherLayer.h"
#include "content/services/ServicePanels.h"
#include "content/shell/Hud.h"
#include "content/ui/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/DeferredPart.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/shell/GameLoop.h"
#include "game/shell/GameSound.h"
#include "game/shell/LevelFlow.h"
#include "game/shell/QVLocalization.h"
#include "game/shell/SceneCamera.h"
#include "game/shell/SettingsLanguageButton.h"
#include "game/shell/SettingsPanel.h"
#include "game/shell/SettingsToggleButton.h"
#include "game/shell/SplashScreenManager.h"
#include "game/shell/UILocalization.h"

#include <memory>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

// The sprite paths that RegisterShellSprites hands over. The builders below name their sprites by
// these same strings, so the path of a new element belongs here too.
constexpr const char* kSprites[] = {"UI/Logo",     "UI/Panel",    "UI/Button",   "UI/Settings",
                                    "UI/SoundOn",  "UI/SoundOff", "UI/HapticOn", "UI/HapticOff",
                                    "UI/Dropdown", "UI/Close"};

// The energy games come from kEnergyGameScenes, so a game added to that array is excluded here
// without another change.
void AddGameLoop(bool dontLoadAutoLevel) {
    auto& loop = GameObject::Create("GameLoop").AddComponent<game::GameLoop>();
    loop.excludeLevels = {"marlow_scene", std::string(kSplashScene), std::string(kMetaHouseScene)};
    for (std::string_view game : kEnergyGameScenes) loop.excludeLevels.emplace_back(game);
    loop.dontLoadAutoLevel = dontLoadAutoLevel;
}

void AddMainCamera() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0.0f, 6.0f, -10.0f});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<game::SceneCamera>();
}

// The key is used twice: copied into the object's name first and moved into Key afterwards, so the
// move has to stay last.
void AddLabel(Transform& parent, std::string key, glm::vec2 center, std::string shown) {
    auto& text = AddText(parent, key + " Label", center, {400, 80}, std::move(shown));
    text.gameObject().AddComponent<game::UILocalization>().Key = std::move(key);
}

// Toggle can be any component with button, image, spriteOn and spriteOff members, which lets sound
// and vibration share this body. The button is built with the on sprite, whatever the setting is.
template <class Toggle>
void AddToggle(Transform& window, std::string name, float y, std::string on, std::string off) {
    engine::Button& button = AddButton(window, std::move(name), {560, y}, {160, 160}, on);
    auto& toggle = button.gameObject().AddComponent<Toggle>();
    toggle.button = &button;
    toggle.image = button.GetComponent<engine::Image>();
    toggle.spriteOn = std::move(on);
    toggle.spriteOff = std::move(off);
}

// Image, dropdown and language component share one object. The listener is bound to this
// particular choice component, which in turn holds the dropdown it answers to.
void AddLanguageChoice(Transform& window) {
    auto& image = AddElement(window, "LanguageDropdown", {560, 340}, {320, 120}, "UI/Dropdown");
    auto& dropdown = image.gameObject().AddComponent<engine::Dropdown>();
    dropdown.captionImage = &image;
    auto& choice = image.gameObject().AddComponent<game::SettingsLanguageButton>();
    choice.dropdown = &dropdown;
    dropdown.onValueChanged.AddListener<&game::SettingsLanguageButton::OnLanguageChanged>(&choice);
}

// The HUD's settings button and the settings panel it opens (hidden until then).
void AddSettingsHud() {
    auto& canvas = GameObject::Create("HUD").AddComponent<engine::Canvas>();
    Transform& hud = canvas.transform();
    engine::Button& opener =
        AddButton(hud, "SettingsButton", {990, 1830}, {140, 140}, "UI/Settings");

    // The full-size image is black at 0.6 opacity and dims the scene behind the window. The canvas
    // group starts at alpha 0, and the whole object is switched off at the end of this function.
    GameObject& panelObject = AddStretched(hud, "SettingsPanel").gameObject();
    panelObject.AddComponent<engine::Image>().color = {0, 0, 0, 0.6f};
    auto& panel = panelObject.AddComponent<engine::CanvasGroup>();
    panel.SetAlpha(0.0f);

    // The window and its close button are built with the scene, as the first of their names;
    // the labels, toggles and language choice in front of the button when the panel first opens,
    // or in a frame after the scene's start.
    Transform& window =
        AddElement(panelObject.transform(), "Window", {540, 960}, {800, 1000}, "UI/Panel")
            .transform();
    engine::Button& close = AddButton(window, "CloseButton", {400, 120}, {300, 120}, "UI/Close");
    // The window is captured by reference, which outlives this function because it refers to the
    // scene object's transform and not to a local. The part is attached to the panel that holds
    // that window.
    engine::DeferredPart::Add(panelObject, [&window] {
        AddInFront(window, [&window] {
            AddLabel(window, "Settings", {400, 900}, "Settings");
            // Label and control of a row share their y. Rows lie 180 apart (700, 520, 340), so the
            // 160 high toggles leave a gap of 20 between them.
            AddLabel(window, "Sound", {240, 700}, "Sound");
            AddToggle<game::SettingsSoundButton>(window, "SoundButton", 700, "UI/SoundOn",
                                                 "UI/SoundOff");
            AddLabel(window, "Vibration", {240, 520}, "Vibration");
            AddToggle<game::SettingsHapticButton>(window, "HapticButton", 520, "UI/HapticOn",
                                                  "UI/HapticOff");
            AddLabel(window, "Language", {240, 340}, "Language");
            AddLanguageChoice(window);
        });
    });

    // The opener sits on the HUD button outside the panel, because the panel itself is inactive
    // until it is opened. Opener and closer get the same canvas group and window, so both act on
    // one panel.
    auto& open = opener.gameObject().AddComponent<game::SettingsPanelOpener>();
    open.button = &opener;
    open.settingsPanelT = &panel;
    open.popUp = &window;
    auto& closer = close.gameObject().AddComponent<game::SettingsPanelCloser>();
    closer.button = &close;
    closer.openerButton = &opener;
    closer.settingsPanelT = &panel;
    closer.popUp = &window;
    panelObject.SetActive(false);
}

}  // namespace

void BuildSplashScene() {
    BuildPublisherLayer(LoadPublisherConfig());
    AddMainCamera();
    // Automatic loading stays off here, so that the logo can play to its end; the listener below
    // then calls LoadLevel.
    AddGameLoop(true);
    auto& canvas = GameObject::Create("Canvas").AddComponent<engine::Canvas>();
    auto& logo = AddElement(canvas.transform(), "Logo", {540, 960}, {600, 600}, "UI/Logo");
    auto& splash =
        GameObject::Create("SplashScreenManager").AddComponent<game::SplashScreenManager>();
    splash.logo = &logo;
    splash.onSplashLogoAnimationComplete.AddListener<&game::SplashScreenManager::LoadLevel>(
        &splash);
}

void BuildLevelPlaceholderScene() {
    AddMainCamera();
    AddGameLoop(false);
    GameObject::Create("GameSound").AddComponent<game::GameSound>();
    GameObject::Create("Localization").AddComponent<game::QVLocalization>();
    AddSettingsHud();
    AddBoardToLevel();
    // The character's progress comes before the HUD because it creates the stats button that
    // AddHud takes.
    engine::Button& statsButton = AddCharacterProgress();
    AddPassersByToLevel();
    AddLevelServices();
    AddHud(statsButton);
    AddBegCameras();
}

void AddSceneShell() {
    AddMainCamera();
    AddGameLoop(true);
}

void BuildNotYetBuiltScene() {
    AddSceneShell();
}

void BuildEnergyGameNotBuiltScene() {
    AddSceneShell();
    auto& canvas = GameObject::Create("Canvas").AddComponent<engine::Canvas>();
    AddText(canvas.transform(), "NotBuilt", {540, 1100}, {900, 140}, "THIS GAME IS NOT BUILT YET");
    AddButton(canvas.transform(), "BackToLevelButton", {540, 800}, {420, 140})
        .onClick.AddListener([] { game::LevelFlow::LoadLevel(); });
}

void RegisterShellSprites() {
    RegisterSprites(kSprites);
}

}  // namespace content
