/*
 * Takes a passer-by past the beggar and turns the note in his hand into a note on the board.
 * GoHelp places and activates him and starts Walk, which picks selectedMoney, puts it in the hand
 * and starts the walk tween. ThrowMoney triggers the throw animation, and its event reaches Throw,
 * which finds a cell and schedules the landing. selectedMoney must therefore be set, and the note
 * visible, before that event arrives. When the tween ends, a plain walker goes back to the
 * controller's pool.
 */
#include "game/economy/BegHelperGirl.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/DeferredPart.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "game/economy/BegController.h"
#include "game/economy/BegHelperGirlController.h"
#include "game/economy/CharacterLevelManager.h"
#include "game/economy/GridManager.h"
#include "game/economy/GridValueHolder.h"
#include "game/economy/LetterController.h"
#include "game/economy/MoneyObject.h"
#include "game/economy/MoneySpawner.h"
#include "game/economy/MoniesController.h"
#include "game/economy/SpawnMoneyOnGridParameters.h"
#include "game/economy/Stats.h"
#include "game/framework/PerRun.h"
#include "game/services/Analytics.h"
#include "game/services/QVRemoteConfig.h"
#include "game/services/RewardedItem.h"
#include "game/shell/Currencies.h"
#include "game/shell/GameClock.h"
#include "game/shell/GameSound.h"
#include "game/shell/SceneCamera.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {

constexpr const char* kRichOffer = "OldRichMan";
// The walk covers 4.71 units, so a plain walker moves about 0.52 units a second and has reached x
// + 1.19 when the throw starts after kThrowDelay. The rich one is still about 0.39 units short of
// the beggar when his offer runs out.
constexpr float kWalkTime = 9.0f;
constexpr float kRichWalkTime = 25.0f;
constexpr float kThrowDelay = 1.0f;
constexpr float kRichOfferTime = 7.0f;
// Shorter than the one-second flight in Throw, so the board note appears while the flying one is
// still shrinking.
constexpr float kLandingDelay = 0.7f;
constexpr float kCameraDepth = 7.5f;
// Seconds of game time before passers-by carry letters.
constexpr float kLetterAfter = 60.0f;

struct PassersByRun {
    engine::Ref<GridManager> gridManager;
};

MoneyValue Tier(int index) {
    return static_cast<MoneyValue>(index);
}

int IndexOf(MoneyValue value) {
    return static_cast<int>(value);
}

// A uniform draw of 0..(count - 1) that gives 0.
bool OneIn(int count) {
    return engine::Random::Range(0, count) == 0;
}

// The passer-by's walk begins beside the beggar and ends past him, at the walker's own height.
glm::vec3 WalkPoint(glm::vec3 beggar, float height, float dx) {
    return {beggar.x + dx, height, beggar.z - 1.07f};
}

// Where the diamonds of a shower that found no cells burst from: the touch, or the screen's middle.
glm::vec3 BurstPoint() {
    if (engine::Input::touchCount() > 0) {
        const glm::vec2 at = engine::Input::GetTouch(0).position;
        return {at.x, at.y, 0.0f};
    }
    return {static_cast<float>(engine::Screen::width()) * 0.5f,
            static_cast<float>(engine::Screen::height()) * 0.5f, 0.0f};
}

void Spawn(const SpawnMoneyOnGridParameters& parameters) {
    // The batch is a named local so that it lives until the event call returns; a temporary would
    // end before the event is sent.
    engine::PrefsStore::Batch landing;
    Events::InvokeEvent(EventName::SpawnMoneyOnGrid, parameters);
}

void After(float seconds, std::function<void()> call) {
    engine::Sequence::Create().AppendInterval(seconds).AppendCallback(std::move(call));
}

}  // namespace

GridManager* BegHelperGirl::_GridManager() {
    engine::Ref<GridManager>& board = PerRun<PassersByRun>().gridManager;
    if (!board) board = engine::FindObjectOfType<GridManager>();
    return board.Get();
}

// The note's place in the hand is read before the first walk can move it.
void BegHelperGirl::OnCreate() {
    _animator = GetComponent<engine::Animator>();
    controller = gameObject().GetComponentInParent<BegHelperGirlController>();
    if (moneyObject) defaultMoneyPos = moneyObject->localPosition();
}

// The note must already sit under the hand, because its local position becomes the offset that
// ShowMoney restores.
void BegHelperGirl::HoldNote(engine::Transform& note) {
    moneyObject = &note;
    defaultMoneyPos = note.localPosition();
}

void BegHelperGirl::OnEnable() {
    if (_animator) _animator->SetFloat("Happiness", 1.0f);
    AddEvent<&BegHelperGirl::SpeedUp>(EventName::StoryOngoing);
    SetRandomCharacter();
}

void BegHelperGirl::SetRandomCharacter() {
    CloseAllCharacters();
    if (randomCharacters.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(randomCharacters.size()));
    if (auto& look = randomCharacters[static_cast<std::size_t>(pick)]) look->SetActive(true);
}

void BegHelperGirl::CloseAllCharacters() {
    for (auto& look : randomCharacters)
        if (look) look->SetActive(false);
}

// A missing board counts as full, which hides the wallet's note and keeps the rich passer-by's own
// checks from passing.
int BegHelperGirl::GetAvailabelGridCount() const {
    GridManager* board = _GridManager();
    return board ? board->GetAvailabelGridCount() : 0;
}

void BegHelperGirl::GoHelp(glm::vec3 characterPos, bool showWind) {
    isAvailable = false;
    walkTween.Kill();
    // What the passer-by shows (the rich one's offer too) may be built in a later frame.
    engine::DeferredPart::BuildParts(gameObject());
    const float height = transform().position().y;
    const glm::vec3 begin = WalkPoint(characterPos, height, 1.71f);
    const glm::vec3 end = WalkPoint(characterPos, height, -3.0f);
    if (isRewarded) {
        if (engine::Transform* canvas = transform().Find("Canvas")) {
            canvas->gameObject().SetActive(true);
            if (auto* offer = canvas->gameObject().GetComponentInChildren<RewardedItem>(true))
                offer->InitializeRewardedItem(kRichOffer, "");
        }
    }
    transform().SetPosition(begin);
    gameObject().SetActive(true);
    if (wind) wind->SetActive(showWind);
    if (isRewarded) InvokeEvent(EventName::RewardedBeggerSend);
    StartRoutine(Walk(end));
}

// For a plain walker the routine runs through to the throw. For the rich one it ends with the
// offer, so his throw has to come from a separate call to ThrowMoney.
engine::Routine BegHelperGirl::Walk(glm::vec3 end) {
    co_await engine::EndOfFrame();
    selectedMoney = ChooseMoney();
    ShowMoney(selectedMoney);
    const glm::vec3 along = end - transform().position();
    transform().SetRotation(engine::LookRotation({along.x, 0.0f, along.z}));
    walkTween = engine::Tweens::Path(transform(), {end}, isRewarded ? kRichWalkTime : kWalkTime)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([this] { OnWalkEnded(); });
    if (isRewarded) {
        Analytics::LogRewardedOfferShown(kRichOffer, "");
        co_await engine::Wait{kRichOfferTime};
        isAvailable = true;
        // Seven of the 25 seconds have passed by now, so at triple speed the remaining 18 take
        // about 6.
        walkTween.SetTimeScale(3.0f);
        co_return;
    }
    co_await engine::Wait{kThrowDelay};
    ThrowMoney();
}

void BegHelperGirl::OnWalkEnded() {
    if (isRewarded)
        Analytics::LogRewardedOfferLoseIt(kRichOffer, "");
    else if (controller)
        controller->Release(this);
    gameObject().SetActive(false);
    isAvailable = true;
}

// Later rolls overwrite earlier ones, so the rarest success wins. At beg level 4 that gives Level5
// in 5% of walks, Level4 in 9.5%, Level3 in 14.25%, Level2 in 23.75% and Level1 in the other
// 47.5%, before letter and luck are applied.
MoneyValue BegHelperGirl::ChooseMoney() {
    if (isRewarded) return MoneyValue::Level6;
    const int begLevel = BegController::BegLevel();
    MoneyValue tier = MoneyValue::Level1;
    if (begLevel >= 1 && OneIn(3)) tier = MoneyValue::Level2;
    if (begLevel >= 2 && OneIn(6)) tier = MoneyValue::Level3;
    if (begLevel >= 3 && OneIn(10)) tier = MoneyValue::Level4;
    if (begLevel >= 4 && OneIn(20)) tier = MoneyValue::Level5;
    if (TakeLetter()) tier = MoneyValue::Letter;
    // The roll is drawn in every case, and a letter stays a letter.
    const MoneyValue lucky = CreateLuckAndGetMoneyValue();
    if (tier == MoneyValue::Letter) return tier;
    return Tier(std::max(IndexOf(tier), IndexOf(lucky)));
}

bool BegHelperGirl::TakeLetter() {
    LetterController* letters = LetterController::Instance();
    if (!QVRemoteConfig::EnableLetter() || GameClock::GameTime() <= kLetterAfter || !letters ||
        !letters->HasLetter)
        return false;
    // The letter is claimed while the note is being chosen, well before the throw, so the checks
    // above must all have passed.
    letters->OnLetterSelectedToThrow();
    return true;
}

// A predefined value bypasses luck. Otherwise the list is filled with the lowest tier and its
// first entries are replaced by random ones. A luck of 0.25 makes 35 of the 100 entries random.
// With lowest 0 and character level 6, top is 5 unless the highest money value caps it, so that
// tier comes up in about 5.8% of draws (35% / 6).
MoneyValue BegHelperGirl::CreateLuckAndGetMoneyValue() {
    if (const MoneyValue predefined = MoneySpawner::GetPredefinedMoneyValue();
        predefined != MoneyValue::Null)
        return predefined;
    const int luck = static_cast<int>(Stats::GetCalculatedLuck() * 100.0f);
    const int lowest = Stats::MinDropValue();
    const int top = std::min(std::min(CharacterLevelManager::CurrentCharacterLevel(), 10) - 1,
                             IndexOf(MoniesController::HIGHEST_MONEY_VALUE()));
    luckList.fill(Tier(lowest));
    // The cap keeps high luck from writing past the end of the array: a luck of 1 gives 110, cut
    // to 100.
    const int lucky = std::min(luck + 10, static_cast<int>(luckList.size()));
    // A luck stat above what the level allows draws its own tier rather than an empty range.
    for (int i = 0; i < lucky; ++i)
        luckList[static_cast<std::size_t>(i)] =
            Tier(top > lowest ? engine::Random::Range(lowest, top + 1) : lowest);
    return luckList[static_cast<std::size_t>(engine::Random::Range(0, 100))];
}

void BegHelperGirl::ShowMoney(MoneyValue value) {
    if (!moneyObject) return;
    moneyObject->gameObject().SetActive(true);
    if (auto* note = moneyObject->gameObject().GetComponent<MoneyObject>())
        note->SetMoneyMesh(value);
    // The previous throw may have left the note detached and shrunk to a quarter, with tweens
    // still running. They are killed first, or they would overwrite the position and scale set
    // below.
    engine::Tweens::Kill(*moneyObject);
    engine::Transform* hand =
        _animator ? _animator->GetBoneTransform(engine::HumanBone::LeftHand) : nullptr;
    moneyObject->SetParent(hand ? hand : &transform(), false);
    moneyObject->SetLocalPosition(defaultMoneyPos);
    moneyObject->SetLocalScale(glm::vec3(1.0f));
}

// Hiding the note also cancels a pending throw, since Throw returns at once when the note is
// inactive.
void BegHelperGirl::HideMoney() {
    if (moneyObject) moneyObject->gameObject().SetActive(false);
}

void BegHelperGirl::PlayThrow() {
    if (!_animator) _animator = GetComponent<engine::Animator>();
    if (_animator) _animator->SetTrigger("Throw");
    if (throwParticle && moneyObject) {
        throwParticle->transform().SetPosition(moneyObject->position());
        throwParticle->Play();
    }
}

// The note does not leave the hand here but when the animation event calls Throw. A plain walker
// needs nothing more and becomes available again in OnWalkEnded.
void BegHelperGirl::ThrowMoney() {
    PlayThrow();
    if (!isRewarded) return;
    isAvailable = true;
    walkTween.SetTimeScale(3.0f);
    if (engine::Transform* canvas = transform().Find("Canvas"))
        canvas->gameObject().SetActive(false);
}

bool BegHelperGirl::OnAnimationEvent(std::string_view functionName) {
    if (functionName != "Throw") return false;
    Throw();
    return true;
}

// Carries the cell's viewport position over from the main camera to the scene camera, so the note
// flies to the same spot on the screen. A depth of 10 becomes 2.5. If either camera is missing,
// the cell's own position is used.
glm::vec3 BegHelperGirl::ThrowTarget(glm::vec3 cellPosition) {
    const engine::Camera* main = engine::Camera::main();
    const engine::Camera* scene = SceneCamera::main();
    if (!main || !scene) return cellPosition;
    glm::vec3 viewport = main->WorldToViewportPoint(cellPosition);
    viewport.z -= kCameraDepth;
    return scene->ViewportToWorldPoint(viewport);
}

void BegHelperGirl::Throw() {
    // An empty hand throws nothing: the wallet's walker plays the throw on a full board too.
    if (moneyObject && !moneyObject->gameObject().activeSelf()) return;
    GridManager* board = _GridManager();
    GridValueHolder* cell = nullptr;
    // A plain note locks its cell so that it stays reserved until the landing. The rich passer-by
    // needs just a target and proof of room, as his notes look for cells when they land.
    if (board)
        cell = isRewarded ? board->GetClosestEmptyGrid()
                          : board->GetClosestEmptyGridAndLock(selectedMoney);
    if (!cell) {
        if (isRewarded)
            Currencies::CollectDiamond(RichShowerDiamonds, BurstPoint(), RichShowerDiamonds, true);
        HideMoney();
        return;
    }
    if (moneyObject) {
        engine::Transform& note = *moneyObject;
        note.SetParent(nullptr, true);
        engine::Ref<engine::GameObject> thrown(&note.gameObject());
        engine::Tweens::Jump(note, ThrowTarget(cell->transform().position()), 0.3f, 1, 1.0f)
            .OnComplete([thrown] {
                if (thrown) thrown->SetActive(false);
            });
        engine::Tweens::Scale(note, 0.25f, 1.0f);
    }
    GameSound::Play(SoundName::MoneyThrowToGrid, 1.0f);
    if (isRewarded) {
        ThrowShower();
        return;
    }
    // Cell index and tier are copied now, because selectedMoney can change before the landing.
    const SpawnMoneyOnGridParameters landing{SpawnMoneySituation::onSpecificGrid, selectedMoney,
                                             glm::vec3(0.0f), cell->gridIndexValue,
                                             SpawnedMoneyType::PeopleThrowedMoneyToBoard};
    After(kLandingDelay, [landing] { Spawn(landing); });
}

void BegHelperGirl::ThrowShower() {
    const int lowest = Stats::MinDropValue();
    std::vector<MoneyValue> tiers;
    for (int i = 0; i < RichShowerCount; ++i) {
        // The luck draw gets a bonus of 0 to 4 and is capped at 7, or at 3 for the first four
        // notes. A draw of 5 plus 4 thus gives 7, or 3 early on. Both caps rise to the lowest drop
        // tier when that is higher.
        int tier = std::min(std::max(lowest, 7),
                            IndexOf(CreateLuckAndGetMoneyValue()) + engine::Random::Range(0, 5));
        if (i < 4) tier = std::min(tier, std::max(lowest, 3));
        tiers.push_back(Tier(tier));
    }
    // Each note takes a free cell as it lands; one that finds none is lost.
    After(kLandingDelay, [tiers] {
        for (MoneyValue tier : tiers)
            Spawn({SpawnMoneySituation::onEmptyGrid, tier, glm::vec3(0.0f), 0,
                   SpawnedMoneyType::RichPeopleThrowedMoneyToBoard});
    });
}

// A false payload leaves the speed as it is. The scale is set, not multiplied, so a repeated event
// does not speed the walk up further.
void BegHelperGirl::SpeedUp(const Payload& payload) {
    if (payload.As<bool>() && walkTween.IsActive())
        walkTween.SetTimeScale(isRewarded ? 9.0f : 3.0f);
}

void BegHelperGirl::CustomSetWallet(glm::vec3 worldPos, MoneyValue throwedMoneyValue) {
    selectedMoney = throwedMoneyValue;
    ShowMoney(throwedMoneyValue);
    if (!moneyObject) return;
    // ShowMoney has just put the note back in the hand, so detaching and placing it must come
    // afterwards.
    moneyObject->SetParent(nullptr, true);
    moneyObject->SetPosition(worldPos);
}

void BegHelperGirl::CustomThrowMoney_DroppedWallet(const std::function<void(bool)>& onSuccess) {
    // Room is checked before the throw starts. With no free cell the note is hidden, so the
    // animation plays but Throw does nothing. The callback receives true in that case, and it is
    // called without waiting for the animation to release the note.
    const bool full = GetAvailabelGridCount() == 0;
    if (full) HideMoney();
    PlayThrow();
    isAvailable = true;
    if (onSuccess) onSuccess(full);
}

void BegHelperGirl::CustomCloseMoney() {
    HideMoney();
}

}  // namespace game
