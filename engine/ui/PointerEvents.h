#pragma once

#include <glm/glm.hpp>

namespace engine {

// What a UI pointer event tells its handler.
struct PointerEventData {
    int pointerId = 0;         // the finger id of the touch
    glm::vec2 position{0.0f};  // screen pixels, origin at the bottom left
    glm::vec2 pressPosition{0.0f};
};

// Components implement these to receive the UI pointer events of the object they are on. The
// event system sends them only to components enabled on active objects.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
