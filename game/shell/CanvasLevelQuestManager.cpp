/*
 * Copies the quest text and wrapping flag for the current story index into the label, once at
 * start.
 */
#include "game/shell/CanvasLevelQuestManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/shell/LevelFlow.h"

namespace game {

void CanvasLevelQuestManager::OnStart() {
    const int b = LevelFlow::GetBaseLevelForStory();
    if (!_questText) return;
    // With 5 entries, indexes 0 to 4 pass; others leave the label as it was.
    if (b < 0 || b >= static_cast<int>(_chapterQuestText.size())) {
        engine::Log::Warning("No quest text for story index {}", b);
        return;
    }
    const ChapterQuestTexts& quest = _chapterQuestText[static_cast<std::size_t>(b)];
    _questText->text = quest.ChapterText;
    _questText->enableWordWrapping = quest.wrappingEnabled;
}

}  // namespace game
