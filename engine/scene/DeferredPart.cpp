#include "engine/scene/DeferredPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Ref.h"

#include <deque>
#include <utility>

namespace engine {
namespace {

// The parts waiting for their frame.
class DeferredParts {
public:
    DeferredParts() {
        slot_ = Player::Current().OnSlot(FrameSlot::PostFrame, [this] { BuildNext(); });
    }
    ~DeferredParts() {
        if (Player::Exists()) Player::Current().RemoveSlot(slot_);
    }
    DeferredParts(const DeferredParts&) = delete;
    DeferredParts& operator=(const DeferredParts&) = delete;

    void Add(DeferredPart& part) { waiting_.emplace_back(&part); }

private:
    // One part a frame; those already built or gone give their turn to the next.
    void BuildNext() {
        while (!waiting_.empty()) {
            Ref<DeferredPart> part = std::move(waiting_.front());
            waiting_.pop_front();
            if (part && !part->IsDestroyRequested() && !part->gameObject().IsDestroyRequested() &&
                !part->built()) {
                part->Build();
                return;
            }
        }
    }

    int slot_ = 0;
    std::deque<Ref<DeferredPart>> waiting_;
};

}  // namespace

DeferredPart& DeferredPart::Add(GameObject& object, std::function<void()> build,
                                OnActivation activation) {
    // On an active object its creation hook has built it already, unless it waits.
    auto& part = object.AddComponent<DeferredPart>(std::move(build), activation);
    if (!part.built()) Player::Current().Module<DeferredParts>().Add(part);
    return part;
}

void DeferredPart::BuildParts(GameObject& object) {
    // Taken first: a builder may add components to the object.
    for (DeferredPart* part : object.GetComponents<DeferredPart>()) part->Build();
}

void DeferredPart::Build() {
    if (!build_) return;
    const std::function<void()> build = std::exchange(build_, nullptr);
    ObjectBatch batch;
    build();
}

}  // namespace engine
