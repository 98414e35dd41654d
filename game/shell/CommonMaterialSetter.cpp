/*
 * Tints a shared material dark while the stats window shows, and restores it on create, disable
 * and destroy so that other holders of the material are not left with the dark colour.
 */
#include "game/shell/CommonMaterialSetter.h"

#include "engine/rendering/Material.h"

namespace game {

void CommonMaterialSetter::OnCreate() {
    Lighten();
}

void CommonMaterialSetter::OnEnable() {
    AddEvent<&CommonMaterialSetter::Darken>(EventName::StatsWindowShown);
    AddEvent<&CommonMaterialSetter::Lighten>(EventName::StatsWindowHidden);
}

void CommonMaterialSetter::OnDisable() {
    Lighten();
}

void CommonMaterialSetter::OnDestroy() {
    Lighten();
}

void CommonMaterialSetter::SetDefaultUnlit(bool darker) {
    if (defaultUnlit) defaultUnlit->SetColor("_TintColor", darker ? kDarker : kDefault);
}

}  // namespace game
