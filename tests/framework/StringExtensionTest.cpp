/*
 * Checks that ParceNewLine turns a backslash followed by n into a line break and leaves other text
 * alone.
 */
#include "game/framework/StringExtension.h"

#include <gtest/gtest.h>

namespace {

TEST(StringExtension, ParceNewLineExpandsBackslashNOnly) {
    EXPECT_EQ(game::StringExtension::ParceNewLine("A\\nB"), "A\nB");
    EXPECT_EQ(game::StringExtension::ParceNewLine("A\nB"), "A\nB");  // a real line break stays
    EXPECT_EQ(game::StringExtension::ParceNewLine(""), "");
    // Neither another escape nor a trailing lone backslash changes.
    EXPECT_EQ(game::StringExtension::ParceNewLine("a\\tb\\"), "a\\tb\\");
    EXPECT_EQ(game::StringExtension::ParceNewLine("\\n\\n"), "\n\n");
}

}  // namespace
