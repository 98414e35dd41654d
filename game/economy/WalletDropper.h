#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class BegHelperGirl;
class DroppedWallet;

// Every few minutes of play sends a walker along the path of its child objects, who drops a
// wallet near the beggar at one of its waypoints.
class WalletDropper : public engine::Component {
public:
    // Scene values
    int _triggerIndex = 0;  // the waypoint at which the wallet falls
    float _walletScaleMultiplier = 1.0f;
    float _interval = 240.0f;
    float _initialDelay = 45.0f;
    // The walker: a passer-by with an animator and a DroppedWallet below it.
    engine::Prefab _walletDropperTemplate;

    static constexpr float kWalkSeconds = 4.0f;

    void SendWalletDropperChar();

    DroppedWallet* Wallet() const { return _wallet.Get(); }
    BegHelperGirl* Walker() const { return _walletDropperHelperGirl.Get(); }
    float TimeToNextWalk() const { return _timer; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void OnWaypoint(int index);

    engine::Ref<DroppedWallet> _wallet;
    engine::Ref<BegHelperGirl> _walletDropperHelperGirl;
    engine::Ref<engine::Transform> _character;
    engine::Ref<engine::Transform> _walletPointOnCharacter;
    float _timer = 0.0f;
    std::vector<glm::vec3> _path;
};

}  // namespace game
