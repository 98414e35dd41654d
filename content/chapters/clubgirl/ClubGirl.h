#pragma once

#include <glm/glm.hpp>

namespace game {
class SeduceGirlMechanics;
}  // namespace game

namespace content {

class ChapterScene;

// Where the girl goes in a scene; a spot the scene does not use may stay where she stands.
struct ClubGirlSpots {
    glm::vec3 onClubEntrence{0.0f};
    glm::vec3 inClub{0.0f};
    glm::vec3 inFrontOfBodyguard{0.0f};
};

// The club girl: her body with an animator that declares every trigger and state the chapters
// play, her navigation agent, her balloon and her component with its three spots.
game::SeduceGirlMechanics& AddClubGirl(const ChapterScene& scene, glm::vec3 at, float yaw,
                                       const ClubGirlSpots& spots);

}  // namespace content
