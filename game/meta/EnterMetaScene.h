#pragma once

#include "game/framework/ScriptBase.h"

namespace game {

// Taking the player into the meta house. As a scene component it hides its object while the
// house is switched off remotely.
class EnterMetaScene : public ScriptBase {
public:
    // Reports the entry, remembers that the player is in the house and loads it.
    static void EnterHouse();
    // The house was entered at least once (saved "EnterMetaHouse" is 1).
    static bool UsedBefore();
    static void SetUsedBefore(bool value);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void OnConfigFetched();
};

}  // namespace game
