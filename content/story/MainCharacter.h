#pragma once

#include "engine/scene/Resources.h"

namespace content {

// The main character at "MainCharacter": the root "Player" carries the character's components
// (animation, card effects, movement) and its agent; "mesh/charMain" carries the animator, the
// humanoid rig, the face and sweat meshes and both bodies' outfit pieces.
engine::Prefab MainCharacterPrefab();
// The landlady at "Landlady" (her animator on the "model" child) and the mysterious man at
// "MysteriousMan" (controller, walking and animator on his root).
engine::Prefab LandladyPrefab();
void RegisterCharacterResources();
// The level scene's close-up camera, which card effects and chapters ask for shots; it must be
// made after the scene camera.
void AddCloseUpCamera();

}  // namespace content
