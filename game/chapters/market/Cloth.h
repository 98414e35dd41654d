#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/story/CardHelper.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class MarketItem;

// A wearable card item: a market item equipped on purchase, or a plain piece shown on the
// character when there is no item.
class Cloth : public CardHelper {
public:
    // Scene values
    std::shared_ptr<MarketItem> clothItem;
    engine::Ref<engine::GameObject> _clothPiece;  // also the close-up's target
    glm::vec3 _customCameraOffset{0.0f};
    bool _closeHair = false;
    bool _pickupFromSection = false;
    bool _setCustomCameraToCloth = true;

    // Worn at once when bought; the scene's "Surrounding Particles" are found for the purchase.
    void Initialize() override;
    // A close-up, the pick-up from the shelf when it lies there, the piece put on, the sparkle.
    engine::Routine OnBought() override;
    // The plain piece's local height over the head (a market item keeps its own).
    void MoveLocalYPosOfCloth(float newLocalYPos, bool isInstant);
    void SetCloth(engine::Ref<engine::GameObject> cloth);

private:
    engine::Ref<engine::ParticleSystem> _surroundingParticles;
};

}  // namespace game
