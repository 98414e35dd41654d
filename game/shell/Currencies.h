#pragma once

#include <glm/glm.hpp>

namespace game {

// The player's saved currencies: diamonds, stat points, energy and the game day. Each change
// raises its bus event unless told not to. GameLoop's statics of the same names are these.
class Currencies {
public:
    static int Diamond();
    static void SetDiamond(int diamonds);
    static void AddDiamond(int amount, bool invokeEvent = true);
    static void SpendDiamond(int amount, bool invokeEvent = true);
    // Adds diamonds and starts the icon burst from worldPos (a screen point when isScreenPos).
    static void CollectDiamond(int amount, glm::vec3 worldPos, int numInstantiate,
                               bool isScreenPos = false);
    static int CoinsCollectedInLevel();

    static int StatPoint();
    static void SetStatPoint(int points);
    static void AddStatPoint(int amount, bool invokeEvent = true);
    static void SpendStatPoint(int amount, bool invokeEvent = true);

    // 100 while energy is switched off.
    static float Energy();
    static void SetEnergy(float energy);
    static void AddEnergy(float amount, bool invokeEvent = true);
    static void SpendEnergy(float amount, bool invokeEvent = true);
    static void CollectEnergy(float amount, glm::vec3 worldPosition);

    static int Day();
    static void SetDay(int day);
    static void NextDay();
};

}  // namespace game
