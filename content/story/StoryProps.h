#pragma once

#include "engine/scene/Resources.h"

namespace engine {
class Transform;
}

namespace game {
class BodyTypeSelectionHandler;
class TalkBalloon;
enum class TalkingOwner;
}  // namespace game

namespace content {

// A speech balloon over a speaker: its bubble (first child, hidden) on a world-space canvas with
// the line's text.
engine::Prefab TalkBalloonPrefab();
game::TalkBalloon& AddTalkBalloon(engine::Transform& speaker, game::TalkingOwner owner,
                                  float height = 2.2f);

// The body-type choice panel on a canvas of its own above the HUD (hidden until asked).
game::BodyTypeSelectionHandler& AddBodyTypePanel();

// The full-screen black fade on a canvas above everything else.
void AddScreenFade();
// The screen's tinted edge (clear until a chapter colours it) on a canvas of its own.
void AddVignette();

}  // namespace content
