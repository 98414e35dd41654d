/*
 * Clears or repairs a chapter's saved flags and brings its card helpers in line with them. Nothing
 * is kept between calls; the state lives in the preferences store and the helpers, and each bulk
 * edit runs under one batch that lasts until its function returns.
 */
#include "game/chapters/kit/ChapterFlags.h"

#include "engine/core/EnumName.h"
#include "engine/save/PrefsStore.h"
#include "game/framework/SaveKeys.h"
#include "game/story/CardHelper.h"
#include "game/story/StoryBase.h"

#include <string>

namespace game {

void ChapterFlags::Delete(std::initializer_list<std::string_view> keys) {
    engine::PrefsStore::Batch batch;
    for (std::string_view key : keys) engine::PrefsStore::DeleteKey(key);
}

void ChapterFlags::StoreZero(std::initializer_list<std::string_view> keys) {
    engine::PrefsStore::Batch batch;
    for (std::string_view key : keys) engine::PrefsStore::SetInt(key, 0);
}

void ChapterFlags::ClearHelpers(std::span<CardHelper* const> helpers) {
    engine::PrefsStore::Batch batch;
    for (CardHelper* helper : helpers)
        if (helper) helper->ClearPrefs();
}

void ChapterFlags::SettleHelpers(std::span<CardHelper* const> helpers) {
    engine::PrefsStore::Batch batch;
    for (CardHelper* helper : helpers) {
        if (!helper || helper->IsBought()) continue;
        const std::string done = SaveKeys::CardDone(engine::EnumToString(helper->_cardEnum));
        // A missing done flag reads as 0, so only a stored 1 marks the helper bought.
        if (engine::PrefsStore::GetInt(done, 0) == 1) helper->SetIsBought(true);
    }
}

void ChapterFlags::FreshStartHelpers(std::span<CardHelper* const> helpers) {
    // Clearing has to come before Initialize, otherwise the helpers would show the flags of the
    // earlier run.
    if (StoryBase::ProgressCount() == 0) ClearHelpers(helpers);
    for (CardHelper* helper : helpers)
        if (helper) helper->Initialize();
}

}  // namespace game
