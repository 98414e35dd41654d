/*
 * Answers questions about the current scene for energy games: which button takes a touch, where to
 * tap, how long to hold, whether a lane is clear. Each call looks its objects up anew and keeps
 * nothing between calls, so an answer holds for the moment it is asked. A missing object, a wrong
 * game state or a spot covered by the interface gives null, nothing, false or an empty list. The
 * hold lengths come from distance divided by speed.
 */
#include "bot/EnergyGameView.h"

#include "bot/SceneView.h"
#include "engine/core/GameObject.h"
#include "engine/core/VectorMath.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/SmoothLine.h"
#include "game/minigames/crossyroad/CrossyCar.h"
#include "game/minigames/crossyroad/CrossyPlayer.h"
#include "game/minigames/cups/Cup.h"
#include "game/minigames/cups/CupFSM.h"
#include "game/minigames/cups/CupManager.h"
#include "game/minigames/drift/DriftPlayer.h"
#include "game/minigames/plank/PlankPlayer.h"
#include "game/minigames/plank/PlankPlayerFSM.h"
#include "game/minigames/plank/TowerManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace bot::EnergyGameView {
namespace {

// Compared with the active scene's whole name, so the spelling and spaces must match the scenes
// exactly.
constexpr std::string_view kEnergyGames[] = {"Cup Game", "Plank", "Car Game", "Crossy Road"};
// A car this close across the character's path (half its length added) is too close.
constexpr float kSafeDistance = 1.6f;
constexpr float kLaneDepth = 2.0f;  // a car this far along z from the next lane is on it
// The car is hooked once its corner is this near (two looks at its speed and a little more), and
// let go this far through the corner's crossing.
constexpr float kDriftLookAhead = 5.0f;
constexpr float kDriftLetGo = 0.85f;
// A ladder this near the character belongs to the crossing at hand.
constexpr float kPlankNear = 1.0f;
// A cup counts as lifted this far above its place.
constexpr float kLifted = 0.5f;

// The canvas-group check comes on top of the button's own state: a button can be active and
// interactable while a group keeps touches from it.
bool TakesTouches(const engine::GameObject& object) {
    const auto* button = object.GetComponent<engine::Button>();
    return button && object.activeInHierarchy() && button->IsInteractable() &&
           engine::CanvasGroup::AllowRaycasts(object);
}

engine::Transform* Button(std::string_view name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object && TakesTouches(*object) ? &object->transform() : nullptr;
}

engine::Transform* ButtonBelow(const engine::GameObject& parent, std::string_view name) {
    // Goes on past a button of the right name that takes no touch, so a blocked one does not hide
    // a usable one of the same name under this parent.
    for (auto* button : parent.GetComponentsInChildren<engine::Button>())
        if (button->gameObject().name() == name && TakesTouches(button->gameObject()))
            return &button->transform();
    return nullptr;
}

// Tries the lower y first, then the other spot. When the interface covers both there is no hold at
// all, even if the caller's timing is right.
std::optional<Hold> HoldOffTheInterface(float seconds) {
    for (glm::vec2 spot : {glm::vec2(540.0f, 1000.0f), glm::vec2(540.0f, 1300.0f)})
        if (!SceneView::OverUI(spot)) return Hold{spot, seconds};
    return std::nullopt;
}

}  // namespace

std::optional<EnergyPanel> OpenEnergyPanel() {
    const engine::GameObject* panel = engine::GameObject::Find("OutOfEnergyPanel");
    if (!panel || !panel->activeInHierarchy() || !engine::CanvasGroup::AllowRaycasts(*panel))
        return std::nullopt;
    EnergyPanel open{ButtonBelow(*panel, "EnergyGameButton"), ButtonBelow(*panel, "ClaimButton")};
    // A panel that is returned has at least one button; callers must still check each for null.
    if (!open.game && !open.refill) return std::nullopt;
    return open;
}

bool InEnergyGame() {
    const std::string& scene = engine::SceneManager::ActiveScene().name();
    for (std::string_view game : kEnergyGames)
        if (scene == game) return true;
    return false;
}

engine::Transform* WayOn() {
    if (engine::Transform* next = Button("ContinueButton")) return next;
    if (engine::Transform* again = Button("ReplayButton")) return again;
    return Button("BackToLevelButton");
}

std::optional<glm::vec2> HopSpot() {
    auto* player = engine::FindObjectOfType<game::CrossyPlayer>();
    if (!player || !player->enabled() || player->IsHopping()) return std::nullopt;
    // The hop is a tap anywhere off the interface, so the second spot is used just when the first
    // is covered.
    for (glm::vec2 spot : {glm::vec2(540.0f, 900.0f), glm::vec2(540.0f, 1300.0f)})
        if (!SceneView::OverUI(spot)) return spot;
    return std::nullopt;
}

bool LaneAheadClear(float seconds) {
    auto* player = engine::FindObjectOfType<game::CrossyPlayer>();
    // Without a character there is no path to judge, so the answer is the cautious one: not clear.
    if (!player) return false;
    const glm::vec3 at = player->transform().position();
    const float nextZ = at.z + player->forwardAmount;
    for (auto* car : engine::FindObjectsOfType<game::CrossyCar>()) {
        const glm::vec3 carAt = car->transform().position();
        if (std::abs(carAt.z - nextZ) > kLaneDepth) continue;
        // Signed speed along x: a car facing the negative x side gets a negative value and moves
        // towards smaller x below.
        const float along = car->transform().forward().x * car->speed;
        // Half the car plus the margin, measured from its centre. A car 4 long gives 2 + 1.6 =
        // 3.6; if it starts 10 away and closes at 5 a second, it is 3.5 away at 1.3 s, so the lane
        // is clear for 1 s but not for 1.5 s.
        const float reach = car->CarLength() / 2.0f + kSafeDistance;
        // Where the car is over the coming seconds, looked at in small steps.
        for (float t = 0.0f; t <= seconds; t += 0.05f)
            if (std::abs(carAt.x + along * t - at.x) < reach) return false;
    }
    return true;
}

std::optional<Hold> PlankHoldToMake() {
    auto* machine = engine::FindObjectOfType<game::PlankPlayerFSM>();
    if (!machine || machine->Machine().ActiveStateName() != "LadderControlState")
        return std::nullopt;
    auto* player = engine::FindObjectOfType<game::PlankPlayer>();
    auto* towers = engine::FindObjectOfType<game::TowerManager>();
    if (!player || !towers || !towers->LastTower()) return std::nullopt;
    // Height is dropped, so towers of different heights do not lengthen the ladder asked for.
    const auto flat = [](glm::vec3 v) { return glm::vec3(v.x, 0.0f, v.z); };
    const glm::vec3 at = flat(player->transform().position());
    // A ladder of this crossing stands, falls or has landed: nothing to do.
    if (const engine::Transform* ladder = player->CurrLadder();
        ladder && glm::distance(flat(ladder->position()), at) < kPlankNear)
        return std::nullopt;
    const game::IdleStateData& ladder = player->idleStateData;
    // Keeps the division below from running on a zero or negative growth speed.
    if (ladder.ladderExpandSpeed <= 0.0f) return std::nullopt;
    // The ladder starts a little ahead of the character, so that gap is taken off. A tower 5 away
    // with a gap of 0.5 leaves 4.5; at a growth of 3 a second the hold is 1.5 s.
    const float reach = glm::distance(flat(towers->LastTower()->transform().position()), at) -
                        ladder.spaceBetweenPlayerAndLadder;
    return HoldOffTheInterface(reach / ladder.ladderExpandSpeed);
}

// The car drives straight on until it is level with the corner's arc, then rounds the pole at
// the distance it passes it by: the hold lasts that drive and the turn to the let-go point.
std::optional<Hold> DriftHoldToMake() {
    auto* car = engine::FindObjectOfType<game::DriftPlayer>();
    if (!car || !car->enabled() || car->IsHooked() || car->forwardSpeed <= 0.0f)
        return std::nullopt;
    const auto* road = car->smoothLine();
    if (!road) return std::nullopt;
    // Used here as distances along the road: after the first entry, each corner has its entry and
    // then its exit. Corner 1 reads entries 1 and 2, corner 2 reads 3 and 4, which is why the loop
    // steps i by two and corner by one.
    const auto& pairs = road->carAtIntersectionDistanceTravelledPairLocation;
    const float at = car->ClosestDstTravelled();
    for (std::size_t i = 1, corner = 1; i + 1 < pairs.size() && corner + 1 < road->nodes.size();
         i += 2, ++corner) {
        const float entry = pairs[i];
        // Corners already entered are passed over; the first one still ahead decides, and if it is
        // too far no later one is looked at. At 12 along the road, an entry at 16 is acted on and
        // one at 18 is not.
        if (entry <= at) continue;
        if (entry - at > kDriftLookAhead) return std::nullopt;
        const glm::vec3 pole = road->anchors[corner].position;
        // The point of the incoming straight nearest the pole, where the drive ends and the turn
        // begins.
        const glm::vec3 arcStart = game::SmoothLineCreation::Utility::ClosestPointOnLineSegment(
            pole, road->nodes[corner - 1], road->nodes[corner]);
        // With an entry at 16 and an exit at 20, the let-go point is at 16 + 0.85 * 4 = 19.4.
        const glm::vec3 letGo = road->GetPointAtTravelledDistance(
            entry + kDriftLetGo * (pairs[i + 1] - entry), game::SmoothLineCreation::MoveType::Stop);
        const glm::vec3 from = car->transform().position();
        const glm::vec3 heading = car->transform().forward();
        // Only the part along the car's heading counts; a car already level with the arc gets zero
        // rather than a negative drive.
        const float straight = std::max(0.0f, glm::dot(arcStart - from, heading));
        // Measured from where the car will really be, not from the middle of the road, so a car
        // off the centre line gets its own arc length.
        const float radius = glm::distance(from + heading * straight, pole);
        const float turn = glm::radians(engine::Angle(arcStart - pole, letGo - pole));
        // The turn in radians times the radius is the arc's length. A straight of 3, a turn of 1.2
        // at radius 2 and a speed of 6 give (3 + 2.4) / 6 = 0.9 s.
        return HoldOffTheInterface((straight + turn * radius) / car->forwardSpeed);
    }
    return std::nullopt;
}

std::vector<engine::Ref<game::Cup>> CupsShowingAGift() {
    std::vector<engine::Ref<game::Cup>> showing;
    for (auto* cup : engine::FindObjectsOfType<game::Cup>()) {
        if (!cup->visual || !game::CupManager::GiftUnder(*cup)) continue;
        // Compares the model with its own cup's root, so the height of the table does not matter.
        if (cup->visual->position().y - cup->transform().position().y > kLifted)
            showing.push_back(cup);
    }
    return showing;
}

std::vector<CupOnScreen> CupsToChoose() {
    std::vector<CupOnScreen> cups;
    auto* machine = engine::FindObjectOfType<game::CupFSM>();
    if (!machine || machine->Machine().ActiveStateName() != "CupOpenerState") return cups;
    auto* table = engine::FindObjectOfType<game::CupManager>();
    if (!table || table->CupIsOpen()) return cups;
    for (const auto& cup : table->Cups()) {
        // Aims 0.6 above the cup's position rather than at the position itself.
        const auto screen =
            SceneView::OnScreen(cup->transform().position() + glm::vec3(0.0f, 0.6f, 0.0f));
        // Cups off the screen or behind the interface are left out, so the list can be shorter
        // than the table's, or empty, while a choice is awaited.
        if (screen && !SceneView::OverUI(*screen)) cups.push_back({cup, *screen});
    }
    return cups;
}

}  // namespace bot::EnergyGameView
