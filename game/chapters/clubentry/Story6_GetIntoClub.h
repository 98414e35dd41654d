#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/chapters/kit/CardAttempts.h"
#include "game/story/StoryBase.h"

#include <glm/glm.hpp>

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The club entry chapter: straight after the car repair the car brings the player to the girl and
// drives her to the club, where the bouncer lets her in; then the player is refused at the door.
// Each club card (money, dance, limousine) plays an attempt to get in, refused until the chapter
// is complete; then the bouncer lets the player in and the next level loads.
class Story6_GetIntoClub : public StoryBase {
public:
    // Scene values
    engine::Ref<engine::Transform> onClubEntrence;             // facing the bouncer
    engine::Ref<engine::Transform> characterStandPosChapter6;  // the begging spot
    engine::Ref<engine::Transform> inClub;
    engine::Ref<engine::Transform> limousinePos;  // the seat the player rides in
    engine::Ref<engine::GameObject> limousineObject;
    engine::Ref<engine::GameObject> limousineComingCameraChapter6;  // carries a virtual camera
    engine::Ref<engine::GameObject> chapter6b;  // flipped 1.5 s after the limousine comes or goes
    engine::Ref<engine::GameObject> chapter6introCam;
    engine::Ref<engine::GameObject> pickupGirlCameraChapter6;
    engine::Ref<engine::Animator> _carAnimator;       // its object is the car
    engine::Ref<engine::Animator> _landladyAnimator;  // the girl's
    engine::Ref<engine::Animator> _bodyguardAnimator;
    engine::Ref<engine::Transform> _landlady;  // the girl, with her SeduceGirlMechanics

    // The scene's point the player walks to off the car.
    static constexpr const char* kEntranceName = "OnClubEntrence";

    void StoryBegin() override;
    // Ends the level the first time; a card that is no club card then gets the finale, unless an
    // attempt is playing, which runs it at its check.
    void CardsCompleted(const Payload& payload) override;

    void TryGetIntoClubMechanic();
    void GoFinishChapter6();
    void LimoCamera(bool limoActive);

    const CardAttempts& Attempts() const { return attempts; }

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void GoGiveMoneyAnimations();
    void GoLetsDanceAnimation();
    void ComeWithLimousineAnimation();

    engine::Routine Intro();
    engine::Routine CarArrival();
    engine::Routine GiveMoneyAttempt();
    engine::Routine DanceAttempt();
    engine::Routine LimousineAttempt();
    engine::Routine FallAndWalkBack();
    engine::Routine Finale();
    engine::Routine FinishAfterLastCard(float delay);
    engine::Routine FlipChapter6b();
    void WalkToDoorUnderCloseUp(float setTime, float unsetTime);
    void AttachGirlToCar();
    void HideGirlAndCar();
    glm::vec3 OffTheCar() const;

    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Transform> carTransform;
    bool moveGirlWithCar = false;
    glm::vec3 girlOffsetWithCar{0.0f};
    CardAttempts attempts;
};

}  // namespace game
