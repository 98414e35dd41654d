#pragma once

#include "engine/core/Ref.h"
#include "game/framework/ScriptBase.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class BegHelperGirl;

// Sends a passer-by whenever the begging meter asks for money: now and then the rich passer-by
// with his rewarded shower, otherwise a random free passer-by of the pool.
class BegHelperGirlController : public ScriptBase {
public:
    // Scene values
    std::vector<engine::Ref<BegHelperGirl>> availableGirls;
    engine::Ref<BegHelperGirl> richMan;
    float richManSpawnInterval = 50.0f;  // seconds of game time between rich passers-by
    bool nextPassedManIsReacman = false;

    bool windActive = false;

    void SendGirl(const Payload& payload);
    void PostponeRichman(const Payload& payload);
    // Back at the end of the pool.
    void Release(BegHelperGirl* girl);
    void SetRichmanAvailable();

protected:
    void OnEnable() override;

private:
    bool RichManComes() const;
    void SendRichMan(glm::vec3 position);
    engine::Routine RichManLeaves();

    float lastRichManSpawn = -40.0f;
};

}  // namespace game
