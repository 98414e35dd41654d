#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <functional>

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

class ClickableObjects;

// The fill-to-act circle on the floor: it fills while the player stands in its trigger, drains
// five times as fast once the player leaves, and acts when it is full. A home activity empties and
// blocks it until the activity stops.
class CustomFilledBar : public ScriptBase, public engine::TriggerReceiver {
public:
    // Scene values
    engine::Ref<engine::Image> _filledBar;
    float _fillSpeed = 0.5f;
    engine::Ref<engine::CanvasGroup> _canvasGroupOfFilledBar;
    float _onCompleteAnimationDuration = 0.5f;
    bool _willFilledBarBeBlockedAfterCompleted = false;

    static constexpr float kDrainFactor = 5.0f;
    static constexpr float kColorTime = 0.25f;

    void Initialize(std::function<void()> action);
    void SetIsFilledBarBlocked(bool blocked) { _isFilledBarBlocked = blocked; }
    void OnCompleteActionFailed() { SetIsFilledBarBlocked(false); }
    void SetFilledBarColor(const glm::vec4& color);
    void SetFilledBarCanvasAlpha(float alpha);
    void PlayFilledBarOnCompleteAnimation();

    bool isPlayerInCircle() const { return _isPlayerInCircle; }
    bool isFilledBarBlocked() const { return _isFilledBarBlocked; }
    bool isInitialized() const { return _isInitialized; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The bar may fill again once its completion blink is over.
    virtual void OnBlinkDone() { _isFilledBarBlocked = false; }

    std::function<void()> _onFilledBarFilled;

private:
    void OnClickableObjectClicked(ClickableObjects* activity);
    void OnMiniGameStopped(ClickableObjects* activity);
    void KillBarTweens();

    engine::TweenHandle _tweenDoColor;
    engine::TweenHandle _tweenDoAlpha;
    bool _isPlayerInCircle = false;
    bool _isFilledBarBlocked = false;
    bool _isInitialized = false;
};

}  // namespace game
