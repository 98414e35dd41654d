#pragma once

#include "game/framework/EventName.h"
#include "game/framework/Events.h"
#include "game/story/CarProgress.h"
#include "game/story/CharacterAnimationSituation.h"
#include "game/story/CustomAnimationState.h"
#include "game/story/HangoverCard.h"
#include "game/story/HouseIndoorProgressMechanic.h"
#include "game/story/HouseProgress.h"
#include "game/story/RestaurantCard.h"
#include "game/story/StoryActivityBase.h"
#include "game/story/StoryCard.h"

namespace game {

// The card activities. Each raises its own events, in order, before the base counts the card, so
// every listener of the card has run by then.

// Shapes shared by several cards.
namespace activity {

// One progress step, raised again on restore: its listeners rebuild the end state themselves.
template <EventName Name, auto Step>
class Repeated : public StoryActivityBase {
public:
    void OnEnter(bool isRequired, float delay) override {
        Events::InvokeEvent(Name, Step);
        StoryActivityBase::OnEnter(isRequired, delay);
    }
    void ImmediateEffect() override { Events::InvokeEvent(Name, Step); }
};

// One progress step with its own no-animation event for the restore.
template <EventName Name, auto Step, EventName NoAnim>
class WithNoAnim : public StoryActivityBase {
public:
    void OnEnter(bool isRequired, float delay) override {
        Events::InvokeEvent(Name, Step);
        StoryActivityBase::OnEnter(isRequired, delay);
    }
    void ImmediateEffect() override { Events::InvokeEvent(NoAnim); }
};

// A look change: played on enter (false), applied at once on restore (true).
template <EventName Name>
class LookChange : public StoryActivityBase {
public:
    void OnEnter(bool isRequired, float delay) override {
        Events::InvokeEvent(Name, false);
        StoryActivityBase::OnEnter(isRequired, delay);
    }
    void ImmediateEffect() override { Events::InvokeEvent(Name, true); }
};

// A look change with the character's animation before it (first) or after it.
template <EventName Name, CharacterAnimationSituation Animation, bool AnimationFirst>
class AnimatedLookChange : public StoryActivityBase {
public:
    void OnEnter(bool isRequired, float delay) override {
        if constexpr (AnimationFirst)
            Events::InvokeEvent(EventName::CharacterAnimationStart, Animation);
        Events::InvokeEvent(Name, false);
        if constexpr (!AnimationFirst)
            Events::InvokeEvent(EventName::CharacterAnimationStart, Animation);
        StoryActivityBase::OnEnter(isRequired, delay);
    }
    void ImmediateEffect() override { Events::InvokeEvent(Name, true); }
};

// An announcement to the chapter; nothing to restore (the chapter keeps its own keys).
template <EventName Name>
class Announce : public StoryActivityBase {
public:
    void OnEnter(bool isRequired, float delay) override {
        Events::InvokeEvent(Name);
        StoryActivityBase::OnEnter(isRequired, delay);
    }
};

}  // namespace activity

class BeardCutStoryActivity
    : public activity::AnimatedLookChange<EventName::BeardCut,
                                          CharacterAnimationSituation::LookWearing, true> {};
class CleanDirtyStoryActivity
    : public activity::AnimatedLookChange<EventName::ClearDirt,
                                          CharacterAnimationSituation::MugClear, true> {};
class SuitUpStoryActivity
    : public activity::AnimatedLookChange<EventName::SuitUp,
                                          CharacterAnimationSituation::LookWearing, false> {};
class TakeAccesoryStoryActivity
    : public activity::AnimatedLookChange<EventName::TakeAccesory,
                                          CharacterAnimationSituation::LookWearing, false> {};

// The house-buying chapter reacts only to the card count.
class BuyHouseCheapStoryActivity : public StoryActivityBase {};

class CarBodyFixStoryActivity
    : public activity::WithNoAnim<EventName::CarProgressBegin, CarProgress::FixBody,
                                  EventName::CarFixNoAnim> {};
class CarGlassFixStoryActivity
    : public activity::WithNoAnim<EventName::CarProgressBegin, CarProgress::FixGlass,
                                  EventName::CarWindowFixNoAnim> {};
class CarRoofFixStoryActivity
    : public activity::Repeated<EventName::CarProgressBegin, CarProgress::FixBodyWork> {};
class CarPaintRedStoryActivity
    : public activity::Repeated<EventName::CarProgressBegin, CarProgress::PaintCar> {};
class CarWheelFixStoryActivity
    : public activity::Repeated<EventName::CarProgressBegin, CarProgress::FixWheels> {};

class ClearWoodsStoryActivity
    : public activity::WithNoAnim<EventName::HouseProgressUpdate, HouseProgress::ClearWood,
                                  EventName::ClearWoodNoAnim> {};
class PaintRoofStoryActivity
    : public activity::Repeated<EventName::HouseProgressUpdate, HouseProgress::PaintRoof> {};
class PaintWallStoryActivity
    : public activity::Repeated<EventName::HouseProgressUpdate, HouseProgress::PaintWall> {};
class FixWindowsStoryActivity
    : public activity::WithNoAnim<EventName::HouseProgressUpdate, HouseProgress::FixWindows,
                                  EventName::WindowsFixNoAnim> {};

class FixChairStoryActivity : public activity::Repeated<EventName::HouseIndoorProgressMechanicEvent,
                                                        HouseIndoorProgressMechanic::FixChair> {};
class FixWallIndoorStoryActivity
    : public activity::Repeated<EventName::HouseIndoorProgressMechanicEvent,
                                HouseIndoorProgressMechanic::FixWall> {};
class FixPaintIndoorStoryActivity
    : public activity::Repeated<EventName::HouseIndoorProgressMechanicEvent,
                                HouseIndoorProgressMechanic::FixPaint> {};
class FixGroundIndoorStoryActivity
    : public activity::Repeated<EventName::HouseIndoorProgressMechanicEvent,
                                HouseIndoorProgressMechanic::FixGround> {};
class FixTVStandIndoorStoryActivity
    : public activity::Repeated<EventName::HouseIndoorProgressMechanicEvent,
                                HouseIndoorProgressMechanic::FixTVStand> {};

class GiveMoneyClubStoryActivity : public activity::Announce<EventName::GiveMoneyClub> {};
class GoDanceClubStoryActivity : public activity::Announce<EventName::GoDanceClub> {};
class ComeWithLimousineStoryActivity : public activity::Announce<EventName::ComeWithLimousine> {};
class SeduceDanceStoryActivity : public activity::Announce<EventName::SeduceDanceMechanic> {};
class SeduceFlowersStoryActivity : public activity::Announce<EventName::SeduceFlowersMechanic> {};
class SeduceRingStoryActivity : public activity::Announce<EventName::SeduceRingMechanic> {};
class MakeHairRedStoryActivity : public activity::Announce<EventName::HairRed> {};

class HairChangeStoryActivity : public activity::LookChange<EventName::HairChange1> {};
class HairCutStoryActivity : public activity::LookChange<EventName::HairCut> {};
class OpenPantsStoryActivity : public activity::LookChange<EventName::WearCasualPants> {};
class OpenShirtStoryActivity : public activity::LookChange<EventName::WearCasualShirt> {};
class OpenShoeStoryActivity : public activity::LookChange<EventName::TakeShoe1> {};

// Announces the restaurant card its scene value names.
class InRestaurantStoryActivity : public StoryActivityBase {
public:
    // Scene values
    RestaurantCard _cardType = RestaurantCard::Undefined;

    void OnEnter(bool isRequired, float delay) override;
};

// Always the meat order.
class OrderMealStoryActivity : public StoryActivityBase {
public:
    void OnEnter(bool isRequired, float delay) override;
};

// Tells the scene's chapter which of its cards was bought.
class GeneralStoryActivity : public StoryActivityBase {
public:
    // Scene values
    StoryCard _cardType = StoryCard::Undefined;

    void OnEnter(bool isRequired, float delay) override;
};

// A fight move on the character, then the card for the fight chapter.
class FightActivity : public GeneralStoryActivity {
public:
    // Scene values
    CustomAnimationState animationState = CustomAnimationState::ThrowChicken;

    void OnEnter(bool isRequired, float delay) override;
    void ImmediateEffect() override;
};

// The hangover chapter's cards travel on the same event as the other chapters' cards.
class HangoverStoryActivity : public StoryActivityBase {
public:
    // Scene values
    HangoverCard _cardType = HangoverCard::Undefined;

    void OnEnter(bool isRequired, float delay) override;
};

}  // namespace game
