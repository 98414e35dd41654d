/*
 * Runs the night beach chapter: a bought card picks a coroutine that plays its scene and hands
 * over to CardCompleted, which brings the player back to the start point, by a fade and teleport
 * first if he is far away. Helpers for the campfire, chairs and sky lantern hold the bought flags,
 * and OnStart clears or settles these before the helpers read them. The chairs' flag also reaches
 * into other scenes, because it decides whether the landlady is seated. The saucer belongs to the
 * outro, where its tweens and callbacks run beside fixed waits, so changing one duration means
 * checking the others.
 */
#include "game/chapters/beachnight/Story_Beach_Night.h"

#include "engine/cameras/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/chapters/kit/CameraSet.h"
#include "game/chapters/kit/CardDispatch.h"
#include "game/chapters/kit/ChapterFlags.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/framework/TweenExtensions.h"
#include "game/shell/GameSound.h"
#include "game/story/NavMeshUtility.h"
#include "game/story/TalkBalloon.h"

#include <array>

namespace game {

using engine::Wait;
using enum CharacterAnimationSituation;

namespace {

using Night = Story_Beach_Night;

// In world units. A player farther than this from the start point is teleported near it before the
// final walk.
constexpr float kFarFromBeg = 5.0f;
constexpr float kUfoSpin = 120.0f;  // degrees a second

// Built once, at the first purchase. The guitar has an entry although no helper stands behind it,
// so this class sets no bought flag for it.
const CardDispatch<Night, StoryCard>& Dispatch() {
    static const CardDispatch<Night, StoryCard> kDispatch{
        {{StoryCard::BeachNight_PlayGuitar, &Night::PlayGuitar},
         {StoryCard::BeachNight_ActivateBonfire, &Night::ActivateBonfire},
         {StoryCard::BeachNight_BuyChair, &Night::BuyChair},
         {StoryCard::BeachNight_LightSkyLantern, &Night::LightSkyLantern}},
        "Implement new type of beach card!",
        "Card type not defined!"};
    return kDispatch;
}

// Rises by the height over the seconds at an even pace.
void Rise(engine::Transform& t, float height, float seconds) {
    // The target is absolute, worked out from the height at the moment of the call: from y 2 with
    // a height of 10 it is 12.
    engine::Tweens::MoveY(t, t.position().y + height, seconds).SetEase(engine::Ease::Linear);
}

}  // namespace

// Chairs -----------------------------------------------------------------------------------------

glm::vec3 Night::Chairs::PointLeftChairSit() const {
    // The seat lies a quarter unit in front of the chair's origin: a chair at (2, 0, 3) facing +z
    // gives (2, 0, 3.25). The right chair uses 0.2. A missing chair gives the world origin.
    return _leftChair ? _leftChair->position() + 0.25f * _leftChair->forward() : glm::vec3(0.0f);
}

glm::vec3 Night::Chairs::PointRightChairSit() const {
    return _rightChair ? _rightChair->position() + 0.2f * _rightChair->forward() : glm::vec3(0.0f);
}

glm::vec3 Night::Chairs::RotLeftChairSit() const {
    return _leftChair ? _leftChair->eulerAngles() : glm::vec3(0.0f);
}

glm::vec3 Night::Chairs::RotRightChairSit() const {
    // The player sits 30 degrees of yaw off the chair's own direction: a chair at yaw 40 gives 70.
    // The offset is added even when the chair is missing.
    return (_rightChair ? _rightChair->eulerAngles() : glm::vec3(0.0f)) +
           glm::vec3(0.0f, 30.0f, 0.0f);
}

// Needs the landlady because bought chairs mean that she starts the chapter sitting in the left
// one. Unbought, it returns before touching her, so she keeps her place in the scene.
void Night::Chairs::Initialize(engine::Ref<engine::Transform> landlady,
                               engine::Ref<LandladyHelper> landladyHelper) {
    const bool bought = IsBought();
    for (const auto& chair : {_leftChair, _rightChair})
        if (chair) chair->gameObject().SetActive(bought);
    if (!bought) return;
    if (landlady) {
        landlady->SetEulerAngles(RotLeftChairSit());
        landlady->SetPosition(PointLeftChairSit());
    }
    if (landladyHelper) landladyHelper->LoungeSit();
}

engine::Routine Night::Chairs::OnBought() {
    SetIsBought(true);
    for (const auto& chair : {_leftChair, _rightChair})
        if (chair) steps::PopIn(&chair->gameObject(), 0.4f, 0.5f);
    // BuyChair starts this routine without awaiting it and waits a full second itself, which
    // covers this half second.
    co_await Wait{0.5f};
}

// Campfire ---------------------------------------------------------------------------------------

glm::vec3 Night::Campfire::position() const {
    return steps::PositionOf(_fire);
}

void Night::Campfire::Initialize() {
    steps::Show(_fire, IsBought());
    // The light is off even when the fire is bought: it serves just for the flash at ignition.
    if (_campfireLight) _campfireLight->gameObject().SetActive(false);
}

// Plays the ignition: close-up, a short flash of light, then the fire popping in under it. It
// lasts 1.1 s, and ActivateBonfire awaits it before reading the fire's position.
engine::Routine Night::Campfire::OnBought() {
    SetIsBought(true);
    if (_fire) steps::CloseUp(&_fire->transform(), glm::vec3(0.0f), 45.0f, 1.5f, 0.0f);
    co_await Wait{1.0f};
    if (engine::Ref<engine::Light> light = _campfireLight) {
        // Zeroed before the light is switched on, so it does not show at its old strength first.
        light->intensity = 0.0f;
        light->gameObject().SetActive(true);
        // The light reference is captured by value because the tweens outlast this routine, which
        // ends 0.1 s after they start.
        const auto get = [light] { return light ? light->intensity : 0.0f; };
        const auto set = [light](float v) {
            if (light) light->intensity = v;
        };
        // Up to 5 in 0.3 s, down to 0 in 0.2 s, then off: the flash takes half a second. The
        // second tween starts from the first one's completion so that they do not both drive the
        // intensity.
        engine::Tween::To(*light, get, set, 5.0f, 0.3f).OnComplete([light, get, set] {
            if (!light) return;
            engine::Tween::To(*light, get, set, 0.0f, 0.2f).OnComplete([light] {
                if (light) light->gameObject().SetActive(false);
            });
        });
    }
    steps::PopIn(_fire, 0.4f, 0.5f);
    co_await Wait{0.1f};
}

// Sky lanterns -----------------------------------------------------------------------------------

void Night::SkyLantern::Initialize() {
    // The flag is not consulted: a lantern that has flown away leaves nothing behind, so both
    // start hidden and unfilled in either case.
    for (const auto& lantern : {_playersLantern, _environmentLantern}) {
        if (!lantern) continue;
        lantern->SetBlendShapeWeight(0, 0.0f);
        lantern->gameObject().SetActive(false);
    }
}

// Sends up a distant lantern and then the pair's own one. The routine lasts 5.3 s (1, 0.3, 1, 1
// and 2) while the flights go on long after it.
engine::Routine Night::SkyLantern::OnBought() {
    SetIsBought(true);
    if (_environmentLantern) {
        _environmentLantern->gameObject().SetActive(true);
        TweenExtensions::DOBlendShape(*_environmentLantern, 0, 100.0f, 14.0f);
        Rise(_environmentLantern->transform(), kRise, 14.0f);
    }
    co_await Wait{1.0f};
    if (_playersLantern) {
        steps::Show(&_playersLantern->gameObject(), true);
        engine::Transform& lantern = _playersLantern->transform();
        // Grows from 0.3 to full size in 0.3 s, and the wait below is just as long, so the lantern
        // does not fill out before it has its size.
        lantern.SetLocalScale(glm::vec3(0.3f));
        engine::Tweens::Scale(lantern, 1.0f, 0.3f);
    }
    co_await Wait{0.3f};
    if (_playersLantern) TweenExtensions::DOBlendShape(*_playersLantern, 0, 100.0f, 1.0f);
    co_await Wait{1.0f};
    steps::Balloon(TalkingOwner::LandladyGirl, "BREATHTAKING!", "beachNightLanternLandlady", 2.5f,
                   0.0f);
    if (_playersLantern) {
        engine::Transform& lantern = _playersLantern->transform();
        // Detached first, so the lantern rises on its own and no longer follows what its parent
        // does.
        lantern.SetParent(nullptr, true);
        // The rise takes 15 s and outlives this routine, so the callback holds references to the
        // two lanterns and checks them, rather than using the helper.
        engine::Ref<engine::SkinnedMeshRenderer> player = _playersLantern;
        engine::Ref<engine::SkinnedMeshRenderer> environment = _environmentLantern;
        // This rise starts about 2.3 s after the other and ends at about 17.3 s. The distant
        // lantern has finished by 14 s, so both can be hidden together at the end.
        engine::Tweens::MoveY(lantern, lantern.position().y + kRise, 15.0f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([player, environment] {
                for (const auto& flown : {player, environment})
                    if (flown) flown->gameObject().SetActive(false);
            });
    }
    co_await Wait{1.0f};
    steps::Balloon(TalkingOwner::Player, "I'M AMAZED!", "beachNightLanternPlayer", 2.5f, 0.0f);
    co_await Wait{2.0f};
}

// Saucer -----------------------------------------------------------------------------------------

void Night::Ufo::Initialize() {
    steps::Show(_ufo, false);
    steps::Show(_ufoBeam, false);
    if (!_ufo) return;
    // The height set in the scene becomes the hover height for MoveTo, so this must run before the
    // saucer first moves.
    _defaultYPos = _ufo->transform().position().y;
    // Emptied first, so a second call does not list the beam's animations twice.
    _ufoBeamAnimations.clear();
    for (engine::TweenAnimation* animation :
         _ufo->GetComponentsInChildren<engine::TweenAnimation>(true))
        _ufoBeamAnimations.emplace_back(animation);
    // Pulses without end, 0.3 s each way, independent of where the saucer flies.
    if (_ufoSkinnedMeshRenderer)
        TweenExtensions::DOBlendShape(*_ufoSkinnedMeshRenderer, 0, 100.0f, 0.3f,
                                      engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

// Flies the saucer to a point with one full turn on the way, then leaves it spinning and calls
// onComplete, which may be null. With overrideYPos the given height is replaced by the hover
// height: (3, 0, 5) becomes (3, 6, 5) if the scene had it at 6.
void Night::Ufo::MoveTo(glm::vec3 position, std::function<void()> onComplete, float duration,
                        bool overrideYPos) {
    if (!_ufo) return;
    engine::Transform& ufo = _ufo->transform();
    // Ends the endless spin left by the last arrival, which would otherwise go on beside the new
    // turn.
    engine::Tweens::Kill(ufo);
    ufo.SetEulerAngles(glm::vec3(0.0f));
    // The rotation mode matters: by the shortest way, a turn from 0 to 360 degrees would be no
    // turn at all.
    engine::Tweens::Rotate(ufo, {0.0f, 360.0f, 0.0f}, duration, engine::RotateMode::FastBeyond360);
    _ufo->SetActive(true);
    if (overrideYPos) position.y = _defaultYPos;
    engine::Ref<engine::Transform> saucer = &ufo;
    engine::Tweens::Move(ufo, position, duration)
        .OnComplete([saucer, onComplete = std::move(onComplete)] {
            if (!saucer) return;
            // A relative step of 120 degrees each second, repeated without end: one full turn
            // every three seconds.
            engine::Tweens::Rotate(*saucer, {0.0f, kUfoSpin, 0.0f}, 1.0f,
                                   engine::RotateMode::FastBeyond360)
                .SetRelative()
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
            // Called after the spin has been set up, so the callback can send the saucer on with
            // another MoveTo, as the outro does.
            if (onComplete) onComplete();
        });
}

void Night::Ufo::StartBeam() {
    if (!_ufoBeam) return;
    engine::Transform& beam = _ufoBeam->transform();
    // A shrink still running from StopBeam would hide the beam again when it completed.
    engine::Tweens::Kill(beam);
    _ufoBeam->SetActive(true);
    beam.SetLocalScale({1.0f, 0.2f, 1.0f});
    // Copied for the callback, which then depends neither on the saucer object nor on later
    // changes to its list.
    std::vector<engine::Ref<engine::TweenAnimation>> animations = _ufoBeamAnimations;
    // The beam's own animations wait until it has reached full length, one second in.
    engine::Tweens::ScaleY(beam, 1.0f, 1.0f).OnComplete([animations] {
        for (const auto& animation : animations)
            if (animation) animation->Play();
    });
}

// The reverse of StartBeam: the animations pause first, then the beam shrinks for a second and is
// hidden. The outro waits that second before it removes the character.
void Night::Ufo::StopBeam() {
    for (const auto& animation : _ufoBeamAnimations)
        if (animation) animation->Pause();
    if (!_ufoBeam) return;
    engine::Transform& beam = _ufoBeam->transform();
    engine::Tweens::Kill(beam);
    engine::Ref<engine::GameObject> object = _ufoBeam;
    engine::Tweens::ScaleY(beam, 0.0f, 1.0f).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

// Chapter ----------------------------------------------------------------------------------------

void Night::SetCamera(Cameras camera) const {
    CameraSet{{Cameras::Dock, _cameraDock},   {Cameras::DockKissing, _cameraDockKissing},
              {Cameras::Idle, _cameraIdle},   {Cameras::Outro, _cameraOutro},
              {Cameras::Intro, _cameraIntro}, {Cameras::Campfire, _cameraCampfire}}
        .SetCamera(camera);
}

void Night::IsChairObstaclesEnabled(bool isEnabled) {
    for (const auto& obstacle : _chairNavMeshObstacles) steps::Show(obstacle, isEnabled);
}

std::array<CardHelper*, 3> Night::Helpers() {
    // Three helpers for four cards. A helper left out would be skipped when the chapter is cleared
    // or settled.
    return {&_cardHelperCampfire, &_cardHelperChairs, &_cardHelperSkyLantern};
}

void Night::OnCreate() {
    IsChairObstaclesEnabled(false);
    if (_landlady) _posDefaultLandlady = _landlady->position();
    StoryBase::OnCreate();
    // The guitar and the people around the fire are props of the guitar scene, which shows them
    // and hides them again.
    steps::Show(_guitar, false);
    steps::Show(_staticCampfireSittingPeople, false);
}

void Night::OnEnable() {
    AddEvent<&Night::OnCardBought>(EventName::StoryCardBought);
    StoryBase::OnEnable();
}

void Night::OnStart() {
    // Has to come before the Initialize calls below, because the helpers set the scene from their
    // flags.
    if (ProgressCount() == 0)
        ChapterFlags::ClearHelpers(Helpers());
    else
        ChapterFlags::SettleHelpers(Helpers());
    StoryBase::OnStart();
    if (_ground)
        TweenExtensions::DOBlendShape(*_ground, 0, 100.0f, 0.5f, engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    _ufo.Initialize();
    _cardHelperChairs.Initialize(_landlady, _landladyHelper);
    _cardHelperCampfire.Initialize();
    _cardHelperSkyLantern.Initialize();
}

void Night::OnCardBought(const Payload& payload) {
    Dispatch().Dispatch(*this, payload.As<StoryCard>());
}

void Night::StoryBegin() {
    StoryBase::StoryBegin();
    if (steps::FirstVisit()) {
        StartRoutine(Intro());
        return;
    }
    steps::Place(_pointBeg);
    // Not awaited, so story mode is switched off at once and not when the routine ends.
    StartRoutine(GoToBeg());
    SetCamera(Cameras::Idle);
    steps::Story(false);
}

engine::Routine Night::Intro() {
    SetCamera(Cameras::Intro);
    co_await Wait{0.2f};
    SetCamera(Cameras::Idle);
    steps::Story(true);
    co_await Wait{3.0f};
    steps::Face(FaceActivity::ConfusedMiddle);
    steps::Place(_pointBeg);
    steps::Balloon(TalkingOwner::Player, "YOU AND THE BEACH, A PERFECT NIGHT!", "beachNightIntro",
                   3.0f, 0.0f);
    co_await GoToBeg();
    // Set after the walk, so the entry does not count as passed while the intro is still running.
    SetIsCinematicEntryPassed(true);
}

engine::Routine Night::PlayGuitar() {
    steps::Show(_staticCampfireSittingPeople, true);
    // A GoIdle trigger still pending from before could pull the player out of the animation this
    // scene is about to start. The other card scenes drop it for the same reason.
    steps::ResetCharacterTrigger("GoIdle");
    SetCamera(Cameras::Campfire);
    steps::Story(true);
    steps::CloseUp(_player, {0.0f, 0.5f, 0.0f}, 45.0f, 1.5f, 0.0f);
    co_await Wait{1.0f};
    steps::Show(_guitar, true);
    co_await Wait{0.25f};
    if (_landlady)
        steps::LookAt(_player, _landlady->position() + glm::vec3(0.0f, 0.0f, -1.5f), 1.0f);
    if (_particlesMusicalNotes) _particlesMusicalNotes->Play();
    steps::Face(FaceActivity::ConfusedHard);
    steps::Animate(BeachNight_PlayGuitar);
    co_await Wait{5.0f};
    steps::Balloon(TalkingOwner::LandladyGirl, "YOU PLAYED GREAT!", "beachNightGuitar", 2.5f, 0.0f);
    if (_particlesMusicalNotes) _particlesMusicalNotes->Stop();
    steps::Show(_guitar, false);
    // Started rather than awaited, so this routine can still hide the people at the fire one
    // second later, while the return to the start point is already under way.
    StartRoutine(CardCompleted());
    co_await Wait{1.0f};
    steps::Show(_staticCampfireSittingPeople, false);
}

engine::Routine Night::ActivateBonfire() {
    steps::ResetCharacterTrigger("GoIdle");
    steps::Story(true);
    co_await _cardHelperCampfire.OnBought();
    GameSound::Play(SoundName::CampfireStart, 1.0f);
    steps::Face(FaceActivity::HappySoft);
    const glm::vec3 fire = _cardHelperCampfire.position();
    // Read once and used twice, so the landlady is put back in her chair at the end exactly when
    // she was taken out of her sitting pose here.
    const bool seated = _cardHelperChairs.IsBought();
    if (_landladyHelper) {
        if (seated) {
            _landladyHelper->BeachNight_Warming();
            steps::LookAt(_landlady, fire, 1.0f);
        } else {
            _landladyHelper->LandladyCheer(LandladyCheerType::JustFistBump);
        }
    }
    steps::LookAt(_player, fire, 1.0f);
    steps::Animate(BeachNight_Warming);
    steps::Balloon(TalkingOwner::LandladyGirl, "THE WEATHER HAS WARMED UP, THANK YOU!",
                   "beachNightCampfire", 2.5f, 0.0f);
    co_await Wait{2.0f};
    if (seated) {
        if (_landladyHelper) _landladyHelper->LoungeSit();
        // She was turned towards the fire, so she has to be turned back to the chair's direction
        // as she sits.
        steps::Turn(_landlady, _cardHelperChairs.RotLeftChairSit(), 1.0f);
    }
    StartRoutine(CardCompleted());
}

engine::Routine Night::BuyChair() {
    steps::ResetCharacterTrigger("GoIdle");
    steps::Story(true);
    StartRoutine(_cardHelperChairs.OnBought());
    co_await Wait{1.0f};
    // The landlady walks to the left chair on her own while the player's walk to the right one is
    // awaited. The scene does not wait for her.
    LandladySitToChair();
    co_await MovePlayerTo(_cardHelperChairs.PointRightChairSit());
    steps::Turn(_player, _cardHelperChairs.RotRightChairSit(), 1.0f);
    steps::Face(FaceActivity::HappyHard);
    steps::Animate(BeachNight_LoungeSit);
    steps::Balloon(TalkingOwner::LandladyGirl, "SO COMFORTABLE!", "beachNightChair", 2.5f, 0.0f);
    co_await Wait{2.0f};
    steps::Face(FaceActivity::SadSoft);
    StartRoutine(CardCompleted());
}

void Night::LandladySitToChair() {
    if (!_landladyHelper || !_landladyHelper->NavMeshUtility) return;
    // The callback runs when she arrives, by which time the chapter may be gone, so it holds a
    // checked reference instead of a plain pointer.
    engine::Ref<Story_Beach_Night> self = this;
    _landladyHelper->NavMeshUtility->MoveTo(_cardHelperChairs.PointLeftChairSit(), [self] {
        if (!self) return;
        steps::Turn(self->_landlady, self->_cardHelperChairs.RotLeftChairSit(), 1.0f);
        if (self->_landladyHelper) self->_landladyHelper->LoungeSit();
    });
}

engine::Routine Night::LightSkyLantern() {
    steps::ResetCharacterTrigger("GoIdle");
    steps::Story(true);
    // She is about to be placed on the dock by hand, and an active agent could interfere with a
    // position set directly.
    if (_landladyHelper && _landladyHelper->_agentLandlady)
        _landladyHelper->_agentLandlady->SetEnabled(false);
    steps::Fade(1.5f);
    co_await Wait{0.75f};
    SetCamera(Cameras::Dock);
    // Done at the midpoint of the fade, after 0.75 s of 1.5, along with the camera cut.
    Transport(PositionType::Dock, false, true);
    // The zoom takes 5 s and starts a quarter second before the lantern routine of 5.3 s, so it is
    // finished before the scene ends.
    if (auto* camera = _cameraDock ? _cameraDock->GetComponent<engine::VirtualCamera>() : nullptr)
        TweenExtensions::DOFOV(*camera, 50.0f, 5.0f, engine::Ease::InOutSine);
    co_await Wait{0.25f};
    if (_landladyHelper) _landladyHelper->BeachNight_SkyLantern();
    steps::Face(FaceActivity::HappyHard);
    steps::Animate(BeachNight_LightSkyLantern);
    co_await _cardHelperSkyLantern.OnBought();
    steps::Face(FaceActivity::SadSoft);
    if (_landladyHelper) _landladyHelper->ResetAnimator();
    StartRoutine(CardCompleted());
}

engine::Routine Night::CardCompleted() {
    // With the chapter completed there is nothing to return to: the outro takes the characters
    // from here, and a walk to the start would get in its way.
    if (isCompleted) {
        steps::Story(false);
        co_return;
    }
    if (_player && _pointBeg &&
        glm::distance(_player->position(), _pointBeg->position()) > kFarFromBeg) {
        steps::Fade(1.0f);
        co_await Wait{0.5f};
        // Bought chairs decide the landlady's place: back in her seat, or standing beside the
        // player.
        Transport(_cardHelperChairs.IsBought() ? PositionType::Sitting : PositionType::Idle, false,
                  true);
        // Two frames pass between the teleport and the walk, so the walk starts from the new
        // position.
        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();
    }
    co_await GoToBeg();
}

engine::Routine Night::GoToBeg() {
    SetCamera(Cameras::Idle);
    steps::Animate(SadIdle);
    co_await steps::GoToBeg(*this, _pointBeg);
}

// Moves both characters straight to a set arrangement without walking. setIdleLover matters for
// Sitting alone, while setIdlePlayer applies to each of the three known types.
void Night::Transport(PositionType positionType, bool setIdlePlayer, bool setIdleLover) {
    switch (positionType) {
        case PositionType::Dock:
            if (_player && _pointLanternPlayer)
                _player->SetPosition(_pointLanternPlayer->position());
            if (_landlady && _pointLanternLover)
                _landlady->SetPosition(_pointLanternLover->position());
            // Both have been moved by now; turning them earlier would aim them at the old
            // positions.
            if (_player && _landlady) {
                _player->LookAt(_landlady->position());
                _landlady->LookAt(_player->position());
            }
            break;
        case PositionType::Idle:
            // Comes first because the landlady is placed relative to the player: with him at (2,
            // 0, 3) and yaw 90 she stands at (1, 0, 3) with yaw 75.
            SetCharacterPosition();
            if (_player && _landlady) {
                _landlady->SetPosition(_player->position() + glm::vec3(-1.0f, 0.0f, 0.0f));
                _landlady->SetEulerAngles(_player->eulerAngles() - glm::vec3(0.0f, 15.0f, 0.0f));
            }
            break;
        case PositionType::Sitting:
            SetCharacterPosition();
            if (_landlady) {
                _landlady->SetPosition(_cardHelperChairs.PointLeftChairSit());
                _landlady->SetEulerAngles(_cardHelperChairs.RotLeftChairSit());
            }
            if (setIdleLover && _landladyHelper) _landladyHelper->LoungeSit();
            break;
        default:
            engine::Log::Warning("Implement new transport type {} ({})",
                                 engine::EnumToString(positionType), gameObject().name());
            // Returns instead of breaking, so an unknown type changes nothing, the player's
            // animation included.
            return;
    }
    if (setIdlePlayer) steps::Animate(SadIdle);
}

void Night::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    StartRoutine(Outro(CardDelay(payload)));
}

// Plays the ending: the kiss on the dock, then the saucer taking the player and after him the
// landlady. The routine keeps time with fixed waits while the saucer and camera run on tweens, so
// the two have to be changed together.
engine::Routine Night::Outro(float delay) {
    co_await steps::OutroGate(0.1f + delay);
    // A balloon from the last card could still be open and would hang over the dock scene.
    TalkBalloon::HideTalkBalloon(TalkingOwner::Player, 0.0f);
    TalkBalloon::HideTalkBalloon(TalkingOwner::LandladyGirl, 0.0f);
    steps::Fade(1.0f);
    co_await Wait{0.5f};

    Transport(PositionType::Dock, true, true);
    SetCamera(Cameras::DockKissing);
    if (_landladyHelper) _landladyHelper->ResetAnimator();
    if (_landladyHelper && _player)
        co_await steps::NpcWalk(_landladyHelper->NavMeshUtility,
                                _player->position() + glm::vec3(-0.5f, 0.0f, 0.0f));
    // The rest of the routine uses both characters without checking them again.
    if (!_player || !_landlady) co_return;

    engine::Tweens::LookAt(*_player, _landlady->position(), 0.5f);
    engine::Tweens::LookAt(*_landlady, _player->position(), 0.5f);
    co_await Wait{1.0f};
    steps::Face(FaceActivity::HappyHard);
    if (_landladyHelper) _landladyHelper->BeachNight_KissPlayer();
    steps::Animate(BeachNight_UfoCatch);
    co_await Wait{0.1f};
    // Slowed to a tenth after 0.1 s, so that the animations have begun before they are held back.
    if (_landladyHelper) _landladyHelper->SetAnimatorSpeed(0.1f);
    steps::SetCharacterSpeed(0.1f);
    co_await Wait{1.0f};

    engine::Ref<Story_Beach_Night> self = this;
    // Copied because the saucer's later targets are measured from this spot, even after the player
    // has been hidden.
    const glm::vec3 kiss = _player->position();
    // The camera pulls back while the two kiss in slow motion; then the saucer drifts aside.
    _ufo.MoveTo(
        kiss,
        [self, kiss] {
            if (!self) return;
            if (self->_cameraDockKissing)
                engine::Tweens::MoveZ(self->_cameraDockKissing->transform(), 13.0f, 5.0f)
                    .SetDelay(1.0f)
                    .OnComplete([self, kiss] {
                        if (!self) return;
                        if (self->_landladyHelper) self->_landladyHelper->SetAnimatorSpeed(1.0f);
                        steps::SetCharacterSpeed(1.0f);
                        self->_ufo.MoveTo(kiss + glm::vec3(1.0f, 0.0f, 0.0f), nullptr, 8.0f, true);
                        self->StartRoutine(self->FaceLater(3.0f, FaceActivity::ConfusedHard));
                    });
            self->_ufo.StartBeam();
        },
        1.0f, true);
    // Counted from the call above: the saucer arrives at 1 s, the camera moves from 2 to 7, the
    // sideways drift runs from 7 to 15, and the player's face changes at 10. That leaves 2.5 s
    // before the beam goes out.
    co_await Wait{17.5f};

    _ufo.StopBeam();
    co_await Wait{1.0f};
    // Hidden once the beam has closed, one second after StopBeam.
    _player->gameObject().SetActive(false);
    // Passing false keeps the given height, ten units above the kiss, instead of the hover height.
    _ufo.MoveTo(kiss + glm::vec3(1.0f, 10.0f, 0.0f), nullptr, 1.0f, false);
    co_await Wait{2.0f};
    _ufo.MoveTo(
        _landlady->position(),
        [self, kiss] {
            if (!self) return;
            self->_ufo.StartBeam();
            // Replaces the endless spin just begun on arrival and carries the saucer to the other
            // side of the kiss point in 3 s.
            self->_ufo.MoveTo(kiss + glm::vec3(-1.0f, 0.0f, 0.0f), nullptr, 3.0f, true);
        },
        1.0f, true);
    // As long as the saucer's flight to her, so her animation starts about when the beam does. The
    // 3.5 s after it cover the 3 s drift with half a second to spare.
    co_await Wait{1.0f};
    if (_landladyHelper) _landladyHelper->BeachNight_UfoCatch();
    co_await Wait{3.5f};
    _ufo.StopBeam();
    co_await Wait{1.0f};
    _landlady->gameObject().SetActive(false);
    _ufo.MoveTo(kiss + glm::vec3(-1.0f, 10.0f, 0.0f), nullptr, 1.0f, false);
    steps::Fade(4.0f);
    co_await Wait{2.0f};
    // Cleared before StoryEnd, so the purchases do not carry over into another run of the chapter.
    ChapterFlags::ClearHelpers(Helpers());
    StoryEnd(false);
}

// A routine of its own because the tween callback that needs the delay cannot wait.
engine::Routine Night::FaceLater(float delay, FaceActivity face) {
    co_await Wait{delay};
    steps::Face(face);
}

}  // namespace game
