/*
 * Fills a lane with moving cars and keeps them circulating. On creation the generator picks a
 * side, one template, one speed and one gap, then places as many cars as the lane has room for.
 * Each car afterwards drives itself along its parent's z and returns to the parent's position when
 * it leaves the lane, so it relies on being a child of the generator.
 */
#include "game/minigames/crossyroad/CrossyCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/save/PrefsStore.h"
#include "game/minigames/crossyroad/CrossyMapGenerator.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

float CrossyCar::CarLength() const {
    return boxCollider ? boxCollider->size.z * std::abs(boxCollider->transform().localScale().z)
                       : 0.0f;
}

void CrossyCar::OnUpdate() {
    glm::vec3 at = transform().localPosition();
    at.z += speed * engine::Time::deltaTime();
    transform().SetLocalPosition(at);
    // The lane is taken as symmetric about world x = 0: with the generator at x = -9, a car starts
    // over once it is beyond 9 on the far side.
    if (engine::Transform* generator = transform().parent();
        generator && std::abs(transform().position().x) > std::abs(generator->position().x)) {
        at.z = 0.0f;
        transform().SetLocalPosition(at);
    }
    const float turn = speed * turnSpeeMultiplier * engine::Time::deltaTime();
    for (const auto& wheel : wheels)
        if (wheel)
            wheel->SetLocalRotation(wheel->localRotation() *
                                    glm::angleAxis(glm::radians(turn), glm::vec3(1, 0, 0)));
}

// The generator stands at one end and the lane is centred on x = 0, so a local x of -9 gives a
// length of 18.
float CrossyCarGenerator::CarMovementBoundry() const {
    return 2.0f * std::abs(transform().localPosition().x);
}

void CrossyCarGenerator::GenerateCar() {
    if (engine::Random::Value() < 0.5f) {
        glm::vec3 at = transform().localPosition();
        at.x = -at.x;
        transform().SetLocalPosition(at);
    }
    // On the negative side the inverse rotation turns the driving direction round; a quarter turn
    // about y becomes the opposite quarter turn.
    if (transform().localPosition().x < 0.0f)
        transform().SetLocalRotation(glm::inverse(transform().localRotation()));
    if (carTemplates.empty()) {
        engine::Log::Warning("CrossyCarGenerator: no car templates on {}", name());
        return;
    }
    const int level = CrossyMapGenerator::MiniGameCrossyRoadDifficultyLevel();
    // The saved template count may exceed the templates this lane has.
    const int templates = std::clamp(CrossyMapGenerator::MaxCarTemplateArrayLength(), 1,
                                     static_cast<int>(carTemplates.size()));
    const engine::Prefab& chosen =
        carTemplates[static_cast<std::size_t>(engine::Random::Range(0, templates))];
    // One speed for the whole lane keeps a car from catching up with the next.
    const float laneSpeed = engine::Random::Range(rangeSpeed.x, rangeSpeed.y);
    // The template's length, from the first car, which stays as car 0 when the lane has any.
    engine::GameObject& first = engine::Instantiate(chosen, &transform());
    CrossyCar* firstCar = first.GetComponent<CrossyCar>();
    const float length = firstCar ? firstCar->CarLength() : 0.0f;
    const float gap = engine::Random::Range(length + rangeBetweenCarDistance.x,
                                            length + rangeBetweenCarDistance.y);
    const float lane = CarMovementBoundry();
    // With a lane of 18 and a gap of 4 there is room for 4 cars. At level 1 and a count range of 2
    // to 4 the maximum is 1 + 4 - 1 = 4; higher levels raise it, but never above the room.
    const int room = gap > 0.0f ? static_cast<int>(std::floor(lane / gap)) : 0;
    const int maximum = std::clamp(level + rangeCarCount.y - 1, 0, room);
    // On a short lane the count is what there is room for.
    const int count =
        maximum > rangeCarCount.x ? engine::Random::Range(rangeCarCount.x, maximum) : maximum;
    const int shift =
        engine::Random::Range(rangeInitialSpeedToShuffle.x, rangeInitialSpeedToShuffle.y);
    // The first car had to be created to measure it, so it is removed again when the lane stays
    // empty.
    if (count < 1 || !firstCar) {
        engine::Destroy(first);
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject& car = i == 0 ? first : engine::Instantiate(chosen, &transform());
        const float z = gap * static_cast<float>(i);
        car.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The shift moves the row along and the remainder wraps it: with a lane of 18, a gap of 4
        // and a shift of 15, cars stand at 15, 1, 5 and 9.
        car.transform().SetLocalPosition(
            {0.0f, 0.0f, lane > 0.0f ? std::fmod(z + static_cast<float>(shift), lane) : 0.0f});
        if (auto* crossyCar = car.GetComponent<CrossyCar>()) {
            crossyCar->speed = laneSpeed;
            cars_.push_back(crossyCar);
        }
    }
}

}  // namespace game
