/*
 * Puts the hand, the tap hint and the star's flight on one canvas, and hangs the help text under
 * the board's backdrop instead. The flight and the help text look up "StatsButton" and "GridBG" by
 * name and are left out when the object is missing, so AddHints has to run after the board and the
 * stats button are built.
 */
#include "content/shell/Hints.h"

#include "content/ui/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/TapTutorial.h"
#include "game/shell/BoardHelpTextSetter.h"
#include "game/shell/ClickTutorial.h"
#include "game/shell/CollectableUIAnim.h"
#include "game/shell/UILocalization.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

// Above the HUD and its panels, so the hand shows over everything it points at.
constexpr int kHintsSortingOrder = 8;

// Zero alpha only makes the group invisible; raycasts and interaction are switched off as well, so
// that it can't take touches meant for what lies under it.
engine::CanvasGroup& AddHiddenGroup(GameObject& object) {
    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.blocksRaycasts = false;
    group.interactable = false;
    return group;
}

void AddHintHand(Transform& canvas) {
    GameObject& root = GameObject::Create("ClickTutorial", &canvas);
    auto& rect = root.AddComponent<engine::UIRect>();
    rect.SetSizeDelta({160, 160});
    AddHiddenGroup(root);
    // {80, 80} is the middle of the 160 by 160 root. The hand takes no touches of its own, so a
    // tap on it reaches the thing it points at.
    engine::Image& hand = AddElement(root.transform(), "Hand", {80, 80}, {140, 140}, "UI/Hand");
    hand.raycastTarget = false;
    hand.gameObject().SetActive(false);
    root.AddComponent<game::ClickTutorial>();
}

void AddTapHint(Transform& canvas) {
    engine::Text& text = AddText(canvas, "TapTutorial", {540, 620}, {800, 120}, "");
    text.gameObject().AddComponent<game::TapTutorial>().text = &text;
}

GameObject& BuildFlyingStar(Transform* parent) {
    engine::Image& star = AddElement(*parent, "FlyingStatPoint", {0, 0}, {80, 80}, "UI/StatPoint");
    star.raycastTarget = false;
    return star.gameObject();
}

void AddStatPointFlight(Transform& canvas, const glm::vec3& flightStart) {
    GameObject* button = GameObject::Find("StatsButton");
    // Without the button the star has no target, so no flight is made and the shared start
    // position keeps its old value.
    if (!button) return;
    auto& flight = AddStretched(canvas, "StatPointFlight")
                       .gameObject()
                       .AddComponent<game::CollectableUIAnim>();
    // The star is handed over as a builder function, so none is created here.
    flight.source = engine::Prefab("UI/FlyingStatPoint", &BuildFlyingStar);
    flight.target = &button->transform();
    flight.beginScale = 1.5f;
    flight.playOn = {game::EventName::StatPointEarned};
    // Position() belongs to the class and not to this flight: the start point is shared, and a
    // later AddHints overwrites it.
    game::CollectableUIAnim::Position() = flightStart;
}

// A fixed mesh in English, a localized label in other languages; it shows with the backdrop.
void AddBoardHelpText() {
    GameObject* backdrop = GameObject::Find("GridBG");
    if (!backdrop) return;
    GameObject& help = GameObject::Create("BoardHelpText", &backdrop->transform());
    help.transform().SetLocalPosition({0.0f, 0.01f, -2.6f});
    help.AddComponent<engine::MeshFilter>().mesh = "Economy/BoardHelpTextEnglish";
    help.AddComponent<engine::MeshRenderer>();
    GameObject& label = GameObject::Create("LocalizedHelpText", &help.transform());
    label.AddComponent<engine::Text>().text = "DRAG EQUAL NOTES TOGETHER!";
    label.AddComponent<game::UILocalization>().Key = "boardHelp";
    help.AddComponent<game::BoardHelpTextSetter>();
}

}  // namespace

void AddHints(const glm::vec3& flightStart) {
    auto& canvas = GameObject::Create("HintsCanvas").AddComponent<engine::Canvas>();
    canvas.sortingOrder = kHintsSortingOrder;
    AddHintHand(canvas.transform());
    AddTapHint(canvas.transform());
    AddStatPointFlight(canvas.transform(), flightStart);
    AddBoardHelpText();
}

}  // namespace content
