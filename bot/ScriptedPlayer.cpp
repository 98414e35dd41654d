#include "bot/ScriptedPlayer.h"

#include "bot/EnergyGameView.h"
#include "bot/SceneView.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/economy/MoneyObject.h"
#include "game/meta/MetaSceneController.h"
#include "game/story/BodyTypeSelectionHandler.h"
#include "game/story/CardObject.h"

#include <algorithm>
#include <cmath>

namespace bot {
namespace {

// A drag starts once the finger has rested on the note a little over 0.1 s.
constexpr int kMinHoldFrames = 7;
// The finger never covers more than this in a frame, and slows as it nears its goal.
constexpr float kMaxStepPixels = 70.0f;
constexpr float kSteerGain = 0.6f;
// Close enough, for two frames running: let go.
constexpr float kOnTargetPixels = 8.0f;
constexpr int kGiveUpFrames = 180;
// A note that has not moved this long after the finger did was not picked up.
constexpr int kFollowFrames = 20;
constexpr float kFollowPixels = 3.0f;
// How long a note that would not be carried is left alone: ten seconds.
constexpr int kRefusedFrames = 600;
// A note paid to a card is held this far in front of the card's face, where it touches the card.
constexpr float kInFrontOfCard = 0.5f;
// How far in front of a card the eye looks for its face.
constexpr float kLookAhead = 3.0f;

glm::vec2 ScreenPointOf(const engine::Transform& uiElement) {
    const glm::vec3 at = uiElement.position();
    return {at.x, at.y};
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(PlayStyle style)
    : style_(style),
      random_(style.seed),
      house_(style.house, style.acceptRewardedOffers, random_) {}

void ScriptedPlayer::BeforeFrame() {
    ++frame_;
    if (game::MetaSceneController::IsInMetaHouse()) {
        if (!inHouse_) {
            LetGo();
            house_.Reset();
            inHouse_ = true;
        }
        house_.BeforeFrame(kFinger);
        return;
    }
    if (inHouse_) {
        house_.LetGo(kFinger);
        inHouse_ = false;
    }
    ++framesSinceLook_;
    if (drag_) {
        SteerDrag();
        return;
    }
    if (gesture_.Done()) {
        if (restFrames_ > 0) {
            --restFrames_;
            return;
        }
        Decide();
        if (drag_) return;
    }
    gesture_.FeedNextFrame(kFinger);
}

void ScriptedPlayer::LetGo() {
    house_.LetGo(kFinger);
    gesture_.Abort(kFinger);
    if (drag_) engine::Input::Release(kFinger);
    drag_.reset();
}

// Between looks the hand goes on with what the last look chose; a look reads the whole screen,
// and the first thing it finds to do is done. A new behaviour is one more step in this order.
void ScriptedPlayer::Decide() {
    if (framesSinceLook_ < kLookFrames) {
        if (tapsLeftInBurst_ > 0) {
            Beg();
        } else {
            restFrames_ = kLookFrames - framesSinceLook_;
        }
        return;
    }
    framesSinceLook_ = 0;
    ++counts_.looks;
    if (PlayEnergyGame()) return;
    const SceneView::Look look = SceneView::TakeLook();
    if (AnswerPopUp(look) || CollectPrizes(look)) return;
    // While a cinematic runs the player watches.
    if (!SceneView::BoardLive()) {
        tapsLeftInBurst_ = 0;
        restFrames_ = Frames(kLookFrames, 2 * kLookFrames);
        return;
    }
    if (OpenLetter(look)) return;
    begSpot_ = SceneView::BegSpot(look);
    if (tapsLeftInBurst_ > 0) {
        Beg();
        return;
    }
    if (OpenQuests(look) || PayCard(look) || Merge(look)) return;
    tapsLeftInBurst_ = Frames(10, 25);
    Beg();
}

bool ScriptedPlayer::AnswerPopUp(const SceneView::Look& look) {
    // The break before an advertisement: read it a moment, then continue.
    if (engine::Transform* next = SceneView::OpenBreak(look)) {
        restFrames_ = Frames(20, 40);
        TapAnswer(*next);
        return true;
    }
    // The level is done: on to what comes next.
    if (engine::Transform* next = SceneView::SuccessNext(look)) {
        restFrames_ = Frames(20, 40);
        TapAnswer(*next);
        return true;
    }
    if (AnswerEnergyPanel()) return true;
    const SceneView::Offer offer = SceneView::OpenOffer(look);
    // A claim that was tapped and left the offer open did nothing: that offer is turned down.
    const bool claimTook = !offer.claim || offer.claim != lastClaim_.Get();
    const bool claiming = style_.acceptRewardedOffers && offer.claim && claimTook;
    lastClaim_ = claiming ? offer.claim : nullptr;
    if (engine::Transform* answer = claiming ? offer.claim : offer.decline) {
        restFrames_ = Frames(20, 40);
        TapAnswer(*answer);
        return true;
    }
    if (style_.acceptRewardedOffers)
        if (const auto claim = SceneView::StreetOfferClaim(look)) {
            restFrames_ = Frames(20, 40);
            ++counts_.answers;
            gesture_ = Gesture::Tap(Jitter(*claim, 4.0f), Frames(2, 5));
            return true;
        }
    game::BodyTypeSelectionHandler* panel = SceneView::OpenBodyTypePanel(look);
    if (!panel) return false;
    engine::Transform* target = nullptr;
    if (panel->selectedBodyType() == game::CharacterType::Undefined) {
        const auto& card = Frames(0, 1) == 0 ? panel->_male : panel->_female;
        if (card._iconNotSelected) target = &card._iconNotSelected->transform();
    } else if (panel->_continueStoryButton && panel->_continueStoryButton->interactable) {
        target = &panel->_continueStoryButton->transform();
    }
    restFrames_ = Frames(20, 40);  // reading the panel
    if (!target) return true;
    TapAnswer(*target);
    return true;
}

bool ScriptedPlayer::AnswerEnergyPanel() {
    const auto panel = EnergyGameView::OpenEnergyPanel();
    if (!panel) {
        if (refillTapped_) ++counts_.refills;
        refillTapped_ = nullptr;
        energyPanelSince_.reset();
        return false;
    }
    if (!energyPanelSince_) energyPanelSince_ = frame_;
    const std::int64_t waited = frame_ - *energyPanelSince_;
    const bool wantsRefill = style_.energyWay == PlayStyle::EnergyWay::Refill;
    // A refill tapped a while ago that left the panel open did nothing: the game is the way on.
    const bool refillFailed = refillTapped_ && frame_ - refillTappedAt_ > kRefillPatienceFrames;
    engine::Transform* refill = refillFailed ? nullptr : panel->refill;
    if (refillTapped_ && !refillFailed) {
        restFrames_ = kLookFrames;  // the advertisement plays
        return true;
    }
    // The refill's button comes once an advertisement is ready: a while is worth waiting.
    if (wantsRefill && !refill && !refillFailed && waited < kRefillPatienceFrames) {
        restFrames_ = kLookFrames;
        return true;
    }
    engine::Transform* choice =
        wantsRefill ? (refill ? refill : panel->game) : (panel->game ? panel->game : refill);
    if (!choice) return false;
    if (choice == refill) {
        refillTapped_ = refill;
        refillTappedAt_ = frame_;
    }
    restFrames_ = Frames(20, 40);  // reading the panel
    TapAnswer(*choice);
    return true;
}

bool ScriptedPlayer::PlayEnergyGame() {
    if (!EnergyGameView::InEnergyGame()) {
        giftCups_.clear();
        inEnergyGame_ = false;
        return false;
    }
    if (!inEnergyGame_) ++counts_.energyGames;
    inEnergyGame_ = true;
    tapsLeftInBurst_ = 0;
    if (engine::Transform* on = EnergyGameView::WayOn()) {
        restFrames_ = Frames(20, 40);  // reading the end panel
        TapAnswer(*on);
        return true;
    }
    if (const auto spot = EnergyGameView::HopSpot()) {
        // The hop, the next look and a little more.
        if (EnergyGameView::LaneAheadClear(0.7f)) {
            ++counts_.hops;
            gesture_ = Gesture::Tap(Jitter(*spot, 20.0f), Frames(1, 3));
        }
        return true;
    }
    if (auto hold = EnergyGameView::PlankHoldToMake()) {
        HoldFinger(*hold);
        return true;
    }
    if (auto hold = EnergyGameView::DriftHoldToMake()) {
        HoldFinger(*hold);
        return true;
    }
    if (auto showing = EnergyGameView::CupsShowingAGift(); !showing.empty())
        giftCups_ = std::move(showing);
    ChooseCup();
    return true;
}

// The hand's sense of time is off by a few frames either way.
void ScriptedPlayer::HoldFinger(const EnergyGameView::Hold& hold) {
    const int frames = static_cast<int>(std::lround(hold.seconds * kFramesPerSecond)) - 1;
    restFrames_ = Frames(10, 20);
    gesture_ = Gesture::Tap(Jitter(hold.screen, 20.0f), std::max(1, frames + Frames(-3, 3)));
}

// The eye follows a cup it saw over a gift through the mixing, and now and then loses it.
void ScriptedPlayer::ChooseCup() {
    const auto cups = EnergyGameView::CupsToChoose();
    if (cups.empty()) return;
    const EnergyGameView::CupOnScreen* pick =
        &cups[static_cast<std::size_t>(Frames(0, static_cast<int>(cups.size()) - 1))];
    if (Frames(0, 4) > 0)
        for (const auto& cup : cups)
            if (std::any_of(giftCups_.begin(), giftCups_.end(),
                            [&](const auto& seen) { return seen.Get() == cup.cup.Get(); }))
                pick = &cup;
    ++counts_.cupsChosen;
    giftCups_.clear();
    restFrames_ = Frames(10, 20);
    gesture_ = Gesture::Tap(Jitter(pick->screen, 6.0f), Frames(2, 4));
}

void ScriptedPlayer::TapAnswer(const engine::Transform& button) {
    ++counts_.answers;
    TapButton(button);
}

void ScriptedPlayer::TapButton(const engine::Transform& button) {
    gesture_ = Gesture::Tap(Jitter(ScreenPointOf(button), 10.0f), Frames(2, 5));
}

std::vector<SceneView::Note> ScriptedPlayer::NotesToPick(const SceneView::Look& look) const {
    std::vector<SceneView::Note> notes = SceneView::Notes(look);
    if (refused_ && frame_ < refusedUntil_)
        std::erase_if(notes, [&](const SceneView::Note& note) { return note.money == refused_; });
    return notes;
}

bool ScriptedPlayer::PayCard(const SceneView::Look& look) {
    const std::vector<SceneView::Card> cards = SceneView::OpenCards(look);
    const std::vector<SceneView::Note> notes = NotesToPick(look);
    if (cards.empty() || notes.empty()) return false;
    const SceneView::Card& card = cards.front();
    long long onBoard = 0;
    for (const auto& note : notes) onBoard += note.cash;
    // Pay once the board holds enough, or when nothing is left to merge.
    if (onBoard < card.remaining && SceneView::MergeablePair(notes)) return false;
    // The smallest note that settles the card, else the largest.
    const SceneView::Note* pick = nullptr;
    for (const auto& note : notes)
        if (note.cash >= card.remaining && (!pick || note.cash < pick->cash)) pick = &note;
    if (!pick)
        pick = &*std::max_element(notes.begin(), notes.end(),
                                  [](const auto& a, const auto& b) { return a.cash < b.cash; });
    ++counts_.cardDrops;
    StartDrag({.note = pick->money, .ontoCard = card.card, .finger = pick->screen});
    return true;
}

bool ScriptedPlayer::Merge(const SceneView::Look& look) {
    const auto pair = SceneView::MergeablePair(NotesToPick(look));
    if (!pair) return false;
    const bool flip = Frames(0, 1) == 1;
    const SceneView::Note& from = flip ? pair->second : pair->first;
    const SceneView::Note& onto = flip ? pair->first : pair->second;
    ++counts_.merges;
    StartDrag({.note = from.money, .ontoNote = onto.money, .finger = from.screen});
    return true;
}

bool ScriptedPlayer::OpenQuests(const SceneView::Look& look) {
    if (frame_ < questsIgnoredUntil_) return false;
    engine::Transform* opener = SceneView::QuestPanel(look).opener;
    if (!opener) return false;
    collectedInPanel_ = false;
    restFrames_ = Frames(20, 40);  // the panel opens
    TapButton(*opener);
    return true;
}

bool ScriptedPlayer::CollectPrizes(const SceneView::Look& look) {
    const SceneView::Quests quests = SceneView::QuestPanel(look);
    if (!quests.open) return false;
    tapsLeftInBurst_ = 0;
    restFrames_ = Frames(20, 40);  // reading the rows, or the panel closing
    if (quests.collect) {
        ++counts_.prizeTaps;
        collectedInPanel_ = true;
        TapButton(*quests.collect);
        return true;
    }
    if (!quests.close) return true;
    // A badge that promised a prize the panel did not hold is not believed for a while.
    if (!collectedInPanel_) questsIgnoredUntil_ = frame_ + kQuestsIgnoredFrames;
    collectedInPanel_ = true;
    TapButton(*quests.close);
    return true;
}

// A letter on the board is opened at once: it holds a cell until it is read.
bool ScriptedPlayer::OpenLetter(const SceneView::Look& look) {
    const auto letter = SceneView::LetterOnBoard(look);
    if (!letter) return false;
    ++counts_.letters;
    restFrames_ = Frames(60, 120);  // reading it
    gesture_ = Gesture::Tap(Jitter(*letter, 4.0f), Frames(1, 4));
    return true;
}

void ScriptedPlayer::Beg() {
    ++counts_.taps;
    --tapsLeftInBurst_;
    // About six taps a second, each a short touch (well under the 0.2 s that makes a hold); after
    // a burst a look at the board.
    restFrames_ = tapsLeftInBurst_ > 0 ? Frames(3, 7) : Frames(30, 60);
    gesture_ = Gesture::Tap(Jitter(begSpot_, 24.0f), Frames(1, 4));
}

void ScriptedPlayer::StartDrag(Drag drag) {
    drag.finger = Jitter(drag.finger, 6.0f);
    drag.holdFrames = Frames(kMinHoldFrames, kMinHoldFrames + 3);
    engine::Input::Press(kFinger, drag.finger);
    drag_ = drag;
}

std::optional<glm::vec3> ScriptedPlayer::DragTarget(const Drag& drag) const {
    const float height = drag.note->transform().position().y;
    if (drag.ontoNote) {
        glm::vec3 at = drag.ontoNote->transform().position();
        at.y = height;
        return at;
    }
    if (drag.ontoCard) {
        // Where the card's face stands at the carried note's height (a card may lean back).
        glm::vec3 at = drag.ontoCard->transform().position();
        at.y = height;
        const engine::Ray look{at - glm::vec3(0.0f, 0.0f, kLookAhead), {0.0f, 0.0f, 1.0f}};
        const auto face = engine::Physics::Raycast(look, 2.0f * kLookAhead,
                                                   1 << drag.ontoCard->gameObject().layer);
        at.z = (face ? face->point.z : at.z) - kInFrontOfCard;
        return at;
    }
    return std::nullopt;
}

void ScriptedPlayer::SteerDrag() {
    Drag& drag = *drag_;
    if (drag.holdFrames > 0) {
        --drag.holdFrames;
        return;
    }
    const auto target = drag.note ? DragTarget(drag) : std::nullopt;
    const auto carried = drag.note ? SceneView::OnScreen(drag.note->transform()) : std::nullopt;
    const auto goal = target ? SceneView::OnScreen(*target) : std::nullopt;
    if (!carried || !goal || ++drag.frames > kGiveUpFrames) {
        GiveUpDrag();
        return;
    }
    if (!drag.noteAtStart) drag.noteAtStart = carried;
    if (drag.frames == kFollowFrames && glm::length(*carried - *drag.noteAtStart) < kFollowPixels) {
        GiveUpDrag();
        return;
    }
    const glm::vec2 error = *goal - *carried;
    const float distance = glm::length(error);
    drag.settled = distance < kOnTargetPixels ? drag.settled + 1 : 0;
    if (drag.settled >= 2) {
        EndDrag();
        return;
    }
    glm::vec2 step = error * kSteerGain;
    if (glm::length(step) > kMaxStepPixels) step *= kMaxStepPixels / glm::length(step);
    drag.finger += step;
    engine::Input::Move(kFinger, drag.finger);
}

void ScriptedPlayer::EndDrag() {
    engine::Input::Release(kFinger);
    drag_.reset();
    restFrames_ = Frames(8, 16);
}

void ScriptedPlayer::GiveUpDrag() {
    refused_ = drag_->note;
    refusedUntil_ = frame_ + kRefusedFrames;
    EndDrag();
}

int ScriptedPlayer::Frames(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

glm::vec2 ScriptedPlayer::Jitter(glm::vec2 at, float pixels) {
    std::uniform_real_distribution<float> offset(-pixels, pixels);
    return {at.x + offset(random_), at.y + offset(random_)};
}

}  // namespace bot
