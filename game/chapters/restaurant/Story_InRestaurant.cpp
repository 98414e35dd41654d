/*
 * Stages a restaurant visit in which each card is an order. OnCardCompleted dispatches the card to
 * its routine, and the routines share the same blocks: Order seats the player and calls the chef,
 * Service and OpenTopOfPlate present a plate, Eat refreshes the hunger bar, and OrderCompleted
 * stands the player up and finishes the card. Saved flags say whether the steak is on the table
 * and which meals count as eaten, and the bar is computed from the latter. SitToChair and StandUp
 * belong together, since the first turns the player's agent off and the second turns it on again.
 */
#include "game/chapters/restaurant/Story_InRestaurant.h"

#include "engine/animation/Animator.h"
#include "engine/core/EnumName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/save/PrefsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/chapters/kit/ChapterFlags.h"
#include "game/chapters/kit/ChapterSteps.h"
#include "game/chapters/restaurant/RestaurantChefHandler.h"
#include "game/framework/SaveKeys.h"
#include "game/story/CharacterBlendAnimationManager.h"
#include "game/story/NavMeshUtility.h"

#include <algorithm>

namespace game {

using engine::NextFrame;
using engine::Wait;
using enum CharacterAnimationSituation;

namespace {

constexpr glm::vec3 kChefUp{0.0f, 1.0f, 0.0f};
constexpr Story_InRestaurant::OrderLine kSteak{"I'D LIKE THE STEAK, PLEASE!", "playerRestaurant12"};
constexpr Story_InRestaurant::OrderLine kSalt{"CAN I GET SOME EXTRA SALT?", "playerRestaurant10"};
constexpr Story_InRestaurant::OrderLine kFancyMeal{"I'D LIKE THE FANCY MEAL", "playerRestaurant9"};
constexpr Story_InRestaurant::OrderLine kTricks{"CAN YOU SHOW ME A COUPLE OF TRICKS?",
                                                "playerRestaurant11"};
constexpr Story_InRestaurant::OrderLine kSlice{"CAN YOU SLICE THE MEAT!", "playerRestaurant7"};

void Say(const char* message, const char* key, float duration, float delay) {
    steps::Balloon(TalkingOwner::Player, message, key, duration, delay);
}

}  // namespace

// Doors ------------------------------------------------------------------------------------------

engine::Routine Story_InRestaurant::RestaurantDoorsHandler::OpenDoors() {
    for (const auto& [door, yaw] : {std::pair{_leftDoor, -105.0f}, std::pair{_rightDoor, 105.0f}})
        if (door) {
            // A closing turn may still be running on this door, and two tweens would fight over
            // its rotation.
            engine::Tweens::Kill(*door);
            engine::Tweens::Rotate(*door, {0.0f, yaw, 0.0f}, 1.0f).SetEase(engine::Ease::OutBack);
        }
    co_await Wait{1.0f};
}

engine::Routine Story_InRestaurant::RestaurantDoorsHandler::CloseDoors(float delay) {
    // The delay lets a caller start the closing early and carry on; Intro does so while the player
    // walks to the chair.
    co_await Wait{delay};
    for (const auto& door : {_leftDoor, _rightDoor})
        if (door) {
            engine::Tweens::Kill(*door);
            // Local zero is the shut pose, whatever angle the opening had reached.
            engine::Tweens::LocalRotate(*door, glm::vec3(0.0f), 1.0f)
                .SetEase(engine::Ease::OutBack, 1.2f);
        }
    co_await Wait{1.0f};
}

// Chair ------------------------------------------------------------------------------------------

void Story_InRestaurant::ChairHandler::Initialize() {
    // Has to run before the chair first moves. Both moves aim at a position worked out from this
    // one, so repeated visits do not make the chair drift: from x = 0.40 it goes to 0.55 and back
    // to 0.40.
    if (_chair) _originalLocalPosOfChair = _chair->localPosition();
}

void Story_InRestaurant::ChairHandler::PullUpTheChair() {
    if (_chair)
        engine::Tweens::LocalMoveX(*_chair, _originalLocalPosOfChair.x + 0.15f, 0.25f)
            .SetEase(engine::Ease::OutSine);
}

void Story_InRestaurant::ChairHandler::PushBackTheChair() {
    // The delay leaves the player time to step clear before the chair slides back.
    if (_chair)
        engine::Tweens::LocalMoveX(*_chair, _originalLocalPosOfChair.x, 0.5f).SetDelay(1.25f);
}

// Hunger bar -------------------------------------------------------------------------------------

float Story_InRestaurant::HungerBar::HungerAmount() {
    return engine::PrefsStore::GetFloat(SaveKeys::RestaurantHungerAmount, 0.0f);
}

std::string Story_InRestaurant::HungerBar::EatenKey(Story_InRestaurant::MealType meal) {
    // The key contains the enumerator's name, so renaming a meal would lose its saved flag.
    return SaveKeys::RestaurantIsEaten(engine::EnumName(meal));
}

void Story_InRestaurant::HungerBar::SetHungerAmount(float amount) {
    // The old fill is stopped first, so two tweens do not pull the bar to different amounts.
    if (_tweenFill.IsActive()) _tweenFill.Kill();
    // The bar's fill runs 0..1 over the amount's 0..100.
    if (_filledBar)
        _tweenFill =
            engine::Tweens::FillAmount(*_filledBar, amount / kFull, kFillSpeed).SetSpeedBased();
    // Saved at once, while the bar is still moving towards the amount.
    engine::PrefsStore::SetFloat(SaveKeys::RestaurantHungerAmount, amount);
}

void Story_InRestaurant::HungerBar::IsCanvasActive(bool isActive) {
    if (_tweenCanvas.IsActive()) _tweenCanvas.Kill();
    if (!_hungerBarCanvas) return;
    // Shown so it can be seen; hiding only scales it out.
    if (isActive) _hungerBarCanvas->SetActive(true);
    _tweenCanvas =
        engine::Tweens::Scale(_hungerBarCanvas->transform(), isActive ? 1.0f : 0.0f, 0.5f)
            .SetEase(isActive ? engine::Ease::OutBack : engine::Ease::InBack);
}

void Story_InRestaurant::HungerBar::Initialize() {
    // Comes before the canvas check, so the saved amount is brought up to date even without a
    // canvas.
    UpdateHungerAmount();
    if (!_hungerBarCanvas) return;
    _hungerBarCanvas->SetActive(false);
    // Starts at zero scale, so the first showing grows from nothing.
    _hungerBarCanvas->transform().SetLocalScale(glm::vec3(0.0f));
}

void Story_InRestaurant::HungerBar::UpdateHungerAmount() {
    // Summed afresh from the flags and not added to the old amount, so repeated calls do not count
    // a meal twice. Eaten meals worth 60 and 50 give 110, which is capped at 100.
    float sum = 0.0f;
    for (const Meal& meal : _meals)
        if (IsMealEaten(meal.MealType)) sum += meal.HungerValue;
    SetHungerAmount(std::min(sum, kFull));
}

bool Story_InRestaurant::HungerBar::IsMealEaten(Story_InRestaurant::MealType meal) {
    return engine::PrefsStore::GetInt(EatenKey(meal), 0) == 1;
}

void Story_InRestaurant::HungerBar::OnBought(Story_InRestaurant::MealType meal) {
    // Buying sets the same flag as eating, so an ordered meal counts at the next
    // UpdateHungerAmount, even if that comes before Eat.
    engine::PrefsStore::SetInt(EatenKey(meal), 1);
}

void Story_InRestaurant::HungerBar::OnMealEaten(Story_InRestaurant::MealType meal) {
    engine::PrefsStore::SetInt(EatenKey(meal), 1);
}

void Story_InRestaurant::HungerBar::ClearFlags() {
    engine::PrefsStore::Batch batch;
    // Goes through the whole enum and not _meals, so a meal without an entry in the scene is reset
    // too.
    for (Story_InRestaurant::MealType meal : engine::EnumValues<Story_InRestaurant::MealType>())
        engine::PrefsStore::SetInt(EatenKey(meal), 0);
}

// Chapter ----------------------------------------------------------------------------------------

const CardDispatch<Story_InRestaurant, RestaurantCard>& Story_InRestaurant::Dispatch() {
    // A new restaurant card needs a row here as well as its routine.
    static const CardDispatch<Story_InRestaurant, RestaurantCard> kDispatch{
        {{RestaurantCard::OrderMeat, &Story_InRestaurant::OrderMeat},
         {RestaurantCard::AskForSalt, &Story_InRestaurant::AskForSalt},
         {RestaurantCard::OrderSmallPortion, &Story_InRestaurant::OrderSmallPortion},
         {RestaurantCard::AskForPresentation, &Story_InRestaurant::AskForPresentation},
         {RestaurantCard::AskForSliceTheMeat, &Story_InRestaurant::AskForSliceTheMeat}},
        "Implement new type of restaurant card!"};
    return kDispatch;
}

bool Story_InRestaurant::IsMeatActive() {
    // A missing key reads as no meat on the table.
    return engine::PrefsStore::GetInt(SaveKeys::RestaurantIsMeatActive, 0) == 1;
}

void Story_InRestaurant::SetIsMeatActive(bool active) {
    engine::PrefsStore::SetInt(SaveKeys::RestaurantIsMeatActive, active ? 1 : 0);
}

void Story_InRestaurant::MarkSteakOrdered() {
    // One batch for both flags, since they describe the same order: the steak on the table and the
    // meal counted in the hunger bar.
    engine::PrefsStore::Batch batch;
    SetIsMeatActive(true);
    HungerBar::OnBought(MealType::Meat);
}

void Story_InRestaurant::ClearFlags() {
    engine::PrefsStore::Batch batch;
    // The eaten flags are reset as well, because the hunger amount is recomputed from them.
    ChapterFlags::Delete({SaveKeys::RestaurantIsMeatActive, SaveKeys::RestaurantHungerAmount});
    HungerBar::ClearFlags();
}

CameraSet Story_InRestaurant::Shots() const {
    return {{Cameras::Idle, _idleCamera},
            {Cameras::Intro, _introCamera},
            {Cameras::Table, _tableCamera},
            {Cameras::Outro, _outroCamera}};
}

void Story_InRestaurant::SetCamera(Cameras camera) const {
    Shots().SetCamera(camera);
}

// Puts the table back in line with the saved flag after a routine has hidden the steak for its own
// show.
void Story_InRestaurant::ShowMeatAsSaved() const {
    steps::Show(_meat, IsMeatActive());
}

void Story_InRestaurant::OnEnable() {
    AddEvent<&Story_InRestaurant::OnCardCompleted>(EventName::StoryInRestaurantCardCompleted);
    StoryBase::OnEnable();
}

void Story_InRestaurant::OnStart() {
    StoryBase::OnStart();
    // Has to come before the hunger bar's Initialize and ShowMeatAsSaved, which both read these
    // flags; otherwise a fresh chapter would start with old meals.
    if (ProgressCount() == 0) ClearFlags();
    _chair.Initialize();
    _hungerBar.Initialize();
    ShowMeatAsSaved();
    // A spawner without its reference node places no one.
    if (MysteriousManController* man = _mystManSpawner.Spawn())
        man->PlayAnim(MysteriousAnims::ReadMenu, 0.0f);
    else
        engine::Log::Warning("{}: no mysterious man to read the menu", gameObject().name());
}

void Story_InRestaurant::OnCardCompleted(const Payload& payload) {
    Dispatch().Dispatch(*this, payload.As<RestaurantCard>());
}

void Story_InRestaurant::StoryBegin() {
    StoryBase::StoryBegin();
    if (steps::FirstVisit()) {
        StartRoutine(Intro());
        return;
    }
    steps::Place(_begPoint);
    SetCamera(Cameras::Idle);
    steps::Story(false);
}

void Story_InRestaurant::CardsCompleted(const Payload& payload) {
    StoryBase::CardsCompleted(payload);
    StartRoutine(Outro(CardDelay(payload)));
}

engine::Routine Story_InRestaurant::Intro() {
    SetCamera(Cameras::Intro);
    steps::Story(true);
    steps::Face(FaceActivity::SadHard);
    steps::Place(_introCinematicStartPoint);
    co_await _doors.OpenDoors();

    // Not awaited: the doors shut behind the player, who is already on the way to the chair.
    StartRoutine(_doors.CloseDoors(3.0f));
    // The walk inside SitToChair needs the agent, and SitToChair turns it off again once the
    // player has arrived.
    if (_playerAgent) _playerAgent->SetEnabled(true);
    steps::CloseUp(_player, {0.0f, 0.9f, 0.0f}, 30.0f, 1.0f, 3.0f);
    co_await SitToChair();

    Say("I AM STARVING", "playerRestaurant1", 2.0f, 0.5f);
    co_await Wait{1.0f};
    co_await MoveChefToTable({0.0f, 0.0f, 0.25f});

    steps::CloseUp(_chef, kChefUp, 40.0f, 1.0f, 1.0f);
    if (_chefAnimator) _chefAnimator->SetTrigger("GiveMenu");
    if (_chefHandler) steps::Show(_chefHandler->Menu(), true);
    co_await Wait{0.7f};

    steps::Animate(TakeMenu);
    steps::Face(FaceActivity::HappySoft);
    co_await Wait{1.5f};

    steps::Show(_menu, true);
    if (_chefHandler) steps::Show(_chefHandler->Menu(), false);
    Say("FINALLY", "playerRestaurant2", 1.5f, 0.0f);
    // The faster pace lasts for the menu scene and is set back to 1.0 before the player stands up.
    steps::SetCharacterSpeed(1.5f);
    co_await Wait{1.0f};

    if (_chefAnimator) _chefAnimator->SetTrigger("Idle");
    co_await Wait{2.0f};

    steps::Face(FaceActivity::SadHard);
    Say("THIS RESTAURANT IS SO EXPENSIVE!", "playerRestaurant3", 2.0f, 0.5f);
    co_await Wait{1.5f};

    steps::SetCharacterSpeed(1.0f);
    // The chef leaves while the player is getting up; the intro does not wait for him.
    StartRoutine(MoveChefToBar());
    steps::Show(_menu, false);
    co_await StandUp();
    co_await GoToBeg();
    // Marked after the walk to the beg point, so an intro cut short leaves the entry unmarked.
    SetIsCinematicEntryPassed(true);
}

engine::Routine Story_InRestaurant::Outro(float delay) {
    co_await Wait{0.1f};
    co_await steps::OutroGate(delay);
    steps::CloseUp(_player, {0.0f, 0.3f, 0.0f}, 40.0f, 1.5f, 3.0f);
    if (_inFrontOfDoorInside) co_await MovePlayerTo(_inFrontOfDoorInside->position());
    co_await Wait{0.5f};
    co_await _doors.OpenDoors();
    SetCamera(Cameras::Outro);
    if (_introCinematicStartPoint) co_await MovePlayerTo(_introCinematicStartPoint->position());
    steps::Animate(Full);
    co_await Wait{3.0f};
    steps::Fade(kFadeTime);
    // Not awaited: the player walks off under the fade, and the level ends 1.5 seconds later
    // whether or not the walk is done.
    if (_outroCinematicPoint) StartRoutine(MovePlayerTo(_outroCinematicPoint->position()));
    co_await Wait{1.5f};
    StoryEnd(true);
}

// Building blocks --------------------------------------------------------------------------------

engine::Routine Story_InRestaurant::SitToChair() {
    if (_sitAnimationInitialPoint) co_await MovePlayerTo(_sitAnimationInitialPoint->position());
    // The walk is over and tweens now lift the player onto the seat; an enabled agent would hold
    // on to the position. StandUp turns it back on.
    if (_playerAgent) _playerAgent->SetEnabled(false);
    SetCamera(Cameras::Table);
    steps::Animate(StandToSit);
    if (_player && _sitPoint) {
        engine::Tweens::Move(*_player, _sitPoint->position(), 0.5f);
        engine::Tweens::Rotate(*_player, _sitPoint->eulerAngles(), 0.5f);
    }
    co_await Wait{1.0f};
    _hungerBar.IsCanvasActive(true);
}

// The common start of the order cards. The chef sets out after the player is seated and has
// spoken, and the routine returns when his walk is done.
engine::Routine Story_InRestaurant::Order(OrderLine line, glm::vec3 chefOffset) {
    steps::Story(true);
    co_await SitToChair();
    steps::Animate(HandUpWhileSitting);
    co_await Wait{0.5f};
    // An empty message skips the balloon and its wait. The pointer itself must not be null,
    // because its first character is read.
    if (*line.message != '\0') {
        Say(line.message, line.key, 2.0f, 0.25f);
        co_await Wait{0.35f};
    }
    co_await MoveChefToTable(chefOffset);
}

// The offset is in world axes and shifts where the chef stops beside the chair. Without that point
// he stays where he is and the order goes on.
engine::Routine Story_InRestaurant::MoveChefToTable(glm::vec3 offset) {
    if (!_nextToChair) co_return;
    co_await steps::NpcWalk(_chefAgentUtility, _nextToChair->position() + offset);
    steps::Turn(_chef, {0.0f, -180.0f, 0.0f}, 0.5f);
}

engine::Routine Story_InRestaurant::MoveChefToBar() {
    if (!_barPoint) co_return;
    co_await steps::NpcWalk(_chefAgentUtility, _barPoint->position());
    steps::Turn(_chef, _barPoint->eulerAngles() + glm::vec3(0.0f, 90.0f, 0.0f), 0.5f);
}

engine::Routine Story_InRestaurant::Service() {
    if (_chefAnimator) _chefAnimator->CrossFade("Service", 0.02f);
    // The turn from MoveChefToTable is not awaited and may still be running, so it is stopped
    // before the new one starts.
    if (_chef) engine::Tweens::Kill(*_chef);
    steps::Turn(_chef, {0.0f, -170.0f, 0.0f}, 0.5f);
    steps::Face(FaceActivity::HappySoft);
    steps::Animate(ClapWhileSitting);
    co_await Wait{1.5f};
    // The plate changes hands here: the covered one on the table appears as the one the chef
    // carries disappears.
    steps::Show(_topPlate, true);
    if (_chefHandler) steps::Show(_chefHandler->ServicePlate(), false);
}

engine::Routine Story_InRestaurant::OpenTopOfPlate(engine::Ref<engine::GameObject> meal) {
    co_await Wait{1.5f};
    if (_chef) engine::Tweens::Kill(*_chef);
    steps::Turn(_chef, {0.0f, -180.0f, 0.0f}, 0.5f);
    if (_chefAnimator) _chefAnimator->CrossFade("RemovePlateTop", 0.05f);
    co_await Wait{0.75f};
    // The lid in the chef's hand appears two frames before the one on the table goes, so there is
    // no frame without a lid.
    if (_chefHandler) steps::Show(_chefHandler->TopPlate(), true);
    co_await NextFrame();
    co_await NextFrame();
    steps::Show(_topPlate, false);
    // Shown in the same step in which the lid goes, so the meal is not seen early and the plate is
    // not seen empty.
    steps::Show(meal, true);
    co_await Wait{1.0f};
    if (_chefHandler) steps::Show(_chefHandler->TopPlate(), false);
}

engine::Routine Story_InRestaurant::Eat() {
    // Not awaited, so the chef walks back while the player eats.
    StartRoutine(MoveChefToBar());
    // The full name is needed, because inside this class plain Eat means the member routine.
    steps::Animate(CharacterAnimationSituation::Eat);
    steps::SetCharacterSpeed(2.0f);
    steps::Show(_fork, true);
    steps::Show(_knife, true);
    co_await Wait{3.0f};
    steps::SetCharacterSpeed(1.0f);
    steps::Show(_fork, false);
    steps::Show(_knife, false);
    // Comes after the meal, so the bar rises when the cutlery is gone.
    _hungerBar.UpdateHungerAmount();
}

engine::Routine Story_InRestaurant::StandUp() {
    // Taken once the chapter is complete. The steak's flag is deleted before the wait, so a later
    // ShowMeatAsSaved, such as the one ending OrderSmallPortion, does not bring the steak back.
    if (isCompleted) {
        ChapterFlags::Delete({SaveKeys::RestaurantIsMeatActive, SaveKeys::RestaurantHungerAmount});
        steps::Face(FaceActivity::HappySoft);
        Say("I'M FULL!", "playerRestaurant8", 2.0f, 0.5f);
        if (auto* animator = CharacterBlendAnimationManager::CharacterAnimator())
            animator->CrossFade("Sitting Idle", 0.05f);
        co_await Wait{2.5f};
        steps::Show(_meat, false);
    }
    _hungerBar.IsCanvasActive(false);
    steps::Animate(CharacterAnimationSituation::StandUp);
    co_await Wait{0.9f};

    SetCamera(Cameras::Idle);
    if (_player && _sitAnimationInitialPoint) {
        // Only x and z come from the side point, and the height stays the player's own: from (1,
        // 0.5, 2) with the side point at (3, 0, 4), the target is (3, 0.5, 4).
        const glm::vec3 side = _sitAnimationInitialPoint->position();
        engine::Tweens::Move(*_player, {side.x, _player->position().y, side.z}, 1.0f);
    }
    _chair.PullUpTheChair();
    co_await Wait{0.5f};

    if (_playerAgent) _playerAgent->SetEnabled(true);
    _chair.PushBackTheChair();
    // Speeds up the walk that follows; GoToBeg sets the speed back to 1.0 on arrival.
    steps::SetCharacterSpeed(2.0f);
}

engine::Routine Story_InRestaurant::GoToBeg() {
    if (_begPoint) co_await MovePlayerTo(_begPoint->position());
    steps::Turn(_player, {0.0f, 180.0f, 0.0f}, 0.25f);
    // Releases the story that Order or Intro held, after the walk is over.
    steps::Story(false);
    steps::SetCharacterSpeed(1.0f);
}

engine::Routine Story_InRestaurant::OrderCompleted() {
    // Eat has already sent the chef off in most orders, but OrderSmallPortion has no Eat and
    // relies on this call.
    StartRoutine(MoveChefToBar());
    co_await StandUp();
    co_await steps::CardCompleted(*this, [this] { return GoToBeg(); });
}

// Card routines ----------------------------------------------------------------------------------

engine::Routine Story_InRestaurant::OrderMeat() {
    // Saved before the first wait, so an order cut short still leaves the steak on the table at
    // the next start.
    MarkSteakOrdered();
    if (_chefHandler) steps::Show(_chefHandler->ServicePlate(), true);
    co_await Order(kSteak, glm::vec3(0.0f));
    co_await Service();
    co_await OpenTopOfPlate(_meat);
    steps::Face(FaceActivity::HappySoft);
    Say("NICE!", "playerRestaurant5", 2.0f, 0.0f);
    co_await Wait{0.5f};
    co_await Eat();
    Say("IT NEEDS MORE SALT.", "playerRestaurant6", 2.0f, 0.0f);
    co_await OrderCompleted();
}

engine::Routine Story_InRestaurant::AskForSalt() {
    co_await Order(kSalt, glm::vec3(0.0f));
    engine::ParticleSystem* salt = _chefHandler ? _chefHandler->ParticleSalt() : nullptr;
    // The pointer is used before the routine waits and not after.
    if (salt) salt->Play(true);
    if (_chefAnimator) _chefAnimator->SetTrigger("Salt");
    steps::CloseUp(_chef, kChefUp, 40.0f, 1.0f, 1.0f);
    steps::Face(FaceActivity::HappySoft);
    steps::Animate(ClapWhileSitting);
    co_await Wait{2.0f};
    // Looked up again: the chef's props may be gone with a scene change meanwhile.
    if (_chefHandler && _chefHandler->ParticleSalt())
        _chefHandler->ParticleSalt()->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    if (_chefAnimator) _chefAnimator->SetTrigger("Idle");
    co_await Wait{0.5f};
    co_await Eat();
    co_await OrderCompleted();
}

engine::Routine Story_InRestaurant::OrderSmallPortion() {
    if (_chefHandler) steps::Show(_chefHandler->ServicePlate(), true);
    co_await Order(kFancyMeal, glm::vec3(0.0f));
    co_await Service();
    // The steak is taken away while the lid is still on the table, so the small portion is
    // revealed alone.
    steps::Show(_meat, false);
    co_await OpenTopOfPlate(_smallPortion);
    steps::Face(FaceActivity::AngryMiddle);
    Say("THIS MEAL IS NOT ENOUGH!", "playerRestaurant4", 2.0f, 0.0f);
    co_await Wait{1.0f};
    steps::Animate(EatAbnormally);
    co_await Wait{1.0f};
    steps::Face(FaceActivity::AngrySoft);
    co_await Wait{0.2f};
    steps::Show(_smallPortion, false);
    if (_playerStunCircle) _playerStunCircle->Play(true);
    co_await Wait{2.0f};
    co_await OrderCompleted();
    // The steak was hidden for the small portion; it returns if its flag is still set.
    ShowMeatAsSaved();
    if (_playerStunCircle)
        _playerStunCircle->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

engine::Routine Story_InRestaurant::AskForPresentation() {
    co_await Order(kTricks, {-0.1f, 0.0f, 0.0f});
    co_await Wait{0.5f};
    // The table's steak is hidden while the chef handles his own piece; ShowMeatAsSaved settles it
    // again at the end.
    steps::Show(_meat, false);
    if (_chefHandler) {
        // The chef has two versions of the meat and shows one at a time: the reversed one for the
        // first move, the normal one for the second.
        steps::Show(_chefHandler->MeatReverse(), true);
        steps::Show(_chefHandler->Meat(), false);
    }
    if (_chefAnimator) _chefAnimator->CrossFade("Slap", 0.1f);
    steps::CloseUp(_chef, kChefUp, 40.0f, 1.0f, 6.0f);
    steps::Face(FaceActivity::HappySoft);
    steps::Animate(WatchChef);
    co_await Wait{4.0f};

    if (_chefAnimator) _chefAnimator->CrossFade("Slap02", 0.2f);
    if (_chefHandler) {
        steps::Show(_chefHandler->MeatReverse(), false);
        steps::Show(_chefHandler->Meat(), true);
    }
    co_await Wait{3.0f};

    engine::GameObject* dummy = _chefHandler ? _chefHandler->DummyMeat() : nullptr;
    engine::GameObject* held = _chefHandler ? _chefHandler->Meat() : nullptr;
    if (dummy) {
        if (held) {
            // The dummy takes over the exact pose of the held meat, so the exchange does not show,
            // and then slides to its parent's origin.
            dummy->transform().SetPosition(held->transform().position());
            dummy->transform().SetRotation(held->transform().rotation());
        }
        dummy->SetActive(true);
        engine::Tweens::LocalMove(dummy->transform(), glm::vec3(0.0f), 0.5f)
            .SetEase(engine::Ease::Linear);
        engine::Tweens::LocalRotate(dummy->transform(), glm::vec3(0.0f), 0.5f)
            .SetEase(engine::Ease::Linear);
    }
    steps::Show(held, false);
    if (_chefAnimator) _chefAnimator->CrossFade("Service", 0.05f);
    // Longer than the half-second slide, so the dummy has landed before it is hidden.
    co_await Wait{1.0f};

    // The real steak replaces the dummy in the same step, provided it was ordered.
    ShowMeatAsSaved();
    if (_chefHandler) steps::Show(_chefHandler->DummyMeat(), false);
    co_await Eat();
    co_await OrderCompleted();
}

engine::Routine Story_InRestaurant::AskForSliceTheMeat() {
    co_await Order(kSlice, {0.1f, 0.0f, 0.0f});
    if (_chefAnimator) _chefAnimator->CrossFade("DrawTheSword", 0.1f);
    // Gives the drawing motion half a second before the sword appears in it.
    co_await Wait{0.5f};
    if (_chefHandler) steps::Show(_chefHandler->Sword(), true);
    steps::CloseUp(_chef, kChefUp, 40.0f, 1.0f, 3.0f);
    steps::Face(FaceActivity::ConfusedMiddle);
    steps::Animate(Scared);
    co_await Wait{4.0f};
    // Put away before Eat, which sends the chef walking back to the bar.
    if (_chefHandler) steps::Show(_chefHandler->Sword(), false);
    if (_chefAnimator) _chefAnimator->SetTrigger("Idle");
    co_await Eat();
    co_await OrderCompleted();
}

}  // namespace game
