#pragma once

#include "bot/Gesture.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class OnScreenJoystick;
class Transform;
}  // namespace engine

namespace bot {

// What the scripted player does in the meta house.
enum class HousePlan {
    Leave,    // walk to the door, or stand in the exit bar, and go
    Upgrade,  // first upgrade every station it can pay for and use one object
};

// The scripted player in the meta house: it reads the house off the screen (where the player
// stands, the circles, the prices and their colours, the door) and plays it with the on-screen
// stick and taps, a hand that steers by the eye.
class HouseVisitor {
public:
    struct Counts {
        int upgrades = 0;   // stations paid for
        int uses = 0;       // objects used
        int purchases = 0;  // market items bought
    };

    // Taking offers, it watches an advertisement for a market item.
    HouseVisitor(HousePlan plan, bool acceptOffers, std::mt19937_64& random);

    // Looks and touches for the coming frame.
    void BeforeFrame(int finger);
    // Lifts the finger (the house went away or the game ends).
    void LetGo(int finger);
    // Starts over for a new visit.
    void Reset();
    const Counts& counts() const { return counts_; }

private:
    enum class Step { Arrive, Plan, Walk, Stand, Use, Shop, Rest, Leave, Done };
    // A place to walk to, and what to do there.
    struct Goal {
        glm::vec3 at{0.0f};
        Step then = Step::Plan;
        engine::Ref<engine::Transform> station;  // standing in its circle
        float reach = 0.3f;
    };

    void PlanNext();
    void StartWalk(const std::vector<glm::vec3>& path, Step then,
                   engine::Transform* station = nullptr);
    void SteerWalk(int finger);
    void StopWalking(int finger);
    void StandInCircle();
    void UseObject(int finger);
    void Shop();
    std::optional<glm::vec3> PlayerAt() const;
    engine::OnScreenJoystick* Stick() const;
    int Frames(int low, int high);

    // How long an advertisement for a market item may play before it is given up on.
    static constexpr int kAdPatience = 600;

    HousePlan plan_;
    bool acceptOffers_;
    std::mt19937_64& random_;
    Step step_ = Step::Arrive;
    std::vector<Goal> path_;
    Goal goal_;
    bool fingerDown_ = false;
    glm::vec2 stickCentre_{0.0f};
    int frames_ = 0;       // in the current step
    int stuckFrames_ = 0;  // walking without getting closer
    float bestDistance_ = 0.0f;
    int waitFrames_ = 0;
    std::string standLevel_;  // the level the station read when the player stepped in
    int useStartedAt_ = -1;
    int tapsTried_ = 0;
    std::vector<engine::Ref<engine::Transform>> triedStations_;
    bool usedObject_ = false;
    bool shopped_ = false;
    int shopStage_ = 0;
    engine::Ref<engine::GameObject> bought_;  // the market button it tapped
    std::optional<int> offerSince_;           // frames its advertisement has played
    Gesture tap_;
    Counts counts_;
};

}  // namespace bot
