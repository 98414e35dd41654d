#pragma once

#include <span>
#include <string_view>

namespace engine {
class Transform;
}

namespace content {

// What dresses a chapter's level scene around its story: the sun that blinks on a level-up, the
// environment and fog chosen by chapter (environment is chapter one's street), the quest line,
// the offline warning and the time-scale controller with the music and effects pitch.
// level is the scene's level in build order (1 for chapter one).
void AddShellDressing(engine::Transform& environment, int level = 1);

// A level scene's quest line: its English text and the localization key of its other languages.
struct QuestLine {
    std::string_view scene;
    std::string_view key;
    std::string_view english;
};
// One per level scene, in build order.
std::span<const QuestLine> QuestLines();

}  // namespace content
