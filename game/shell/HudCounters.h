#pragma once

#include "engine/tween/TweenHandle.h"
#include "game/framework/EventName.h"
#include "game/framework/ScriptBase.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The HUD's level number, drawn into the text on its own object.
class LevelText : public ScriptBase {
public:
    // Scene values
    EventName setLevelOn = EventName::LevelBegin;
    std::string prefix = "LEVEL ";
    int offset = 0;
    bool addStages = false;

    void SetLevel();

protected:
    void OnEnable() override;
};

// The HUD's diamond balance; pulses on every change.
class MoneyText : public ScriptBase {
public:
    void UpdateUI();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    engine::Text* text_ = nullptr;
    engine::TweenHandle tweener_;
};

// The HUD's energy: the whole units as a number, the fraction as the icon's fill.
class EnergyText : public ScriptBase {
public:
    // Scene values
    engine::Text* moneyText = nullptr;
    engine::Image* energyIcon = nullptr;

    void UpdateUI();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    engine::TweenHandle tweener_;
    float prevFill_ = 0.0f;
};

}  // namespace game
