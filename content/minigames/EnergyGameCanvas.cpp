/*
 * Builds the canvas shared by the energy games, together with the touch controller.
 * MiniGameCommonCanvasData sits on the canvas object and ties the parts together: it holds the
 * in-game panel, the end panel and its two buttons, and receives their clicks. The in-game panel
 * is returned so that a game can hang its own hints under it.
 */
#include "content/minigames/EnergyGameScenes.h"

#include "content/ui/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/TouchController.h"
#include "game/minigames/MiniGameCommonCanvasData.h"
#include "game/shell/ChapterCompletedPanel.h"
#include "game/shell/HudCounters.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

// Returns the banner but also fills in the two button fields of the data passed in, which must
// therefore exist already.
game::ChapterCompletedPanel& AddEndPanel(Transform& canvas, game::MiniGameCommonCanvasData& end) {
    GameObject& panel = AddStretched(canvas, "EnergyGameEndPanel").gameObject();
    auto& banner = panel.AddComponent<game::ChapterCompletedPanel>();
    Transform& t = panel.transform();
    // The two bands are 160 high around 1100 and 940, so they meet at 1020 without a gap.
    banner.bg1 = &AddElement(t, "Bg1", {540, 1100}, {1080, 160}, "UI/Panel");
    banner.bg2 = &AddElement(t, "Bg2", {540, 940}, {1080, 160}, "UI/Panel");
    banner.text = &AddText(t, "Title", {540, 1100}, {900, 140}, "ENERGY EARNED");
    banner.shine = &AddElement(t, "Shine", {540, 760}, {500, 500}, "UI/Ring");
    // The reward text is a child of this group, so the group's alpha fades it too.
    auto& reward = AddStretched(t, "EnergyReward");
    banner.diamondReward = &reward.gameObject().AddComponent<engine::CanvasGroup>();
    banner.rewardText = &AddText(reward.transform(), "RewardText", {540, 760}, {400, 120}, "");
    engine::Button& next = AddButton(t, "ContinueButton", {540, 420}, {420, 140});
    // The listener keeps the data's address. Both live under the same canvas, and the data must
    // not be removed while the button can still be clicked.
    next.onClick.AddListener<&game::MiniGameCommonCanvasData::ContinueButton>(&end);
    engine::Button& again = AddButton(t, "ReplayButton", {540, 240}, {420, 140});
    again.onClick.AddListener<&game::MiniGameCommonCanvasData::PlayAgainButton>(&end);
    end.continueButton = &next.gameObject();
    end.replayButton = &again.gameObject();
    // Hidden once fully wired; showing it is left to the game's end.
    panel.SetActive(false);
    return banner;
}

}  // namespace

Transform& AddEnergyGameCanvas(std::string_view canvasName) {
    GameObject::Create("TouchController").AddComponent<game::TouchController>();
    auto& canvas = GameObject::Create(std::string(canvasName)).AddComponent<engine::Canvas>();
    auto& end = canvas.gameObject().AddComponent<game::MiniGameCommonCanvasData>();
    GameObject& inGame = AddStretched(canvas.transform(), "InGamePanel").gameObject();
    end.inGamePanel = &inGame.AddComponent<engine::CanvasGroup>();
    auto& icon = AddElement(inGame.transform(), "EnergyIcon", {500, 1830}, {72, 72}, "UI/Energy");
    auto& number = AddText(inGame.transform(), "EnergyNumber", {600, 1830}, {120, 80}, "0");
    auto& counter = icon.gameObject().AddComponent<game::EnergyText>();
    counter.moneyText = &number;
    counter.energyIcon = &icon;
    end.chapterCompletedPanel = &AddEndPanel(canvas.transform(), end);
    return inGame.transform();
}

}  // namespace content
