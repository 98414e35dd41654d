#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class MarketItem;

// One item's button in a market panel: shows its price, level and state, buys it with diamonds
// or a rewarded offer, and then wears and takes it off.
class MarketButton : public ScriptBase {
public:
    // Scene values
    std::shared_ptr<MarketItem> item;  // set by the market
    engine::Ref<engine::Image> marketIcon;
    engine::Ref<engine::GameObject> owned;
    engine::Ref<engine::GameObject> equipt;
    engine::Ref<engine::GameObject> priceTag;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> rwButtons;
    glm::vec4 equiptColor{0.6f, 1.0f, 0.6f, 1.0f};
    glm::vec4 defaultColor{1.0f};

    void Initialize();
    void CheckAvailability();
    void Buy();
    // The rewarded offer's success: unlocked and worn without diamonds.
    void PaidWithAd();
    void RemoveRewardedFromThis();

    bool IsInitialized() const { return isInitialized; }

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void WireClicks();
    engine::Button* button() const;
    void Wear();

    bool isInitialized = false;
};

}  // namespace game
