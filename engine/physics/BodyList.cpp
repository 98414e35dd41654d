/*
 * Keeps the rigid bodies of the current Player in a repeatable order: by scene order with
 * persistent objects last, then by place among an object's components. Add and Remove only edit
 * the list; Live sorts it when it is out of date and returns the bodies not about to be destroyed.
 * Sorting on demand means that many bodies joining at once cost one sort.
 */
#include "engine/physics/BodyList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

struct Entry {
    Rigidbody* body;
    // Where its object stood when the list was last sorted: persistent objects come after the
    // active scene's.
    bool persistent;
    // A copy of the object's sceneOrder, compared with the current value to notice that the object
    // has moved.
    std::uint64_t order;
};

// Position of the body in its object's component list, found by a linear search; Before needs it
// only when the other keys tie, as for two bodies on one object.
std::size_t ComponentIndex(const Rigidbody& body) {
    const auto& components = body.gameObject().components();
    return static_cast<std::size_t>(std::find_if(components.begin(), components.end(),
                                                 [&](const auto& c) { return c.get() == &body; }) -
                                    components.begin());
}

bool Before(const Entry& a, const Entry& b) {
    // When just one of the two is persistent, a comes first exactly if b is that one, whatever
    // their order values.
    if (a.persistent != b.persistent) return b.persistent;
    if (a.order != b.order) return a.order < b.order;
    return ComponentIndex(*a.body) < ComponentIndex(*b.body);
}

struct BodyState {
    std::vector<Entry> entries;  // sorted unless a body joined since
    bool sorted = true;
    std::vector<Rigidbody*> live;

    // An object changes its place only by moving to another scene, which gives it a new order.
    bool InOrder() const {
        // The flag is tested first, so the placeholder keys of a newly added entry are never
        // compared.
        return sorted && std::all_of(entries.begin(), entries.end(), [](const Entry& e) {
                   return e.body->gameObject().sceneOrder() == e.order;
               });
    }

    void Sort() {
        const Scene& persistentScene = Player::Current().world().PersistentScene();
        // Keys are refreshed for all entries before sorting, so the comparisons work on one
        // consistent set of values.
        for (Entry& e : entries) {
            const GameObject& object = e.body->gameObject();
            e.persistent = &object.scene() == &persistentScene;
            e.order = object.sceneOrder();
        }
        std::sort(entries.begin(), entries.end(), Before);
        sorted = true;
    }
};

BodyState& State() {
    return Player::Current().Module<BodyState>();
}

}  // namespace

void BodyList::Add(Rigidbody& body) {
    BodyState& state = State();
    state.entries.push_back({&body, false, 0});
    state.sorted = false;
}

void BodyList::Remove(Rigidbody& body) {
    // Erasing keeps the rest in sequence, so the sorted flag can stay as it is.
    std::erase_if(State().entries, [&](const Entry& e) { return e.body == &body; });
}

const std::vector<Rigidbody*>& BodyList::Live() {
    BodyState& state = State();
    if (!state.InOrder()) state.Sort();
    // The vector is shared and refilled on each call, so a caller must not hold the returned
    // reference across another Live call. Bodies marked for destruction are skipped here but stay
    // in entries until Remove.
    state.live.clear();
    for (const Entry& e : state.entries)
        if (!e.body->IsDestroyRequested() && !e.body->gameObject().IsDestroyRequested())
            state.live.push_back(e.body);
    return state.live;
}

}  // namespace engine
