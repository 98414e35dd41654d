/*
 * Builds the cups game's state machine and holds the two routines that its states start, one to
 * swap cups and one to open the chosen cup. A round runs from set-up through mixing to opening; a
 * paying gift leads to the next round or the finish, and an empty cup leads straight to the
 * finish. The routines and states talk to the machine in two ways: by StateCanExit for states that
 * need exit time, and by values on the table that the transition conditions read.
 */
#include "game/minigames/cups/CupFSM.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/feedback/FeedbackSet.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/UtilityCorvyn.h"
#include "game/minigames/cups/Cup.h"
#include "game/minigames/cups/CupManager.h"
#include "game/minigames/cups/CupStates.h"

#include <algorithm>
#include <utility>

namespace game {

CupFSM::CupFSM() = default;
CupFSM::~CupFSM() = default;

// A missing gift, another kind of gift and an amount of zero all give false.
bool CupFSM::IsSelectCupThatGiftExist() const {
    if (!cupManager) return false;
    const auto* gift = dynamic_cast<const EnergyGift*>(cupManager->earnedLastGift.Get());
    return gift && gift->amount != 0.0f;
}

// Reports each change of round once, since asking also stores the new value; call it only where a
// true result will be acted on.
bool CupFSM::CheckRoundHasChangedAndReassign() {
    if (!cupManager || cupManager->Round() == oldRound) return false;
    oldRound = cupManager->Round();
    return true;
}

void CupFSM::Add(const char* name, std::unique_ptr<CupStateBase> state) {
    // The callbacks keep this raw pointer; it stays valid because moving the unique_ptr into
    // states_ does not move the state itself.
    CupStateBase* s = state.get();
    fsm_.AddState(name, {.onEnter = [s] { s->OnEnter(); },
                         .onLogic = [s] { s->OnLogic(); },
                         .onExit = [s] { s->OnExit(); },
                         .needsExitTime = s->NeedsExitTime()});
    states_.push_back(std::move(state));
}

void CupFSM::OnStart() {
    if (!cupManager) return;
    CupManager& table = *cupManager;
    glm::vec3 offsetZoomCam{0.0f};
    // Measured once, before any zoom moves the camera, so later zooms keep the framing set up in
    // the scene relative to the table.
    if (table.showEarnedGiftStateData.zoomCam)
        offsetZoomCam = table.showEarnedGiftStateData.zoomCam->transform().position() -
                        table.transform().position();
    Add("CupInitializerState", std::make_unique<CupInitializerState>(*this, table));
    Add("CupMixerState", std::make_unique<CupMixerState>(*this, table, table.cupMixerStateData));
    Add("CupOpenerState", std::make_unique<CupOpenerState>(*this, table, table.cupOpenerStateData));
    Add("CupSelectWrongGiftState",
        std::make_unique<CupSelectWrongGiftState>(*this, table, offsetZoomCam));
    Add("ShowEarnedGiftState", std::make_unique<ShowEarnedGiftState>(*this, table, offsetZoomCam));
    Add("CupGameFinishedState", std::make_unique<CupGameFinishedState>(*this, table));

    // This transition and the next have no condition of their own; they wait for the StateCanExit
    // call at the end of the set-up and of the mixing.
    fsm_.AddTransition("CupInitializerState", "CupMixerState");
    fsm_.AddTransition("CupMixerState", "CupOpenerState");
    fsm_.AddTransition("CupOpenerState", "ShowEarnedGiftState",
                       [this, &table] { return table.CupIsOpen() && IsSelectCupThatGiftExist(); });
    // A gift that pays nothing counts as an empty cup, so the game always goes on.
    fsm_.AddTransition("CupOpenerState", "CupSelectWrongGiftState",
                       [this, &table] { return table.CupIsOpen() && !IsSelectCupThatGiftExist(); });
    fsm_.AddTransition("ShowEarnedGiftState", "CupInitializerState", [this, &table] {
        // The round limit is tested first so that the check that stores the round runs only for
        // the transition that applies. With 3 rounds, a win that makes the round 1 or 2 goes back
        // to set-up, and 3 goes to the finish.
        return table.Round() < table.MaxRound() && CheckRoundHasChangedAndReassign();
    });
    fsm_.AddTransition("ShowEarnedGiftState", "CupGameFinishedState", [this, &table] {
        return table.Round() >= table.MaxRound() && CheckRoundHasChangedAndReassign();
    });
    fsm_.AddTransition("CupSelectWrongGiftState", "CupGameFinishedState");
    fsm_.SetStartState("CupInitializerState");
    fsm_.Init();
}

void CupFSM::OnUpdate() {
    fsm_.OnLogic();
}

engine::Routine CupFSM::Mix(float duration, int count) {
    CupManager& table = *cupManager;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    for (int i = 0; i < count; ++i) {
        std::vector<std::pair<int, engine::Ref<Cup>>> keyed;
        // Random keys and a sort pick the pair: the two cups with the lowest keys swap, and equal
        // keys keep the order of the table's list.
        for (const auto& cup : table.Cups()) keyed.emplace_back(engine::Random::Range(0, 99), cup);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // With fewer than two cups there is nothing to swap, but the loop still ends in
        // StateCanExit, so the game does not stall.
        if (keyed.size() < 2) break;
        table.turningCup = {keyed[0].second, keyed[1].second};
        const glm::vec3 middle = (table.turningCup[0]->transform().localPosition() +
                                  table.turningCup[1]->transform().localPosition()) /
                                 2.0f;
        // Half a turn about the midpoint makes the two cups trade places: at x = 0 and x = 2 they
        // turn about x = 1.
        for (const auto& cup : table.turningCup)
            UtilityCorvyn::RotateAroundTween(cup->transform(), middle, up, 1, 180.0f, duration)
                .SetEase(table.cupMixerStateData.ease);
        // The next pair is chosen only after this swap's time has passed, as its midpoint is read
        // from the cups' current positions.
        co_await engine::Wait(duration);
        table.turningCup.clear();
    }
    fsm_.StateCanExit();
}

engine::Routine CupFSM::Open(engine::Ref<Cup> cup, engine::Ref<CupGiftAbs> gift) {
    CupManager& table = *cupManager;
    const CupOpenerStateData& data = table.cupOpenerStateData;
    engine::FeedbackSet* open = data.feedOpen.Get();
    if (open && cup->visual) {
        open->transform().SetPosition(cup->transform().position());
        // The model rides on the feedback's transform while it plays, and goes back to its cup
        // afterwards.
        cup->visual->SetParent(&open->transform(), true);
    }
    if (data.feedClick) data.feedClick->Play();
    if (open) {
        open->Play();
        co_await engine::Wait(open->TotalDuration());
    }
    if (cup && cup->visual) cup->visual->SetParent(&cup->transform(), true);
    table.selectedLastCup = cup;
    table.earnedLastGift = gift;
    if (gift) table.earnedGiftList.push_back(gift);
    // Set last, because the transitions out of the opener read the earned gift as soon as this
    // flag is true.
    table.SetCupIsOpen(true);
}

}  // namespace game
