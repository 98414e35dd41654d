#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/story/Cameras.h"
#include "game/story/CardHelper.h"
#include "game/story/LandladyHelper.h"
#include "game/story/StoryMarketBase.h"

#include <glm/glm.hpp>

#include <map>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

// The limousine ride: the player begs for a party (drinks, guests, a house); at the end the day
// advances and the chapter ends into the meta house or the next level.
class Story_Limo : public StoryMarketBase, public BeggingShots {
public:
    class BuyDrinks : public CardHelper {
    public:
        // Scene values
        std::vector<engine::Ref<engine::GameObject>> _drinkStands;
        std::vector<engine::Ref<engine::GameObject>> _drinks;
        engine::Ref<engine::ParticleSystem> _smokeBig;
        engine::Ref<engine::ParticleSystem> _smokeSmall;

        void Initialize() override;
        // The stands, then the drinks, 0.15 s apart, each with its puff of smoke.
        engine::Routine OnBought() override;
    };

    class InvitePeople : public CardHelper {
    public:
        // Scene values
        std::vector<engine::Ref<engine::GameObject>> _people;
        engine::Ref<engine::ParticleSystem> _smoke;

        void Initialize() override;
        // The guests appear 0.5 s apart, talking.
        engine::Routine OnBought() override;
        // Cross-fades the guest's animator; a guest without one is left as it is.
        void PlayAnim(engine::GameObject& obj, GirlAnim girlAnim,
                      float normalizedTransitionDuration);

    private:
        std::map<const engine::GameObject*, engine::Animator*> _peopleAnimators;
    };

    class RentAHouse : public CardHelper {
    public:
        engine::Routine OnBought() override;
    };

    // The scenery sliding past the car, wrapped by one loop length each time it has travelled one.
    class BackgroundHandler {
    public:
        // Scene values
        engine::Ref<engine::Transform> _parent;
        float _maxSpeed = 5.0f;

        float _bound = 0.0f;
        float _currentSpeed = 0.0f;
        float _cacheDelta = 0.0f;
        float _totalDelta = 0.0f;
        engine::TweenHandle _tweenAcceleration;
        glm::vec3 _cacheFinalPos{0.0f};

        void Initialize();
        void Update();
        void StartMovement(float accelerationDuration);
        void StopMovement(float breakDuration);

    private:
        void ChangeSpeed(float to, float duration);
    };

    // Scene values (the shots are BeggingShots')
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> _landlady;
    engine::Ref<engine::Transform> _pointBeg;
    engine::Ref<engine::Transform> _pointIdleLandlady;
    engine::Ref<LandladyHelper> _landladyHelper;
    RentAHouse _cardHelperRentAHouse;
    InvitePeople _cardHelperInvitePeople;
    BuyDrinks _cardHelperBuyDrinks;
    BackgroundHandler _backgroundHandler;

    void SetCamera(Cameras camera) const;
    void StoryBegin() override;
    // Ends the level once and advances the day; every call starts an outro of its own.
    void CardsCompleted(const Payload& payload) override;

    engine::Routine CardBuyDrinks();
    engine::Routine CardInvitePeople();
    engine::Routine CardRentAHouse();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    // The speed tween writes into the chapter: it goes with it.
    void OnDestroy() override;

private:
    void OnCardBought(const Payload& payload);
    engine::Routine Intro();
    engine::Routine Outro(float delay);
    engine::Routine GoToBeg();
    engine::Routine CardCompleted();
};

}  // namespace game
