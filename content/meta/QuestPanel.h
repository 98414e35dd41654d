#pragma once

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace game {
class AchievementsController;
}

namespace content {

// The achievements of a scene: the quest button with its badge and tab on the HUD, the quest
// panel with five daily and five weekly rows over the canvas, the tutorial hand, the floating
// progress texts, the screen message and the controller with the shipped pools.
game::AchievementsController& AddQuestPanel(engine::Transform& canvas, engine::Transform& hud,
                                            engine::CanvasGroup* hudGroup);

// The floating progress text the panel copies.
void RegisterQuestResources();

}  // namespace content
