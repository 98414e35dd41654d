/*
 * Holds three independent scripts of the road-crossing scene. The finish tests each frame whether
 * the player's sensing sphere overlaps its trigger and, on entry, reports the completed game and
 * stops the player. The tap hint removes itself at the first release and saves a count that keeps
 * it away in later plays. The mixer exchanges the places of random pairs of its children.
 */
#include "game/minigames/crossyroad/CrossyFinish.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/feedback/FeedbackSet.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "game/framework/SaveKeys.h"
#include "game/minigames/EnergyGameResult.h"
#include "game/minigames/crossyroad/CrossyPlayer.h"

#include <string>
#include <utility>

namespace game {

void CrossyFinish::OnLateUpdate() {
    auto* player = engine::FindObjectOfType<CrossyPlayer>();
    auto* trigger = GetComponent<engine::Collider>();
    if (!player || !trigger || !player->enabled()) return;
    const bool inside = trigger->OverlapsSphere(player->SenseCenter(), CrossyPlayer::kSenseRadius);
    // The win fires only on the frame of entry, since reached_ holds the previous result.
    if (!inside || reached_) {
        reached_ = inside;
        return;
    }
    reached_ = true;
    engine::Haptics::Play(engine::HapticPattern::LightImpact);
    if (feedback) feedback->Play(transform().position(), 1.0f);
    InvokeEvent(EventName::EnergyGameCompleted,
                EnergyGameResult{player->EarnedEnergy(), std::string("Crossy")});
    // Disabling the player also ends the checks above, which leaves reached_ true for Reached().
    player->SetEnabled(false);
    if (player->animator) player->animator->Play("Crossy_SwingDancing", 0, 0.0f);
}

int CrossyTutoTapToPlay::Key() const {
    return engine::PrefsStore::GetInt(SaveKeys::CrossyTutoKey(gameObject().name()), 0);
}

void CrossyTutoTapToPlay::SetKey(int value) const {
    engine::PrefsStore::SetInt(SaveKeys::CrossyTutoKey(gameObject().name()), value);
}

void CrossyTutoTapToPlay::OnCreate() {
    if (Key() > 0) engine::Destroy(gameObject());
}

void CrossyTutoTapToPlay::OnUpdate() {
    // An object already marked for destruction must not count a second release.
    if (!engine::Input::GetMouseButtonUp(0) || gameObject().IsDestroyRequested()) return;
    SetKey(Key() + 1);
    engine::Destroy(gameObject());
}

void EnviromentMixer::OnStart() {
    const int count = transform().childCount();
    // Fewer than two children cannot swap: they stay as they are.
    if (count < 2) return;
    // There are as many swaps as children, but the pairs are random: a child may move several
    // times or not at all.
    for (int i = 0; i < count; ++i) {
        int a = 0;
        int b = 0;
        do {
            a = engine::Random::Range(0, count);
            b = engine::Random::Range(0, count);
        } while (a == b);
        engine::Transform& first = *transform().GetChild(a);
        engine::Transform& second = *transform().GetChild(b);
        // Both positions are read before either is written, otherwise one would be lost. Only x
        // and y change hands, as z is drawn anew.
        glm::vec3 firstAt = second.localPosition();
        glm::vec3 secondAt = first.localPosition();
        firstAt.z = engine::Random::Range(-maxZ, maxZ);
        secondAt.z = engine::Random::Range(-maxZ, maxZ);
        first.SetLocalPosition(firstAt);
        second.SetLocalPosition(secondAt);
    }
}

}  // namespace game
