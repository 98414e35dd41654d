/*
 * Puts a bought wearable on the character, either by equipping a market item or by growing a plain
 * scene piece to its size. The bought flag lets Initialize restore the worn state without
 * animation, while OnBought plays the purchase. Initialize comes first, because it finds the
 * particles that OnBought plays at the end.
 */
#include "game/chapters/market/Cloth.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/economy/MarketItem.h"
#include "game/framework/Events.h"

namespace game {

namespace {
constexpr glm::vec3 kGrowFrom{0.3f};
constexpr float kGrowSeconds = 0.25f;
constexpr float kHeightSeconds = 0.25f;

void CloseHair() {
    Events::InvokeEvent(EventName::CloseHair);
}
}  // namespace

void Cloth::Initialize() {
    const bool bought = IsBought();
    engine::GameObject* particles = engine::GameObject::Find("Surrounding Particles");
    _surroundingParticles = particles ? particles->GetComponent<engine::ParticleSystem>() : nullptr;
    if (bought && _closeHair) CloseHair();
    if (!clothItem)
        steps::Show(_clothPiece, bought);
    else if (bought)
        clothItem->Equip(false);
}

engine::Routine Cloth::OnBought() {
    SetIsBought(true);
    if (_clothPiece && _setCustomCameraToCloth)
        steps::CloseUp(&_clothPiece->transform(), _customCameraOffset, 30.0f, 1.5f, 1.0f);
    if (_pickupFromSection) {
        steps::Animate(CharacterAnimationSituation::UsingAFillingCabinet);
        co_await engine::Wait{2.0f};
    } else {
        co_await engine::Wait{1.0f};
    }
    if (!clothItem) {
        if (_clothPiece) {
            engine::Transform& piece = _clothPiece->transform();
            // The piece's own scale is read before it is shrunk, as it is the tween's target: a
            // piece at 1.2 drops to 0.3 and grows back to 1.2. Read afterwards, it would stay at
            // 0.3.
            const glm::vec3 scale = piece.localScale();
            _clothPiece->SetActive(true);
            piece.SetLocalScale(kGrowFrom);
            // Copied so that the callback, which runs when the growth ends, does not reach back
            // into this object.
            const bool closeHair = _closeHair;
            engine::Tweens::Scale(piece, scale, kGrowSeconds).OnComplete([closeHair] {
                if (closeHair) CloseHair();
            });
        }
    } else {
        clothItem->Equip(false);
        if (_closeHair) CloseHair();
    }
    if (_surroundingParticles) _surroundingParticles->Play();
    steps::Animate(CharacterAnimationSituation::LookWearing);
    co_await engine::Wait{1.5f};
}

void Cloth::MoveLocalYPosOfCloth(float newLocalYPos, bool isInstant) {
    if (clothItem || !_clothPiece) return;
    // An instant change takes the same path with a zero-length tween.
    engine::Tweens::LocalMoveY(_clothPiece->transform(), newLocalYPos,
                               isInstant ? 0.0f : kHeightSeconds)
        .SetEase(engine::Ease::Linear);
}

void Cloth::SetCloth(engine::Ref<engine::GameObject> cloth) {
    _clothPiece = std::move(cloth);
}

}  // namespace game
