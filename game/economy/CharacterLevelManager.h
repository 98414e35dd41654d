#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "game/framework/ScriptBase.h"

#include <array>
#include <string>

namespace game {

// Turns begging into character progress: every counted tap (and, with idle auto-tap, one point a
// second) is an experience point; past the level's threshold the character levels up and the
// player earns stat points. Also answers the cards' question whether the level is high enough.
class CharacterLevelManager : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::ParticleSystem> pSystem;  // level-up particles
    int _numOfStatEarnedOnLevelUp = 2;
    float expInterval = 1.0f;  // seconds between automatic experience points

    // Experience needed past each level, index level - 1; later levels use the last entry.
    static constexpr std::array<int, 16> _RequiredExp{
        150, 200, 250, 350, 450, 650, 900, 1250, 1700, 2250, 3000, 4000, 4500, 5000, 5500, 6000};

    // The saved level, at least 1 (a saved level below is brought back with a warning).
    static int CurrentCharacterLevel();
    static void SetCurrentCharacterLevel(int level);
    static int CurrentCharacterExperience();
    static void SetCurrentCharacterExperience(int experience);
    static int GetRequiredExperince();
    // The localized rank shown beside a level number.
    static std::string GetRawLevelName(int level);
    // " (" + the rank + ")".
    static std::string GetLevelName(int level);

    // Rewarded auto-beg is running.
    bool IsAutoBegActive() const;
    // Adds x levels; with x >= 1 also pays the stat points and starts the level's experience at 0.
    void LevelUp(int x);
    // LevelUp with its event, particles, message and sound; nothing for x = 0.
    void SafeLevelUp(int x);

    void AddExp(const Payload& payload);
    void SetAutoExp(const Payload& payload);
    // Opens a card whose level is reached, locks it otherwise.
    void CheckLevel(const Payload& payload);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    float lastAutoExpTime = 0.0f;
    engine::Ref<engine::Animator> animator;
    bool autoExpActive = false;
};

}  // namespace game
