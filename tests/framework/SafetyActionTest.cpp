/*
 * Passes empty and set std::function objects through SafeInvoke. The empty ones must return
 * without throwing std::bad_function_call, and the set ones append their arguments to one string,
 * whose final text shows which calls ran and in what order.
 */
#include "game/framework/SafetyAction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::SafetyAction;

TEST(SafetyActionTest, CallsOnlyASetCallbackWithItsArguments) {
    std::string seen;
    SafetyAction::SafeInvoke(std::function<void()>{});
    SafetyAction::SafeInvoke(std::function<void(int)>{}, 1);
    SafetyAction::SafeInvoke(std::function<void(int, std::string)>{}, 1, "x");
    SafetyAction::SafeInvoke(std::function<void()>([&] { seen += "none;"; }));
    SafetyAction::SafeInvoke(
        std::function<void(int)>([&](int v) { seen += std::to_string(v) + ";"; }), 7);
    SafetyAction::SafeInvoke(std::function<void(int, std::string)>(
                                 [&](int v, std::string s) { seen += std::to_string(v) + s; }),
                             2, "b");
    EXPECT_EQ(seen, "none;7;2b");
}

}  // namespace
