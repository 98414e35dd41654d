#include "content/shell/Hud.h"

#include "content/ui/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/economy/LevelBar.h"
#include "game/shell/DollarUIAnim.h"
#include "game/shell/EnergyUIAnim.h"
#include "game/shell/HudCounters.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr const char* kDiamondIcon = "UI/FlyingDiamond";
constexpr const char* kEnergyIcon = "UI/FlyingEnergy";
constexpr glm::vec2 kIconSize{72, 72};

GameObject& BuildIcon(Transform* parent, const char* name, const char* sprite) {
    return AddElement(*parent, name, {0, 0}, kIconSize, sprite).gameObject();
}

void AddDiamonds(Transform& hud) {
    auto& icon = AddElement(hud, "DiamondIcon", {90, 1830}, kIconSize, "UI/Diamond");
    auto& count = AddText(hud, "DiamondText", {210, 1830}, {160, 80}, "0");
    count.gameObject().AddComponent<game::MoneyText>();
    auto& burst = AddStretched(hud, "DiamondBurst").gameObject().AddComponent<game::DollarUIAnim>();
    burst.uiIcon = engine::Resources::Load(kDiamondIcon);
    burst.uiIconTarget = &icon.transform();
    burst.beginScale = 1.2f;
}

void AddEnergy(Transform& hud) {
    auto& icon = AddElement(hud, "EnergyIcon", {350, 1830}, kIconSize, "UI/Energy");
    auto& number = AddText(hud, "EnergyNumber", {450, 1830}, {120, 80}, "0");
    auto& counter = icon.gameObject().AddComponent<game::EnergyText>();
    counter.moneyText = &number;
    counter.energyIcon = &icon;
    auto& burst = AddStretched(hud, "EnergyBurst").gameObject().AddComponent<game::EnergyUIAnim>();
    burst.uiIcon = engine::Resources::Load(kEnergyIcon);
    burst.uiIconTarget = &icon.transform();
    burst.beginScale = 1.2f;
}

void AddExperienceBar(Transform& hud) {
    auto& level = AddText(hud, "HudLevelText", {540, 1740}, {300, 80}, "");
    level.gameObject().AddComponent<game::LevelText>();

    auto& rank = AddText(hud, "CharacterLevelText", {160, 1650}, {240, 70}, "");
    rank.gameObject().AddComponent<game::CharacterLevelUI>()._levelText = &rank;

    auto& back = AddElement(hud, "ExpBar", {540, 1650}, {500, 50}, "UI/BarBack");
    Transform& bar = back.transform();
    auto& levelBar = back.gameObject().AddComponent<game::LevelBar>();
    levelBar.fillMask = &AddElement(bar, "ExpBarFill", {250, 25}, {500, 50}, "UI/BarFill");
    levelBar.progressText = &AddText(bar, "ExpBarProgress", {250, 25}, {300, 50}, "");
    levelBar.minPoint = &AddElement(bar, "ExpBarMin", {0, 25}, {2, 2}, "").transform();
    levelBar.maxPoint = &AddElement(bar, "ExpBarMax", {500, 25}, {2, 2}, "").transform();
    levelBar.expUI =
        &AddElement(bar, "ExpBarMarker", {0, 25}, {40, 60}, "UI/BarMarker").transform();
    levelBar.dayText = &AddText(hud, "DayText", {900, 1650}, {200, 70}, "");
}

}  // namespace

void RegisterHudResources() {
    static constexpr const char* kSprites[] = {"UI/Diamond", "UI/Energy", "UI/BarBack",
                                               "UI/BarFill", "UI/BarMarker"};
    RegisterSprites(kSprites);
    engine::Resources::Register(kDiamondIcon, [](Transform* parent) -> GameObject& {
        return BuildIcon(parent, "FlyingDiamond", "UI/Diamond");
    });
    engine::Resources::Register(kEnergyIcon, [](Transform* parent) -> GameObject& {
        return BuildIcon(parent, "FlyingEnergy", "UI/Energy");
    });
}

void AddHud() {
    auto& canvas = GameObject::Create("GameHud").AddComponent<engine::Canvas>();
    Transform& hud = canvas.transform();
    AddDiamonds(hud);
    AddEnergy(hud);
    AddExperienceBar(hud);
}

}  // namespace content
