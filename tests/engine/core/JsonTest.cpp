/*
 * Checks a JSON reader and its value type: which text it accepts, how strings and numbers are
 * decoded, and what Dump writes back. Parse gives an optional value that owns its copy of the
 * text; Find, Pick, Items and Members look inside it, and Text, Integer, Number and Boolean read
 * single values. On failure Parse gives nothing and can report the offset where it stopped.
 */
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using engine::JsonValue;

struct Reading {
    const char* text;
    const char* compact;  // what it reads as, dumped; null when it is no JSON
};

const Reading kReadings[] = {
    {" {\n  \"a\" : [1, -2, 3.5e1, true, false, null],\r\n\t\"b\": {} } ",
     R"({"a":[1,-2,3.5e1,true,false,null],"b":{}})"},
    {"\xEF\xBB\xBF[]", "[]"},
    {R"("tab\t quote\" slash\/ back\\ \u00e9 \ud83d\ude00 \u0001")",
     "\"tab\\t quote\\\" slash/ back\\\\ \xC3\xA9 \xF0\x9F\x98\x80 \\u0001\""},
    {"-0", "-0"},
    {"{\"x\": 1, \"x\": 2}", R"({"x":1,"x":2})"},
    {R"([[1, [2, []]], {"a": [{}], "b": {"c": [3, 4]}}, 5, {"d": 6}])",
     R"([[1,[2,[]]],{"a":[{}],"b":{"c":[3,4]}},5,{"d":6}])"},
    {"", nullptr},
    {"{", nullptr},
    {"[1,]", nullptr},
    {"{\"a\" 1}", nullptr},
    {"{a: 1}", nullptr},
    {"01", nullptr},
    {"1.", nullptr},
    {"-", nullptr},
    {"1e", nullptr},
    {"tru", nullptr},
    {"[] []", nullptr},
    {"\"open", nullptr},
    {"\"raw\nbreak\"", nullptr},
    {R"("\x")", nullptr},
    {R"("\u12")", nullptr},
    {R"("\udc00")", nullptr},
    {R"("\ud83d alone")", nullptr},
};

TEST(Json, ReadsWhatTheTextHoldsAndNothingFromWhatIsNoJson) {
    for (const Reading& reading : kReadings) {
        SCOPED_TRACE(reading.text);
        const auto value = JsonValue::Parse(reading.text);
        if (!reading.compact) {
            EXPECT_FALSE(value.has_value());
            continue;
        }
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->Dump(), reading.compact);
    }
}

// Strings are decoded where they stand in the value's own copy of the text: escapes that shrink
// a key or a string leave the text after them as it was, and the value outlives the text given.
TEST(Json, KeepsEveryTextRightAfterEscapesAndAfterTheGivenTextIsGone) {
    std::optional<JsonValue> value;
    {
        std::string text = R"({"k\u00e9y\n": "a\"b", "\ud83d\ude00": ["\t", "plain", "\/\/x"],)"
                           R"( "n": -12.5e1, "last": "z\\"})";
        value = JsonValue::Parse(text);
        // Overwrites the given text, so a value that still pointed into it would read #
        // characters.
        text.assign(text.size(), '#');
    }
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Find("k\xC3\xA9y\n")->Text(), "a\"b");
    const auto items = value->Find("\xF0\x9F\x98\x80")->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Text(), "\t");
    EXPECT_EQ(items[1].Text(), "plain");
    EXPECT_EQ(items[2].Text(), "//x");
    EXPECT_EQ(value->Find("n")->Text(), "-12.5e1");
    EXPECT_EQ(value->Find("last")->Text(), "z\\");

    // Destroying the source after the move shows that the new value does not lean on the old one
    // for its text.
    const JsonValue moved = std::move(*value);
    value.reset();
    EXPECT_EQ(moved.Find("last")->Text(), "z\\") << "a moved value keeps its store";
    EXPECT_EQ(moved.Dump(),
              "{\"k\xC3\xA9y\\n\":\"a\\\"b\",\"\xF0\x9F\x98\x80\":[\"\\t\",\"plain\",\"//x\"],"
              "\"n\":-12.5e1,\"last\":\"z\\\\\"}");
}

TEST(Json, GivesTypedValuesAndTheLastOfARepeatedName) {
    const auto value = JsonValue::Parse(
        R"({"n": 12, "big": 9223372036854775808, "f": 2.5e-1, "huge": -1e999, "s": "x",
            "b": true, "n": 13})");
    ASSERT_TRUE(value && value->IsObject());
    EXPECT_TRUE(value->Find("n")->IsInteger());
    EXPECT_EQ(value->Find("n")->Integer(), 13);
    EXPECT_FALSE(value->Find("big")->IsInteger()) << "past a long long";
    EXPECT_EQ(value->Find("big")->Dump(), "9223372036854775808");
    EXPECT_FALSE(value->Find("f")->IsInteger());
    EXPECT_TRUE(value->Find("f")->IsNumber());
    EXPECT_EQ(value->Find("f")->Number(), 0.25);
    EXPECT_EQ(value->Find("n")->Number(), 13.0);
    // -1e999 is past the range of a double and becomes -HUGE_VAL instead of failing.
    EXPECT_EQ(value->Find("huge")->Number(), -HUGE_VAL);
    EXPECT_FALSE(value->Find("s")->IsNumber());
    EXPECT_EQ(value->Find("s")->Text(), "x");
    EXPECT_TRUE(value->Find("b")->Boolean());
    EXPECT_EQ(value->Find("missing"), nullptr);
    // Both entries named n count, although Find gives only the later one.
    EXPECT_EQ(value->Members().size(), 7u);
}

TEST(Json, ReadsWholeNumbersUpToTheEdgesOfALongLong) {
    struct Whole {
        const char* text;
        long long value;
    };
    // The 18-digit values fit with room to spare; the 19-digit ones are the exact limits, where
    // one more would overflow.
    const Whole kWholes[] = {
        {"0", 0},
        {"-0", 0},
        {"999999999999999999", 999'999'999'999'999'999},
        {"-999999999999999999", -999'999'999'999'999'999},
        {"9223372036854775807", std::numeric_limits<long long>::max()},
        {"-9223372036854775808", std::numeric_limits<long long>::min()},
    };
    for (const Whole& whole : kWholes) {
        const auto value = JsonValue::Parse(whole.text);
        ASSERT_TRUE(value && value->IsInteger()) << whole.text;
        EXPECT_EQ(value->Integer(), whole.value) << whole.text;
        EXPECT_EQ(value->Text(), whole.text);
    }
    const auto past = JsonValue::Parse("-9223372036854775809");
    ASSERT_TRUE(past);
    EXPECT_FALSE(past->IsInteger());
    // One below the minimum is still a number, but Integer gives 0, which a real 0 gives too, so
    // IsInteger has to be asked first. Number rounds to the nearest double, -2^63.
    EXPECT_EQ(past->Integer(), 0);
    EXPECT_EQ(past->Number(), -9223372036854775808.0);
}

TEST(Json, PickFindsEveryNameAsFindDoesAndNamesTheFirstStranger) {
    constexpr std::array<std::string_view, 3> kNames{"a", "b", "c"};
    const auto value = JsonValue::Parse(R"({"b": 1, "x": 2, "a": 3, "b": 4, "y": 5})");
    ASSERT_TRUE(value);
    std::array<const JsonValue*, 3> found{};
    // Pick fills found in the order of kNames: a gives 3, b the later 4, and c null. Of the
    // unlisted members x and y it returns the one that comes first in the text.
    const JsonValue::Member* stranger = value->Pick(kNames, found);
    for (std::size_t i = 0; i < kNames.size(); ++i) EXPECT_EQ(found[i], value->Find(kNames[i]));
    EXPECT_EQ(found[1]->Integer(), 4) << "the last of a repeated name";
    EXPECT_EQ(found[2], nullptr);
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(stranger->first, "x");

    const auto unnamed = JsonValue::Parse(R"({"": 1, "a": 2})");
    ASSERT_NE(unnamed->Pick(kNames, found), nullptr);
    EXPECT_EQ(unnamed->Pick(kNames, found)->first, "");
    EXPECT_EQ(found[0]->Integer(), 2);

    const auto notAnObject = JsonValue::Parse("[1]");
    // Filled with a non-null pointer first, so the check below proves that Pick clears the slots
    // even when the value is no object.
    found.fill(&*value);
    EXPECT_EQ(notAnObject->Pick(kNames, found), nullptr);
    EXPECT_EQ(found, (std::array<const JsonValue*, 3>{}));
}

// Blanks and string bytes are passed in blocks where a whole block is left: every place a run
// of them can end, inside a block or past it, reads the same.
TEST(Json, ReadsTheSameWhereverARunOfBlanksOrTextEnds) {
    for (std::size_t length = 0; length < 40; ++length) {
        SCOPED_TRACE(length);
        std::string blanks;
        // Cycles through the four blanks JSON allows.
        for (std::size_t i = 0; i < length; ++i) blanks += " \n\t\r"[i % 4];
        const std::string text(length, 'x');
        // The escaped quote after the text puts an escape at each offset from 0 to 39 of the
        // string, wherever that falls within a block.
        const auto value = JsonValue::Parse(blanks + "{" + blanks + "\"" + text + "\":" + blanks +
                                            "\"" + text + "\\\"\"}" + blanks);
        ASSERT_TRUE(value);
        ASSERT_NE(value->Find(text), nullptr);
        EXPECT_EQ(value->Find(text)->Text(), text + "\"");
        EXPECT_FALSE(JsonValue::Parse("[\"" + text + '\x01' + text + "\"]"))
            << "a control byte in a string";
        EXPECT_FALSE(JsonValue::Parse(blanks + '\v' + "1")) << "a blank JSON does not know";
    }
}

TEST(Json, SaysWhereTheReadingOfWhatIsNoJsonStopped) {
    struct Stop {
        const char* text;
        std::size_t at;
    };
    // Offsets count from 0: in [1,] the reader stops at 3, the bracket where a value was due, and
    // in the unclosed string at 5, the end of the text.
    const Stop kStops[] = {
        {"{", 1}, {"[1,]", 3}, {"[] []", 3}, {"{\"a\" 1}", 5}, {"\"open", 5}, {"", 0},
    };
    for (const Stop& stop : kStops) {
        // A start value none of the stops uses, so an offset left unwritten shows up.
        std::size_t at = 99;
        EXPECT_FALSE(JsonValue::Parse(stop.text, &at).has_value()) << stop.text;
        EXPECT_EQ(at, stop.at) << stop.text;
    }
    std::size_t untouched = 99;
    EXPECT_TRUE(JsonValue::Parse("[]", &untouched).has_value());
    EXPECT_EQ(untouched, 99u);
}

TEST(Json, RefusesNestingPastItsDepth) {
    // The brackets are balanced, so only the depth can be the reason for a refusal; kMaxDepth
    // itself is still accepted.
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    EXPECT_TRUE(JsonValue::Parse(nested(JsonValue::kMaxDepth)).has_value());
    EXPECT_FALSE(JsonValue::Parse(nested(100000)).has_value());
}

}  // namespace
