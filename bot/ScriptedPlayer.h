#pragma once

#include "bot/EnergyGameView.h"
#include "bot/Gesture.h"
#include "bot/HouseVisitor.h"
#include "bot/SceneView.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace engine {
class Transform;
}

namespace game {
class CardObject;
class Cup;
class MoneyObject;
}  // namespace game

namespace bot {

// How the scripted player plays.
struct PlayStyle {
    std::uint64_t seed = 1;
    // Rewarded offers: watch the advertisement (true) or turn the offer down.
    bool acceptRewardedOffers = false;
    // What it does in the meta house.
    HousePlan house = HousePlan::Leave;
    // The way out of an empty tank, whatever the offers: an energy game (the refill when the
    // game can't be chosen) or the rewarded refill (the game when the refill does nothing).
    enum class EnergyWay { Games, Refill };
    EnergyWay energyWay = EnergyWay::Games;
};

// A player who looks at the screen and touches it: answers what pops up, pays the cheapest card
// with notes, merges equal notes, collects the quest panel's prizes when its badge shows, and
// otherwise taps to beg in bursts. It touches the game only through the engine's input, one
// finger, one change a frame; a drag is steered by watching the carried note, as a hand follows
// the eye. It taps the success screen's Next button when it shows, and plays the meta house with
// its stick (HouseVisitor). The same seed plays the same game.
//
// It looks at the screen as often as a person needs to notice what changed (a pop-up, a note that
// landed, the end of a cinematic): a look every quarter of a second at the most, taps of a burst
// in between going where the last look saw the beggar.
class ScriptedPlayer {
public:
    struct Counts {
        int taps = 0;
        int merges = 0;       // drags of a note onto an equal one
        int cardDrops = 0;    // drags of a note onto a card
        int answers = 0;      // pop-ups answered
        int letters = 0;      // letters opened
        int looks = 0;        // reads of the whole screen
        int energyGames = 0;  // energy games entered
        int refills = 0;      // rewarded refills that closed the out-of-energy panel
        int hops = 0;         // road-crossing hops
        int cupsChosen = 0;
        int prizeTaps = 0;  // collect buttons tapped in the quest panel
    };

    explicit ScriptedPlayer(PlayStyle style = {});

    // Looks and touches for the coming frame: call it before every step of the engine.
    void BeforeFrame();
    // Lifts the finger if a gesture is under way (before the game is torn down).
    void LetGo();

    const Counts& counts() const { return counts_; }
    const HouseVisitor::Counts& houseCounts() const { return house_.counts(); }
    const PlayStyle& style() const { return style_; }

private:
    static constexpr int kFinger = 0;
    // A person's reaction time: the frames between two looks at the screen.
    static constexpr int kLookFrames = 15;
    static constexpr float kFramesPerSecond = 60.0f;
    // How long the refill may take to be offered, and to be paid once watched.
    static constexpr int kRefillPatienceFrames = 600;
    // How long a quest badge that led to nothing is left alone: ten seconds.
    static constexpr int kQuestsIgnoredFrames = 600;

    // A note carried to an equal note or to a card.
    struct Drag {
        engine::Ref<game::MoneyObject> note;
        engine::Ref<game::MoneyObject> ontoNote;
        engine::Ref<game::CardObject> ontoCard;
        glm::vec2 finger{0.0f};
        std::optional<glm::vec2> noteAtStart;  // where the note stood when the finger moved off
        int holdFrames = 0;
        int frames = 0;
        int settled = 0;
    };

    // The next gesture, or none when there is nothing to do yet.
    void Decide();
    bool AnswerPopUp(const SceneView::Look& look);
    void TapAnswer(const engine::Transform& button);
    void TapButton(const engine::Transform& button);
    bool PayCard(const SceneView::Look& look);
    bool Merge(const SceneView::Look& look);
    bool OpenLetter(const SceneView::Look& look);
    // The quest panel: opened when its badge shows a prize waiting, each waiting prize
    // collected, then closed again.
    bool OpenQuests(const SceneView::Look& look);
    bool CollectPrizes(const SceneView::Look& look);
    void Beg();
    void StartDrag(Drag drag);
    void SteerDrag();
    void EndDrag();
    // The note did not come along, or never got there: left alone for a while.
    void GiveUpDrag();
    std::vector<SceneView::Note> NotesToPick(const SceneView::Look& look) const;
    bool AnswerEnergyPanel();
    // In an energy game: plays it (hops when the lane ahead is clear, follows the gift under the
    // cups, holds for the gap between towers, hooks the drift car round its corners) and takes the
    // way on at its end.
    bool PlayEnergyGame();
    void ChooseCup();
    void HoldFinger(const EnergyGameView::Hold& hold);
    std::optional<glm::vec3> DragTarget(const Drag& drag) const;
    int Frames(int low, int high);
    glm::vec2 Jitter(glm::vec2 at, float pixels);

    PlayStyle style_;
    std::mt19937_64 random_;
    Gesture gesture_;
    std::optional<Drag> drag_;
    engine::Ref<engine::Transform> lastClaim_;  // the claim button tapped at the last answer
    int restFrames_ = 0;
    int framesSinceLook_ = kLookFrames;
    glm::vec2 begSpot_{0.0f};  // where the last look saw the beggar
    std::int64_t frame_ = 0;
    engine::Ref<game::MoneyObject> refused_;  // a note that would not be carried
    std::int64_t refusedUntil_ = 0;
    int tapsLeftInBurst_ = 0;
    engine::Ref<engine::Transform> refillTapped_;   // the refill tapped, until the panel closes
    std::vector<engine::Ref<game::Cup>> giftCups_;  // the cups last seen over a gift
    std::int64_t refillTappedAt_ = 0;
    std::optional<std::int64_t> energyPanelSince_;  // the frame the open energy panel was seen
    bool inEnergyGame_ = false;
    bool collectedInPanel_ = false;  // a prize was collected since the quest panel was opened
    std::int64_t questsIgnoredUntil_ = 0;
    Counts counts_;
    HouseVisitor house_;
    bool inHouse_ = false;
};

}  // namespace bot
