/*
 * Runs the shower scene from the mini-game started and stopped events, ignoring activities of
 * other types. A start switches to the camera, tips the bucket and then lets the water and bubbles
 * run; a stop undoes all of it. The handle shower_ links the two, so that either event can cut
 * short a sequence still waiting on the bucket.
 */
#include "game/meta/ShowerHandler.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/meta/ClickableObjects.h"

namespace game {
namespace {
bool IsShower(const ClickableObjects* activity) {
    return activity &&
           activity->ClickableObjectType() == ClickableObjects::ClickableObjectTypes::Shower;
}
}  // namespace

void ShowerHandler::OnEnable() {
    AddEvent<&ShowerHandler::OnStarted>(EventName::MiniGameStarted);
    AddEvent<&ShowerHandler::OnStopped>(EventName::MiniGameStopped);
}

void ShowerHandler::OnStart() {
    if (_rotatingBucket) bucketRest_ = _rotatingBucket->localRotation();
}

bool ShowerHandler::BucketShown() const {
    return _rotatingBucket && _rotatingBucket->gameObject().activeInHierarchy();
}

void ShowerHandler::OnStarted(ClickableObjects* activity) {
    if (!IsShower(activity)) return;
    if (shower_) StopRoutine(shower_);
    shower_ = StartRoutine(Shower());
}

engine::Routine ShowerHandler::Shower() {
    if (_showerCam) _showerCam->SetActive(true);
    // With no visible bucket there is nothing to wait for, and the streams start at once.
    if (BucketShown()) {
        engine::Tweens::LocalRotate(*_rotatingBucket, {180, 0, 0}, kTipTime);
        co_await engine::Wait(kTipTime);
    }
    if (_waterStream) _waterStream->Play(true);
    if (_bubbleStream) _bubbleStream->Play(true);
    shower_ = {};
}

void ShowerHandler::OnStopped(ClickableObjects* activity) {
    if (!IsShower(activity)) return;
    // Stopped during the tip, the routine would otherwise still turn the water on afterwards.
    if (shower_) StopRoutine(shower_);
    shower_ = {};
    if (_showerCam) _showerCam->SetActive(false);
    if (_waterStream) _waterStream->Stop(true);
    if (_bubbleStream) _bubbleStream->Stop(true);
    if (BucketShown())
        engine::Tweens::LocalRotateQuaternion(*_rotatingBucket, bucketRest_, kTipTime);
}

}  // namespace game
