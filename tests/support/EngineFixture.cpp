/*
 * Records bus raises and steps an engine frame by frame for tests. Each listened name gets a tap
 * whose handler appends to the recorder's one list, which the queries read; touches go in through
 * the engine's input with steps between.
 */
#include "tests/support/EngineFixture.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace testing_support {

BusRecorder::BusRecorder(std::vector<game::EventName> names) {
    for (game::EventName name : names) Listen(name);
}

void BusRecorder::Listen(game::EventName name) {
    // Held by pointer so the address given to the handler stays valid when taps_ grows.
    taps_.push_back(std::make_unique<Tap>(Tap{this, name}));
    handlers_.Add(name, game::Handler::Of<&Tap::OnRaise>(taps_.back().get()));
}

std::vector<game::EventName> BusRecorder::Names() const {
    std::vector<game::EventName> names;
    for (const Raise& r : raises_) names.push_back(r.name);
    return names;
}

int BusRecorder::Count(game::EventName name) const {
    return static_cast<int>(std::count_if(raises_.begin(), raises_.end(),
                                          [&](const Raise& r) { return r.name == name; }));
}

const game::Payload& BusRecorder::Last(game::EventName name) const {
    for (auto it = raises_.rbegin(); it != raises_.rend(); ++it)
        if (it->name == name) return it->payload;
    // Marks the test failed without leaving the function, so a reference that outlives the call
    // must still be returned.
    ADD_FAILURE() << "No raise of " << engine::EnumName(name);
    static const game::Payload none = nullptr;
    return none;
}

EngineFixture::EngineFixture(engine::PlayerOptions options)
    : player_(std::make_unique<engine::Player>(std::move(options))) {}

void EngineFixture::Build(const std::function<void()>& builder) {
    engine::ObjectBatch batch;
    builder();
}

void EngineFixture::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) player_->Step(dt);
}

void EngineFixture::Stroke(glm::vec2 from, glm::vec2 to, int heldFrames, int finger) {
    engine::Input::Press(finger, from);
    // One frame for the press itself, then the still ones: with heldFrames 2 and a move, the whole
    // stroke takes 3 + 1 + 1 = 5 frames.
    Step(1 + heldFrames);
    if (to != from) {
        engine::Input::Move(finger, to);
        Step();
    }
    engine::Input::Release(finger);
    Step();
}

}  // namespace testing_support
