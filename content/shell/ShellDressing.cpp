#include "content/shell/ShellDressing.h"

#include "content/ui/UiElements.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/TimeController.h"
#include "game/shell/CanvasLevelQuestManager.h"
#include "game/shell/ConnectionPopUp.h"
#include "game/shell/LightEffect.h"
#include "game/shell/MapEnabler.h"

#include <memory>
#include <string>

namespace content {
namespace {

using engine::GameObject;

// A UI element of a screen-overlay canvas that never takes a touch.
template <class G>
G& Element(engine::Transform& parent, std::string name, glm::vec2 center, glm::vec2 size) {
    G& graphic = AddElement<G>(parent, std::move(name), center, size);
    graphic.raycastTarget = false;
    return graphic;
}

std::shared_ptr<engine::AudioMixerGroup> MixerGroup(std::string name) {
    return std::make_shared<engine::AudioMixerGroup>(
        engine::AudioMixerGroup{std::move(name), std::make_shared<engine::AudioMixer>()});
}

void AddSunAndMap(engine::Transform& environment, int slot) {
    auto& sun = GameObject::Create("Sun").AddComponent<engine::Light>();
    sun.type = engine::LightType::Directional;
    sun.gameObject().transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto& map = GameObject::Create("MapEnabler").AddComponent<game::MapEnabler>();
    map.levels.resize(static_cast<std::size_t>(slot) + 1);
    map.levels[static_cast<std::size_t>(slot)] = &environment.gameObject();
    map.directionalLight = &sun;
    // Set after the map has chosen the chapter's light.
    sun.gameObject().AddComponent<game::LightEffect>();
}

void AddQuestAndOfflineWarning() {
    auto& canvas = GameObject::Create("QuestCanvas").AddComponent<engine::Canvas>();
    auto& quest = GameObject::Create("QuestText").AddComponent<game::CanvasLevelQuestManager>();
    auto& line = Element<engine::Text>(canvas.transform(), "Quest", {540, 1650}, {900, 80});
    line.fontSize = 28;
    quest._questText = &line;
    quest._chapterQuestText = {{"Level01_RestaurantEntrance", "Eat in the restaurant", false}};

    auto& popUp =
        Element<engine::Image>(canvas.transform(), "ConnectionPopUp", {540, 960}, {1080, 1920});
    popUp.color = {0.0f, 0.0f, 0.0f, 0.6f};
    popUp.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    auto& panel =
        Element<engine::Image>(popUp.transform(), "ConnectionPanel", {540, 960}, {800, 400});
    Element<engine::Text>(panel.transform(), "ConnectionText", {400, 200}, {700, 300}).text =
        "No internet connection";
    popUp.gameObject().SetActive(false);
    GameObject::Create("ConnectionCheck").AddComponent<game::ConnectionPopUp>().connectionPopUp =
        &popUp.gameObject();
}

}  // namespace

void AddShellDressing(engine::Transform& environment, int slot) {
    AddSunAndMap(environment, slot);
    AddQuestAndOfflineWarning();
    auto& time = GameObject::Create("TimeController").AddComponent<game::TimeController>();
    time.soundEffectMixerGroup = MixerGroup("SoundEffects");
    time.musicMixerGroup = MixerGroup("Music");
}

}  // namespace content
