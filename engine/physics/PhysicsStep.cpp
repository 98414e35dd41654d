#include "engine/physics/PhysicsStep.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Signal.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FindObjects.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Contacts {
    Ref<Rigidbody> body;
    std::vector<Ref<Collider>> touching;
};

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
        due_ += Player::Current().time().scaledDelta;
        while (fixedTicks > 0 && due_ >= fixedTicks) {
            due_ -= fixedTicks;
            Step(static_cast<float>(ToSeconds(fixedTicks)));
        }
    }

    void Step(float dt) {
        work.Raise();
        for (Rigidbody* body : FindObjectsOfType<Rigidbody>()) {
            if (body->isKinematic) continue;
            if (body->useGravity) body->velocity += gravity * dt;
            body->transform().Translate(body->velocity * dt);
        }
        ReportContacts();
    }

    void ReportContacts() {
        std::vector<Contacts> now;
        for (Rigidbody* body : FindObjectsOfType<Rigidbody>()) {
            auto* sphere = body->GetComponent<SphereCollider>();
            if (!sphere || !sphere->isActiveAndEnabled() || sphere->isTrigger) continue;
            Contacts contacts{body, {}};
            for (Collider* other :
                 Physics::OverlapSphere(sphere->worldCenter(), sphere->worldRadius(),
                                        Physics::AllLayers, QueryTriggerInteraction::Ignore))
                if (&other->gameObject() != &body->gameObject()) contacts.touching.push_back(other);
            now.push_back(std::move(contacts));
        }
        for (const Contacts& contacts : now)
            for (const Ref<Collider>& other : contacts.touching)
                if (!WasTouching(*contacts.body, *other)) Begin(*contacts.body, *other);
        last_ = std::move(now);
    }

    bool WasTouching(const Rigidbody& body, const Collider& other) const {
        for (const Contacts& contacts : last_)
            if (contacts.body.Get() == &body)
                return std::any_of(contacts.touching.begin(), contacts.touching.end(),
                                   [&](const Ref<Collider>& c) { return c.Get() == &other; });
        return false;
    }

    static void Begin(Rigidbody& body, Collider& other) {
        auto* bodyCollider = body.GetComponent<SphereCollider>();
        Tell(body.gameObject(), {&other.gameObject(), &other});
        Tell(other.gameObject(), {&body.gameObject(), bodyCollider});
    }

    static void Tell(GameObject& object, const Collision& collision) {
        Ref<GameObject> alive(object);
        for (auto* receiver : object.GetComponents<CollisionReceiver>()) {
            if (!alive) return;
            RunContained("OnCollisionEnter", object.name(),
                         [&] { receiver->OnCollisionEnter(collision); });
        }
    }

    int slot_ = 0;
    Ticks due_ = 0;
    std::vector<Contacts> last_;
};

StepState& State() {
    return Player::Current().Module<StepState>();
}

}  // namespace

void PhysicsStep::Require() {
    State();
}

float PhysicsStep::fixedDeltaTime() {
    return FloatSeconds(State().fixedTicks);
}

void PhysicsStep::SetFixedDeltaTime(float seconds) {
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
            if (target->isActiveAndEnabled()) work();
        },
        {target, nullptr, target});
}

void PhysicsStep::Remove(int id) {
    State().work.Remove(id);
}

}  // namespace engine
