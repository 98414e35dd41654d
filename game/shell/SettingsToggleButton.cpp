/*
 * Flips a boolean setting on a click and shows its state with one of two sprites. The base class
 * reads and writes through the virtual Setting and SetSetting, which the subclasses forward to
 * GameLoop, so no copy of the value is kept here.
 */
#include "game/shell/SettingsToggleButton.h"

#include "game/shell/GameLoop.h"

namespace game {

void SettingsToggleButton::OnEnable() {
    if (button) button->onClick.AddListener<&SettingsToggleButton::Click>(this);
    // Refreshed at every enable, since the setting may have changed meanwhile.
    ShowSetting();
}

void SettingsToggleButton::OnDisable() {
    if (button) button->onClick.RemoveListener<&SettingsToggleButton::Click>(this);
}

void SettingsToggleButton::Click() {
    SetSetting(!Setting());
    ShowSetting();
}

void SettingsToggleButton::ShowSetting() {
    if (image) image->sprite = Setting() ? spriteOn : spriteOff;
}

bool SettingsSoundButton::Setting() const {
    return GameLoop::SoundEnabled();
}
void SettingsSoundButton::SetSetting(bool on) const {
    GameLoop::SetSoundEnabled(on);
}

bool SettingsHapticButton::Setting() const {
    return GameLoop::HapticEnabled();
}
void SettingsHapticButton::SetSetting(bool on) const {
    GameLoop::SetHapticEnabled(on);
}

}  // namespace game
