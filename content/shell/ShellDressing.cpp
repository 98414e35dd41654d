/*
 * Adds the parts that level scenes share: the sun with the map enabler, the quest line, the
 * offline warning, and the time controller with its mixer groups. AddShellDressing takes a level
 * counted from 1 and turns it into an index from 0, for the environment slot and for the quest
 * table. Each controller sits on an object of its own and points to what it controls.
 */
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
#include "game/shell/UILocalization.h"

#include <array>
#include <memory>
#include <string>

namespace content {
namespace {

using engine::GameObject;

// The order is the key: level n reads entry n - 1, so level 7 gets index 6, "Level07_CarRepair". A
// new chapter goes at its level's place, and the array's size has to grow with it.
constexpr std::array<QuestLine, 19> kQuestLines{{
    {"Level01_RestaurantEntrance", "questLevel01", "Eat in the restaurant"},
    {"Level02_Restaurant", "questLevel02", "Have dinner like a rich man"},
    {"Level03_HousePurchase", "questLevel03", "Buy your own house"},
    {"Level04_OuterHouse", "questLevel04", "Repair the house outside"},
    {"Level05_InnerHouse", "questLevel05", "Repair the house inside"},
    {"Level06_Bedroom", "questLevel06", "Make the bedroom cosy"},
    {"Level07_CarRepair", "questLevel07", "Repair the old car"},
    {"Level08_ClubEntry", "questLevel08", "Get into the club"},
    {"Level09_Club", "questLevel09", "Party in the club"},
    {"Level10_StreetFight", "questLevel10", "Win the street fight"},
    {"Level11_Limousine", "questLevel11", "Ride in a limousine"},
    {"Level12_Hangover", "questLevel12", "Clean up after the party"},
    {"Level13_Beach", "questLevel13", "Enjoy a day at the beach"},
    {"Level14_SharkAttack", "questLevel14", "Survive the shark attack"},
    {"Level15_BeachNight", "questLevel15", "Spend a night at the beach"},
    {"Level16_SpaceOne", "questLevel16", "Fly into space"},
    {"Level17_SpaceTwo", "questLevel17", "Come back from space"},
    {"Level18_MarketOne", "questLevel18", "Sneak into the market"},
    {"Level19_MarketTwo", "questLevel19", "Get out of the market"},
}};

// A UI element of a screen-overlay canvas that never takes a touch.
template <class G>
G& Element(engine::Transform& parent, std::string name, glm::vec2 center, glm::vec2 size) {
    G& graphic = AddElement<G>(parent, std::move(name), center, size);
    // This holds for the full-screen offline warning too: it darkens the game, but touches pass
    // through it.
    graphic.raycastTarget = false;
    return graphic;
}

// Each call makes a new mixer, so the sound effects and the music don't share one.
std::shared_ptr<engine::AudioMixerGroup> MixerGroup(std::string name) {
    return std::make_shared<engine::AudioMixerGroup>(
        engine::AudioMixerGroup{std::move(name), std::make_shared<engine::AudioMixer>()});
}

void AddSunAndMap(engine::Transform& environment, int slot) {
    auto& sun = GameObject::Create("Sun").AddComponent<engine::Light>();
    sun.type = engine::LightType::Directional;
    sun.gameObject().transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto& map = GameObject::Create("MapEnabler").AddComponent<game::MapEnabler>();
    // The list is just long enough for this slot: slot 2 gives three entries, of which only the
    // last is set. The slot must not be negative.
    map.levels.resize(static_cast<std::size_t>(slot) + 1);
    map.levels[static_cast<std::size_t>(slot)] = &environment.gameObject();
    map.directionalLight = &sun;
    // Set after the map has chosen the chapter's light.
    sun.gameObject().AddComponent<game::LightEffect>();
}

// The label shows the English line first; its localization re-texts it in the other languages.
void AddQuestAndOfflineWarning(int level) {
    // Made first so that it writes the line before the label's localization starts.
    auto& quest = GameObject::Create("QuestText").AddComponent<game::CanvasLevelQuestManager>();
    auto& canvas = GameObject::Create("QuestCanvas").AddComponent<engine::Canvas>();
    auto& line = Element<engine::Text>(canvas.transform(), "Quest", {540, 1650}, {900, 80});
    line.fontSize = 28;
    quest._questText = &line;
    // The whole table is copied in, in level order, and not just this level's line. The strings
    // are copies because the table holds views.
    for (const QuestLine& entry : kQuestLines)
        quest._chapterQuestText.push_back(
            {std::string(entry.scene), std::string(entry.english), false});
    // The cast lets one comparison catch both ends: level 0 gives -1, which wraps to a huge index,
    // and level 20 gives 19, which is not below 19. Such a level gets no localization key.
    const auto index = static_cast<std::size_t>(level - 1);
    if (index < kQuestLines.size())
        line.gameObject().AddComponent<game::UILocalization>().Key = kQuestLines[index].key;

    auto& popUp =
        Element<engine::Image>(canvas.transform(), "ConnectionPopUp", {540, 960}, {1080, 1920});
    popUp.color = {0.0f, 0.0f, 0.0f, 0.6f};
    popUp.gameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    auto& panel =
        Element<engine::Image>(popUp.transform(), "ConnectionPanel", {540, 960}, {800, 400});
    Element<engine::Text>(panel.transform(), "ConnectionText", {400, 200}, {700, 300}).text =
        "No internet connection";
    popUp.gameObject().SetActive(false);
    // The check sits on an object of its own because the pop-up it controls starts inactive.
    GameObject::Create("ConnectionCheck").AddComponent<game::ConnectionPopUp>().connectionPopUp =
        &popUp.gameObject();
}

}  // namespace

// The span points into a constant with static lifetime, so callers may keep it.
std::span<const QuestLine> QuestLines() {
    return kQuestLines;
}

void AddShellDressing(engine::Transform& environment, int level) {
    AddSunAndMap(environment, game::MapEnabler::EnvironmentSlot(level - 1));
    AddQuestAndOfflineWarning(level);
    auto& time = GameObject::Create("TimeController").AddComponent<game::TimeController>();
    time.soundEffectMixerGroup = MixerGroup("SoundEffects");
    time.musicMixerGroup = MixerGroup("Music");
}

}  // namespace content
