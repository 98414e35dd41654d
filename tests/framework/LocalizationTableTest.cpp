/*
 * Parses small CSV tables from string literals and checks which keys and texts come out. A row
 * holds a key and then its text, taken from the third cell if the second is empty. Rows without a
 * key or a text are left out, and malformed ones are logged as warnings with their line number.
 */
#include "game/framework/LocalizationTable.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using game::Localization::LocalizationTable;

// Turns a missing key into a visible marker, so that it cannot be mistaken for an empty text.
std::string TextOf(const LocalizationTable& table, std::string_view key) {
    const auto text = table.Find(key);
    return text ? std::string(*text) : "<missing>";
}

TEST(LocalizationTable, ReadsQuotedEmptyAndDuplicateCellsAsTheTableFormatSays) {
    // The first of two rows with the same key wins. In the plain row the table holds a backslash
    // and an n, not a line break.
    const LocalizationTable table = LocalizationTable::Parse(
        "Key,English,Fallback\n"
        "quoted,\"He said \"\"hi\"\", twice\",ignored\n"
        "fallback,,From the third cell\n"
        ",Orphan text\n"
        "quoted,Later duplicate\n"
        "plain,Line one\\nline two\r\n"
        "allEmpty,,\n"
        "pairs,a\"\"b\n",
        "test");
    EXPECT_EQ(TextOf(table, "quoted"), "He said \"hi\", twice");
    EXPECT_EQ(TextOf(table, "fallback"), "From the third cell");
    EXPECT_EQ(TextOf(table, "plain"), "Line one\\nline two");  // expanded only when shown
    // Doubled quotes become one even in a cell that is not quoted as a whole.
    EXPECT_EQ(TextOf(table, "pairs"), "a\"b");
    EXPECT_EQ(TextOf(table, "allEmpty"), "<missing>");
    EXPECT_EQ(TextOf(table, "Key"), "<missing>");  // the header is not a text
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"quoted", "fallback", "plain", "pairs"}));
}

TEST(LocalizationTable, AnEmptyQuotedCellIsEmptyAndTheTextComesFromTheNextCell) {
    const LocalizationTable table = LocalizationTable::Parse(
        "Key,English,Fallback\n"
        "emptyQuoted,\"\",From the third cell\n"
        "onlyQuotes,\"\",\"\"\n"
        "quotedQuote,\"\"\"\"\n",
        "test");
    EXPECT_EQ(TextOf(table, "emptyQuoted"), "From the third cell");
    EXPECT_EQ(TextOf(table, "onlyQuotes"), "<missing>");
    // Four quotes are an enclosing pair around a doubled one, which leaves a single quote.
    EXPECT_EQ(TextOf(table, "quotedQuote"), "\"");
}

// Every way a line can end reads the same table.
TEST(LocalizationTable, LinesEndAtLfCrLfOrALoneCr) {
    // The last row ends in a quoted cell, so its closing quote meets the line end directly, and
    // "\r\n" has to count as one end.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        engine::LogCapture log;
        const std::string csv =
            fmt::format("Key,English{0}hello,Hello{0}bye,\"Bye, then\"{0}", end);
        const LocalizationTable table = LocalizationTable::Parse(csv, "test");
        EXPECT_EQ(table.Keys(), (std::vector<std::string>{"hello", "bye"}))
            << testing::PrintToString(end);
        EXPECT_EQ(TextOf(table, "bye"), "Bye, then");
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST(LocalizationTable, MalformedLinesAreReportedWithTheirNumberAndSkipped) {
    engine::LogCapture log;
    const LocalizationTable table = LocalizationTable::Parse(
        "Key,English\n"
        "good,Fine\n"
        "open,\"Never closed, at all\n"
        "lonely\n"
        "after,Still read\n",
        "Localization/English");
    EXPECT_EQ(TextOf(table, "good"), "Fine");
    EXPECT_EQ(TextOf(table, "after"), "Still read");
    EXPECT_EQ(TextOf(table, "open"), "<missing>");
    EXPECT_EQ(TextOf(table, "lonely"), "<missing>");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Localization/English line 3"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Localization/English line 4"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

}  // namespace
