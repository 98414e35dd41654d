#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class CanvasGroup;
class FeedbackSet;
class Text;
class VirtualCamera;
}  // namespace engine

namespace game {

class Cup;
class CupGiftAbs;

struct CupInitializerStateData {
    engine::Ref<engine::FeedbackSet> feedIntro;  // shows the gifts: the cups' models ride on it
    float roundPanelFadeDuration = 2.0f;
};

struct CupMixerStateData {
    glm::vec2 minMaxDuration{0.25f, 0.5f};
    float durationReduceStep = 0.015f;
    glm::ivec2 minMaxMixerCount{5, 20};
    engine::Ease ease = engine::Ease::InOutSine;

    // The saved swap duration and swap count, which step with every mixing across plays.
    float MixDurationPrefs() const;
    void SetMixDurationPrefs(float seconds) const;
    int MixerCountPrefs() const;
    void SetMixerCountPrefs(int count) const;
    void SetMinDuration() const;
    void SetMaxMixerCount() const;
};

struct CupOpenerStateData {
    engine::Ref<engine::FeedbackSet> feedSelectOne;
    engine::Ref<engine::FeedbackSet> feedClick;
    engine::Ref<engine::FeedbackSet> feedOpen;  // moved to the chosen cup, lifts its model
};

struct ShowEarnedGiftStateData {
    engine::Ref<engine::VirtualCamera> normalCam;
    engine::Ref<engine::VirtualCamera> zoomCam;
};

// The round title of the cups game.
class CupGameCanvasData : public engine::Component {
public:
    // Scene values
    engine::Ref<engine::Text> roundNameText;
    engine::Ref<engine::CanvasGroup> roundNameCanvasGroup;
};

// The cups game's table: the cups below it, the gifts won in this play, the rounds, and the
// round set-up that shows the gifts before every mixing.
class CupManager : public ScriptBase {
public:
    // Scene values
    int maxRound = 3;
    CupInitializerStateData cupInitializerStateData;
    CupMixerStateData cupMixerStateData;
    CupOpenerStateData cupOpenerStateData;
    ShowEarnedGiftStateData showEarnedGiftStateData;
    engine::Ref<CupGameCanvasData> cupGameCanvasData;

    std::vector<engine::Ref<Cup>> turningCup;
    std::vector<engine::Ref<CupGiftAbs>> earnedGiftList;
    engine::Ref<Cup> selectedLastCup;
    engine::Ref<CupGiftAbs> earnedLastGift;

    const std::vector<engine::Ref<Cup>>& Cups() const { return cups_; }
    int Round() const { return round_; }
    void SetRound(int round) { round_ = round; }
    bool CupIsOpen() const { return cupIsOpen_; }
    void SetCupIsOpen(bool open) { cupIsOpen_ = open; }
    int MaxRound() const { return maxRound; }

    // The round title, the shuffle of the gifts and their showing; then `done`.
    engine::Routine RoundSetUp(std::function<void()> done);
    void MixEnergy();
    // The gift under the cup that is still shown, or none.
    static CupGiftAbs* GiftUnder(const Cup& cup);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    std::vector<engine::Ref<Cup>> cups_;
    int round_ = 0;
    bool cupIsOpen_ = false;
};

}  // namespace game
