#pragma once

#include "engine/scene/Resources.h"

namespace content {

// The main character at "MainCharacter": the root "Player" carries the character's components
// (animation, card effects, movement) and its agent; "mesh/charMain" carries the animator, the
// humanoid rig, the face and sweat meshes and both bodies' outfit pieces.
engine::Prefab MainCharacterPrefab();
void RegisterCharacterResources();

}  // namespace content
