/*
 * Compares easing curves with known values, then checks that picking a curve by its enum value
 * gives the same result as calling it directly. The functions are pure, so no engine fixture is
 * needed.
 */
#include "game/framework/Easings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::Easing;
using game::Easings;

TEST(EasingsTest, ValuesOfTheTable) {
    struct Case {
        const char* what;
        float value;
        float expected;
    };
    // Pong01 rises from 0 to 1 and falls back with a period of 2: 2.5 wraps to 0.5, 1.5 gives 2 -
    // 1.5 = 0.5, and 4 is back at 0. The value 99 names no curve and falls back to linear.
    const Case cases[] = {
        {"Ease(0.5, InOutSine)", Easings::Ease(0.5f, Easing::InOutSine), 0.5f},
        {"Ease(1, OutBack)", Easings::Ease(1.0f, Easing::OutBack), 1.0f},
        {"EaseOutBack(0.9) overshoots", Easings::EaseOutBack(0.9f), 1.0143142f},
        {"Ease(0.3, 99) is linear", Easings::Ease(0.3f, static_cast<Easing>(99)), 0.3f},
        {"Ease(0.3, Linear)", Easings::Ease(0.3f, Easing::Linear), 0.3f},
        {"EaseInExpo(0)", Easings::EaseInExpo(0.0f), 0.0f},
        {"EaseOutExpo(1)", Easings::EaseOutExpo(1.0f), 1.0f},
        {"EaseInSine(1)", Easings::EaseInSine(1.0f), 1.0f},
        {"EaseInOutCirc(0.25)", Easings::EaseInOutCirc(0.25f), (1.0f - std::sqrt(0.75f)) / 2.0f},
        {"EaseInOutCirc(0.75)", Easings::EaseInOutCirc(0.75f), (std::sqrt(0.75f) + 1.0f) / 2.0f},
        {"Pong01(2.5)", Easings::Pong01(2.5f), 0.5f},
        {"Pong01(1.5)", Easings::Pong01(1.5f), 0.5f},
        {"Pong01(4)", Easings::Pong01(4.0f), 0.0f},
        {"Pong01(0.25)", Easings::Pong01(0.25f), 0.25f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-6f) << c.what;
}

TEST(EasingsTest, EaseDispatchesEveryMemberToItsCurve) {
    struct Case {
        Easing e;
        float (*curve)(float);
    };
    // Written by hand, so a new curve is covered only once it gets a row here.
    const Case cases[] = {
        {Easing::Linear, Easings::Linear},           {Easing::InSine, Easings::EaseInSine},
        {Easing::OutSine, Easings::EaseOutSine},     {Easing::InOutSine, Easings::EaseInOutSine},
        {Easing::InExpo, Easings::EaseInExpo},       {Easing::OutExpo, Easings::EaseOutExpo},
        {Easing::InCirc, Easings::EaseInCirc},       {Easing::OutCirc, Easings::EaseOutCirc},
        {Easing::InOutCirc, Easings::EaseInOutCirc}, {Easing::OutBack, Easings::EaseOutBack},
    };
    // Many curves agree at 0 and 1, so 0.3 and 0.7 are the inputs that tell them apart. Both sides
    // run the same function, which is why exact equality holds.
    for (const Case& c : cases)
        for (float t : {0.0f, 0.3f, 0.7f, 1.0f})
            EXPECT_EQ(Easings::Ease(t, c.e), c.curve(t)) << static_cast<int>(c.e);
    // Shows that a curve differs from the linear fallback at 0.3; otherwise a missing dispatch
    // could go unnoticed.
    EXPECT_NE(Easings::EaseInSine(0.3f), 0.3f);
}

}  // namespace
