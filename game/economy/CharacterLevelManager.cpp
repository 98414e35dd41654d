/*
 * Counts experience from the BegTap and ManualCharExp events into a saved level and a saved
 * experience value. AddExp adds the point and, once the threshold is passed, calls SafeLevelUp,
 * which leaves the numbers to LevelUp and then announces the result. OnUpdate raises ManualCharExp
 * itself when taps stay away, so automatic points take the same path as taps. Level and experience
 * live in PrefsStore and are read afresh on use.
 */
#include "game/economy/CharacterLevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/AutoBegPopUp.h"
#include "game/framework/SaveKeys.h"
#include "game/services/QVRemoteConfig.h"
#include "game/shell/Currencies.h"
#include "game/shell/GameSound.h"
#include "game/shell/QVLocalization.h"
#include "game/shell/ScreenMessage.h"
#include "game/shell/StoryFlag.h"
#include "game/story/CardObject.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/CheckAllCardsLevelParameters.h"

#include <algorithm>

namespace game {
namespace {

struct Rank {
    int fromLevel;
    const char* key;
    const char* fallback;
};

// Highest first: the first rank whose level is reached names the level.
constexpr std::array<Rank, 9> kRanks{{
    {17, "charLevelName10", "GOD"},
    {15, "charLevelName9", "LEGEND"},
    {13, "charLevelName8", "HACKER"},
    {11, "charLevelName7", "ELITE"},
    {9, "charLevelName6", "EXPERT"},
    {7, "charLevelName5", "PRO"},
    {5, "charLevelName4", "SKILLED"},
    {3, "charLevelName3", "ROOKIE"},
    {std::numeric_limits<int>::min(), "charLevelName1", "NOOB"},
}};

}  // namespace

int CharacterLevelManager::CurrentCharacterLevel() {
    return engine::PrefsStore::GetIntIn(SaveKeys::CharacterLevel, 1, 1);
}
void CharacterLevelManager::SetCurrentCharacterLevel(int level) {
    engine::PrefsStore::SetInt(SaveKeys::CharacterLevel, level);
}
int CharacterLevelManager::CurrentCharacterExperience() {
    // The point past the threshold gains the level and starts again at 0, in the same write.
    return engine::PrefsStore::GetIntIn(SaveKeys::CharacterExperience, 0, 0,
                                        GetRequiredExperince());
}
void CharacterLevelManager::SetCurrentCharacterExperience(int experience) {
    engine::PrefsStore::SetInt(SaveKeys::CharacterExperience, experience);
}

// Level 1 reads entry 0 (150), level 16 reads entry 15 (6000), and level 20 is held at entry 15
// too. The level is at least 1, so the index does not go below 0.
int CharacterLevelManager::GetRequiredExperince() {
    const int index =
        std::min(CurrentCharacterLevel() - 1, static_cast<int>(_RequiredExp.size()) - 1);
    return _RequiredExp[static_cast<std::size_t>(index)];
}

// The last rank starts at the lowest int, so the search always ends on an entry: level 12 misses
// 17, 15 and 13 and stops at 11, ELITE.
std::string CharacterLevelManager::GetRawLevelName(int level) {
    const Rank& rank = *std::find_if(kRanks.begin(), kRanks.end(),
                                     [&](const Rank& r) { return level >= r.fromLevel; });
    return QVLocalization::GetLocalizedString(rank.key, rank.fallback);
}

std::string CharacterLevelManager::GetLevelName(int level) {
    return " (" + GetRawLevelName(level) + ")";
}

bool CharacterLevelManager::IsAutoBegActive() const {
    return AutoBegPopUp::TimeLeft() > 0.0f;
}

void CharacterLevelManager::OnEnable() {
    AddEvent<&CharacterLevelManager::CheckLevel>(EventName::CheckAllCardsLevel);
    AddEvent<&CharacterLevelManager::AddExp>(EventName::BegTap);
    AddEvent<&CharacterLevelManager::AddExp>(EventName::ManualCharExp);
    AddEvent<&CharacterLevelManager::SetAutoExp>(EventName::SpawnMoney);
}

void CharacterLevelManager::OnStart() {
    animator = CharacterBlendAnimationManager::CharacterAnimator();
    // Adds nothing, but reads the level through its lower bound and writes it back, so the stored
    // value is at least 1 from here on.
    LevelUp(0);
}

void CharacterLevelManager::LevelUp(int x) {
    // The sum stops at the int limit instead of wrapping round.
    SetCurrentCharacterLevel(engine::AddSaturated(CurrentCharacterLevel(), x));
    if (x < 1) return;
    Currencies::AddStatPoint(_numOfStatEarnedOnLevelUp, true);
    SetCurrentCharacterExperience(0);
}

void CharacterLevelManager::SafeLevelUp(int x) {
    if (x == 0) return;
    LevelUp(x);
    // Listeners get the animator with the event, so without one LevelUp is not raised.
    if (animator) InvokeEvent(EventName::LevelUp, animator.Get());
    // A scene without the particles still shows the message and plays the sound.
    if (pSystem)
        pSystem->Play();
    else
        engine::Log::Warning("{} has no level-up particles", gameObject().name());
    ScreenMessage::ShowScreenMessage(QVLocalization::GetLocalizedString("charLevelUp", "LEVEL UP!"),
                                     1.0f, true, glm::vec4(0.0f), glm::vec4(0.0f));
    GameSound::Play(SoundName::LevelUpSound, 1.0f);
}

// The tap's point, its energy and a level it gains (level, stat points, experience back to 0)
// are one write: a kill keeps the tap whole or not at all.
void CharacterLevelManager::AddExp(const Payload&) {
    engine::PrefsStore::Batch tap;
    const int experience = CurrentCharacterExperience() + 1;
    SetCurrentCharacterExperience(experience);
    // At level 1 the 150th point only reaches the threshold; the 151st passes it and gains the
    // level.
    if (experience > GetRequiredExperince()) SafeLevelUp(1);
    // A tap also restarts the idle interval, so automatic points come only after a pause in
    // tapping.
    lastAutoExpTime = engine::Time::time();
    if (QVRemoteConfig::EnergyEnabled() && !IsAutoBegActive()) Currencies::SpendEnergy(0.01f, true);
}

void CharacterLevelManager::SetAutoExp(const Payload&) {
    // Not switched off again here: automatic points become possible with the first SpawnMoney.
    autoExpActive = true;
}

void CharacterLevelManager::CheckLevel(const Payload& payload) {
    const auto& parameters = payload.As<CheckAllCardsLevelParameters>();
    if (CardObject* card = parameters.card.Get())
        card->ColliderSetActive(CurrentCharacterLevel() >= parameters.cardLevel);
}

void CharacterLevelManager::OnUpdate() {
    if (StoryFlag::IsStoryOngoing() || !autoExpActive) {
        // Moving the time along while paused makes the first automatic point wait a full interval
        // after the story ends.
        lastAutoExpTime = engine::Time::time();
        return;
    }
    if (QVRemoteConfig::EnableAutoTap() && engine::Time::time() - lastAutoExpTime > expInterval &&
        Currencies::Energy() > 0.0f)
        InvokeEvent(EventName::ManualCharExp, animator.Get());
}

}  // namespace game
