/*
 * Describes the animator controllers of the story's figures as plain data: parameters, states and
 * transitions. Each public function lists names and passes them to Build, which makes one layer
 * and turns each name into a state through State. The name alone decides whether a state loops or
 * plays once and returns to the home state, so renaming a state can change how it behaves. The
 * main character's controller is then adjusted state by state and kept for the whole run, while
 * the other functions build a new one on each call.
 */
#include "content/story/CharacterAnimators.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content {
namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorLayerDescription;
using engine::AnimatorParameterType;
using engine::AnimatorStateDescription;
using engine::AnimatorTransition;

// The main character's home state. Its spelling differs from the "Locomotion" of the other
// figures, and kPoses lists both so that either home loops.
constexpr const char* kLocomotion = "Locomation";
constexpr float kGesture = 2.0f;  // seconds of a one-shot clip
// The fall at the club's door: down, pushed back and up again, in the time its tumble takes.
constexpr float kFallAndGetUp = 8.0f;

// Idles, seats and other poses hold; everything else is a gesture that ends in locomotion.
constexpr std::string_view kPoses[] = {"Idle",       "idle",       "Sitting", "Sleep",   "Swim",
                                       "Laying",     "Limo",       "Dance",   "Crouch",  "InCar",
                                       "Locomotion", "Locomation", "Heater",  "Folding", "Shower"};

// For each letter, the poses that begin with it (a bit each).
constexpr std::array<std::uint16_t, 256> kPosesByFirstLetter = [] {
    // Bit i stands for kPoses[i]. The letter S, for example, gets bits 2, 3, 4 and 14 for Sitting,
    // Sleep, Swim and Shower. An entry has 16 bits, so the list can hold sixteen poses at most;
    // the bit of a seventeenth would be lost in the cast.
    std::array<std::uint16_t, 256> table{};
    for (std::size_t i = 0; i < std::size(kPoses); ++i)
        table[static_cast<unsigned char>(kPoses[i].front())] |= static_cast<std::uint16_t>(1u << i);
    return table;
}();

// Whether a pose's name is part of the state's: one pass over the name, comparing only where a
// pose's first letter stands (the main character's states are built on the way to the first level).
bool IsPose(std::string_view state) {
    // The inner loop takes the lowest set bit as an index into kPoses and clears it until none is
    // left. Letter case counts. "Sitting Idle" matches at its first letter, while "StandToSit"
    // matches nowhere, since its "Sit" ends before "Sitting" is complete, and so it is a gesture.
    // "SuccesDance" counts as a pose because the word may stand anywhere in the name.
    for (std::size_t at = 0; at < state.size(); ++at)
        for (unsigned bits = kPosesByFirstLetter[static_cast<unsigned char>(state[at])]; bits;
             bits &= bits - 1)
            if (state.substr(at).starts_with(kPoses[std::countr_zero(bits)])) return true;
    return false;
}

// Makes one state from its name. A pose loops and gets no transition, so it holds until something
// else moves the layer on. Any other name plays for kGesture seconds and then blends to back over
// 0.1, with no condition to meet. An empty back leaves a one-shot without a way home.
AnimatorStateDescription State(std::string_view name, std::string_view back) {
    AnimatorStateDescription state;
    state.name = std::string(name);
    state.length = kGesture;
    state.loop = IsPose(state.name);
    if (!state.loop && !back.empty())
        state.transitions.push_back({std::string(back), {}, true, 1.0f, 0.1f, 0.0f});
    return state;
}

// A transition that waits for its trigger and not for the end of the running clip, so it can
// interrupt a gesture halfway. A duration of 0 cuts straight to the destination.
AnimatorTransition OnTrigger(std::string trigger, std::string destination, float duration = 0.1f) {
    return {std::move(destination),
            {{AnimatorConditionMode::If, std::move(trigger)}},
            false,
            1.0f,
            duration,
            0.0f};
}

// Makes a controller with a single layer that starts in home. Home has to be among the states too,
// since one-shots return to it by name. Names are copied into the states, so the views passed in
// need to last only for this call.
std::shared_ptr<AnimatorController> Build(std::string name, std::string_view home,
                                          std::vector<engine::AnimatorParameter> parameters,
                                          std::span<const std::string_view> states,
                                          std::vector<AnimatorTransition> anyState) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::move(name);
    controller->parameters = std::move(parameters);
    AnimatorLayerDescription layer;
    layer.defaultState = std::string(home);
    layer.ikPass = true;
    layer.anyStateTransitions = std::move(anyState);
    layer.states.reserve(states.size());
    for (std::string_view state : states) layer.states.push_back(State(state, home));
    controller->layers.push_back(std::move(layer));  // a braced list would copy each state
    return controller;
}

// Lists the main character's parameters and states, adds the transitions that triggers start from
// any state, and last overrides the few states for which the general rule of State does not fit.
// The overrides must follow Build, because Build creates the states they change.
std::shared_ptr<const AnimatorController> BuildMainCharacterController() {
    std::vector<engine::AnimatorParameter> parameters = {
        {"Happiness", AnimatorParameterType::Float}, {"Speed", AnimatorParameterType::Float},
        {"BegLevel", AnimatorParameterType::Float},  {"WhichSucces", AnimatorParameterType::Int},
        {"WakeUp", AnimatorParameterType::Bool},     {"IsSwimming", AnimatorParameterType::Bool},
        {"Dizziness", AnimatorParameterType::Float}, {"JumpToSea", AnimatorParameterType::Int},
        {"IsSneaking", AnimatorParameterType::Bool},
    };
    const std::array triggers{
        "LetsWalk",   "GoIdle",          "LetsWalkImmadiate", "MugClear", "LookWearing",
        "GoSucces",   "GetIntoCar",      "GetOutCar",         "Fear03",   "GiveMoney",
        "Dance",      "GetOutLimousine", "GiveFlower",        "Propose",  "HangoverWakeUp",
        "IdleFinish", "Reset",           "StartToEscape"};
    for (const char* trigger : triggers)
        parameters.push_back({trigger, AnimatorParameterType::Trigger});

    // A state without a trigger of its own is entered by its name, so these strings must match the
    // names the story code asks for. The same strings are what IsPose searches for pose words.
    static constexpr std::string_view states[] = {
        kLocomotion, "MugClear", "LookWearing", "SuccesDance", "SuccesJump", "SuccesYeah",
        "GetIntoCar", "InCar", "GetOutCar", "animEnteringCar", "Fear03", "GiveMoney", "Dance",
        "GetOutLimousine", "GiveFlower", "Propose", "HangoverWakeUp", "StandToSit", "Sitting Idle",
        // Cross-faded to by name.
        "animHang_charSleep", "BeachFootBurn", "animBeach_Char_SwimBack",
        "animMarketFront_Char_Garbage", "animHang_Char_Excited", "animLimo_Char_idle",
        "animLimo_Char_Phone", "animLimo_Char_Talking", "AnimSpace_Char_SadPhysicalExpression",
        "SitToStand", "HangoverRingTheBell", "Beach StandToSit", "StandToKneel", "WipeBrow",
        "aniBeachNighht_Char_PlayingGuitar", "animBeachNight_Char_Standup",
        "animBeachNight_Char_SkyLantern", "animBeachNight_Char_Warming",
        "animBeachNight_Char_UfoCatch", "animBeachNight_Char_MaleSitting", "animMarket_Char_Skate",
        "animMarket_Char_SecretWalk", "animMarket_Char_SecretIdle", "animMarket_Char_JumpCart",
        "animMarket_Char_EatingNoodle", "animMarket_Char_DriveCart", "AnimSpace_Char_BrokeCapsule",
        "AnimSpace_Char_CapsuleIdle", "AnimSpace_Char_CapsulePunch", "AnimSpace_Char_FallingStep1",
        "AnimSpace_Char_FallingStep2", "AnimSpace_Char_FinalPose", "AnimSpace_Char_GunAtack",
        "AnimSpace_Char_GunEscape", "AnimSpace_Char_Mjolnir", "AnimSpace_Char_ToiletPaper",
        "AnimSpace_Char_Turning", "AnimSpace_Char_WallIdle", "AnimSpace_Char_WomenBallerine",
        "AnimSpace_Char_WomenDance", "AnimSpace_Char_WomenKiss", "AnimSpace_Char_WomenWalk",
        "AnimChar_Space_Sneak", "LookBehindRun", "UsingAFillingCabinet", "Fail", "Cut", "Eat2",
        "Full", "Scared", "Beach SitToStand", "animShark_Char_BatAtack", "animShark_Char_BatIdle",
        "animShark_Char_BoxIdle", "animShark_Char_PunchShark", "animShark_Char_ShowBat",
        "animShark_Char_SwimUp", "animShark_Char_ThrowMeat", "animShark_Char_WatchingEscape",
        "animShark_Char_WinPose1", "animShark_Char_WinPose2", "animBeach_Char_Wave", "RunToSea",
        "HandUpWhileSitting", "ClapWhileSitting", "TakeMenu", "WatchChef",
        // The fight moves, named like their enumeration's members.
        "ThrowChicken", "ThrowCone", "HurricaneKick", "FlyingKick", "ThrowBoomerang", "HydrantKick",
        "ThrowTrash", "Defeat", "GetHit",
        // The road-crossing and plank games.
        "Crossy_Jump", "Crossy_SwingDancing", "Plank_Jump",
        // The home activities of the meta house.
        "Bed_Laying", "Heater", "Couch_Sitting", "Folding Dresses", "TakeAShower"};

    // Walking and standing still share one state, so LetsWalk and GoIdle lead to the same place.
    // Reset and LetsWalkImmadiate get there without a blend.
    std::vector<AnimatorTransition> anyState = {
        OnTrigger("Reset", kLocomotion, 0.0f), OnTrigger("LetsWalk", kLocomotion),
        OnTrigger("GoIdle", kLocomotion),      OnTrigger("LetsWalkImmadiate", kLocomotion, 0.0f),
        OnTrigger("IdleFinish", kLocomotion),
    };
    // For these gestures the trigger and the state have the same name, so one string serves as
    // both.
    for (const char* gesture :
         {"MugClear", "LookWearing", "GetIntoCar", "GetOutCar", "Fear03", "GiveMoney", "Dance",
          "GetOutLimousine", "Propose", "HangoverWakeUp"})
        anyState.push_back(OnTrigger(gesture, gesture));
    anyState.push_back(OnTrigger("GiveFlower", "GiveFlower"));
    const std::array successes{"SuccesDance", "SuccesJump", "SuccesYeah"};
    // GoSucces alone is not enough: WhichSucces picks the celebration, 0 for SuccesDance, 1 for
    // SuccesJump and 2 for SuccesYeah. With any other number none of the three transitions
    // matches, so the number has to be set by the time the trigger is read.
    for (int which = 0; which < 3; ++which)
        anyState.push_back(
            {successes[static_cast<std::size_t>(which)],
             {{AnimatorConditionMode::If, "GoSucces"},
              {AnimatorConditionMode::Equals, "WhichSucces", static_cast<float>(which)}},
             false,
             1.0f,
             0.1f,
             0.0f});
    auto controller =
        Build("MainCharacter", kLocomotion, std::move(parameters), states, std::move(anyState));
    auto& layer = controller->layers.front();
    for (AnimatorStateDescription& state : layer.states) {
        // Getting in must not end in walking: the way home is replaced by one to InCar, a pose
        // that holds until the next request.
        if (state.name == "GetIntoCar") state.transitions = {{"InCar", {}, true, 1.0f, 0.1f, 0.0f}};
        // Half of the two-second gesture, so the Sweat event falls one second in.
        if (state.name == "WipeBrow") state.events = {{kGesture * 0.5f, "Sweat"}};
        if (state.name == "Fear03") state.length = kFallAndGetUp;
        // The player's moments in the limousine play out and hand back to the begging pose.
        if (state.name.starts_with("animLimo_Char")) {
            // "Limo" is one of the pose words, so State made these loop without a transition. Both
            // settings have to be changed for them to end and return.
            state.loop = false;
            state.transitions = {{kLocomotion, {}, true, 1.0f, 0.1f, 0.0f}};
        }
        // Sleeping is a pose and has no way out of its own. WakeUp leads it to HangoverWakeUp, a
        // one-shot that then returns to locomotion.
        if (state.name == "animHang_charSleep")
            state.transitions = {{"HangoverWakeUp",
                                  {{AnimatorConditionMode::If, "WakeUp"}},
                                  false,
                                  1.0f,
                                  0.1f,
                                  0.0f}};
    }
    return controller;
}

}  // namespace

// Built once: a constant description that every scene's main character reads.
std::shared_ptr<const AnimatorController> MainCharacterController() {
    // The local static is filled on the first call and shared afterwards. It is const because a
    // change made for one scene would show in the others.
    static const std::shared_ptr<const AnimatorController> controller =
        BuildMainCharacterController();
    return controller;
}

// The transitions here lead only to Locomotion, either by Reset or at the end of a one-shot. The
// other states must therefore be entered by name. The limousine states keep looping, unlike the
// main character's.
std::shared_ptr<const AnimatorController> LandladyController() {
    static constexpr std::string_view states[] = {
        "Locomotion", "FistBump", "animSpace_Girl_LoveAlien", "Please", "animLimo_Girl_idle",
        "animLimo_Girl_Talking", "animLimo_Girl_Phone", "animFemale_Dance01", "Wave",
        "animHang_Girl_SittingBed", "AnimSpace_Char_CapsuleIdle", "animSpace_Girl_FallingCapsule",
        "AnimSpace_Girl_FinalPose", "animSpace_Girl_GetMotoCycle", "animBeachNight_Girl_SkyLantern",
        "animBeachNight_Char_UfoCatch_KissPlayer", "animBeachNight_Char_UfoCatch",
        "animBeachNight_Girl_Warming", "animBeachNight_Girl_Sitting", "LayingDownOnSeabed",
        "LayingDownIdle", "LayingDownLookPlayer", "LayingDownSunscreen",
        // The resident's home activities.
        "Bed_Laying", "Heater", "Couch_Sitting", "Folding Dresses", "TakeAShower"};
    return Build("Landlady", "Locomotion",
                 {{"Happiness", AnimatorParameterType::Float},
                  {"Speed", AnimatorParameterType::Float},
                  {"Reset", AnimatorParameterType::Trigger}},
                 states, {OnTrigger("Reset", "Locomotion", 0.0f)});
}

// Speed is the only parameter and no trigger exists, so the states besides Locomotion are entered
// by name. The two crouching states are poses and hold; the man's gestures return to Locomotion by
// themselves.
std::shared_ptr<const AnimatorController> MysteriousManAnimatorController() {
    static constexpr std::string_view states[] = {"Locomotion",
                                                  "animSecretMan_FollowMe",
                                                  "animSecretMan_PushButton",
                                                  "animSecretMan_SecretTalk",
                                                  "animRestaurant_SecretMan_Menu",
                                                  "animBeach_SecretMan_ReadingNews",
                                                  "Crouching Idle",
                                                  "Crouching Look Left"};
    return Build("MysteriousMan", "Locomotion", {{"Speed", AnimatorParameterType::Float}}, states,
                 {});
}

// The first state becomes the home. With no states given, the figure gets a single looping "Idle".
// Triggers are added as parameters without any transition, so setting one does not change the
// state by itself. Speed is added here already; naming it among the floats would list it twice.
std::shared_ptr<const AnimatorController> NpcController(std::string name,
                                                        const std::vector<std::string>& triggers,
                                                        const std::vector<std::string>& states,
                                                        const std::vector<std::string>& floats) {
    const std::string home = states.empty() ? std::string("Idle") : states.front();
    std::vector<engine::AnimatorParameter> parameters{{"Speed", AnimatorParameterType::Float}};
    for (const std::string& value : floats)
        parameters.push_back({value, AnimatorParameterType::Float});
    for (const std::string& trigger : triggers)
        parameters.push_back({trigger, AnimatorParameterType::Trigger});
    // These views point into the caller's strings and into home, which both last until Build has
    // copied the names.
    std::vector<std::string_view> all(states.begin(), states.end());
    if (all.empty()) all.push_back(home);
    return Build(std::move(name), home, std::move(parameters), all, {});
}

}  // namespace content
