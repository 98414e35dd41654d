/*
 * Turns the frame's touches into pointer events for UI objects. Process runs in the player's input
 * slot: it tests each touch against the registered graphics, takes the topmost hit and sends
 * events to the handlers on that object or its parents. What a finger pressed and was last over is
 * carried from one run to the next in pointers_, while the per-finger hit results serve queries
 * made in the same frame.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <algorithm>

namespace engine {
namespace {

EventSystem& Current() {
    return Player::Current().Module<EventSystem>();
}

// Where a hit element stands in the stacking order; a greater key is drawn on top.
struct StackKey {
    int sortingOrder;
    std::uint64_t canvasOrder;
    std::vector<int> path;  // sibling indices from the root canvas down to the element

    friend bool operator<(const StackKey& a, const StackKey& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.canvasOrder != b.canvasOrder) return a.canvasOrder < b.canvasOrder;
        // Compares index by index, with a prefix counting as smaller: {0, 2} < {0, 2, 1} < {0, 3}.
        // A child is therefore above its parent, and a later sibling above the whole subtree of an
        // earlier one.
        return a.path < b.path;
    }
};

// Takes both orders from the root canvas, so a nested canvas's own sorting order has no effect.
// The path is collected from the element upwards and then reversed, because the comparison must
// begin at the root.
StackKey KeyOf(const Graphic& graphic) {
    const Canvas& root = graphic.canvas()->rootCanvas();
    StackKey key{root.sortingOrder, root.enableOrder(), {}};
    for (const Transform* t = &graphic.transform(); t != &root.transform(); t = t->parent())
        key.path.push_back(t->GetSiblingIndex());
    std::reverse(key.path.begin(), key.path.end());
    return key;
}

template <class Handler>
std::vector<std::pair<Component*, Handler*>> HandlersOn(const GameObject& object) {
    std::vector<std::pair<Component*, Handler*>> found;
    for (const auto& component : object.components())
        if (auto* handler = GameObject::As<Handler>(*component);
            handler && component->isActiveAndEnabled() && !component->IsDestroyRequested())
            found.emplace_back(component.get(), handler);
    return found;
}

// The nearest object at or above `from` with a live handler of that kind.
template <class Handler>
GameObject* HandlerObject(GameObject* from) {
    // A null `from` skips the loop and gives null, so callers can pass the hit object unchecked.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<Handler>(t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

// The handlers are gathered before the first call, so one that adds a component doesn't disturb
// the search. Each is checked again right before its call, because an earlier handler may have
// disabled it.
template <class Handler, class Call>
void Send(const GameObject& object, Call&& call) {
    for (const auto& [component, handler] : HandlersOn<Handler>(object))
        if (component->isActiveAndEnabled())
            RunContained("pointer event", object.name(), [&, h = handler] { call(*h); });
}

// Pointer-exit for everything from `left` up to the first parent that still holds `now`.
void ExitFrom(GameObject* left, const GameObject* now, const PointerEventData& data) {
    for (Transform* t = left ? &left->transform() : nullptr; t; t = t->parent()) {
        // Going from Panel/Button/Label to Panel/Icon, Label and Button get the exit and Panel
        // doesn't, as it still holds Icon. With a null `now` the exit climbs to the top.
        if (now && now->transform().IsChildOf(*t)) return;
        Send<IPointerExitHandler>(t->gameObject(),
                                  [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
}

}  // namespace

EventSystem::EventSystem() {
    Input::touchCount();  // touches are taken in before this system reads them
    slot_ = Player::Current().OnSlot(FrameSlot::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
    Player::Current().RemoveSlot(slot_);
}

void EventSystem::Register(Graphic& graphic) {
    Current().graphics_.push_back(&graphic);
}

void EventSystem::Unregister(Graphic& graphic) {
    std::erase(Current().graphics_, &graphic);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    EventSystem& system = Current();
    for (const Touch& touch : Input::touches()) {
        if (touch.fingerId != pointerId) continue;
        // The stored answer counts only in the frame it was taken. Before Process has run in this
        // frame, or for a finger it hasn't reached yet, the position is tested on the spot.
        if (system.hitFrame_ == Player::Current().time().frameCount)
            for (const auto& [finger, over] : system.fingersOverUi_)
                if (finger == pointerId) return over;
        return !system.Hits(touch.position).empty();
    }
    return false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const glm::vec2& screen) {
    return Current().Hits(screen);
}

std::vector<RaycastResult> EventSystem::Hits(const glm::vec2& screen) const {
    std::vector<std::pair<StackKey, Graphic*>> hit;
    for (Graphic* graphic : graphics_)
        if (graphic->Raycast(screen)) hit.emplace_back(KeyOf(*graphic), graphic);
    // The swapped operands put the topmost element first, where Process looks for it. Graphics
    // with equal keys stay in registration order.
    std::stable_sort(hit.begin(), hit.end(),
                     [](const auto& a, const auto& b) { return b.first < a.first; });
    std::vector<RaycastResult> results;
    results.reserve(hit.size());
    for (const auto& [key, graphic] : hit) results.push_back({&graphic->gameObject(), graphic});
    return results;
}

void EventSystem::Process() {
    std::vector<Pointer> kept;
    fingersOverUi_.clear();
    hitFrame_ = Player::Current().time().frameCount;
    for (const Touch& touch : Input::touches()) {
        auto known = std::find_if(pointers_.begin(), pointers_.end(),
                                  [&](const Pointer& p) { return p.id == touch.fingerId; });
        // Tested anew for each finger, since handlers run for an earlier one may have changed the
        // UI.
        const std::vector<RaycastResult> hits = Hits(touch.position);
        fingersOverUi_.emplace_back(touch.fingerId, !hits.empty());
        GameObject* over = hits.empty() ? nullptr : hits.front().gameObject;
        if (touch.phase == TouchPhase::Began) {
            Pointer pointer{touch.fingerId, touch.position, {}, over};
            const PointerEventData data{touch.fingerId, touch.position, touch.position};
            GameObject* down = HandlerObject<IPointerDownHandler>(over);
            if (down)
                Send<IPointerDownHandler>(*down,
                                          [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
            // The nearest down handler owns the press; a click handler gets it only where there is
            // none. As a click needs the same owner on release, a child with only a down handler
            // keeps its parent from being clicked.
            pointer.pressed = down ? down : HandlerObject<IPointerClickHandler>(over);
            kept.push_back(std::move(pointer));
            continue;
        }
        if (known == pointers_.end()) continue;  // began before the UI existed
        Pointer pointer = *known;
        const PointerEventData data{touch.fingerId, touch.position, pointer.pressPosition};
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            // Must come before `entered` is overwritten, as the exits start from the object the
            // finger was over last time.
            if (pointer.entered != over) ExitFrom(pointer.entered.Get(), over, data);
            pointer.entered = over;
            kept.push_back(std::move(pointer));
            continue;
        }
        // The up event goes to the object that was pressed, wherever the finger is now. A click
        // follows only if the touch ended rather than being cancelled, and the nearest click
        // handler under the finger is that same object: pressing a button's label and releasing on
        // its icon still clicks the button.
        if (GameObject* pressed = pointer.pressed.Get()) {
            Send<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            if (touch.phase == TouchPhase::Ended &&
                pressed == HandlerObject<IPointerClickHandler>(over))
                Send<IPointerClickHandler>(
                    *pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        // The finger is gone, so everything it was over gets an exit, and the pointer isn't kept.
        ExitFrom(pointer.entered.Get(), nullptr, data);
    }
    // Replaced only after the loop, because each touch looks up its earlier state in the old list.
    pointers_ = std::move(kept);
}

}  // namespace engine
