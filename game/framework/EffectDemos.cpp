/*
 * Two unrelated frame-driven components: one rotates its object in two stages and then stops, the
 * other instantiates prefabs in list order as the clock passes their times.
 */
#include "game/framework/EffectDemos.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void dimLights::OnUpdate() {
    if (!rotate) return;
    const glm::vec3 angles = transform().eulerAngles();
    engine::Log::Info("({:.1f}, {:.1f}, {:.1f})", angles.x, angles.y, angles.z);
    if (stage1) {
        if (angles.x > 0.0f) {
            RotateX();
            return;
        }
        stage1 = false;
        RotateX();
        // Later steps turn at a fifth of the rate, which is in degrees per frame: 5 becomes 1.
        rateX /= 5.0f;
        return;
    }
    if (angles.x > 353.0f)
        RotateX();
    else
        rotate = false;
}

void dimLights::RotateX() {
    transform().SetLocalRotation(transform().localRotation() *
                                 glm::angleAxis(glm::radians(rateX), glm::vec3(1, 0, 0)));
}

void InitExplosion::OnStart() {
    count_ = detonators.size();
    position_ = transform().position();
}

void InitExplosion::OnUpdate() {
    if (next_ >= count_ || next_ >= timeIntervals.size()) return;
    // A later entry waits for the one before it, and at most one is spawned per frame.
    if (engine::Time::time() < timeIntervals[next_]) return;
    engine::Instantiate(detonators[next_], position_, glm::quat(1, 0, 0, 0));
    ++next_;
}

}  // namespace game
