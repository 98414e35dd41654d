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

// A component that hears when a trigger volume and a body's collider begin or stop touching. On
// the trigger's object `other` is the body's collider; on the body's object it is the trigger.
class TriggerReceiver {
public:
    virtual ~TriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;
};

}  // namespace engine
