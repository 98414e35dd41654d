#pragma once

#include "game/framework/ScriptBase.h"

#include <string_view>

namespace game {

// Taking the player out of the meta house. As a scene component of the house it leaves at once
// while the house is switched off remotely.
class ExitMetaScene : public ScriptBase {
public:
    // Reports the exit, remembers that the player left the house and loads the level's scene, or
    // the scene customLevel names when it is not empty.
    static void ExitHouse(std::string_view customLevel = {});
    // The house was left at least once (saved "ExitMetaHouse" is 1).
    static bool UsedBefore();
    static void SetUsedBefore(bool value);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void OnConfigFetched();
};

}  // namespace game
