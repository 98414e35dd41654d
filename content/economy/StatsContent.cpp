/*
 * Assembles the character's progress in a level: its manager objects, a HUD canvas with the stats
 * button, and a window on a canvas of its own above the HUD. The HUD's group and the Stats
 * component are made first, because building the window hands its count text to the Stats and its
 * continue button needs the HUD's group. The stats button and the continue button then hold the
 * same two groups, the one to open the window and the other to close it. The rows come from a
 * table and are built later, in a deferred part of the window.
 */
#include "content/economy/StatsContent.h"

#include "content/economy/Board.h"
#include "content/ui/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/DeferredPart.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/economy/StatButtonBase.h"
#include "game/economy/StatButtonTutorial.h"
#include "game/economy/StatPanelOpener.h"
#include "game/economy/StatPointUpdater.h"
#include "game/economy/StateIncreaserWithHolding.h"
#include "game/economy/Stats.h"
#include "game/economy/StepEnergySetter.h"
#include "game/economy/UpgradeStepHighlight.h"
#include "game/services/RewardedItem.h"
#include "game/story/CharacterData.h"

#include <memory>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr const char* kSprites[] = {"UI/Stats",    "UI/Badge",     "UI/BarBack",   "UI/BarFill",
                                    "UI/Upgrade",  "UI/Rewarded",  "UI/Hand",      "UI/Continue",
                                    "UI/StatLuck", "UI/StatMerge", "UI/StatCrowd", "UI/StatEnergy"};

// A row's statIndex is what ties it to its stat: it picks the button's component and the extras
// under the bar. The order in the table only sets the place in the window, so rows can be swapped
// without upgrading another stat.
struct StatRow {
    int statIndex;
    const char* name;
    const char* title;
    const char* icon;
};

// Top to bottom in the window.
constexpr StatRow kRows[] = {
    {0, "Luck", "LUCK", "UI/StatLuck"},
    {1, "MaxMerge", "MERGE", "UI/StatMerge"},
    {2, "Crowd", "CROWD", "UI/StatCrowd"},
    {3, "Energy", "ENERGY", "UI/StatEnergy"},
};

// The bar is centred at x 420, so it runs from 180 to 660. The step labels under the bars start
// from that 180 as a plain number, which has to follow when the width or the centre changes.
constexpr float kBarWidth = 480.0f;

engine::ParticleSystem& AddParticle(Transform& parent, std::string name, float duration) {
    auto& particle =
        GameObject::Create(std::move(name), &parent).AddComponent<engine::ParticleSystem>();
    particle.duration = duration;
    particle.startLifetime = 0.5f;
    return particle;
}

// Luck and crowd have button classes of their own; merge and energy fall through to the base
// class. The result is returned as the base, so AddStatRow wires all four alike.
game::StatButtonBase& AddStatButtonFor(GameObject& object, int statIndex) {
    switch (statIndex) {
        case 0:
            return object.AddComponent<game::StatButton_Luck>();
        case 2:
            return object.AddComponent<game::StatButton_Crowd>();
        default:
            return object.AddComponent<game::StatButtonBase>();
    }
}

// One stat's row: its icon and title, the bar with its level texts, the upgrade button that is
// held to repeat, and the rewarded free level over it.
engine::Button& AddStatRow(Transform& window, const StatRow& row, float y) {
    // The row's object is stretched over the whole window, so the positions below are the window's
    // own and y alone moves a row.
    Transform& rowT = AddStretched(window, std::string(row.name) + "Row").transform();
    AddElement(rowT, "Icon", {110, y}, {120, 120}, row.icon).raycastTarget = false;
    AddText(rowT, "Title", {330, y + 50}, {260, 60}, row.title);

    auto& back = AddElement(rowT, "BarBack", {420, y - 20}, {kBarWidth, 40}, "UI/BarBack");
    back.raycastTarget = false;
    auto& fill = AddElement(back.transform(), "Fill", {0, 20}, {0, 40}, "UI/BarFill");
    fill.raycastTarget = false;
    // With the pivot on the left edge the fill grows to the right only. The position is set again
    // afterwards so that it counts for that edge: x 0 is the bar's left end and y 20 the middle of
    // its height of 40. The width starts at 0, and setFillByRectTransform below has the stat drive
    // it: half full would be 240 of 480.
    fill.gameObject().GetComponent<engine::UIRect>()->SetPivot({0.0f, 0.5f});
    fill.gameObject().GetComponent<engine::UIRect>()->SetAnchoredPosition({0, 20});
    auto& stepText = AddText(rowT, "StepText", {560, y + 50}, {200, 60}, "");
    auto& levelText = AddText(rowT, "LevelText", {420, y - 80}, {200, 50}, "");

    engine::Button& upgrade = AddButton(rowT, "Upgrade", {830, y}, {220, 140}, "UI/Upgrade");
    auto& buttonText = AddText(upgrade.transform(), "Label", {110, 70}, {200, 80}, "+1");
    // As large as the upgrade button and centred on it, at half of 220 by 140, so while it is
    // shown it covers that button whole.
    engine::Button& unlock =
        AddButton(upgrade.transform(), "Unlock", {110, 70}, {220, 140}, "UI/Rewarded");
    auto& offer = unlock.gameObject().AddComponent<game::RewardedItem>();
    offer.rewardedButton = &unlock;

    game::StatButtonBase& stat = AddStatButtonFor(upgrade.gameObject(), row.statIndex);
    stat.statIndex = row.statIndex;
    stat.button = &upgrade;
    stat.buttonText = &buttonText;
    stat.stepText = &stepText;
    stat.stepLevelText = &levelText;
    stat.fillImage = &fill;
    stat.setFillByRectTransform = true;
    upgrade.gameObject().AddComponent<game::StateIncreaserWithHolding>();
    return upgrade;
}

// The energy bank each energy step gives, under the energy bar.
void AddEnergySteps(Transform& window, float y) {
    for (int step = 1; step <= 4; ++step) {
        // Splits the bar into quarters and puts each label at the end of its quarter: x is 300,
        // 420, 540 and 660.
        const float x = 180.0f + kBarWidth * static_cast<float>(step) / 4.0f;
        auto& label =
            AddText(window, "EnergyStep" + std::to_string(step), {x, y - 130}, {120, 50}, "");
        label.gameObject().AddComponent<game::StepEnergySetter>().step = step;
    }
}

// The luck levels at which the lowest thrown note goes up a tier, along the luck bar, each with
// that note's value; the first step stands for the start of the bar.
constexpr int kLuckSteps[] = {0, 10, 23, 40};

// Places each label at its level's share of the bar: level 10 is a quarter along, at x 300, and
// level 23 is 0.575 along, at x 456. The divisor 40 is the last entry of kLuckSteps, so the two
// have to change together. The highlight is added once the labels are the row's children.
game::UpgradeStepHighlight& AddLuckSteps(Transform& window, float y) {
    Transform& row = AddStretched(window, "LuckSteps").transform();
    for (int tier = 0; tier < 4; ++tier) {
        const float share = static_cast<float>(kLuckSteps[tier]) / 40.0f;
        AddText(row, "LuckStep" + std::to_string(tier + 1), {180.0f + kBarWidth * share, y - 130},
                {100, 50}, "$" + std::to_string(kNoteCash[static_cast<std::size_t>(tier)]));
    }
    return row.gameObject().AddComponent<game::UpgradeStepHighlight>();
}

// A hint hand over the button until that button is pressed once.
GameObject& AddHintHand(engine::Button& button, std::string name, glm::vec2 center) {
    auto& hand = AddElement(button.transform(), std::move(name), center, {120, 120}, "UI/Hand");
    // The hand lies over the button it points at and would otherwise take the very tap it asks
    // for.
    hand.raycastTarget = false;
    auto& hint = hand.gameObject().AddComponent<game::StatButtonTutorial>();
    hint.button = &button;
    hint.image = &hand;
    return hand.gameObject();
}

// The stat rows and the continue button, which nothing reads before the window first opens.
void AddStatRows(Transform& window, engine::CanvasGroup& panel, engine::CanvasGroup& hud) {
    // The rows' heights come out as 1120, 850, 580 and 310, which leaves the bottom of the window
    // to the continue button at 110.
    float y = 1120.0f;
    for (const StatRow& row : kRows) {
        engine::Button& upgrade = AddStatRow(window, row, y);
        if (row.statIndex == 0) {
            AddHintHand(upgrade, "LuckUpgradeHint", {160, 20});
            // AddStatRow returns only the button, so the stat is fetched back from the button's
            // object, where AddStatButtonFor put it.
            upgrade.GetComponent<game::StatButtonBase>()->upgradeStepHighlight =
                &AddLuckSteps(window, y);
        }
        if (row.statIndex == 3) AddEnergySteps(window, y);
        y -= 270.0f;
    }

    engine::Button& done = AddButton(window, "Continue", {500, 110}, {360, 130}, "UI/Continue");
    AddText(done.transform(), "Label", {180, 65}, {300, 80}, "CONTINUE");
    auto& closer = done.gameObject().AddComponent<game::StatButton_Continue>();
    closer.button = &done;
    closer.statPanelT = &panel;
    closer.inGameCanvasGroup = &hud;
}

// The stats window, hidden until the HUD's stats button opens it. The point count stays in the
// scene's build, as the stats write it when they start; the rows are built later.
engine::CanvasGroup& AddStatsWindow(game::Stats& stats, engine::CanvasGroup& hud) {
    auto& canvas = GameObject::Create("StatsCanvas").AddComponent<engine::Canvas>();
    canvas.sortingOrder = 5;
    GameObject& panelObject = AddStretched(canvas.transform(), "StatsPanel").gameObject();
    panelObject.AddComponent<engine::Image>().color = {0, 0, 0, 0.6f};
    auto& panel = panelObject.AddComponent<engine::CanvasGroup>();
    // Transparent and open to taps, so the full-screen panel neither shows nor swallows presses
    // meant for the HUD below it.
    panel.SetAlpha(0.0f);
    panel.blocksRaycasts = false;

    Transform& window =
        AddElement(panelObject.transform(), "Window", {540, 960}, {1000, 1500}, "UI/Panel")
            .transform();
    AddText(window, "Title", {500, 1420}, {600, 80}, "CHARACTER STATS");
    AddText(window, "StatPoints", {500, 1320}, {700, 70}, "")
        .gameObject()
        .AddComponent<game::StatPointUpdater>();
    stats.statCount.push_back(&AddText(window, "StatCount", {900, 1420}, {120, 80}, ""));
    // The part belongs to the window, so a plain reference to that will do. The HUD's group sits
    // on another canvas and may be gone by the time this runs, so both groups are held by Ref and
    // tested, and no rows are built if either is missing.
    engine::DeferredPart::Add(window.gameObject(),
                              [&window, shown = engine::Ref<engine::CanvasGroup>(&panel),
                               hudGroup = engine::Ref<engine::CanvasGroup>(&hud)] {
                                  if (shown && hudGroup) AddStatRows(window, *shown, *hudGroup);
                              });
    return panel;
}

}  // namespace

engine::Button& AddCharacterProgress() {
    auto& levels =
        GameObject::Create("CharacterLevelManager").AddComponent<game::CharacterLevelManager>();
    levels.pSystem = &AddParticle(levels.transform(), "LevelUpParticle", 1.5f);
    GameObject& character = GameObject::Create("CharacterData");
    character.AddComponent<game::CharacterData>().newBegParticle =
        &AddParticle(character.transform(), "NewBegParticle", 1.0f);

    auto& hudCanvas = GameObject::Create("StatsHud").AddComponent<engine::Canvas>();
    hudCanvas.sortingOrder = 1;
    GameObject& hudObject = AddStretched(hudCanvas.transform(), "InGameHud").gameObject();
    auto& hud = hudObject.AddComponent<engine::CanvasGroup>();
    engine::Button& opener =
        AddButton(hudObject.transform(), "StatsButton", {90, 1830}, {140, 140}, "UI/Stats");
    opener.gameObject().AddComponent<engine::CanvasGroup>();  // a story locks it
    auto& badge = AddElement(opener.transform(), "StatsBadge", {130, 130}, {50, 50}, "UI/Badge");
    badge.raycastTarget = false;
    // Shown by the HUD while there are diamonds and no story runs.
    AddHintHand(opener, "StatsButtonHint", {70, -60}).SetActive(false);

    auto& stats = GameObject::Create("Stats").AddComponent<game::Stats>();
    stats.statsEnoughNotif.push_back(&badge.gameObject());
    engine::CanvasGroup& panel = AddStatsWindow(stats, hud);

    auto& open = opener.gameObject().AddComponent<game::StatPanelOpener>();
    open.button = &opener;
    open.statPanelT = &panel;
    open.inGameCanvasGroup = &hud;
    // Done last, when the opener already holds the panel. From here on the alpha alone can't show
    // the window; its object has to be switched on as well.
    panel.gameObject().SetActive(false);
    return opener;
}

void RegisterStatsSprites() {
    RegisterSprites(kSprites);
}

}  // namespace content
