#pragma once

#include "engine/core/Ref.h"
#include "game/services/RewardedItem.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace game {

class BegHelperGirl;

// The wallet a walker drops near the beggar: a countdown bubble over it offers its contents for a
// rewarded advertisement, and once claimed the walker throws a Level6 note onto the board.
class DroppedWallet final : public RewardedItem {
public:
    // Scene values
    engine::Ref<engine::Image> _filledBar;
    engine::Ref<engine::Transform> _canvas;  // the offer bubble
    engine::Ref<engine::GameObject> _modelWallet;
    engine::Ref<engine::GameObject> _modelGiftBox;
    float _duration = 20.0f;

    static constexpr const char* kPlacement = "DroppedWallet";
    static constexpr float kFallSeconds = 1.2f;

    void SetWalletDropper(BegHelperGirl* begHelperGirl);
    void DropWalletToGround(engine::Transform& characterThatDroppedWallet);
    // The advertisement was watched.
    void OnClickedClaim();
    void ActivateCanvas();
    void DeactivateCanvas();
    void ShowRewarded() override;

    bool IsCollectable() const { return _isCollectable; }
    float TimeLeft() const { return _timer; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void OnStoryOngoing(bool ongoing);
    void Expire();
    void HideWallet();

    float _timer = 0.0f;
    bool _isCollectable = false;
    glm::vec3 _canvasOriginalScale{1.0f};
    engine::Ref<BegHelperGirl> _richWalletDropper;
};

}  // namespace game
