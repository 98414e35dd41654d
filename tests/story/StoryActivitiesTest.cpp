/*
 * Checks which events a table of story activities raises, and in what order, by calling OnEnter
 * and ImmediateEffect directly while a recorder listens. Cases() holds one row per set-up: how to
 * add the component and the raises expected from either call. The table test walks the rows, turns
 * each recorded raise into text with Describe and compares whole lists, so a missing, extra or
 * reordered raise fails. A second test reads a hangover card's payload back as another enum type.
 */
#include "engine/core/EnumName.h"
#include "game/story/StoryActivities.h"
#include "tests/support/EngineFixture.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace story_tests {
namespace {

using game::EventName;
using namespace game;

// A raise as text: the member and its payload ("HairCut(true)", "CarProgressBegin(FixBody)").
std::string Describe(const testing_support::BusRecorder::Raise& raise) {
    const Payload& p = raise.payload;
    std::string value;
    // The first type that matches decides the text, and null is tested before any typed read. The
    // card enums get a prefix because StoryCardBought is raised with either a StoryCard or a
    // HangoverCard, and the bare value name would not show which type was sent. A float prints in
    // its shortest form, so 2.5f gives "2.5". A type missing from this chain shows as its type
    // name and its value is lost, so a new payload type needs a branch here to be compared by
    // value.
    if (p.IsNull())
        value = "null";
    else if (p.Is<bool>())
        value = p.As<bool>() ? "true" : "false";
    else if (p.Is<float>())
        value = fmt::format("{}", p.As<float>());
    else if (p.Is<CarProgress>())
        value = engine::EnumToString(p.As<CarProgress>());
    else if (p.Is<HouseProgress>())
        value = engine::EnumToString(p.As<HouseProgress>());
    else if (p.Is<HouseIndoorProgressMechanic>())
        value = engine::EnumToString(p.As<HouseIndoorProgressMechanic>());
    else if (p.Is<CharacterAnimationSituation>())
        value = engine::EnumToString(p.As<CharacterAnimationSituation>());
    else if (p.Is<RestaurantCard>())
        value = "RestaurantCard." + engine::EnumToString(p.As<RestaurantCard>());
    else if (p.Is<StoryCard>())
        value = "StoryCard." + engine::EnumToString(p.As<StoryCard>());
    else if (p.Is<HangoverCard>())
        value = "HangoverCard." + engine::EnumToString(p.As<HangoverCard>());
    else if (p.Is<CustomAnimationState>())
        value = engine::EnumToString(p.As<CustomAnimationState>());
    else
        value = std::string(p.TypeName());
    return fmt::format("{}({})", engine::EnumName(raise.name), value);
}

struct ActivityCase {
    const char* name;
    // Returns the base type so that rows for different components fit in one list.
    std::function<StoryActivityBase&(engine::GameObject&)> add;
    std::vector<std::string> onEnter;  // before the closing StoryActivityBegin(2.5)
    // Expected from ImmediateEffect alone, with nothing appended; an empty list demands that the
    // call raise nothing.
    std::vector<std::string> immediate;
};

template <class A>
auto Add() {
    // The return type is spelled out because a lambda without it would deduce A by value and copy
    // the component, instead of referring to the one on the object.
    return [](engine::GameObject& o) -> StoryActivityBase& { return o.AddComponent<A>(); };
}

// The order inside a row counts: BeardCut starts its animation before its own event, while SuitUp
// and TakeAccesory start it after. Some activities repeat the OnEnter raise in ImmediateEffect, as
// CarRoofFix does; others raise a separate event, as CarBodyFix does with CarFixNoAnim.
const std::vector<ActivityCase>& Cases() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const std::vector<ActivityCase> cases = {
        {"BeardCut",
         Add<BeardCutStoryActivity>(),
         {"CharacterAnimationStart(LookWearing)", "BeardCut(false)"},
         {"BeardCut(true)"}},
        {"BuyHouseCheap", Add<BuyHouseCheapStoryActivity>(), {}, {}},
        {"CarBodyFix",
         Add<CarBodyFixStoryActivity>(),
         {"CarProgressBegin(FixBody)"},
         {"CarFixNoAnim(null)"}},
        {"CarGlassFix",
         Add<CarGlassFixStoryActivity>(),
         {"CarProgressBegin(FixGlass)"},
         {"CarWindowFixNoAnim(null)"}},
        {"CarRoofFix",
         Add<CarRoofFixStoryActivity>(),
         {"CarProgressBegin(FixBodyWork)"},
         {"CarProgressBegin(FixBodyWork)"}},
        {"CarPaintRed",
         Add<CarPaintRedStoryActivity>(),
         {"CarProgressBegin(PaintCar)"},
         {"CarProgressBegin(PaintCar)"}},
        {"CarWheelFix",
         Add<CarWheelFixStoryActivity>(),
         {"CarProgressBegin(FixWheels)"},
         {"CarProgressBegin(FixWheels)"}},
        {"CleanDirty",
         Add<CleanDirtyStoryActivity>(),
         {"CharacterAnimationStart(MugClear)", "ClearDirt(false)"},
         {"ClearDirt(true)"}},
        {"ClearWoods",
         Add<ClearWoodsStoryActivity>(),
         {"HouseProgressUpdate(ClearWood)"},
         {"ClearWoodNoAnim(null)"}},
        {"PaintRoof",
         Add<PaintRoofStoryActivity>(),
         {"HouseProgressUpdate(PaintRoof)"},
         {"HouseProgressUpdate(PaintRoof)"}},
        {"PaintWall",
         Add<PaintWallStoryActivity>(),
         {"HouseProgressUpdate(PaintWall)"},
         {"HouseProgressUpdate(PaintWall)"}},
        {"FixWindows",
         Add<FixWindowsStoryActivity>(),
         {"HouseProgressUpdate(FixWindows)"},
         {"WindowsFixNoAnim(null)"}},
        {"FixChair",
         Add<FixChairStoryActivity>(),
         {"HouseIndoorProgressMechanicEvent(FixChair)"},
         {"HouseIndoorProgressMechanicEvent(FixChair)"}},
        {"FixWallIndoor",
         Add<FixWallIndoorStoryActivity>(),
         {"HouseIndoorProgressMechanicEvent(FixWall)"},
         {"HouseIndoorProgressMechanicEvent(FixWall)"}},
        {"FixPaintIndoor",
         Add<FixPaintIndoorStoryActivity>(),
         {"HouseIndoorProgressMechanicEvent(FixPaint)"},
         {"HouseIndoorProgressMechanicEvent(FixPaint)"}},
        {"FixGroundIndoor",
         Add<FixGroundIndoorStoryActivity>(),
         {"HouseIndoorProgressMechanicEvent(FixGround)"},
         {"HouseIndoorProgressMechanicEvent(FixGround)"}},
        {"FixTVStandIndoor",
         Add<FixTVStandIndoorStoryActivity>(),
         {"HouseIndoorProgressMechanicEvent(FixTVStand)"},
         {"HouseIndoorProgressMechanicEvent(FixTVStand)"}},
        {"GiveMoneyClub", Add<GiveMoneyClubStoryActivity>(), {"GiveMoneyClub(null)"}, {}},
        {"GoDanceClub", Add<GoDanceClubStoryActivity>(), {"GoDanceClub(null)"}, {}},
        {"ComeWithLimousine",
         Add<ComeWithLimousineStoryActivity>(),
         {"ComeWithLimousine(null)"},
         {}},
        {"SeduceDance", Add<SeduceDanceStoryActivity>(), {"SeduceDanceMechanic(null)"}, {}},
        {"SeduceFlowers", Add<SeduceFlowersStoryActivity>(), {"SeduceFlowersMechanic(null)"}, {}},
        {"SeduceRing", Add<SeduceRingStoryActivity>(), {"SeduceRingMechanic(null)"}, {}},
        {"HairChange",
         Add<HairChangeStoryActivity>(),
         {"HairChange1(false)"},
         {"HairChange1(true)"}},
        {"HairCut", Add<HairCutStoryActivity>(), {"HairCut(false)"}, {"HairCut(true)"}},
        {"MakeHairRed", Add<MakeHairRedStoryActivity>(), {"HairRed(null)"}, {}},
        {"OpenPants",
         Add<OpenPantsStoryActivity>(),
         {"WearCasualPants(false)"},
         {"WearCasualPants(true)"}},
        {"OpenShirt",
         Add<OpenShirtStoryActivity>(),
         {"WearCasualShirt(false)"},
         {"WearCasualShirt(true)"}},
        {"OpenShoe", Add<OpenShoeStoryActivity>(), {"TakeShoe1(false)"}, {"TakeShoe1(true)"}},
        {"SuitUp",
         Add<SuitUpStoryActivity>(),
         {"SuitUp(false)", "CharacterAnimationStart(LookWearing)"},
         {"SuitUp(true)"}},
        {"TakeAccesory",
         Add<TakeAccesoryStoryActivity>(),
         {"TakeAccesory(false)", "CharacterAnimationStart(LookWearing)"},
         {"TakeAccesory(true)"}},
        {"InRestaurant",
         [](engine::GameObject& o) -> StoryActivityBase& {
             auto& a = o.AddComponent<InRestaurantStoryActivity>();
             // Set before OnEnter is called, since the raise carries this value; the next row
             // leaves it alone and expects Undefined.
             a._cardType = RestaurantCard::AskForSalt;
             return a;
         },
         {"StoryInRestaurantCardCompleted(RestaurantCard.AskForSalt)"},
         {}},
        {"InRestaurantByDefault",
         Add<InRestaurantStoryActivity>(),
         {"StoryInRestaurantCardCompleted(RestaurantCard.Undefined)"},
         {}},
        {"OrderMeal",
         Add<OrderMealStoryActivity>(),
         {"StoryInRestaurantCardCompleted(RestaurantCard.OrderMeat)"},
         {}},
        {"General",
         [](engine::GameObject& o) -> StoryActivityBase& {
             auto& a = o.AddComponent<GeneralStoryActivity>();
             a._cardType = StoryCard::Limo_BuyDrinks;
             return a;
         },
         {"StoryCardBought(StoryCard.Limo_BuyDrinks)"},
         {}},
        {"Fight",
         [](engine::GameObject& o) -> StoryActivityBase& {
             auto& a = o.AddComponent<FightActivity>();
             // The two fields feed different raises: OnEnter sends animationState first, then the
             // card. ImmediateEffect sends just the state again, under
             // CustomAnimatorStateImmediate.
             a._cardType = StoryCard::Fight_FlyingKick;
             a.animationState = CustomAnimationState::FlyingKick;
             return a;
         },
         {"CustomAnimatorState(FlyingKick)", "StoryCardBought(StoryCard.Fight_FlyingKick)"},
         {"CustomAnimatorStateImmediate(FlyingKick)"}},
        {"Hangover",
         [](engine::GameObject& o) -> StoryActivityBase& {
             auto& a = o.AddComponent<HangoverStoryActivity>();
             // Goes out under the same event as the card in the General row; the HangoverCard
             // prefix in the expected text pins down the payload type.
             a._cardType = HangoverCard::HideTheGiraffe;
             return a;
         },
         {"StoryCardBought(HangoverCard.HideTheGiraffe)"},
         {}},
    };
    return cases;
}

class StoryActivitiesTest : public testing_support::EngineFixture {};

TEST_F(StoryActivitiesTest, EveryActivityRaisesItsEventsThenTheCardCountAndRestoresItsEndState) {
    // Listens to every value of EventName, so a raise that no row mentions is caught as well.
    testing_support::BusRecorder bus(engine::EnumValues<EventName>());
    for (const ActivityCase& c : Cases()) {
        // All rows share the same assertions, so a failure needs the row's name to be traced.
        SCOPED_TRACE(c.name);
        StoryActivityBase& activity = c.add(CreateObject(c.name));
        // Copied because the table is const and shared. The closing raise is the same for every
        // row and is appended here: BuyHouseCheap has an empty list and so expects exactly
        // StoryActivityBegin(2.5).
        std::vector<std::string> onEnter = c.onEnter;
        onEnter.push_back("StoryActivityBegin(2.5)");

        // Drops anything raised while the object was created and the component added.
        bus.Clear();
        activity.OnEnter(true, 2.5f);
        std::vector<std::string> raised;
        for (const auto& raise : bus.Raises()) raised.push_back(Describe(raise));
        EXPECT_EQ(raised, onEnter);

        // Without this the OnEnter raises would still be in the list compared with c.immediate.
        bus.Clear();
        activity.ImmediateEffect();
        raised.clear();
        for (const auto& raise : bus.Raises()) raised.push_back(Describe(raise));
        EXPECT_EQ(raised, c.immediate);
    }
}

// The chapters that hold hangover cards read the same event as a story card's raw value.
TEST_F(StoryActivitiesTest, AHangoverCardReadAsAStoryCardGivesItsRawValue) {
    testing_support::BusRecorder bus({EventName::StoryCardBought});
    auto& activity = CreateObject().AddComponent<HangoverStoryActivity>();
    activity._cardType = HangoverCard::FireTheCannon;
    activity.OnEnter(false, 0.0f);
    // The payload holds a HangoverCard, yet As<StoryCard> must give its underlying number, 3 for
    // FireTheCannon, rather than fail on the other type. Renumbering HangoverCard changes what
    // such readers get.
    EXPECT_EQ(static_cast<int>(bus.Last(EventName::StoryCardBought).As<StoryCard>()), 3);
}

}  // namespace
}  // namespace story_tests
