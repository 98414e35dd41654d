/*
 * Turns the frame's scaled time into fixed steps, each of which runs the registered work, moves
 * the bodies and reports what they touch. Contacts and trigger pairs are found afresh in every
 * step and compared with those kept from the step before; the differences become the enter and
 * exit calls. Receivers are game code that may destroy or disable objects, so references are held
 * as Ref and checked between calls. The state is made on the first call to State, which also hooks
 * it into the frame's input slot.
 */
#include "engine/physics/PhysicsStep.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Signal.h"
#include "engine/physics/BodyList.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// The solid colliders one body's sphere touched in a step, kept until the next step to tell new
// contacts from lasting ones.
struct Contacts {
    Ref<Rigidbody> body;
    std::vector<Ref<Collider>> touching;
};

struct TriggerPair {
    Ref<Collider> body;
    Ref<Collider> trigger;
    bool operator==(const TriggerPair& other) const {
        return body.Get() == other.body.Get() && trigger.Get() == other.trigger.Get();
    }
};

// Walks up the parents; a node counts as being under itself.
bool IsUnder(const Transform& node, const Transform& root) {
    for (const Transform* at = &node; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

bool TakesPart(const Ref<Collider>& collider) {
    return collider && collider->isActiveAndEnabled();
}

class StepState {
public:
    StepState() {
        slot_ = Player::Current().OnSlot(FrameSlot::Input, [this] { RunDueSteps(); });
    }

    Ticks fixedTicks = ToTicks(PhysicsStep::kDefaultFixedDeltaTime);
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    Signal<> work{"fixed step", "PhysicsStep"};

private:
    void RunDueSteps() {
        // Time short of a whole step is carried over: with steps of 0.02 s, a frame of 0.05 s runs
        // two and leaves 0.01 s for the next frame.
        due_ += Player::Current().time().scaledDelta;
        // The step length is read again on each pass, so a change made by the work or a receiver
        // counts from the next step on.
        while (fixedTicks > 0 && due_ >= fixedTicks) {
            due_ -= fixedTicks;
            Step(static_cast<float>(ToSeconds(fixedTicks)));
        }
    }

    void Step(float dt) {
        // The work runs before the bodies are asked for: forces it adds count in this very step,
        // and bodies it enables or destroys are already reflected in the list.
        work.Raise();
        const std::vector<Rigidbody*>& bodies = BodyList::Live();
        for (Rigidbody* body : bodies) {
            // Kinematic bodies aren't moved here but still take part in the contacts and triggers
            // below.
            if (body->isKinematic) continue;
            body->ApplyPendingForces(dt);
            if (body->useGravity) body->velocity += gravity * dt;
            // The height before the move lets RestOnGround find a surface that a fast body passed
            // through within one step.
            const float fromY = body->transform().position().y;
            Move(*body, dt);
            Turn(*body, dt);
            RestOnGround(*body, fromY);
        }
        // No game code runs between the moves and the contacts, nor before the triggers unless
        // a contact began: they see the same bodies.
        const bool contactBegan = ReportContacts(bodies);
        // Contact receivers may have destroyed or disabled bodies, so the list is asked for again
        // after they ran.
        ReportTriggers(contactBegan ? BodyList::Live() : bodies);
    }

    // Zeroes the parts of a motion along the axes the body's flags freeze (first of three bits).
    static glm::vec3 Frozen(glm::vec3 motion, unsigned constraints, unsigned firstFlag) {
        for (int axis = 0; axis < 3; ++axis)
            if (constraints & (firstFlag << axis)) motion[axis] = 0.0f;
        return motion;
    }

    static void Move(Rigidbody& body, float dt) {
        // Strong drag stops the body instead of reversing it: drag 60 at 0.02 s gives 1 - 1.2 =
        // -0.2, which is held at 0.
        body.velocity *= std::max(0.0f, 1.0f - body.drag * dt);
        // The result is stored back, so gravity and forces don't build up speed along a frozen
        // axis.
        body.velocity = Frozen(body.velocity, body.constraints, FreezePositionX);
        body.transform().Translate(body.velocity * dt);
    }

    static void Turn(Rigidbody& body, float dt) {
        glm::vec3& spin = body.angularVelocity;
        spin *= std::max(0.0f, 1.0f - body.angularDrag * dt);
        spin = Frozen(spin, body.constraints, FreezeRotationX);
        // Scales the whole vector, which limits the rate but keeps the axis of the spin.
        if (const float rate = glm::length(spin); rate > body.maxAngularVelocity)
            spin *= body.maxAngularVelocity / rate;
        const float rate = glm::length(spin);
        // The axis below is the spin divided by its rate, which a body at rest doesn't have.
        if (rate <= 0.0f) return;
        Transform& node = body.transform();
        // The new turn multiplies from the left, so the spin is about world axes. Normalizing
        // keeps rounding errors from building up over many steps.
        node.SetRotation(glm::normalize(glm::angleAxis(rate * dt, spin / rate) * node.rotation()));
    }

    // Lands a body with a collider of its own on the top of a solid collider it passed through
    // this step (or one a small step above its feet).
    static void RestOnGround(Rigidbody& body, float fromY) {
        const auto* own = body.GetComponent<Collider>();
        if (!own || !own->isActiveAndEnabled()) return;
        Transform& node = body.transform();
        const glm::vec3 at = node.position();
        // The ray runs from a step height above the higher of the two positions down to the
        // present one. A body that fell from 1.0 to 0.4 is tested from 1.3 over a length of 0.9;
        // one standing at 0 is tested from 0.3, so a ledge at 0.2 lifts it.
        const float top = std::max(fromY, at.y) + PhysicsStep::kStepHeight;
        const Ray down{{at.x, top, at.z}, {0.0f, -1.0f, 0.0f}};
        // Hits come nearest first, so the first one that isn't the body's own is the highest
        // surface in reach.
        for (const RaycastHit& hit : Physics::RaycastAll(down, top - at.y, Physics::AllLayers,
                                                         QueryTriggerInteraction::Ignore)) {
            // Colliders on the body or its children would otherwise hold it up on itself.
            if (IsUnder(hit.collider->transform(), node)) continue;
            node.SetPosition({at.x, hit.point.y, at.z});
            // Only downward speed is taken away; a body on its way up keeps its speed.
            body.velocity.y = std::max(body.velocity.y, 0.0f);
            return;
        }
    }

    // Collects all touching pairs first and calls receivers only once the lists of ended and begun
    // pairs are complete, so nothing a receiver does can disturb the comparison. Exits are told
    // before enters.
    void ReportTriggers(const std::vector<Rigidbody*>& bodies) {
        std::vector<TriggerPair> now;
        const std::vector<Collider*> triggers = Physics::Triggers();
        if (!triggers.empty())
            for (Rigidbody* body : bodies)
                for (Collider* own : body->gameObject().GetComponents<Collider>()) {
                    if (!own->isActiveAndEnabled()) continue;
                    for (Collider* trigger : triggers)
                        if (&trigger->gameObject() != &body->gameObject() && trigger != own &&
                            own->Overlaps(*trigger))
                            now.push_back({own, trigger});
                }
        std::vector<TriggerPair> ended;
        // A pair with a side that no longer takes part is left out of the ended ones, yet it also
        // drops out of the stored list. That is why it ends silently and begins anew later.
        for (const TriggerPair& pair : lastTriggers_)
            if (TakesPart(pair.body) && TakesPart(pair.trigger) &&
                std::find(now.begin(), now.end(), pair) == now.end())
                ended.push_back(pair);
        std::vector<TriggerPair> begun;
        for (const TriggerPair& pair : now)
            if (std::find(lastTriggers_.begin(), lastTriggers_.end(), pair) == lastTriggers_.end())
                begun.push_back(pair);
        // This has to follow both comparisons: they read the old list, and the move empties the
        // new one.
        lastTriggers_ = std::move(now);
        for (const TriggerPair& pair : ended) TellTrigger(pair, false);
        for (const TriggerPair& pair : begun) TellTrigger(pair, true);
    }

    static void TellTrigger(const TriggerPair& pair, bool enter) {
        // A receiver told of an earlier pair may have destroyed either side. The same test is
        // repeated below, after the trigger's object has been told and before the body's is.
        if (!pair.body || !pair.trigger) return;
        TellTrigger(pair.trigger->gameObject(), *pair.body, enter);
        if (pair.body && pair.trigger) TellTrigger(pair.body->gameObject(), *pair.trigger, enter);
    }

    static void TellTrigger(GameObject& object, Collider& other, bool enter) {
        Ref<GameObject> alive(object);
        Ref<Collider> otherAlive(&other);
        // Either object may be destroyed by one receiver, which ends the round for those after it.
        for (auto* receiver : object.GetComponents<TriggerReceiver>()) {
            if (!alive || !otherAlive) return;
            RunContained(enter ? "OnTriggerEnter" : "OnTriggerExit", object.name(), [&] {
                if (enter)
                    receiver->OnTriggerEnter(other);
                else
                    receiver->OnTriggerExit(other);
            });
        }
    }

    // True when a contact began (its receivers ran).
    bool ReportContacts(const std::vector<Rigidbody*>& bodies) {
        std::vector<Contacts> now;
        for (Rigidbody* body : bodies) {
            auto* sphere = body->GetComponent<SphereCollider>();
            // Only a solid sphere reports contacts. A body skipped here has no entry for this
            // step, so whatever it touches when its sphere is back counts as new.
            if (!sphere || !sphere->isActiveAndEnabled() || sphere->isTrigger) continue;
            Contacts contacts{body, {}};
            for (Collider* other :
                 Physics::OverlapSphere(sphere->worldCenter(), sphere->worldRadius(),
                                        Physics::AllLayers, QueryTriggerInteraction::Ignore))
                if (&other->gameObject() != &body->gameObject()) contacts.touching.push_back(other);
            now.push_back(std::move(contacts));
        }
        bool began = false;
        for (const Contacts& contacts : now)
            for (const Ref<Collider>& other : contacts.touching)
                if (!WasTouching(*contacts.body, *other)) {
                    Begin(*contacts.body, *other);
                    began = true;
                }
        // Replaced only after the loop, because WasTouching compares against the previous step's
        // contacts.
        last_ = std::move(now);
        return began;
    }

    // A body with no entry from the previous step was touching nothing, so all its contacts begin.
    bool WasTouching(const Rigidbody& body, const Collider& other) const {
        for (const Contacts& contacts : last_)
            if (contacts.body.Get() == &body)
                return std::any_of(contacts.touching.begin(), contacts.touching.end(),
                                   [&](const Ref<Collider>& c) { return c.Get() == &other; });
        return false;
    }

    // The body's object hears first and is given the other collider; the other object is then
    // given the body's sphere.
    static void Begin(Rigidbody& body, Collider& other) {
        auto* bodyCollider = body.GetComponent<SphereCollider>();
        Tell(body.gameObject(), {&other.gameObject(), &other});
        Tell(other.gameObject(), {&body.gameObject(), bodyCollider});
    }

    static void Tell(GameObject& object, const Collision& collision) {
        Ref<GameObject> alive(object);
        for (auto* receiver : object.GetComponents<CollisionReceiver>()) {
            // A receiver may destroy the object, and the remaining ones must not be called then.
            if (!alive) return;
            RunContained("OnCollisionEnter", object.name(),
                         [&] { receiver->OnCollisionEnter(collision); });
        }
    }

    int slot_ = 0;
    // Scaled time not yet spent on steps.
    Ticks due_ = 0;
    std::vector<Contacts> last_;
    std::vector<TriggerPair> lastTriggers_;
};

StepState& State() {
    return Player::Current().Module<StepState>();
}

}  // namespace

void PhysicsStep::Require() {
    // Asking for the state is enough: its constructor hooks the step into the frame.
    State();
}

float PhysicsStep::fixedDeltaTime() {
    return FloatSeconds(State().fixedTicks);
}

void PhysicsStep::SetFixedDeltaTime(float seconds) {
    // Zero or negative seconds become one tick, since RunDueSteps runs no steps for a length of 0.
    // Very short lengths mean a great many steps in a frame.
    State().fixedTicks = std::max<Ticks>(ToTicks(seconds), 1);
}

glm::vec3 PhysicsStep::gravity() {
    return State().gravity;
}

void PhysicsStep::SetGravity(const glm::vec3& gravity) {
    State().gravity = gravity;
}

int PhysicsStep::OnFixedStep(Component& owner, std::function<void()> work) {
    Component* target = &owner;
    return State().work.Add(
        [target, work = std::move(work)] {
            // Tested at every step, so work pauses while its owner is disabled and resumes without
            // being added again.
            if (target->isActiveAndEnabled()) work();
        },
        {target, nullptr, target});
}

void PhysicsStep::Remove(int id) {
    State().work.Remove(id);
}

}  // namespace engine
