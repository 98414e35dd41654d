/*
 * Carries out the chapter's scenes: the cleaning, the giraffe's disappearance, the guests' exit
 * and the cannon shot. Each scene saves its flag before its first wait, so a scene broken off
 * halfway counts as done, and the matching Initialize shows the finished state on the next start.
 * The routines pace the story while tweens, sequences and walks run on beside them and often
 * outlast them. For that reason their callbacks hold Refs or shared values instead of locals of
 * the routine.
 */
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/hangover/Story_Hangover.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/framework/SaveKeys.h"
#include "game/shell/GameSound.h"
#include "game/story/NavMeshUtility.h"

#include <memory>
#include <string>

namespace game {

using engine::Wait;

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
// Used for the walk and for the wait that replaces it, so the cleaner disappears at 3 s either
// way.
constexpr float kCleaningTime = 3.0f;
// Guests and the cannon man walk to this z and are hidden there.
constexpr float kExitZ = -7.0f;
constexpr float kFloorY = 0.05f;
constexpr glm::vec3 kCannonGuyLanding{18.66f, kFloorY, -1.38f};
// The animator states are named DrunkIdle1 to DrunkIdle4; this must match the highest number.
constexpr int kDrunkIdles = 4;

// Only a stored 1 is true; a missing key reads as 0 and so as false.
bool SavedTrue(std::string_view key) {
    return engine::PrefsStore::GetInt(key, 0) == 1;
}

void Save(std::string_view key, bool value) {
    engine::PrefsStore::SetInt(key, value ? 1 : 0);
}

// The object is hidden once its walker arrives.
std::function<void()> HideOnArrival(engine::Ref<engine::GameObject> object) {
    // The Ref is copied into the callback and checked on arrival, so an empty one gives a callback
    // that does nothing.
    return [object] {
        if (object) object->SetActive(false);
    };
}

}  // namespace

// Effects ----------------------------------------------------------------------------------------

void Story_Hangover::ParticleHandler::PlaySmokeParticles(float scale,
                                                         const std::vector<glm::vec3>& positions) {
    engine::ParticleSystem* smoke = _instantiatedSmoke.Get(_smokeTemplate);
    if (!smoke) return;
    // One smoke instance serves the giraffe at scale 2 and the guests at scale 1, so each call has
    // to set the scale again.
    smoke->transform().SetLocalScale(glm::vec3(scale));
    for (const glm::vec3& position : positions) _instantiatedSmoke.PlayAt(_smokeTemplate, position);
}

void Story_Hangover::ParticleHandler::PlayCleanedSparkles() {
    _instantiatedCleanedSparkles.Play(_cleanedSparklesTemplate);
}

void HangoverBellHandler::BellRinged() {
    GameSound::Play(SoundName::HangoverHiHatRinged, 1.0f);
    if (_bellParticle) _bellParticle->Play(true);
}

// The result tells the caller whether the event was handled here; other names are left alone.
bool HangoverBellHandler::OnAnimationEvent(std::string_view functionName) {
    if (functionName != "BellRinged") return false;
    BellRinged();
    return true;
}

// House ------------------------------------------------------------------------------------------

bool Story_Hangover::HouseKeepingHandler::IsHouseCleaned() {
    return SavedTrue(SaveKeys::HangoverIsHouseCleaned);
}

void Story_Hangover::HouseKeepingHandler::SetIsHouseCleaned(bool cleaned) {
    Save(SaveKeys::HangoverIsHouseCleaned, cleaned);
}

void Story_Hangover::HouseKeepingHandler::Initialize() {
    const bool cleaned = IsHouseCleaned();
    IsFloorCleaned(cleaned);
    IsPillowsCleaned(cleaned);
    IsBalloonsCleaned(cleaned);
    // The cleaner is on stage only during CleanTheHouse, whatever the flag says.
    steps::Show(_cleaner, false);
}

void Story_Hangover::HouseKeepingHandler::IsFloorCleaned(bool isCleaned) {
    steps::Show(_damagedFloor, !isCleaned);
    steps::Show(_fixedFloor, isCleaned);
}

void Story_Hangover::HouseKeepingHandler::IsPillowsCleaned(bool isCleaned) {
    steps::Show(_messyPillows, !isCleaned);
    steps::Show(_normalPillows, isCleaned);
}

void Story_Hangover::HouseKeepingHandler::IsBalloonsCleaned(bool isCleaned) {
    for (const auto& balloon : _baloons) steps::Show(balloon, !isCleaned);
}

engine::Routine Story_Hangover::HouseKeepingHandler::CleanTheHouse() {
    SetIsHouseCleaned(true);
    std::vector<glm::vec3> path;
    // Empty points are skipped, so the count below covers usable ones: three entries with one
    // empty still give a path of two.
    for (const auto& point : _cleanerPath)
        if (point) path.push_back(point->position());

    engine::Ref<engine::GameObject> cleaner = _cleaner;
    steps::Show(cleaner, true);
    engine::Ref<engine::Transform> walker = cleaner ? &cleaner->transform() : nullptr;
    steps::CloseUp(walker, kUp * 0.7f, 40.0f, 1.0f, 0.5f);
    // The cleaner turns toward the second point first: a shorter path is not walked.
    const bool walks = walker && path.size() >= 2;
    if (walks) {
        steps::LookAt(walker, path[1], 0.2f);
        // The tween runs on its own and hides the cleaner when it completes. The linear ease keeps
        // the pace even along the curve.
        engine::Tweens::Path(*walker, path, kCleaningTime, engine::PathType::CatmullRom,
                             engine::PathMode::Full3D, 10)
            .SetEase(engine::Ease::Linear)
            .SetLookAt(0.01f)
            .OnComplete(HideOnArrival(cleaner));
    } else if (cleaner) {
        engine::Log::Warning("the cleaner's path has {} points: the cleaner does not walk",
                             path.size());
    }

    co_await Wait{0.5f};
    IsFloorCleaned(true);
    IsPillowsCleaned(true);
    IsBalloonsCleaned(true);
    // With a walk, the routine ends here at 0.5 s and the tween hides the cleaner later. Without
    // one, it waits the other 2.5 s and hides the cleaner itself.
    if (walks) co_return;
    co_await Wait{kCleaningTime - 0.5f};
    steps::Show(cleaner, false);
}

// Giraffe ----------------------------------------------------------------------------------------

bool Story_Hangover::GiraffeHandler::IsGiraffeHidden() {
    return SavedTrue(SaveKeys::HangoverIsGiraffeHidden);
}

void Story_Hangover::GiraffeHandler::SetIsGiraffeHidden(bool hidden) {
    Save(SaveKeys::HangoverIsGiraffeHidden, hidden);
}

void Story_Hangover::GiraffeHandler::Initialize() {
    // Only the hidden state is applied; otherwise the giraffe and the lamp stay as the scene has
    // them.
    if (IsGiraffeHidden()) Hide();
}

void Story_Hangover::GiraffeHandler::Hide() {
    steps::Show(_giraffe, false);
    steps::Show(_camoLamp, true);
}

engine::Routine Story_Hangover::GiraffeHandler::Lick() {
    // A giraffe under an inactive parent counts as not shown too. The routine then ends without a
    // wait, which shortens the intro by 0.5 s.
    if (!_animatorGiraffe || !_animatorGiraffe->gameObject().activeInHierarchy()) co_return;
    _animatorGiraffe->CrossFade("animHang_girafLick", 0.05f);
    co_await Wait{0.5f};
}

engine::Routine Story_Hangover::GiraffeHandler::HideTheGiraffe(ParticleHandler* particleHandler) {
    SetIsGiraffeHidden(true);
    steps::CloseUp(_pointGiraffe, glm::vec3(0.0f), 45.0f, 1.0f, 1.0f);
    co_await Wait{1.0f};

    // The swap and the smoke happen with no wait between them, so the puff covers the change.
    // Without a handler or a point the swap still takes place, just without smoke.
    Hide();
    if (particleHandler && _pointGiraffe)
        particleHandler->PlaySmokeParticles(2.0f, {_pointGiraffe->position()});
    co_await Wait{1.0f};
}

// Guests -----------------------------------------------------------------------------------------

bool Story_Hangover::HangoverCrowdHandler::DidCrowdWakeUp() {
    return SavedTrue(SaveKeys::HangoverDidCrowdWakeUp);
}

void Story_Hangover::HangoverCrowdHandler::SetDidCrowdWakeUp(bool wokeUp) {
    Save(SaveKeys::HangoverDidCrowdWakeUp, wokeUp);
}

void Story_Hangover::HangoverCrowdHandler::Initialize() {
    // Once awake, the guests have left, so both models are off; before that only the posed ones
    // show.
    if (DidCrowdWakeUp()) {
        SetActive(DeactivationType::All, false);
        return;
    }
    SetActive(DeactivationType::OnlyStaticMeshes, true);
    SetActive(DeactivationType::OnlyAnimatedObjects, false);
}

void Story_Hangover::HangoverCrowdHandler::SetActive(DeactivationType deactivationType,
                                                     bool isActive) {
    // The type picks which models are touched and isActive says on or off. All makes both tests
    // true, while OnlyStaticMeshes makes only the first true. A posed model loses just its
    // renderer, an animated one its whole object.
    const bool statics = deactivationType != DeactivationType::OnlyAnimatedObjects;
    const bool animated = deactivationType != DeactivationType::OnlyStaticMeshes;
    for (const CharacterPair& pair : _characterPairs) {
        if (statics && pair.RendererOfStaticMesh) pair.RendererOfStaticMesh->SetEnabled(isActive);
        if (animated && pair.AnimatorOfDynamicCharacter)
            pair.AnimatorOfDynamicCharacter->gameObject().SetActive(isActive);
    }
}

namespace {

using CharacterPair = Story_Hangover::HangoverCrowdHandler::CharacterPair;

// One guest gets up in a puff of smoke into the next of the drunk idles.
void WakeGuest(const CharacterPair& pair, int& idle,
               Story_Hangover::ParticleHandler* particleHandler) {
    // A guest needs both models to wake. One that lacks either returns before the count moves, so
    // it uses up no idle.
    if (!pair.AnimatorOfDynamicCharacter || !pair.RendererOfStaticMesh) return;
    // Waking guests get idles 1, 2, 3, 4 and then 1 again: after the fourth the count is 5, which
    // is past kDrunkIdles.
    if (idle > kDrunkIdles) idle = 1;
    engine::Animator& animator = *pair.AnimatorOfDynamicCharacter;
    particleHandler->PlaySmokeParticles(1.0f, {animator.transform().position()});
    pair.RendererOfStaticMesh->SetEnabled(false);
    // The object is switched on before the cross-fade, so the idle starts on an active animator.
    animator.gameObject().SetActive(true);
    animator.CrossFade("DrunkIdle" + std::to_string(idle), engine::Random::Range(0.01f, 0.05f));
    ++idle;
}

// One guest walks out on the side of the player it stands on.
void GuestLeaves(const CharacterPair& pair, const engine::Ref<engine::Transform>& player) {
    if (!pair.AnimatorOfDynamicCharacter || !pair.NavMeshUtilityOfDynamicCharacter || !player)
        return;
    engine::Animator& animator = *pair.AnimatorOfDynamicCharacter;
    // Keeps guests from crossing in front of the player. With the player at x = 18, a guest at
    // 18.5 heads for 19 to 21, and one at 17, or at exactly 18, for 15 to 17.
    const float x = animator.transform().position().x > player->position().x
                        ? engine::Random::Range(19.0f, 21.0f)
                        : engine::Random::Range(15.0f, 17.0f);
    animator.SetTrigger("Reset");
    pair.NavMeshUtilityOfDynamicCharacter->MoveTo({x, kFloorY, kExitZ},
                                                  HideOnArrival(&animator.gameObject()));
}

}  // namespace

engine::Routine Story_Hangover::HangoverCrowdHandler::OnCrowdWokedUp(
    ParticleHandler* particleHandler, engine::Ref<engine::Transform> player) {
    // WakeGuest uses the handler without a check, so a null one must stop here, before the flag is
    // saved. The callbacks keep the raw pointer for up to 2.5 s, so the handler has to outlive
    // them.
    if (!particleHandler || !player) co_return;
    SetDidCrowdWakeUp(true);
    // One counter is shared by all the guests and outlives this routine. Idles are therefore dealt
    // out in the order the guests wake, not in list order.
    auto idle = std::make_shared<int>(1);
    for (const CharacterPair& pair : _characterPairs) {
        if (pair.AnimatorOfDynamicCharacter)
            pair.AnimatorOfDynamicCharacter->SetFloat("Drunk", engine::Random::Range(0.0f, 1.0f));
        auto sequence = engine::Sequence::Create();
        // The times are drawn per guest: waking falls 0.25 to 2.5 s from now and leaving up to 0.5
        // s after that, so the last may set off at 3 s.
        sequence.AppendInterval(engine::Random::Range(0.25f, 2.5f))
            .AppendCallback(
                [pair, idle, particleHandler] { WakeGuest(pair, *idle, particleHandler); })
            .AppendInterval(engine::Random::Range(0.0f, 0.5f))
            .AppendCallback([pair, player] { GuestLeaves(pair, player); });
        // The guest's scene goes with the guest.
        if (pair.AnimatorOfDynamicCharacter)
            sequence.SetTarget(pair.AnimatorOfDynamicCharacter->transform());
    }
    // The caller gets control back on the next frame, while the sequences are still running.
    co_await engine::NextFrame();
}

// Cannon -----------------------------------------------------------------------------------------

bool Story_Hangover::CannonHandler::IsCannonShooted() {
    return SavedTrue(SaveKeys::HangoverIsCannonShooted);
}

void Story_Hangover::CannonHandler::SetIsCannonShooted(bool shot) {
    Save(SaveKeys::HangoverIsCannonShooted, shot);
}

// Null when there is no animator, so callers check before using it.
engine::Transform* Story_Hangover::CannonHandler::Man() const {
    return _hangingManAnimator ? &_hangingManAnimator->transform() : nullptr;
}

void Story_Hangover::CannonHandler::Initialize() {
    if (IsCannonShooted()) {
        if (_hangingManAnimator) _hangingManAnimator->gameObject().SetActive(false);
        return;
    }
    if (_hangingManAnimator) _hangingManAnimator->CrossFade("HangoverHang", 0.0f);
    // The agent stays off while he hangs and flies, since the jump moves his transform directly.
    // MoveCannonGuyToOutside turns it on again.
    if (_hangingManNavMeshUtility) _hangingManNavMeshUtility->SetIsNavMeshEnabled(false);
}

engine::Routine Story_Hangover::CannonHandler::FocusToCannonGuy() {
    // The last argument is worked out from where he hangs: at (10, 3, 0) it is (12, 4.5, -5).
    // Without a man the line and its 2 s still run.
    if (engine::Transform* man = Man())
        steps::CloseUp(man, glm::vec3(0.0f), 40.0f, 0.5f, 1.5f,
                       man->position() + kUp * 1.5f + kBack * 5.0f + kRight * 2.0f);
    steps::Balloon(TalkingOwner::CannonGuy, "PLEASE HELP ME!", "cannonGuyHangover1", 1.5f, 0.5f);
    co_await Wait{2.0f};
}

engine::Routine Story_Hangover::CannonHandler::FireTheCannon() {
    // Shared with the landing callback, which may run after this routine has given up waiting.
    auto landed = std::make_shared<bool>(false);
    SetIsCannonShooted(true);
    engine::Ref<engine::Transform> man = Man();
    steps::CloseUp(man, kUp * 0.5f, 40.0f, 0.5f, 1.0f);
    co_await Wait{0.75f};

    GameSound::Play(SoundName::FireTheCannon, 0.5f);
    if (_cannon) {
        engine::Transform& cannon = *_cannon;
        // The resting place is read before the recoil, so the second tween brings the cannon back
        // exactly. With rest (5, 1, 0) and forward (1, 0, 0) it kicks to (4.5, 1, 0) in 0.2 s and
        // returns in another 0.2 s.
        const glm::vec3 rest = cannon.position();
        const glm::vec3 recoil = rest - cannon.forward() * 0.5f;
        engine::Tweens::Move(cannon, recoil, 0.2f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([cannon = engine::Ref<engine::Transform>(_cannon), rest] {
                if (cannon) engine::Tweens::Move(*cannon, rest, 0.2f).SetEase(engine::Ease::Linear);
            });
    }
    if (_windParticle) _windParticle->Play(true);
    if (_cannonParticle) _cannonParticle->Play(true);
    if (_hangingManAnimator) _hangingManAnimator->CrossFade("HangoverStartToFly", 0.05f);
    if (man) {
        engine::Tweens::Rotate(*man, {0.0f, 75.925f, 0.0f}, 0.1f);
        engine::Tweens::Jump(*man, kCannonGuyLanding, 1.0f, 1, kJumpTime)
            .SetEase(engine::Ease::Linear)
            .OnComplete([renderer = _hangingManRenderer, wind = _windParticle, bump = _bumpParticle,
                         animator = _hangingManAnimator, landed] {
                if (renderer) renderer->shadowCastingMode = engine::ShadowCastingMode::On;
                // Only new wind particles stop; those already in the air live out their time.
                if (wind) wind->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
                if (bump) bump->Play(true);
                if (animator) animator->CrossFade("HangoverGetUp", 0.05f);
                *landed = true;
            });
    }

    // A jump killed before it lands never reports it: the wait gives up a second after its end.
    float waited = 0.0f;
    // The limit is 2 s, the 1 s jump plus one more. With no man to throw, no jump starts, and the
    // loop ends the same way.
    while (!*landed && waited < kJumpTime + 1.0f) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    if (!*landed) engine::Log::Warning("the cannon guy never landed: the cannon's scene goes on");
}

void Story_Hangover::CannonHandler::MoveCannonGuyToOutside() {
    if (_hangingManAnimator) _hangingManAnimator->SetTrigger("Reset");
    if (!_hangingManNavMeshUtility) return;
    // Initialize switched the agent off, so it must be on again before the walk is asked for.
    _hangingManNavMeshUtility->SetIsNavMeshEnabled(true);
    _hangingManNavMeshUtility->MoveTo(
        {engine::Random::Range(16.0f, 18.0f), kFloorY, kExitZ},
        HideOnArrival(_hangingManAnimator ? &_hangingManAnimator->gameObject() : nullptr));
}

}  // namespace game
