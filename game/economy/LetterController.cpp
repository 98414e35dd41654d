/*
 * Controls when a letter is on offer, which text it shows and which letter a tap opens. Taking the
 * letter ends the offer and starts a timer that renews it unless a letter has landed on the board.
 * The number of letters opened is kept in the preferences, selects the next text and returns to
 * zero when the day changes. A tap is only announced from here; the LetterHandler named in the
 * event does the opening.
 */
#include "game/economy/LetterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "game/economy/LetterHandler.h"
#include "game/economy/MoneyThrowedToBoardParameters.h"
#include "game/framework/MultiTouchHandler.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Singleton.h"
#include "game/shell/QVLocalization.h"

namespace game {
namespace {

constexpr float kTapRayLength = 1000.0f;
constexpr float kFlightSeconds = 1.0f;

std::string TextKey(int number) {
    return LetterController::kTextKey + std::to_string(number);
}

}  // namespace

LetterController* LetterController::Instance() {
    return InstanceOf<LetterController>().Get();
}

int LetterController::NumOfLettersOpened() {
    return engine::PrefsStore::GetIntIn(SaveKeys::MystLetters_Count, 0, 0);
}

void LetterController::SetNumOfLettersOpened(int count) {
    engine::PrefsStore::SetInt(SaveKeys::MystLetters_Count, count);
}

void LetterController::OnCreate() {
    InstanceOf<LetterController>() = this;
}

void LetterController::OnEnable() {
    // There may be no main camera yet; TouchBegin looks again before it uses one.
    _mainCamera = engine::Camera::main();
    AddEvent<&LetterController::TouchBegin>(EventName::TouchBegin);
    AddEvent<&LetterController::MoneyThrowedToBoard>(EventName::MoneyThrowedToBoard);
    AddEvent<&LetterController::DayChanged>(EventName::DayChanged);
}

void LetterController::OnLetterSelectedToThrow() {
    HasLetter = false;
    StartRoutine(OfferAgain());
}

engine::Routine LetterController::OfferAgain() {
    co_await engine::Wait{kOfferAgainDelay};
    // Tested after the wait, so a letter that lands during those ten seconds also stops the new
    // offer. The landed flag is not lowered again in this class.
    if (!HasLetter && !_isAnyLetterSpawnedOnGrid) HasLetter = true;
}

void LetterController::MoneyThrowedToBoard(const Payload& payload) {
    if (payload.As<MoneyThrowedToBoardParameters>().money.moneyValue == MoneyValue::Letter)
        _isAnyLetterSpawnedOnGrid = true;
}

void LetterController::DayChanged() {
    SetNumOfLettersOpened(0);
}

void LetterController::TouchBegin(int finger) {
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    if (!_mainCamera) return;
    const engine::Ray ray =
        _mainCamera->ScreenPointToRay(MultiTouchHandler::GetTouchPositionByFinger(finger));
    const auto hit = engine::Physics::Raycast(ray, kTapRayLength, _gridCamera);
    if (!hit || !hit->collider) return;
    auto* letter = hit->collider->gameObject().GetComponent<LetterHandler>();
    // A letter that is already opening ignores further taps.
    if (!letter || letter->IsTriggered) return;
    // The event carries the letter itself, so that each listening handler can tell whether it is
    // the one meant.
    InvokeEvent(EventName::LetterStartedToMoveTowardsCamera,
                LetterHandler::MoveTowardsCamera{letter, kFlightSeconds});
}

std::string LetterController::LetterText() const {
    const int count = static_cast<int>(_letterTexts.size());
    // Without this case the random draw below would index an empty list.
    if (count == 0)
        return QVLocalization::GetLocalizedString(TextKey(0),
                                                  "Hello, don't be afraid! I am your friend.");
    const int opened = NumOfLettersOpened();
    // Keys count from 1 but the list from 0: with three texts and none opened, key "letter1" goes
    // with text 0; with two opened, "letter3" goes with text 2. From three opened on, the text is
    // drawn at random.
    if (opened < count)
        return QVLocalization::GetLocalizedString(TextKey(opened + 1),
                                                  _letterTexts[static_cast<std::size_t>(opened)]);
    // Past the day's letters the key counts from 0 while the default text is the drawn one.
    const int drawn = engine::Random::Range(0, count);
    return QVLocalization::GetLocalizedString(TextKey(drawn),
                                              _letterTexts[static_cast<std::size_t>(drawn)]);
}

}  // namespace game
