#pragma once

namespace engine {

class Collider;
class GameObject;

// One side's view of a contact that has begun: the other object and its collider.
struct Collision {
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
};

// A component that hears when a contact of its object begins.
class CollisionReceiver {
public:
    virtual ~CollisionReceiver() = default;
    virtual void OnCollisionEnter(const Collision& collision) = 0;
};

}  // namespace engine
