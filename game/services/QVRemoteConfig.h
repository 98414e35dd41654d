#pragma once

#include "game/framework/ScriptBase.h"

#include <string>
#include <string_view>

namespace game {

// The game's mirror of the remote configuration. Waits for the remote values, copies them into
// saved preferences and raises ConfigFetched once per run. Everything else reads the stored
// copies through the static properties, which read the store on every access.
class QVRemoteConfig : public ScriptBase {
public:
    // The run's own state, readable and writable by name.
    static bool& isConstructed();
    // Cached copy of the stored "EnableAutoClick" flag.
    static bool& EnableAutoTap();

    static int AdInterval();
    static void SetAdInterval(int value);
    static int RateUsReqCard();
    static void SetRateUsReqCard(int value);
    static bool _EnableAutoTap();
    static void Set_EnableAutoTap(bool value);
    static bool EnableAutoMerge();
    static void SetEnableAutoMerge(bool value);
    static bool EnableTrophies();
    static void SetEnableTrophies(bool value);
    static bool EnableMetaHouse();
    static void SetEnableMetaHouse(bool value);
    static bool EnableLetter();
    static void SetEnableLetter(bool value);
    static bool EnableGender();
    static void SetEnableGender(bool value);
    static bool EnableAdPanel();
    static void SetEnableAdPanel(bool value);
    static bool EnableLowFPS();
    static void SetEnableLowFPS(bool value);
    static bool EnableGridAds();
    static void SetEnableGridAds(bool value);
    static bool EnableWallet();
    static void SetEnableWallet(bool value);
    static bool EnableBedroom();
    static void SetEnableBedroom(bool value);
    static int DefaultEnergy();
    static void SetDefaultEnergy(int value);
    // The energy cap and the amount of a full refill.
    static int UsableUserEnergy();
    static bool EnergyEnabled();

    // Raw lookups of a remote value.
    static bool GetBoolValue(std::string_view key, bool currentValue);
    static int GetIntValue(std::string_view key, int currentValue);
    static std::string GetStringValue(std::string_view key);

    // Copies every remote value into its stored key, then raises ConfigFetched.
    static void ApplyRemoteConfig();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine FetchRoutine();
};

}  // namespace game
