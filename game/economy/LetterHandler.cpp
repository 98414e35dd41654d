/*
 * Plays the opening of a tapped letter: it flies to the camera, the flap turns, the paper comes
 * out, and after a delay or a touch the letter shrinks and is hidden. The start event reaches
 * every enabled handler, and only the one it names reacts. IsTriggered keeps an opening from
 * starting twice, while _isLetterInFrontOfCamera marks the time in which a touch may close it. The
 * routine waits by fixed times instead of for the tweens, so the delays and tween lengths must be
 * changed together.
 */
#include "game/economy/LetterHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/Camera.h"
#include "engine/save/PrefsStore.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/economy/LetterController.h"
#include "game/economy/MoneyObject.h"
#include "game/shell/CustomCamera.h"
#include "game/story/MysteriousMan.h"

namespace game {
namespace {

constexpr glm::vec3 kOpenFlap{220.0f, 0.0f, 0.0f};
constexpr float kFlapSeconds = 0.5f;
// Just longer than kFlapSeconds (0.505 against 0.5), so the flap has finished turning before the
// paper moves.
constexpr float kPaperOutDelay = 0.505f;
constexpr float kPaperBack = 0.25f;
constexpr float kPaperJumpHeight = 0.5f;
constexpr float kUnfoldSeconds = 1.0f;
constexpr float kPaperOpenScale = 0.8f;
// Just longer than kUnfoldSeconds, so the paper is fully open before a touch can close it.
constexpr float kReadableDelay = 1.05f;
constexpr float kCloseSeconds = 0.5f;
constexpr glm::vec3 kManLookAtOffset{0.0f, 0.5f, 0.0f};
constexpr float kManFieldOfView = 30.0f;
constexpr float kManShotIn = 1.5f;

}  // namespace

void LetterHandler::OnEnable() {
    AddEvent<&LetterHandler::OnLetterStartedToMoveTowardsCamera>(
        EventName::LetterStartedToMoveTowardsCamera);
    AddEvent<&LetterHandler::OnTouchEnd>(EventName::TouchEnd);
}

// The layer number is shifted into a mask, so layer 9 becomes 512. The collider's layer is
// preferred because the tap ray has to hit the collider.
void LetterHandler::OnStart() {
    // A scene without a controller gets one that taps letters on this letter's layer.
    if (!LetterController::Instance())
        engine::GameObject::Create("LetterController")
            .AddComponent<LetterController>()
            ._gridCamera = 1 << (_collider ? _collider->gameObject().layer : gameObject().layer);
    if (_text) _text->outlineColor = {1.0f, 1.0f, 1.0f, 1.0f};
}

void LetterHandler::OnLetterStartedToMoveTowardsCamera(const MoveTowardsCamera& letter) {
    if (letter.first == this) MoveTowardsCameraAndOpen(letter.second);
}

void LetterHandler::SetText() {
    const LetterController* controller = LetterController::Instance();
    if (!controller) return;
    if (_text) {
        _text->text = controller->LetterText();
        _text->fontStyle = engine::FontStyles::Italic;
    }
    // Raised after LetterText() has read it, since the old count picks this letter's text; raising
    // it first would skip the day's first one. At the largest int it stays there.
    LetterController::SetNumOfLettersOpened(
        engine::AddSaturated(LetterController::NumOfLettersOpened(), 1));
}

void LetterHandler::MoveTowardsCameraAndOpen(float duration) {
    if (IsTriggered) return;
    IsTriggered = true;
    // The letter's count and the cell it leaves are saved together.
    engine::PrefsStore::Batch opened;
    // Takes the letter out of reach of the tap ray while it flies and opens.
    if (_collider) _collider->SetEnabled(false);
    SetText();
    // The piece it lay on goes; the letter itself lives on under the camera.
    MoneyObject* piece = gameObject().GetComponentInParent<MoneyObject>();
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Transform& self = transform();
        self.SetParent(&camera->transform(), true);
        engine::Tweens::Scale(self, 1.0f, duration);
        engine::Tweens::LocalMove(self, {0.0f, 0.0f, _distanceFromCamera}, duration);
        engine::Tweens::LocalRotateQuaternion(self, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), duration);
    }
    // Comes after the move to the camera, so the letter is no longer a child of the piece being
    // destroyed.
    if (piece) piece->DestroyMoney();
    // Kept so that DestroyLetter can stop the routine when a touch closes the letter early.
    opening_ = StartRoutine(Open(duration));
}

engine::Routine LetterHandler::Open(float flight) {
    co_await engine::Wait{flight};
    if (_envelopeOpen) engine::Tweens::LocalRotate(*_envelopeOpen, kOpenFlap, kFlapSeconds);
    co_await engine::Wait{kPaperOutDelay};
    if (_envelopePaper) {
        engine::Transform& paper = *_envelopePaper;
        engine::Tweens::Jump(paper, paper.position() - paper.forward() * kPaperBack,
                             kPaperJumpHeight, 1, kUnfoldSeconds);
        engine::Tweens::Scale(paper, kPaperOpenScale, kUnfoldSeconds);
    }
    for (engine::Transform* part : {_envelopeOpen.Get(), _envelopeBody.Get()})
        if (part) engine::Tweens::Scale(*part, 0.0f, kUnfoldSeconds);
    co_await engine::Wait{kReadableDelay};
    // From here a touch closes the letter. With a flight of 1 second that is 1 + 0.505 + 1.05 =
    // 2.555 seconds after the start.
    _isLetterInFrontOfCamera = true;
    co_await engine::Wait{_destroyDelay};
    // Reached only when the delay runs out; a touch stops the routine first, so the camera then
    // does not turn to the man.
    TurnToMysteriousMan();
    DestroyLetter();
}

void LetterHandler::TurnToMysteriousMan() {
    if (auto* man = engine::FindObjectOfType<MysteriousManController>())
        CustomCamera::SetCamera(&man->transform(), kManLookAtOffset, kManFieldOfView, kManShotIn,
                                0.0f);
}

void LetterHandler::OnTouchEnd() {
    if (_isLetterInFrontOfCamera) DestroyLetter();
}

void LetterHandler::DestroyLetter() {
    // Lowered first, so another touch during the half-second shrink does not start the closing
    // again.
    _isLetterInFrontOfCamera = false;
    IsTriggered = false;
    // Open also calls this method, but as its last step, so stopping the routine cuts nothing off.
    StopRoutine(opening_);
    // The letter may be gone before the tween ends, so the callback checks a reference instead of
    // using this.
    engine::Ref<engine::GameObject> self(&gameObject());
    auto hide = [self] {
        if (self) self->SetActive(false);
    };
    // With no paper there is no tween to wait for, and the letter is hidden at once.
    if (!_envelopePaper) {
        hide();
        return;
    }
    engine::Tweens::Scale(*_envelopePaper, 0.0f, kCloseSeconds).OnComplete(hide);
}

}  // namespace game
