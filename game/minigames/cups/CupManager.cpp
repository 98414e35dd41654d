/*
 * Keeps the table's state for one play and prepares each round: it shows the title, deals the
 * gifts to the cups, shows them and then calls back. The cup list is gathered once at creation and
 * keeps its order while the cups themselves move. The mixing difficulty lives in saved
 * preferences, so it carries over from play to play, while the round and the won gifts belong to
 * this object.
 */
#include "game/minigames/cups/CupManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/feedback/FeedbackSet.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/SaveKeys.h"
#include "game/minigames/cups/Cup.h"
#include "game/shell/GameClock.h"
#include "game/shell/QVLocalization.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {

// With nothing saved, the longest swap is used, which is the easiest setting; the swap count
// likewise starts at its minimum.
float CupMixerStateData::MixDurationPrefs() const {
    return engine::PrefsStore::GetFloat(SaveKeys::MixDurationPrefs, minMaxDuration.y);
}

void CupMixerStateData::SetMixDurationPrefs(float seconds) const {
    engine::PrefsStore::SetFloat(SaveKeys::MixDurationPrefs, seconds);
}

int CupMixerStateData::MixerCountPrefs() const {
    return engine::PrefsStore::GetInt(SaveKeys::MixerCountPrefs, minMaxMixerCount.x);
}

void CupMixerStateData::SetMixerCountPrefs(int count) const {
    engine::PrefsStore::SetInt(SaveKeys::MixerCountPrefs, count);
}

// Saves the fastest swap, the hard end of the range; SetMaxMixerCount does the same for the count.
void CupMixerStateData::SetMinDuration() const {
    SetMixDurationPrefs(minMaxDuration.x);
}

void CupMixerStateData::SetMaxMixerCount() const {
    SetMixerCountPrefs(minMaxMixerCount.y);
}

void CupManager::OnCreate() {
    // Cleared first so that a repeated call would not list the cups twice.
    cups_.clear();
    for (Cup* cup : gameObject().GetComponentsInChildren<Cup>(true)) cups_.push_back(cup);
}

void CupManager::OnStart() {
    InvokeEvent(
        EventName::CustomAnalyticEventWithFloat,
        PayloadList{std::string("InGame:EnergyGames:Started:Cups"), GameClock::TotalGameTime()});
}

CupGiftAbs* CupManager::GiftUnder(const Cup& cup) {
    return cup.gameObject().GetComponentInChildren<CupGiftAbs>();
}

// Deals the gifts in random order to the cups from the front of the list. With three cups and two
// gifts, the first two cups get one each and the third stays empty.
void CupManager::MixEnergy() {
    std::vector<std::pair<int, CupGiftAbs*>> gifts;
    for (const auto& cup : cups_)
        if (cup)
            for (CupGiftAbs* gift : cup->gameObject().GetComponentsInChildren<CupGiftAbs>())
                gifts.emplace_back(engine::Random::Range(0, 99), gift);
    std::stable_sort(gifts.begin(), gifts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t placed = std::min(cups_.size(), gifts.size());
    for (std::size_t i = 0; i < placed; ++i) {
        engine::Transform& gift = gifts[i].second->transform();
        gift.SetParent(&cups_[i]->transform(), false);
        // Puts the gift at its new cup's origin, wherever the earlier swaps have left that cup.
        gift.SetLocalPosition(glm::vec3(0.0f));
    }
}

engine::Routine CupManager::RoundSetUp(std::function<void()> done) {
    if (cupGameCanvasData) {
        std::string title = QVLocalization::GetLocalizedString("energyCupsRound", "ROUND {0}");
        // Rounds count from zero, so round 0 reads as 1 in the title; a translation without the
        // placeholder is shown unchanged.
        if (const auto at = title.find("{0}"); at != std::string::npos)
            title.replace(at, 3, std::to_string(round_ + 1));
        if (cupGameCanvasData->roundNameText) cupGameCanvasData->roundNameText->text = title;
        if (auto* group = cupGameCanvasData->roundNameCanvasGroup.Get()) {
            group->SetAlpha(0.0f);
            engine::Tweens::Fade(*group, 1.0f, cupInitializerStateData.roundPanelFadeDuration)
                .SetEase(engine::Ease::Flash, 2.0f);
        }
    }
    co_await engine::Wait(cupInitializerStateData.roundPanelFadeDuration);
    // Dealt before the intro, so that the lifted models reveal this round's gifts.
    MixEnergy();
    if (engine::FeedbackSet* intro = cupInitializerStateData.feedIntro.Get()) {
        for (const auto& cup : cups_)
            if (cup && cup->visual) cup->visual->SetParent(&intro->transform(), true);
        intro->Play();
        co_await engine::Wait(intro->TotalDuration());
        // The models must be back under their cups before mixing, or they would not follow the
        // swaps.
        for (const auto& cup : cups_)
            if (cup && cup->visual) cup->visual->SetParent(&cup->transform(), true);
    }
    // Puts a frame between the set-up's last changes and the callback that lets the state be left.
    co_await engine::NextFrame();
    done();
}

}  // namespace game
