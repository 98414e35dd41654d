/*
 * Builds a scene's achievement interface and wires its objects into the game components that run
 * it. AddQuestPanel first makes the tab, button and badge on the HUD, then the closed panel with
 * bare rows, and last the controller that receives the results. A row is made in two stages:
 * AddRow creates its background at once, and AddRowContents adds the texts, bar and claim button
 * later, from a deferred step that holds the list of rows.
 */
#include "content/meta/QuestPanel.h"

#include "content/meta/AchievementPools.h"
#include "content/ui/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/scene/DeferredPart.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "game/hud/FloatingText.h"
#include "game/meta/AchievementUI.h"
#include "game/meta/AchievementsController.h"
#include "game/meta/AchievementsTutorial.h"
#include "game/meta/AchievementsUIController.h"
#include "game/meta/Paddle.h"
#include "game/shell/ScreenMessage.h"

#include <string>
#include <utility>
#include <vector>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr const char* kFloatingText = "AchievementFloatingText";
// Used for both the daily and the weekly list, so the panel holds ten rows in all.
constexpr int kRowsPerPeriod = 5;
constexpr glm::vec2 kRowSize{760, 110};

// Under the floating texts' parent, or at the root of a scene without one.
GameObject& BuildFloatingText(Transform* parent) {
    GameObject& object = GameObject::Create("AchievementFloatingText", parent);
    object.AddComponent<engine::UIRect>().SetSizeDelta({200, 80});
    object.AddComponent<engine::Text>().raycastTarget = false;
    return object;
}

// Leaves the row's text, bar and button pointers unset until AddRowContents fills them. Row 0 sits
// at y 560 and each next one 120 lower, so row 4 is at y 80; with rows 110 high, 10 units stay
// free between neighbours.
game::AchievementUI& AddRow(Transform& parent, int place) {
    auto& background =
        AddElement(parent, "Row" + std::to_string(place),
                   {400, 560.0f - 120.0f * static_cast<float>(place)}, kRowSize, "UI/Panel");
    background.raycastTarget = false;
    GameObject& object = background.gameObject();
    auto& row = object.AddComponent<game::AchievementUI>();
    row._canvasGroup = &object.AddComponent<engine::CanvasGroup>();
    row._uiBackground = &background;
    return row;
}

// A row's texts, bar and claim button, built after the row.
void AddRowContents(game::AchievementUI& row) {
    Transform& t = row.transform();
    row._descriptionText = &AddText(t, "Description", {260, 75}, {500, 50}, "");
    row._valueText = &AddText(t, "Value", {260, 30}, {300, 40}, "");
    auto& bar = AddElement(t, "Fill", {260, 8}, {500, 12}, "UI/BarFill");
    bar.raycastTarget = false;
    bar.SetFillAmount(0.0f);
    row.fillBar = &bar;
    row._prizeAmountText = &AddText(t, "Prize", {580, 55}, {100, 60}, "");
    engine::Button& claim = AddButton(t, "CollectButton", {690, 55}, {120, 90}, "UI/Button");
    claim.interactable = false;
    claim.onClick.AddListener<&game::AchievementUI::OnAchievementPrizeCollected>(&row);
    row._claimPrizeButton = &claim;
    // Stays last: by now the text, bar and button pointers of the row are all set.
    row.ShowOnContents();
}

using Rows = std::vector<engine::Ref<game::AchievementUI>>;

// Appends to rows without clearing it, so after the daily and the weekly call entries 0 to 4 are
// daily and 5 to 9 weekly. The returned transform is the rows' direct parent, which the UI
// controller gets as its panel parent.
Transform& AddRows(Transform& window, const char* name, glm::vec2 center, Rows& rows) {
    auto& area = AddElement(window, name, center, {800, 620}, "");
    area.raycastTarget = false;
    Transform& parent = area.transform();
    for (int i = 0; i < kRowsPerPeriod; ++i) rows.emplace_back(&AddRow(parent, i));
    return parent;
}

void AddScreenMessage(Transform& canvas) {
    GameObject& root = GameObject::Create("ScreenMessage", &canvas);
    auto& message = root.AddComponent<game::ScreenMessage>();
    auto& panel = AddElement(root.transform(), "Message", {540, 1500}, {800, 120}, "UI/Panel");
    panel.raycastTarget = false;
    // The group setting also covers the text inside, so presses go through the whole message to
    // what lies below.
    panel.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    message.messageObj = &panel.gameObject();
    message.tmpText = &AddText(panel.transform(), "Text", {400, 60}, {760, 100}, "");
}

}  // namespace

game::AchievementsController& AddQuestPanel(Transform& canvas, Transform& hud,
                                            engine::CanvasGroup* hudGroup) {
    // The quest tab with its trophy, the quest button on it.
    auto& tab = AddElement(hud, "QuestPaddle", {80, 1500}, {140, 140}, "UI/Panel");
    tab.gameObject().AddComponent<engine::CanvasGroup>();  // faded while a story plays
    auto& paddle = tab.gameObject().AddComponent<game::Paddle>();
    paddle._background = &tab.transform();
    engine::Button& quest = AddButton(tab.transform(), "QuestButton", {70, 70}, {120, 120});
    auto& trophy = AddElement(quest.transform(), "Trophy", {60, 60}, {90, 90}, "UI/Trophy");
    trophy.raycastTarget = false;
    paddle._paddleIcon = &trophy.transform();
    GameObject& badge =
        AddElement(quest.transform(), "Badge", {110, 110}, {50, 50}, "UI/Ring").gameObject();
    badge.GetComponent<engine::Image>()->raycastTarget = false;
    auto& count = AddText(badge.transform(), "Count", {25, 25}, {50, 50}, "0");
    badge.SetActive(false);

    // Built shut, as the controller's creation leaves it: switching its elements on only to switch
    // them off again costs the scene's start for nothing.
    GameObject& panelObject = AddStretched(canvas, "QuestPanel").gameObject();
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<engine::CanvasGroup>();
    Transform& window =
        AddElement(panelObject.transform(), "Window", {540, 1000}, {860, 1500}, "UI/Panel")
            .transform();
    AddText(window, "DailyTitle", {430, 1440}, {600, 60}, "DAILY");
    // Filled by both AddRows calls, then moved into the deferred step, so it must not be used
    // after that.
    Rows rows;
    Transform& daily = AddRows(window, "Daily", {430, 1100}, rows);
    AddText(window, "WeeklyTitle", {430, 760}, {600, 60}, "WEEKLY");
    Transform& weekly = AddRows(window, "Weekly", {430, 400}, rows);

    // A sibling of the panel, not its child: the components here stay active while the panel is
    // shut.
    GameObject& root = GameObject::Create("Achievements", &canvas);
    auto& ui = root.AddComponent<game::AchievementsUIController>();
    ui._dailyPanelParent = &daily;
    ui._weeklyPanelParent = &weekly;
    ui._questButton = &quest;
    ui._inGamePanel = hudGroup;
    ui._questPanel = &panel;
    ui._questPopup = &window;
    ui._pointPanel = &badge;
    ui._pointText = &count;
    quest.onClick.AddListener<&game::AchievementsUIController::OnClickedQuestButton>(&ui);
    // The rows keep what they show until their contents and the exit button are built: when the
    // panel first opens, or in a frame after the scene's start.
    engine::DeferredPart::Add(
        panelObject, [rows = std::move(rows), window = engine::Ref<Transform>(&window),
                      owner = engine::Ref<game::AchievementsUIController>(&ui)] {
            // The captured references are tested because this runs later, when a row, the window
            // or the controller may already be gone. A lost row is skipped and the others are
            // still completed.
            for (const auto& row : rows)
                if (row) AddRowContents(*row);
            // The exit button needs both: the window as its parent and the controller as the
            // receiver of its click.
            if (!window || !owner) return;
            AddButton(*window, "ExitButton", {790, 1440}, {100, 100}, "UI/Close")
                .onClick.AddListener<&game::AchievementsUIController::OnClickedExitButton>(
                    owner.Get());
        });

    auto& hand = AddElement(canvas, "TutorialHand", {0, 0}, {100, 100}, "UI/Hand");
    hand.raycastTarget = false;
    auto& tutorial = root.AddComponent<game::AchievementsTutorial>();
    tutorial._hand = &hand.gameObject();
    ui._achievementsTutorial = &tutorial;

    root.AddComponent<game::FloatingText>();
    AddScreenMessage(canvas);

    auto& controller = root.AddComponent<game::AchievementsController>();
    // The pools are local, so both lists are moved into the controller instead of being copied.
    AchievementPools pools = LoadAchievementPools();
    controller._prefsPrefix = pools.dailyPrefix;
    controller._achievements = std::move(pools.daily);
    controller._weeklyAchievements = std::move(pools.weekly);
    controller._questPaddle = &paddle;
    controller._uiController = &ui;
    return controller;
}

// Has to run before these names are asked for. The floating text is registered as a function that
// builds it under a given parent, not as a finished object. UI/Panel, UI/Ring and UI/Close, also
// used by the panel, are not registered here.
void RegisterQuestResources() {
    static constexpr const char* kSprites[] = {"UI/Trophy", "UI/Hand"};
    RegisterSprites(kSprites);
    engine::Resources::Register(kFloatingText, BuildFloatingText);
}

}  // namespace content
