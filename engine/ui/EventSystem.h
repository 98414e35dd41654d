#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Graphic;

// One UI element under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;  // valid for the current frame
    Graphic* graphic = nullptr;
};

// Finds the UI elements under the pointers and sends them the pointer events.
//
// Every frame, right after the touches are taken in (before the update hooks), each touch is
// hit-tested against the UI: the topmost element under it receives the events. A touch that begins
// sends pointer-down to the nearest handler at or above the element hit; the object that took the
// down (or, when none did, the nearest click handler) is the pressed object. When the touch ends,
// the pressed object gets pointer-up, and a click when the touch is released over the same click
// handler. A cancelled touch gets pointer-up but no click. Objects the pointer leaves (by moving
// off or by the touch ending) get pointer-exit, from the element up to the first parent still
// under the pointer.
class EventSystem {
public:
    // Whether the touch of that finger is over a UI element; false when no such touch exists. In a
    // frame, the answer is the frame's hit test, made when the touches were taken in.
    static bool IsPointerOverGameObject(int pointerId);
    // The UI elements under a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(const glm::vec2& screen);

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

private:
    friend class Graphic;
    static void Register(Graphic& graphic);
    static void Unregister(Graphic& graphic);

    struct Pointer {
        int id;
        glm::vec2 pressPosition;
        Ref<GameObject> pressed;
        Ref<GameObject> entered;
    };

    void Process();
    std::vector<RaycastResult> Hits(const glm::vec2& screen) const;

    std::vector<Graphic*> graphics_;
    std::vector<Pointer> pointers_;
    // This frame's hit test: each finger and whether it is over UI.
    std::vector<std::pair<int, bool>> fingersOverUi_;
    std::int64_t hitFrame_ = -1;
    int slot_;
};

}  // namespace engine
