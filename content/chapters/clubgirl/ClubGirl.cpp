/*
 * Makes the one girl that both club scenes use, so her animator's names are listed in a single
 * place. The body is created first with an animator and a navigation agent, then
 * SeduceGirlMechanics is added and pointed at both. The three spots differ from scene to scene and
 * come in from the caller.
 */
#include "content/chapters/clubgirl/ClubGirl.h"

#include "content/chapters/kit/ChapterScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/chapters/clubgirl/SeduceGirlMechanics.h"

namespace content {

game::SeduceGirlMechanics& AddClubGirl(const ChapterScene& scene, glm::vec3 at, float yaw,
                                       const ClubGirlSpots& spots) {
    // The walks flag matters: the NavMeshAgent read back below belongs to a body that can walk.
    engine::GameObject& body = scene.Npc(
        {.name = "ClubGirl",
         .at = at,
         .yaw = yaw,
         .triggers = {"NoAnim", "IdleAnim", "LetsWalk", "Hello", "Stand", "GetInCar", "GetOutCar"},
         .states = {"Idle", "animIdle_happy01", "NoAnim", "LetsWalk", "Hello", "Stand", "GetInCar",
                    "GetOutCar"},
         .balloon = game::TalkingOwner::ClubGirl,
         .walks = true});
    auto& girl = body.AddComponent<game::SeduceGirlMechanics>();
    girl._girlAnim = body.GetComponent<engine::Animator>();
    girl._navmesh = body.GetComponent<engine::NavMeshAgent>();
    // The spots are points of the scene and not her children, so they stay in place while she
    // walks to them.
    girl._StandOnClubEntrence = &scene.Point("GirlOnClubEntrence", spots.onClubEntrence);
    girl._InclubPos = &scene.Point("GirlInClub", spots.inClub);
    girl._inFrontOfBodyguard = &scene.Point("GirlInFrontOfBodyguard", spots.inFrontOfBodyguard);
    return girl;
}

}  // namespace content
