#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"
#include "game/story/StoryCard.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Gangster;

// On the character in the street fight: each fight card throws its prop at (or kicks) the
// gangster whose turn the saved attack count says, and the gangster reacts. The three normal
// gangsters are beaten one by one and run off; the big one comes forward, shrugs off the fourth
// attack and is beaten by the fifth. Also places and animates the gang for the chapter's intro.
class StoryFightCharacter : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::GameObject> bigGangsterCamera;
    std::array<engine::Ref<Gangster>, 4> gangsters;  // the normal ones in fighting order, then big
    engine::Ref<engine::GameObject> chicken;
    engine::Ref<engine::GameObject> cone;
    engine::Ref<engine::GameObject> trash;
    engine::Ref<engine::GameObject> boomerang;
    std::vector<engine::Ref<engine::Transform>> boomerangPath;
    engine::Ref<engine::GameObject> _pathNormalGangsters;
    engine::Ref<engine::GameObject> _pathBigGangsters;

    static constexpr int kLastCard = 5;
    static constexpr glm::vec3 kEscapePoint{8.12f, 0.04125077f, -0.62f};
    static constexpr const char* kMiddlePoint = "Point - Idle Gangster (1)";

    // The fight cards bought in this play of the chapter (saved).
    static int numAttack();
    static void SetNumAttack(int count);
    static bool IsLastCard() { return numAttack() == kLastCard; }
    // Stores 0 as the attack count.
    static void ResetAttackCount() { SetNumAttack(0); }

    Gangster* GetNextAliveGangster() const;

    engine::Routine ThrowChicken();
    engine::Routine ThrowCone();
    engine::Routine HurricaneKick();
    engine::Routine FlyingKick();
    engine::Routine ThrowBoomerang();
    engine::Routine ThrowTrash();

    void CommonCardBehaviour(Gangster& targetGangster, StoryCard storyCard, std::string mockText,
                             std::string mockKey, float mockTextDuration, float mockTextDelay);
    void OnGangsterBeaten(Gangster& gangster, StoryCard storyCard);
    void MockingGangsterAfterTakingHit(Gangster& targetGangster, StoryCard storyCard,
                                       std::string text, std::string key, float mockTextDuration,
                                       float mockTextDelay);
    engine::Routine SendBigGangsterToMiddle(float delay, float duration);

    // The intro's placements: the four points in gang order.
    void TeleportGangTo(engine::Transform& pointGangster1, engine::Transform& pointGangster2,
                        engine::Transform& pointGangster3, engine::Transform& pointBigGangster);
    void MoveGangTo(engine::Transform& pointGangster1, engine::Transform& pointGangster2,
                    engine::Transform& pointGangster3, engine::Transform& pointBigGangster);
    void LetGangThreatTheLandlady();
    void ResetAnimatorsOfGang();

    const std::vector<glm::vec3>& BoomerangWayPoints() const { return boomerangWayPoints; }

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    using GangPoints = std::array<engine::Transform*, 4>;

    void Restore();
    void OnStoryCardBought(const Payload& payload);
    // The prop leaves the character's hand where it is.
    static void Throw(engine::GameObject& prop);
    static void CloseUpOn(engine::Transform& target, float setTime, float unsetTime);

    std::vector<glm::vec3> boomerangWayPoints;
};

}  // namespace game
