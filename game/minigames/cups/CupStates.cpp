/*
 * Holds what each step of the cups game does on entry, and the tap handling while a cup is being
 * chosen. Timed work runs in routines or tween sequences that outlast OnEnter, and each one ends
 * by changing what the machine waits for: the exit signal, the open flag or the round number. Won
 * gifts are paid one by one as they are shown, and the last state only reports their total.
 */
#include "game/minigames/cups/CupStates.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackSet.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/framework/Events.h"
#include "game/framework/UtilityCorvyn.h"
#include "game/minigames/EnergyGameResult.h"
#include "game/minigames/cups/Cup.h"
#include "game/minigames/cups/CupFSM.h"
#include "game/minigames/cups/CupManager.h"
#include "game/shell/Currencies.h"
#include "game/shell/SceneCamera.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

void ZoomOn(const ShowEarnedGiftStateData& cams, const glm::vec3& at) {
    if (!cams.zoomCam) return;
    cams.zoomCam->transform().SetPosition(at);
    // Each zoom steps past the other camera's priority: from 10 for the normal camera, the zoom
    // camera gets 11, then zooming out gives the normal one 12.
    cams.zoomCam->priority = (cams.normalCam ? cams.normalCam->priority : 0) + 1;
}

void ZoomOut(const ShowEarnedGiftStateData& cams) {
    if (cams.normalCam && cams.zoomCam) cams.normalCam->priority = cams.zoomCam->priority + 1;
}

}  // namespace

void CupInitializerState::OnEnter() {
    CupFSM* driver = &mono;
    cupManager.StartRoutine(cupManager.RoundSetUp([driver] { driver->StateCanExit(); }));
}

void CupMixerState::OnEnter() {
    // The step comes before the mixing, so with the default settings and nothing saved the first
    // one uses 0.485 s and 6 swaps; the clamps stop it at 0.25 s and 20.
    data.SetMixDurationPrefs(std::clamp(data.MixDurationPrefs() - data.durationReduceStep,
                                        data.minMaxDuration.x, data.minMaxDuration.y));
    data.SetMixerCountPrefs(
        std::clamp(data.MixerCountPrefs() + 1, data.minMaxMixerCount.x, data.minMaxMixerCount.y));
    mono.StartRoutine(mono.Mix(data.MixDurationPrefs(), data.MixerCountPrefs()));
}

void CupOpenerState::OnEnter() {
    if (data.feedSelectOne) data.feedSelectOne->Play();
    // Clears the last round's flag; left true, it would let the state be left at once with the old
    // gift.
    cupManager.SetCupIsOpen(false);
    cam = SceneCamera::main();
}

void CupOpenerState::OnLogic() {
    // One cup per visit: after a hit, further taps are ignored until OnExit resets the flag.
    if (hasPressedCup || !cam || !engine::Input::GetMouseButtonDown(0)) return;
    engine::RaycastHit hit;
    UtilityCorvyn::RaycastWithCam(*cam, hit);
    if (!hit.collider) return;
    Cup* cup = hit.collider->gameObject().GetComponentInParent<Cup>();
    // A tap that misses the cups uses up nothing, and the player may try again.
    if (!cup) return;
    hasPressedCup = true;
    UtilityCorvyn::DOTimeScale(kSlowMotionScale, engine::Time::timeScale(), kSlowMotionSeconds,
                               engine::Ease::InOutSine);
    mono.StartRoutine(mono.Open(cup, CupManager::GiftUnder(*cup)));
}

void ShowEarnedGiftState::OnEnter() {
    auto* gift = dynamic_cast<EnergyGift*>(cupManager.earnedLastGift.Get());
    if (!gift) return;
    const ShowEarnedGiftStateData& cams = cupManager.showEarnedGiftStateData;
    ZoomOn(cams, gift->transform().position() + offsetZoomCam);
    engine::Ref<EnergyGift> won = gift;
    engine::Ref<Cup> cup = gift->gameObject().GetComponentInParent<Cup>();
    engine::Ref<CupManager> table = &cupManager;
    engine::Sequence sequence = engine::Sequence::Create();
    // The gift is paid at 0.75 s, the camera leaves at 1.75 s, and the cup's model comes down over
    // 0.2 s more. The callbacks test their references because objects may be gone by then.
    sequence.AppendInterval(0.75f)
        .AppendCallback([won] {
            if (!won) return;
            won->gameObject().SetActive(false);
            Currencies::CollectEnergy(won->amount, won->transform().position());
        })
        .AppendInterval(1.0f)
        .AppendCallback([table] {
            if (table) ZoomOut(table->showEarnedGiftStateData);
        });
    if (cup && cup->visual)
        sequence.Append(
            engine::Tweens::LocalMoveY(*cup->visual, 0.0f, 0.2f).SetEase(engine::Ease::InOutSine));
    sequence.AppendCallback([won, table] {
        // Shown again before the round counts up, so the next deal and GiftUnder can find it.
        if (won) won->gameObject().SetActive(true);
        // The new round number is what the transitions out of this state wait for, so it comes
        // last.
        if (table) table->SetRound(table->Round() + 1);
    });
}

void CupSelectWrongGiftState::OnEnter() {
    const ShowEarnedGiftStateData& cams = cupManager.showEarnedGiftStateData;
    // Without a chosen cup the zoom is skipped, but the sequence still runs and lets the game end.
    if (cupManager.selectedLastCup)
        ZoomOn(cams, cupManager.selectedLastCup->transform().position() + offsetZoomCam);
    engine::Ref<CupFSM> driver = &mono;
    engine::Ref<CupManager> table = &cupManager;
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.AppendInterval(1.0f).AppendCallback([driver, table] {
        if (table) ZoomOut(table->showEarnedGiftStateData);
        if (driver) driver->StateCanExit();
    });
}

void CupGameFinishedState::OnEnter() {
    float earned = 0.0f;
    for (const auto& gift : cupManager.earnedGiftList)
        if (const auto* energy = dynamic_cast<const EnergyGift*>(gift.Get()))
            earned += energy->amount;
    Events::InvokeEvent(EventName::EnergyGameCompleted,
                        EnergyGameResult{static_cast<int>(earned), std::string("Cups")});
    cupManager.earnedGiftList.clear();
}

}  // namespace game
