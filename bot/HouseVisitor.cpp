/*
 * Plays a visit to a house as a state machine advanced once per frame. After settling in, planning
 * picks one goal at a time; a walk leads to standing in a circle, using the television or leaving,
 * while shopping starts without a walk, and finished activities return to planning. Taps and the
 * joystick share one finger, and a queued tap is played out before the current step runs again.
 * The frame counter is shared by the steps, so it is set back to zero whenever a new wait begins.
 */
#include "bot/HouseVisitor.h"

#include "bot/SceneView.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/Text.h"
#include "game/economy/BegController.h"
#include "game/economy/MarketButton.h"
#include "game/meta/ClickableObjects.h"
#include "game/meta/ExitMetaSceneByFilledBar.h"
#include "game/meta/ExitMetaSceneByWalk.h"
#include "game/meta/MetaHouseHandler.h"
#include "game/meta/MetaItem.h"
#include "game/meta/MiniGameTimer.h"

#include <algorithm>

namespace bot {
namespace {

// Settled in: the joystick is on and the house's objects answer taps (after their first 2 s).
constexpr int kArriveFrames = 150;
// Closer than this to a point of the walk, on the floor: there.
constexpr float kThere = 0.3f;
// A walk that has not come closer for this long is given up.
constexpr int kStuckFrames = 90;
constexpr float kProgress = 0.05f;
// Standing in a circle: the bar fills in 2 s, the upgrade follows its 0.5 s blink.
constexpr int kStandFrames = 240;
// Watching the activity's timer before walking off.
constexpr int kUseFrames = 180;
// Taps on the television before giving it up.
constexpr int kTapTries = 3;
// Walks to one station in a visit, whether or not they led to an upgrade.
constexpr int kTriesPerStation = 3;
// The stick is pushed this far of its reach.
constexpr float kPush = 0.9f;

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Where a fill circle is drawn on the floor.
std::optional<glm::vec3> CircleOf(const game::CustomFilledBar& bar) {
    // No drawn circle means nowhere to stand, and callers then pass over this goal.
    if (!bar._canvasGroupOfFilledBar) return std::nullopt;
    return bar._canvasGroupOfFilledBar->transform().position();
}

// The station's price reads in green: it can be paid for now (a finished one shows no price).
bool ReadsAffordable(const game::MetaItem& station) {
    const engine::Text* price = station._texts._priceText.Get();
    // Both channels are needed: white and yellow have a high green too, and their red rules them
    // out.
    return price && !price->text.empty() && price->color.g > 0.5f && price->color.r < 0.5f;
}

// The level is kept as text and just compared for change, never read as a number. A missing item
// or label gives an empty string.
std::string LevelRead(const engine::Transform& station) {
    const auto* item = station.gameObject().GetComponent<game::MetaItem>();
    const engine::Text* level = item ? item->_texts._levelText.Get() : nullptr;
    return level ? level->text : "";
}

// The middle of the house's floors, open to walk through.
std::optional<glm::vec3> MiddleOfTheRoom() {
    auto* floors = engine::FindObjectOfType<game::MetaHouseHandler>();
    // Also guards the front() below, which needs at least one collider.
    if (!floors || floors->ActiveGroundColliders().empty()) return std::nullopt;
    engine::Bounds all = floors->ActiveGroundColliders().front()->bounds();
    glm::vec3 low = all.min();
    glm::vec3 high = all.max();
    for (const engine::Collider* floor : floors->ActiveGroundColliders()) {
        low = glm::min(low, floor->bounds().min());
        high = glm::max(high, floor->bounds().max());
    }
    // The middle of the box around all floors, at the height of the highest top. Floors from -4 to
    // 2 and from 2 to 6 along x give a middle of 1.
    return glm::vec3((low.x + high.x) * 0.5f, high.y, (low.z + high.z) * 0.5f);
}

}  // namespace

HouseVisitor::HouseVisitor(HousePlan plan, bool acceptOffers, std::mt19937_64& random)
    : plan_(plan), acceptOffers_(acceptOffers), random_(random) {}

// Prepares a new visit but sends nothing to the input: the old gesture is dropped without a lift.
// If the finger may be down, LetGo must come first.
void HouseVisitor::Reset() {
    step_ = Step::Arrive;
    path_.clear();
    frames_ = 0;
    triedStations_.clear();
    usedObject_ = false;
    shopped_ = false;
    tap_ = Gesture();
}

// Covers both ways the finger can be down, a tap or the stick; each part does nothing when its own
// is not.
void HouseVisitor::LetGo(int finger) {
    tap_.Abort(finger);
    StopWalking(finger);
}

// Both ends are included, so Frames(2, 4) can give 2, 3 or 4.
int HouseVisitor::Frames(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

std::optional<glm::vec3> HouseVisitor::PlayerAt() const {
    const auto* player = engine::FindObjectOfType<game::BegController>();
    if (!player) return std::nullopt;
    return player->transform().position();
}

engine::OnScreenJoystick* HouseVisitor::Stick() const {
    return engine::FindObjectOfType<engine::OnScreenJoystick>();
}

void HouseVisitor::BeforeFrame(int finger) {
    // Counts during a tap as well, so waits measured with it include the frames the tap takes.
    ++frames_;
    if (!tap_.Done()) {
        tap_.FeedNextFrame(finger);
        return;
    }
    switch (step_) {
        case Step::Arrive:
            // Time alone is not enough: with no joystick in the scene the visit stays here.
            if (Stick() && frames_ >= kArriveFrames) PlanNext();
            break;
        case Step::Plan:
            PlanNext();
            break;
        case Step::Walk:
            SteerWalk(finger);
            break;
        case Step::Stand:
            StandInCircle();
            break;
        case Step::Use:
            UseObject(finger);
            break;
        case Step::Shop:
            Shop();
            break;
        case Step::Rest:
            if (--waitFrames_ <= 0) PlanNext();
            break;
        // Nothing more to press in either state.
        case Step::Leave:
        case Step::Done:
            break;
    }
}

// Starts the first thing that is still open, in this order: an affordable station, the television
// once, the market once, the way out. A plan other than Upgrade goes straight to the way out.
void HouseVisitor::PlanNext() {
    frames_ = 0;
    const std::optional<glm::vec3> middle = MiddleOfTheRoom();
    // Routes every walk through the middle of the room first; if no floor is found, it goes
    // directly to the target.
    const auto via = [&](glm::vec3 to) {
        return middle ? std::vector<glm::vec3>{*middle, to} : std::vector<glm::vec3>{to};
    };
    if (plan_ == HousePlan::Upgrade) {
        for (game::MetaItem* station : engine::FindObjectsOfType<game::MetaItem>()) {
            // The list holds a station once per walk to it, so counting its entries gives the
            // tries so far. Without this limit, a station that stays affordable but does not
            // upgrade would be chosen again forever.
            const auto tries = std::count(triedStations_.begin(), triedStations_.end(),
                                          engine::Ref<engine::Transform>(&station->transform()));
            const auto circle = CircleOf(*station);
            if (tries >= kTriesPerStation || !circle || !ReadsAffordable(*station)) continue;
            triedStations_.push_back(&station->transform());
            StartWalk(via(*circle), Step::Stand, &station->transform());
            return;
        }
        if (!usedObject_) {
            // Set before the search, so a house without a television is not searched again at the
            // next plan.
            usedObject_ = true;
            for (game::ClickableObjects* object :
                 engine::FindObjectsOfType<game::ClickableObjects>()) {
                if (object->ClickableObjectType() !=
                    game::ClickableObjects::ClickableObjectTypes::TV)
                    continue;
                // Next to it, a step into the room.
                const glm::vec3 at = object->transform().position();
                const glm::vec3 inFront = at + object->transform().forward() * 1.4f;
                StartWalk(via(inFront), Step::Use);
                return;
            }
        }
    }
    if (plan_ == HousePlan::Upgrade && !shopped_) {
        // Set on the way in, so the market gets one chance per visit even if its button is
        // missing.
        shopped_ = true;
        shopStage_ = 0;
        step_ = Step::Shop;
        return;
    }
    // Out: through the door, or by standing in the exit bar.
    const bool byBar = Frames(0, 3) == 0;
    // One draw in four tries the exit bar. If there is no bar, or it has no circle, control falls
    // through to the door.
    if (byBar)
        if (auto* bar = engine::FindObjectOfType<game::ExitMetaSceneByFilledBar>())
            if (const auto circle = CircleOf(*bar)) {
                StartWalk(via(*circle), Step::Leave);
                return;
            }
    if (auto* door = engine::FindObjectOfType<game::ExitMetaSceneByWalk>()) {
        const glm::vec3 at = door->transform().position();
        // The two points lie on either side of the door along z, so the last leg crosses it. A
        // door at z = -5 gives -3.1 inside and -6 beyond.
        const glm::vec3 inside = at + glm::vec3(0, 0, 1.9f);
        const glm::vec3 through = at - glm::vec3(0, 0, 1.0f);
        std::vector<glm::vec3> path = via(inside);
        path.push_back(through);
        StartWalk(path, Step::Leave);
        return;
    }
    // No way out was found, so the visit ends where it stands.
    step_ = Step::Done;
}

// Lays out the walk as goals, where just the last one carries the follow-up step and the station;
// those before it simply lead on. The path must hold at least one point, as the first goal is
// taken from it unconditionally.
void HouseVisitor::StartWalk(const std::vector<glm::vec3>& path, Step then,
                             engine::Transform* station) {
    path_.clear();
    for (std::size_t i = 0; i < path.size(); ++i) {
        const bool last = i + 1 == path.size();
        path_.push_back({path[i], last ? then : Step::Walk, last ? station : nullptr, kThere});
    }
    std::reverse(path_.begin(), path_.end());  // the next point at the back
    goal_ = path_.back();
    path_.pop_back();
    step_ = Step::Walk;
    stuckFrames_ = 0;
    // Larger than any real distance, so the first measurement counts as progress.
    bestDistance_ = 1e9f;
}

void HouseVisitor::SteerWalk(int finger) {
    engine::OnScreenJoystick* stick = Stick();
    const std::optional<glm::vec3> player = PlayerAt();
    if (!stick || !player) {  // the stick went away: the house took over the walk
        StopWalking(finger);
        // When leaving, the vanished stick means the exit has taken over. For other goals the step
        // stays Walk, and steering presses again once the stick is back.
        if (goal_.then == Step::Leave) step_ = Step::Leave;
        return;
    }
    const float distance = FlatDistance(*player, goal_.at);
    const bool there = distance < goal_.reach;
    if (distance < bestDistance_ - kProgress) {
        bestDistance_ = distance;
        stuckFrames_ = 0;
    }
    const bool stuck = ++stuckFrames_ > kStuckFrames;
    // Being stuck counts as arriving: the walk moves on to its next point, or to its follow-up
    // step, instead of pushing against an obstacle for good.
    if (there || stuck) {
        if (!path_.empty()) {
            goal_ = path_.back();
            path_.pop_back();
            stuckFrames_ = 0;
            bestDistance_ = 1e9f;
            return;
        }
        StopWalking(finger);
        // The standing and using steps time themselves from this arrival.
        frames_ = 0;
        step_ = goal_.then == Step::Walk ? Step::Plan : goal_.then;
        // The level before the upgrade, which StandInCircle compares with to notice a change.
        if (step_ == Step::Stand && goal_.station) standLevel_ = LevelRead(*goal_.station);
        return;
    }
    const auto from = SceneView::OnScreen(*player);
    const auto to = SceneView::OnScreen(goal_.at);
    // The direction is taken on the screen, where the stick is pushed, so the camera's angle is
    // already accounted for. Points less than a pixel apart are skipped, since a near-zero vector
    // has no usable direction.
    if (!from || !to || glm::length(*to - *from) < 1.0f) return;
    const glm::vec2 direction = glm::normalize(*to - *from);
    // The press lands on the stick's centre and the push waits for the next frame, so the stick
    // sees the touch begin before it moves.
    if (!fingerDown_) {
        const glm::vec3 centre = stick->transform().position();
        stickCentre_ = {centre.x, centre.y};
        engine::Input::Press(finger, stickCentre_);
        fingerDown_ = true;
        return;
    }
    // The direction has length one, so the push is equally strong every way: a radius of 100 puts
    // the finger 90 from the centre.
    engine::Input::Move(finger, stickCentre_ + direction * stick->radius * kPush);
}

void HouseVisitor::StopWalking(int finger) {
    if (!fingerDown_) return;
    engine::Input::Release(finger);
    fingerDown_ = false;
}

// The outfit market: open it, buy the first item whose price shows on a button that takes a
// tap (one it can pay for), or, taking offers, first an item offered for an advertisement, which
// it watches to its end; then close it again.
void HouseVisitor::Shop() {
    // Uses the object's position directly as a screen point, and only queues the tap; BeforeFrame
    // plays it from the next frame on.
    const auto tapOn = [this](const engine::GameObject& object) {
        const glm::vec3 at = object.transform().position();
        tap_ = Gesture::Tap({at.x, at.y}, Frames(2, 4));
    };
    constexpr int kLook = 30;
    // One look every 30 frames gives the window time to react between stages.
    if (frames_ < kLook) return;
    frames_ = 0;
    // The stage moves on before its case runs, so a plain return means the next look handles the
    // next stage.
    switch (shopStage_++) {
        case 0:
            if (auto* opener = engine::GameObject::Find("OutfitMarketButton")) {
                tapOn(*opener);
                return;
            }
            break;
        case 1: {
            game::MarketButton* choice = nullptr;
            for (auto* item : engine::FindObjectsOfType<game::MarketButton>()) {
                const auto* button = item->GetComponent<engine::Button>();
                if (!button || !button->interactable) continue;
                const bool priced =
                    item->priceText && item->priceText->gameObject().activeInHierarchy();
                const bool offered = item->rwButtons && item->rwButtons->activeInHierarchy();
                // An offer beats any price and ends the search; otherwise the first priced item
                // found is kept.
                if (offered && acceptOffers_) {
                    choice = item;
                    break;
                }
                if (priced && !choice) choice = item;
            }
            // Nothing to buy: the next stage then closes the window.
            if (!choice) return;
            bought_ = &choice->gameObject();
            // Starts the waiting count only for an item showing an offer; without it, the next
            // stage does not wait.
            offerSince_ = choice->rwButtons && choice->rwButtons->activeInHierarchy()
                              ? std::optional<int>(0)
                              : std::nullopt;
            tapOn(choice->gameObject());
            return;
        }
        case 2: {
            const auto* item = bought_ ? bought_->GetComponent<game::MarketButton>() : nullptr;
            // The item counts as bought once its price tag is switched off.
            const bool unlocked = item && item->priceTag && !item->priceTag->activeSelf();
            // An advertisement plays a while before its reward comes, if it comes.
            if (offerSince_ && !unlocked && (*offerSince_ += kLook) < kAdPatience) {
                // Takes back the switch's step, so this stage runs again at the next look. That
                // repeats until the item unlocks or the count, growing by 30 a look, reaches
                // kAdPatience.
                --shopStage_;
                return;
            }
            if (unlocked) ++counts_.purchases;
            if (auto* market = engine::GameObject::Find("OutfitMarket"))
                if (auto* window = market->transform().Find("Window"))
                    if (auto* close = window->Find("CloseButton")) {
                        tapOn(close->gameObject());
                        return;
                    }
            break;
        }
        // Reached one look after the close button was tapped, which leaves the window time to go.
        default:
            break;
    }
    step_ = Step::Plan;
}

void HouseVisitor::StandInCircle() {
    // Any change in the level text counts as an upgrade. The new text is stored at once, so the
    // same change is not counted twice.
    if (goal_.station && LevelRead(*goal_.station) != standLevel_) {
        ++counts_.upgrades;
        standLevel_ = LevelRead(*goal_.station);
        waitFrames_ = Frames(30, 60);  // a look at the new piece
        step_ = Step::Rest;
        return;
    }
    // No upgrade came in time; planning may choose this station again while it has tries left.
    if (frames_ > kStandFrames) step_ = Step::Plan;
}

void HouseVisitor::UseObject(int finger) {
    const game::MiniGameTimer* timer = game::MiniGameTimer::Instance();
    if (timer && timer->isTimerActive()) {
        // A negative start means the use has not been noticed yet, so it is counted once, on the
        // first frame the timer is seen running.
        if (useStartedAt_ < 0) {
            useStartedAt_ = frames_;
            ++counts_.uses;
        }
        if (frames_ - useStartedAt_ > kUseFrames) {
            useStartedAt_ = -1;
            step_ = Step::Plan;  // walking off ends it
        }
        return;
    }
    if (useStartedAt_ >= 0) {  // it ended by itself
        useStartedAt_ = -1;
        step_ = Step::Plan;
        return;
    }
    // Stand still a moment, then tap the television where it shows.
    if (frames_ % 40 != 20) return;
    // Comes round at frames 20, 60 and 100 after arrival for three taps; the fourth round, at 140,
    // gives up and plans anew.
    if (++tapsTried_ > kTapTries) {
        tapsTried_ = 0;
        step_ = Step::Plan;
        return;
    }
    for (game::ClickableObjects* object : engine::FindObjectsOfType<game::ClickableObjects>()) {
        if (object->ClickableObjectType() != game::ClickableObjects::ClickableObjectTypes::TV ||
            !object->_colliderRaycast)
            continue;
        if (const auto at = SceneView::OnScreen(object->_colliderRaycast->bounds().center)) {
            tap_ = Gesture::Tap(*at, Frames(2, 4));
            // Plays the press in this same frame instead of waiting for the next one.
            tap_.FeedNextFrame(finger);
        }
        // Stops at the first television with a collider, even when it is off the screen; that
        // round still used up a try.
        return;
    }
}

}  // namespace bot
