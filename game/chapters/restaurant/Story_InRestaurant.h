#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/chapters/kit/CardDispatch.h"
#include "game/story/MysteriousMan.h"
#include "game/story/RestaurantCard.h"
#include "game/story/StoryBase.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class NavMeshAgent;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class NavMeshUtility;
class RestaurantChefHandler;

// The restaurant: the chef brings the menu, then each card is a dish or a request that the player
// orders at the table, is served, eats and goes back to beg; at the end the player walks out full
// into the meta house (or the next level).
class Story_InRestaurant : public StoryBase {
public:
    // Part of saved keys by name.
    enum class MealType : std::int32_t { Meat = 0, SmallPortion = 1 };

    // The two entrance doors.
    struct RestaurantDoorsHandler {
        engine::Ref<engine::Transform> _leftDoor;
        engine::Ref<engine::Transform> _rightDoor;

        engine::Routine OpenDoors();
        engine::Routine CloseDoors(float delay);
    };

    // The player's chair, pulled out and pushed back from its resting place.
    struct ChairHandler {
        engine::Ref<engine::Transform> _chair;
        glm::vec3 _originalLocalPosOfChair{0.0f};

        engine::Transform* transform() const { return _chair.Get(); }
        void Initialize();
        void PullUpTheChair();
        void PushBackTheChair();
    };

    // The hunger bar over the table, filled by the meals marked eaten.
    struct HungerBar {
        struct Meal {
            Story_InRestaurant::MealType MealType = Story_InRestaurant::MealType::Meat;
            float HungerValue = 0.0f;
        };
        static constexpr float kFull = 100.0f;
        static constexpr float kFillSpeed = 2.0f;  // fill units per second

        engine::Ref<engine::Image> _filledBar;
        engine::Ref<engine::GameObject> _hungerBarCanvas;
        std::vector<Meal> _meals;
        engine::TweenHandle _tweenFill;
        engine::TweenHandle _tweenCanvas;

        // The saved amount, 0..100; the bar shows amount / 100.
        static float HungerAmount();
        static std::string EatenKey(MealType meal);
        // Scales the canvas in (switching it on first) or out.
        void IsCanvasActive(bool isActive);
        void Initialize();
        // The amount from the meals marked eaten, at most 100; saved and shown.
        void UpdateHungerAmount();
        static bool IsMealEaten(MealType meal);
        static void OnBought(MealType meal);
        static void OnMealEaten(MealType meal);
        // Every meal's flag stays present with 0.
        static void ClearFlags();

    private:
        void SetHungerAmount(float amount);
    };

    // An order's line: its text and localization key (an empty text says nothing).
    struct OrderLine {
        const char* message;
        const char* key;
    };

    static constexpr float kFadeTime = 3.0f;

    // Scene values
    engine::Ref<engine::GameObject> _meat;
    engine::Ref<engine::GameObject> _smallPortion;
    engine::Ref<engine::GameObject> _topPlate;
    engine::Ref<engine::GameObject> _menu;
    engine::Ref<engine::GameObject> _fork;
    engine::Ref<engine::GameObject> _knife;
    engine::Ref<engine::GameObject> _idleCamera;
    engine::Ref<engine::GameObject> _tableCamera;
    engine::Ref<engine::GameObject> _introCamera;
    engine::Ref<engine::GameObject> _outroCamera;
    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> _chef;
    engine::Ref<engine::Transform> _nextToChair;
    engine::Ref<engine::Transform> _barPoint;
    engine::Ref<engine::Transform> _begPoint;
    engine::Ref<engine::Transform> _inFrontOfDoorInside;
    engine::Ref<engine::Transform> _outroCinematicPoint;
    engine::Ref<engine::Transform> _sitPoint;
    engine::Ref<engine::Transform> _introCinematicStartPoint;
    engine::Ref<engine::Transform> _sitAnimationInitialPoint;
    engine::Ref<engine::NavMeshAgent> _playerAgent;
    engine::Ref<engine::ParticleSystem> _playerStunCircle;
    MysteriousManSpawner _mystManSpawner;
    engine::Ref<engine::Animator> _chefAnimator;
    engine::Ref<NavMeshUtility> _chefAgentUtility;
    engine::Ref<RestaurantChefHandler> _chefHandler;
    RestaurantDoorsHandler _doors;
    ChairHandler _chair;
    HungerBar _hungerBar;

    void StoryBegin() override;
    // Ends the level once; every call starts an outro that waits for the card's scene.
    void CardsCompleted(const Payload& payload) override;
    void SetCamera(Cameras camera) const;
    // Deletes the steak and hunger keys and clears the meals' flags.
    static void ClearFlags();

    engine::Routine OrderMeat();
    engine::Routine AskForSalt();
    engine::Routine OrderSmallPortion();
    engine::Routine AskForPresentation();
    engine::Routine AskForSliceTheMeat();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    static bool IsMeatActive();
    static void SetIsMeatActive(bool active);
    // The steak stays on the table and counts for the hunger bar, in one write.
    static void MarkSteakOrdered();
    void OnCardCompleted(const Payload& payload);
    void ShowMeatAsSaved() const;
    CameraSet Shots() const;

    engine::Routine Intro();
    engine::Routine Outro(float delay);
    engine::Routine Order(OrderLine line, glm::vec3 chefOffset);
    engine::Routine Service();
    // Lifts the cloche off the meal.
    engine::Routine OpenTopOfPlate(engine::Ref<engine::GameObject> meal);
    engine::Routine Eat();
    engine::Routine OrderCompleted();
    engine::Routine MoveChefToBar();
    engine::Routine MoveChefToTable(glm::vec3 offset);
    engine::Routine SitToChair();
    engine::Routine StandUp();
    engine::Routine GoToBeg();

    static const CardDispatch<Story_InRestaurant, RestaurantCard>& Dispatch();
};

}  // namespace game
