/*
 * Polls reachability in an endless routine started with the component and turns each result into a
 * show or hide call. Both calls may repeat from poll to poll: the shown flag makes them act only
 * on a change. Showing activates the object before animating it, and hiding deactivates it once
 * the shrink has ended.
 */
#include "game/shell/ConnectionPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

namespace {
constexpr float kShowTime = 0.25f;
constexpr float kPanelSmall = 0.5f;
}  // namespace

void ConnectionPopUp::OnStart() {
    StartRoutine(CheckConnection());
}

engine::Routine ConnectionPopUp::CheckConnection() {
    if (connectionPopUp) {
        canvasGroup_ = connectionPopUp->GetComponent<engine::CanvasGroup>();
        if (connectionPopUp->transform().childCount() > 0)
            panel_ = connectionPopUp->transform().GetChild(0);
    }
    co_await engine::Wait(connectionCheckDelay);
    for (;;) {
        if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable)
            ShowPopUp();
        else
            HidePopUp();
        co_await engine::Wait(kCheckInterval);
    }
}

void ConnectionPopUp::KillTweens() const {
    if (canvasGroup_) engine::Tweens::Kill(*canvasGroup_);
    if (panel_) engine::Tweens::Kill(*panel_);
}

void ConnectionPopUp::ShowPopUp() {
    if (isShown || !connectionPopUp) return;
    KillTweens();
    connectionPopUp->SetActive(true);
    if (canvasGroup_) engine::Tweens::Fade(*canvasGroup_, 1.0f, kShowTime);
    if (panel_) {
        panel_->SetLocalScale(glm::vec3(kPanelSmall));
        engine::Tweens::Scale(*panel_, 1.0f, kShowTime).SetEase(engine::Ease::OutBack);
    }
    isShown = true;
}

void ConnectionPopUp::HidePopUp() {
    if (!isShown || !connectionPopUp) return;
    KillTweens();
    if (canvasGroup_) engine::Tweens::Fade(*canvasGroup_, 0.0f, kShowTime);
    // The callback holds its own reference to the pop-up and checks it, as the object may be gone
    // when the tween ends.
    engine::Ref<engine::GameObject> popUp = connectionPopUp;
    engine::Transform& shrinking = panel_ ? *panel_ : popUp->transform();
    // Without a panel the pop-up itself is scaled to 1, so there is still a tween whose end
    // switches the object off.
    engine::Tweens::Scale(shrinking, panel_ ? kPanelSmall : 1.0f, kShowTime)
        .SetEase(engine::Ease::InBack)
        .OnComplete([popUp] {
            if (popUp) popUp->SetActive(false);
        });
    isShown = false;
}

}  // namespace game
