/*
 * Turns finger and key changes fed at any moment into a picture that stays fixed for a whole
 * frame. The feeding calls check each change against what has been fed so far and queue it; once
 * per frame Advance ages the old touches, takes in what the queues allow, and derives the held
 * button, its edges and the mouse position. The getters read that result from the InputState
 * module of the current Player. A change that may not be taken in yet stays queued in its order,
 * so quick input is spread over frames and not lost.
 */
#include "engine/input/Input.h"

#include "engine/core/Player.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

enum class Change { Press, Move, Release, Cancel };

struct FingerChange {
    int fingerId;
    Change change;
    glm::vec2 position;
};

// A cancel counts as an end everywhere this is asked, so it also releases button 0.
bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Holds two views of the input: fingersDown_ and keysFed_ follow the feed at once, while the
// public members change in the frame step, apart from the mouse, which can also be set directly.
// The frame hook captures this, so the object can't be copied and removes its slot when destroyed.
class InputState {
public:
    InputState() {
        slot_ = Player::Current().OnSlot(FrameSlot::Input, [this] { Advance(); });
    }
    ~InputState() { Player::Current().RemoveSlot(slot_); }
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    void Feed(int fingerId, Change change, const glm::vec2& position) {
        if (fingerId < 0)
            throw std::invalid_argument(fmt::format("Finger id {} is negative", fingerId));
        // Checked against the fed state and not against touches, which lags behind: a press and a
        // release fed between two frames are valid although no touch exists yet.
        const bool down = fingersDown_.contains(fingerId);
        if (change == Change::Press && down)
            throw std::logic_error(
                fmt::format("Finger {} is pressed while it is already down", fingerId));
        if (change != Change::Press && !down)
            throw std::logic_error(
                fmt::format("Finger {} is moved or lifted while it is not down", fingerId));
        if (change == Change::Press)
            fingersDown_.insert(fingerId);
        else if (change != Change::Move)
            fingersDown_.erase(fingerId);
        pending_.push_back({fingerId, change, position});
    }

    void FeedKey(KeyCode key, bool down) {
        // Drops a repeat, such as a second press of a held key. keysFed_ is compared because
        // keysHeld doesn't yet know of queued changes.
        if (keysFed_.contains(key) == down) return;
        if (down)
            keysFed_.insert(key);
        else
            keysFed_.erase(key);
        pendingKeys_.push_back({key, down});
    }

    std::vector<Touch> touches;
    std::unordered_set<KeyCode> keysHeld;
    std::unordered_set<KeyCode> keysDownNow;
    std::unordered_set<KeyCode> keysUpNow;
    glm::vec2 mouse{0.0f};
    bool held = false;
    bool pressedNow = false;
    bool releasedNow = false;

private:
    Touch* Find(int fingerId) {
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == fingerId; });
        return it == touches.end() ? nullptr : &*it;
    }

    void Advance() {
        // Ended touches go before new changes come in, so a finger pressed again gets a fresh
        // entry at the end and the list never holds two touches with one id.
        std::erase_if(touches, [](const Touch& t) { return IsOver(t.phase); });
        for (Touch& t : touches) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = glm::vec2(0.0f);
        }
        TakeInChanges();
        TakeInKeys();
        const bool wasHeld = held;
        held = std::any_of(touches.begin(), touches.end(),
                           [](const Touch& t) { return !IsOver(t.phase); });
        // Edges come from comparing two frames over all fingers together: if one finger lifts in
        // the frame another lands, held stays true and neither edge is set.
        pressedNow = held && !wasHeld;
        releasedNow = wasHeld && !held;
        // A touch that ended this frame is still listed, so on the release frame the mouse stands
        // where that touch was last.
        if (!touches.empty()) mouse = touches.front().position;
    }

    // Most frames have no change to take in: they build no tables for it.
    void TakeInChanges() {
        if (pending_.empty()) return;
        std::vector<FingerChange> later;
        std::unordered_map<int, Change> changed;  // each finger's change this frame
        std::unordered_set<int> waiting;
        // Example: press, move and release of one finger fed between two frames. The press is
        // applied now and the other two wait; the next frame applies the move, and the one after
        // it the release.
        for (const FingerChange& c : pending_) {
            const auto earlier = changed.find(c.fingerId);
            const bool foldsIntoMove = earlier != changed.end() &&
                                       earlier->second == Change::Move && c.change == Change::Move;
            // Once one change of a finger waits, its later ones must wait too. In move, release,
            // press, move, the last move would otherwise fold into the first and overtake the
            // release.
            if (waiting.contains(c.fingerId) || (earlier != changed.end() && !foldsIntoMove)) {
                waiting.insert(c.fingerId);
                later.push_back(c);
                continue;
            }
            changed.emplace(c.fingerId, c.change);
            Apply(c);
        }
        pending_ = std::move(later);
    }

    void TakeInKeys() {
        // Cleared before the early return below, or a key would go on reporting down or up through
        // frames without key changes.
        if (!keysDownNow.empty()) keysDownNow.clear();
        if (!keysUpNow.empty()) keysUpNow.clear();
        if (pendingKeys_.empty()) return;
        std::vector<KeyChange> later;
        for (const KeyChange& c : pendingKeys_) {
            // A key that already changed this frame keeps its next change for later: a press and
            // release fed together show as down in one frame and up in the next, so a short tap is
            // still seen.
            if (keysDownNow.contains(c.key) || keysUpNow.contains(c.key) ||
                std::ranges::any_of(later, [&](const KeyChange& l) { return l.key == c.key; })) {
                later.push_back(c);
                continue;
            }
            if (c.down) {
                keysHeld.insert(c.key);
                keysDownNow.insert(c.key);
            } else {
                keysHeld.erase(c.key);
                keysUpNow.insert(c.key);
            }
        }
        pendingKeys_ = std::move(later);
    }

    void Apply(const FingerChange& c) {
        if (c.change == Change::Press) {
            touches.push_back({c.fingerId, c.position, glm::vec2(0.0f), TouchPhase::Began});
            return;
        }
        // Find can't return null here: Feed accepts these changes only for a finger that is down,
        // and the queue keeps each finger's order, so its press has already made the touch.
        Touch& touch = *Find(c.fingerId);
        if (c.change == Change::Release) touch.phase = TouchPhase::Ended;
        if (c.change == Change::Cancel) touch.phase = TouchPhase::Canceled;
        // A release or cancel carries no real position, so it must leave before the position is
        // used. A move to the same spot changes nothing and leaves the phase as it is.
        if (c.change != Change::Move || c.position == touch.position) return;
        // Added up because several moves can fold into one frame: x going from 10 to 13 and then
        // to 18 gives a delta of 8.
        touch.deltaPosition += c.position - touch.position;
        touch.position = c.position;
        touch.phase = TouchPhase::Moved;
    }

    struct KeyChange {
        KeyCode key;
        bool down;
    };

    int slot_;
    std::vector<FingerChange> pending_;
    std::vector<KeyChange> pendingKeys_;
    std::unordered_set<KeyCode> keysFed_;  // held once every fed change is taken in
    std::unordered_set<int> fingersDown_;
};

InputState& State() {
    return Player::Current().Module<InputState>();
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

// The reference points into the list that the next input step rewrites, so copy the touch to keep
// it longer.
const Touch& Input::GetTouch(int index) {
    const std::vector<Touch>& all = State().touches;
    if (index < 0 || index >= static_cast<int>(all.size()))
        throw std::out_of_range(
            fmt::format("Touch index {} is out of range ({} touches)", index, all.size()));
    return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return State().touches;
}

glm::vec3 Input::mousePosition() {
    return {State().mouse, 0.0f};
}

// The touches stand for button 0 alone; any other button reads as not pressed.
bool Input::GetMouseButton(int button) {
    return button == 0 && State().held;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().pressedNow;
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().releasedNow;
}

void Input::Press(int fingerId, const glm::vec2& position) {
    State().Feed(fingerId, Change::Press, position);
}

void Input::Move(int fingerId, const glm::vec2& position) {
    State().Feed(fingerId, Change::Move, position);
}

void Input::Release(int fingerId) {
    State().Feed(fingerId, Change::Release, {});
}

void Input::Cancel(int fingerId) {
    State().Feed(fingerId, Change::Cancel, {});
}

// Written at once and not queued. While a touch is listed, the next input step overwrites it with
// that touch's position.
void Input::SetMousePosition(const glm::vec2& position) {
    State().mouse = position;
}

bool Input::GetKey(KeyCode key) {
    return State().keysHeld.contains(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return State().keysDownNow.contains(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return State().keysUpNow.contains(key);
}

void Input::PressKey(KeyCode key) {
    State().FeedKey(key, true);
}

void Input::ReleaseKey(KeyCode key) {
    State().FeedKey(key, false);
}

}  // namespace engine
