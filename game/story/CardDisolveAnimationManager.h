#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"
#include "game/story/EndPoints.h"

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <vector>

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class CardObject;

// Flies what a dissolving card bought from the card on the board to where it belongs in the scene:
// a bone of the character or a marked spot on the house or the car.
class CardDisolveAnimationManager : public ScriptBase {
public:
    struct EndPoint {
        EndPoints endPointName = EndPoints::OnHouse;
        engine::Ref<engine::Transform> endPointTransform;
    };

    // Scene values
    std::vector<EndPoint> endPoints;  // the scene's spots, moved into the map on the first frame

    static engine::Animator* playerAnimator();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void OnCardDissolve(CardObject* card);
    std::optional<glm::vec3> EndPointOf(EndPoints point) const;
    std::optional<glm::vec3> Origin(const CardObject& card) const;

    std::map<EndPoints, engine::Ref<engine::Transform>> endPointDictionary;
};

}  // namespace game
