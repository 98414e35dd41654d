#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/chapters/market/Cloth.h"
#include "game/story/Cameras.h"
#include "game/story/CardHelper.h"
#include "game/story/StoryMarketBase.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// The market's second episode: the player dresses from the shelves and sets up fireworks, then
// the day advances and the player escapes in a cart through the exit doors in slow motion, into
// the meta house or the next level.
class Story_Market_Ep2 : public StoryMarketBase {
public:
    // The rockets set up in the market and their flames.
    class Fireworks : public CardHelper {
    public:
        // Scene values
        std::vector<engine::Ref<engine::GameObject>> _fireworks;
        std::vector<engine::Ref<engine::ParticleSystem>> _purpleFlames;

        void Initialize() override;
        // A close-up of the first rocket, then every rocket grows in.
        engine::Routine OnBought() override;
        void Ignite();
    };

    // Scene values
    engine::Ref<engine::Transform> _marketCart;
    engine::Ref<engine::Transform> _finalPathParent;  // its children are the escape path
    engine::Ref<engine::GameObject> _exitDoorLeft;
    engine::Ref<engine::GameObject> _exitDoorRight;
    engine::Ref<engine::GameObject> _exitDoorLeftBrokenParent;
    engine::Ref<engine::GameObject> _exitDoorRightBrokenParent;
    engine::Ref<engine::GameObject> _idleCamera;
    engine::Ref<engine::GameObject> _outroCamera;
    engine::Ref<engine::GameObject> _outro3rdPersonCamera;
    engine::Ref<engine::GameObject> _dressCamera;
    engine::Ref<engine::GameObject> _hatCamera;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::GameObject> _people;
    engine::Ref<engine::Transform> _pointBeg;
    engine::Ref<engine::Transform> _pointOutCart;
    engine::Ref<engine::Transform> _pointInCart;
    engine::Ref<engine::Transform> _pointDress;
    engine::Ref<engine::Transform> _pointHat1;
    engine::Ref<engine::Transform> _pointHat2;
    std::array<SpecialAgent, 4> _specialAgents;
    std::vector<engine::Ref<engine::Rigidbody>> _brokenWindows;
    Cloth _hat;
    Cloth _wig;
    Cloth _dress;
    Fireworks _fireworks;

    // The hat's local height over a head with and without the wig.
    static constexpr float HairYPosWithWig = 0.338f;
    static constexpr float HairYPosWithoutWig = 0.272f;

    SpecialAgent& AgentLeft() { return _specialAgents[0]; }
    SpecialAgent& AgentRight() { return _specialAgents[1]; }
    SpecialAgent& AgentLeftSection() { return _specialAgents[2]; }
    SpecialAgent& AgentRightSection() { return _specialAgents[3]; }
    const std::vector<engine::Ref<engine::Transform>>& FinalPath() const { return _finalPath; }

    void SetCamera(Cameras camera) const;
    // Every agent at its post; the section agents patrol.
    void SendAgentsInToMarket();
    void ClearPrefs();
    void StoryBegin() override;
    // Ends the level once and advances the day; every call starts an escape of its own.
    void CardsCompleted(const Payload& payload) override;

    engine::Routine Hat();
    engine::Routine Wig();
    engine::Routine Dress();
    engine::Routine BuyFireworks();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void OnCardBought(const Payload& payload);
    engine::Routine IntroCinematic();
    // Sneaks to the hat and wig shelf; the story is held from the first step.
    engine::Routine ToHatShelf();
    engine::Routine Escape(float delay);
    // At the cart path's waypoint 6: slow motion, the doors and windows burst.
    void Burst(glm::vec3 centre);
    engine::Routine GoToBeg();
    engine::Routine CardCompleted();

    std::vector<engine::Ref<engine::Transform>> _finalPath;
    std::optional<float> timeScaleBeforeBurst_;
};

}  // namespace game
