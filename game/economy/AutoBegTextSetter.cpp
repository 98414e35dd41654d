/*
 * Captions the auto-beg button on enabling and again after a configuration fetch, since the
 * fetched flag picks the key.
 */
#include "game/economy/AutoBegTextSetter.h"

#include "engine/ui/Text.h"
#include "game/framework/EventName.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/QVLocalization.h"

namespace game {

void AutoBegTextSetter::OnEnable() {
    AddEvent<&AutoBegTextSetter::SetText>(EventName::ConfigFetched);
    SetText();
}

void AutoBegTextSetter::SetText() {
    engine::Text* caption = text.Get();
    if (!caption) return;
    // The key may differ from the last call's, so the old one is removed before the new one is
    // set.
    QVLocalization::RemoveKey(caption);
    const bool fast = QVRemoteConfig::EnableAutoTap();
    const char* key = fast ? "autoBeg2" : "autoBeg3";
    QVLocalization::Localize(key, caption);
    caption->text = QVLocalization::GetLocalizedString(key, fast ? "FAST\nBEG" : "AUTO\nBEG");
}

}  // namespace game
