#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/scene/Resources.h"
#include "game/framework/Events.h"
#include "tests/support/RunHandlers.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace testing_support {

// Records every raise of the members it listens to, with the payload, in every run of the game
// while it lives.
class BusRecorder {
public:
    struct Raise {
        game::EventName name;
        game::Payload payload;
    };

    explicit BusRecorder(std::vector<game::EventName> names = {});
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    void Listen(game::EventName name);
    const std::vector<Raise>& Raises() const { return raises_; }
    std::vector<game::EventName> Names() const;
    int Count(game::EventName name) const;
    // The payload of the last raise of that member; fails the test when there was none.
    const game::Payload& Last(game::EventName name) const;
    void Clear() { raises_.clear(); }

private:
    struct Tap {
        BusRecorder* owner;
        game::EventName name;
        void OnRaise(const game::Payload& payload) { owner->raises_.push_back({name, payload}); }
    };
    std::vector<std::unique_ptr<Tap>> taps_;
    std::vector<Raise> raises_;
    RunHandlers handlers_;  // last: gone before the taps it calls
};

// An engine with in-memory preferences and an empty scene; steps frames at 60 per second.
class EngineFixture : public ::testing::Test {
protected:
    explicit EngineFixture(engine::PlayerOptions options = {});

    engine::Player& player() { return *player_; }
    // Runs the builder with hooks deferred until it returns, as a scene load does.
    void Build(const std::function<void()>& builder);
    engine::GameObject& CreateObject(std::string name = "Object",
                                     engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(std::move(name), parent);
    }
    void Step(int frames = 1, float dt = kDt);
    void RunFor(float seconds, float dt = kDt) { player_->RunFor(seconds, dt); }
    bool RunUntil(const std::function<bool()>& predicate, float timeout = 10.0f) {
        return player_->RunUntil(predicate, timeout, kDt);
    }

    // A touch through the engine's input, each change on a frame of its own: the press, heldFrames
    // still frames, a move to `to` (when it differs from `from`) and the lift.
    void Stroke(glm::vec2 from, glm::vec2 to, int heldFrames = 0, int finger = 0);
    void Tap(glm::vec2 at, int finger = 0) { Stroke(at, at, 0, finger); }

    static constexpr float kDt = 1.0f / 60.0f;
    engine::LogCapture log;

private:
    std::unique_ptr<engine::Player> player_;
};

}  // namespace testing_support
