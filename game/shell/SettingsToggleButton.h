#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/ScriptBase.h"

#include <string>

namespace game {

// A settings switch: a click flips the setting, and the image shows whether it is on.
class SettingsToggleButton : public ScriptBase {
public:
    // Scene values
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    std::string spriteOn;
    std::string spriteOff;

    void Click();

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual bool Setting() const = 0;
    virtual void SetSetting(bool on) const = 0;

private:
    void ShowSetting();
};

// Sound on or off.
class SettingsSoundButton : public SettingsToggleButton {
protected:
    bool Setting() const override;
    void SetSetting(bool on) const override;
};

// Haptics on or off.
class SettingsHapticButton : public SettingsToggleButton {
protected:
    bool Setting() const override;
    void SetSetting(bool on) const override;
};

}  // namespace game
