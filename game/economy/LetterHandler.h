#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/ScriptBase.h"

#include <utility>

namespace engine {
class Collider;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The envelope on a letter piece: tapped, it flies in front of the camera, opens and shows its
// message until the player taps again or it has been read.
class LetterHandler : public ScriptBase {
public:
    // The payload of LetterStartedToMoveTowardsCamera: the letter and the flight's seconds.
    using MoveTowardsCamera = std::pair<LetterHandler*, float>;

    // Scene values
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Collider> _collider;  // the tap target
    engine::Ref<engine::Transform> _envelopeBody;
    engine::Ref<engine::Transform> _envelopeOpen;
    engine::Ref<engine::Transform> _envelopePaper;
    float _distanceFromCamera = 3.0f;
    float _destroyDelay = 3.2f;

    bool IsTriggered = false;

    void SetText();
    // Leaves the board and flies in front of the main camera over `duration` seconds, then opens.
    void MoveTowardsCameraAndOpen(float duration);
    void DestroyLetter();
    bool IsLetterInFrontOfCamera() const { return _isLetterInFrontOfCamera; }

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void OnLetterStartedToMoveTowardsCamera(const MoveTowardsCamera& letter);
    void OnTouchEnd();
    engine::Routine Open(float flight);
    void TurnToMysteriousMan();

    engine::RoutineHandle opening_;
    bool _isLetterInFrontOfCamera = false;
};

}  // namespace game
