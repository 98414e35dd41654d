/*
 * Sends a temporary copy of an icon from a shared world point to a HUD target for each subscribed
 * event. Position has to be set before the event is raised, because PlayAnim reads it as it runs.
 * Each call works on its own copy, so flights can overlap.
 */
#include "game/shell/CollectableUIAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRect.h"
#include "game/framework/PerRun.h"

namespace game {
namespace {

struct Statics {
    glm::vec3 Position{0.0f};
};

}  // namespace

glm::vec3& CollectableUIAnim::Position() {
    return PerRun<Statics>().Position;
}

void CollectableUIAnim::OnStart() {
    camera_ = engine::Camera::main();
}

void CollectableUIAnim::OnEnable() {
    for (EventName name : playOn) AddEvent<&CollectableUIAnim::PlayAnim>(name);
}

void CollectableUIAnim::PlayAnim() {
    if (!source || !target) return;
    engine::GameObject& copy = engine::Instantiate(source, &transform());
    // Kept inactive through the delay; the scale tween's start callback turns the copy on.
    copy.SetActive(false);
    engine::Transform& t = copy.transform();
    t.SetLocalScale(glm::vec3(beginScale));
    if (auto* rect = copy.GetComponent<engine::UIRect>()) {
        const glm::vec2 viewport =
            camera_ ? glm::vec2(camera_->WorldToViewportPoint(Position())) : glm::vec2(0.0f);
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetAnchors(viewport, viewport);
    }
    // The callbacks test this reference because the copy can be destroyed, for instance with its
    // parent, before the tweens finish.
    engine::Ref<engine::GameObject> flying(&copy);
    engine::Tweens::Scale(t, target->localScale(), duration)
        .SetDelay(delay)
        .SetEase(engine::Ease::InCirc)
        .OnStart([flying] {
            if (flying) flying->SetActive(true);
        });
    engine::Tweens::Move(t, target->position(), duration).SetDelay(delay).OnComplete([flying] {
        if (flying) engine::Destroy(*flying);
    });
}

}  // namespace game
