/*
 * Turns a stat fraction into the look of a row of steps. UpdateSteps starts a routine that waits
 * for the end of the frame, collects the children once and compares the value with each child's
 * relative x position. A StatPointSpent event arriving beforehand sets statSpent, which the pass
 * combines with lastStep to decide on the level-up message and then clears.
 */
#include "game/economy/UpgradeStepHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRect.h"
#include "game/shell/QVLocalization.h"
#include "game/shell/ScreenMessage.h"

namespace game {
namespace {

constexpr float kScaleTime = 0.2f;

float AnchoredX(const engine::Transform& step) {
    const auto* rect = step.gameObject().GetComponent<engine::UIRect>();
    return rect ? rect->anchoredPosition().x : step.localPosition().x;
}

void ScaleTo(engine::Transform& step, float scale) {
    engine::Tweens::Kill(step);
    engine::Tweens::Scale(step, scale, kScaleTime);
}

}  // namespace

void UpgradeStepHighlight::OnEnable() {
    AddEvent<&UpgradeStepHighlight::SetSpent>(EventName::StatPointSpent);
}

void UpgradeStepHighlight::SetSpent(const Payload&) {
    statSpent = true;
}

void UpgradeStepHighlight::UpdateSteps(float value) {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(Highlight(value));
}

void UpgradeStepHighlight::CollectSteps() {
    if (collected) return;
    collected = true;
    // Gathered a single time, so children added later are ignored. The first child defines
    // threshold 0 and the last threshold 1.
    for (int i = 0; i < transform().childCount(); ++i) childs.emplace_back(transform().GetChild(i));
    if (childs.empty()) return;
    minPos = AnchoredX(*childs.front());
    maxPos = AnchoredX(*childs.back());
}

engine::Routine UpgradeStepHighlight::Highlight(float value) {
    co_await engine::EndOfFrame();
    CollectSteps();
    // One step alone (or steps in one place) counts as reached from the start.
    const float span = maxPos - minPos;
    int highest = -1;
    for (std::size_t i = 0; i < childs.size(); ++i) {
        engine::Transform* step = childs[i].Get();
        if (!step) continue;
        // With steps at x 0, 100 and 200 the thresholds are 0, 0.5 and 1, so a value of 0.5
        // reaches the first two.
        const float threshold = span != 0.0f ? (AnchoredX(*step) - minPos) / span : 0.0f;
        const bool reached = value >= threshold;
        if (auto* button = step->gameObject().GetComponent<engine::Button>()) {
            button->interactable = reached;
        } else {
            auto* group = step->gameObject().GetComponent<engine::CanvasGroup>();
            if (!group) group = &step->gameObject().AddComponent<engine::CanvasGroup>();
            // A Ref, because the group may be destroyed while the routine is suspended below.
            engine::Ref<engine::CanvasGroup> lit(group);
            // From the end of this frame: after the end of the next one.
            co_await engine::EndOfFrame();
            if (lit) lit->SetAlpha(reached ? 1.0f : 0.5f);
        }
        // The child is looked up again rather than through step, which may be stale after the
        // wait.
        if (!reached || !childs[i]) continue;
        // Brings a formerly enlarged step back to normal size; the highest one is enlarged after
        // the loop, replacing this tween.
        ScaleTo(*childs[i], 1.0f);
        highest = static_cast<int>(i);
    }
    if (highest >= 0) {
        if (engine::Transform* top = childs[static_cast<std::size_t>(highest)].Get())
            ScaleTo(*top, 1.25f);
        // A pass without a spent point only records lastStep, so showing an already reached level
        // announces nothing.
        if (statSpent && highest != lastStep)
            ScreenMessage::ShowScreenMessage(
                QVLocalization::GetLocalizedString("charLevelUp", "LEVEL UP!"), 1.0f, true,
                glm::vec4(0.0f), glm::vec4(0.0f));
        lastStep = highest;
    }
    statSpent = false;
}

}  // namespace game
