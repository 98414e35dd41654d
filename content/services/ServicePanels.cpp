/*
 * Builds the dimmed full-screen panel of the interstitial break on a canvas of its own, and a
 * separate object for the custom event parameters. The panel and its close button exist, inactive,
 * as soon as AddLevelServices returns. The text lines follow later from a deferred part, so
 * achievementTextList gets its labels only once that part has run.
 */
#include "content/services/ServicePanels.h"

#include "content/ui/UiElements.h"
#include "engine/core/GameObject.h"
#include "engine/scene/DeferredPart.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/CustomEventParameters.h"
#include "game/services/InterstitialBreak.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

// Above the HUD and the offers: the break holds the whole screen while it counts down.
constexpr int kBreakSortingOrder = 20;
// The three lines sit at y 1300, 1140 and 980, above the close button at 500.
constexpr int kLineSlots = 3;
constexpr float kFirstLineY = 1300.0f;
constexpr float kLineSpacing = 160.0f;

void AddInterstitialBreakPanel() {
    GameObject& root = GameObject::Create("InterstitialBreak");
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kBreakSortingOrder;
    auto& panelBreak = root.AddComponent<game::InterstitialBreak>();

    GameObject& panel = AddStretched(root.transform(), "InterBreakPanel").gameObject();
    panel.AddComponent<engine::Image>().color = {0, 0, 0, 0.75f};
    // Zero alpha and the inactive state both hide the panel, so showing it takes undoing the two.
    panel.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    panelBreak.interBreakPanel = &panel;

    // The line slots are built when the break first shows, or in a frame after the scene's
    // start, in front of the close button.
    engine::DeferredPart::Add(
        panel, [&panel, owner = engine::Ref<game::InterstitialBreak>(&panelBreak)] {
            // The part may run after the break component is gone; then there is no list to fill
            // and nothing is built.
            if (!owner) return;
            AddInFront(panel.transform(), [&] {
                for (int i = 0; i < kLineSlots; ++i) {
                    const glm::vec2 at{540.0f, kFirstLineY - kLineSpacing * static_cast<float>(i)};
                    GameObject& holder = AddElement(panel.transform(), "Line" + std::to_string(i),
                                                    at, {900, 140}, "UI/Panel")
                                             .gameObject();
                    holder.AddComponent<engine::CanvasGroup>();
                    // The list holds the labels, top line first, but it is the holder around each
                    // that is inactive: a line stays unseen until its holder is activated.
                    owner->achievementTextList.emplace_back(
                        &AddText(holder.transform(), "LineText", {450, 70}, {860, 120}, ""));
                    holder.SetActive(false);
                }
            });
        });

    engine::Button& close =
        AddButton(panel.transform(), "InterBreakCloseButton", {540, 500}, {480, 150}, "UI/Button");
    AddText(close.transform(), "Text", {240, 75}, {440, 120}, "CONTINUE (4)");
    panelBreak.closeButton = &close;
    panel.SetActive(false);
}

}  // namespace

void AddLevelServices() {
    GameObject::Create("CustomEventParameters").AddComponent<game::CustomEventParameters>();
    AddInterstitialBreakPanel();
}

}  // namespace content
