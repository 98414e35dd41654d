#pragma once

#include "engine/core/Routine.h"
#include "game/framework/Payload.h"
#include "game/framework/ScriptBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The character's experience bar with the in-game day.
class LevelBar : public ScriptBase {
public:
    // Scene values
    engine::Image* fillMask = nullptr;
    engine::Text* progressText = nullptr;
    engine::Transform* minPoint = nullptr;
    engine::Transform* maxPoint = nullptr;
    engine::Transform* expUI = nullptr;
    engine::GameObject* otherCurrencyUI = nullptr;
    engine::Text* dayText = nullptr;

    void SetUI();
    void SetUIImmediate(int target, int required);
    void CheckOtherCurrency(const Payload& unused);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    engine::Routine ApplyLater(int target, int required);
};

// The character's level and rank on the HUD.
class CharacterLevelUI : public ScriptBase {
public:
    // Scene values
    engine::Text* _levelText = nullptr;
    bool levelNameOnly = false;

    void SetUI();
    void SetUIName();
    void SetUIWithLevelOnly(const Payload& unused);

protected:
    void OnEnable() override;
    void OnStart() override;
};

}  // namespace game
