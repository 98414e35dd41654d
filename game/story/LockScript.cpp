/*
 * Opens a padlock once and picks between silent removal and a break animation by how long ago the
 * chapter began.
 */
#include "game/story/LockScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/shell/GameSound.h"
#include "game/shell/StoryFlag.h"
#include "game/story/CardSpawner.h"

namespace game {

namespace {
constexpr float kQuietOpenWindow = 0.5f;  // seconds after the chapter's first cards
}

void LockScript::OpenLock() {
    if (isOpened) return;
    isOpened = true;
    // A call 0.3 s after the chapter begins hides the object without animation or sound; at 0.6 s
    // it breaks.
    if (engine::Time::time() - CardSpawner::ChapterBeginTime() <= kQuietOpenWindow) {
        gameObject().SetActive(false);
        return;
    }
    if (lockAnim) lockAnim->SetTrigger("Break");
    if (!StoryFlag::IsStoryOngoing()) GameSound::Play(SoundName::CardUnlocked, 1.0f);
}

}  // namespace game
