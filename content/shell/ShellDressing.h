#pragma once

namespace engine {
class Transform;
}

namespace content {

// What dresses a chapter's level scene around its story: the sun that blinks on a level-up, the
// environment and fog chosen by chapter (environment is chapter one's street), the quest line,
// the offline warning and the time-scale controller with the music and effects pitch.
void AddShellDressing(engine::Transform& environment, int slot = 0);

}  // namespace content
