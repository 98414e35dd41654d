#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::Localization {

// The texts of one language by key, read from its CSV table.
//
// Line 1 is a header. Every later line is a key followed by text cells: a cell is empty (two
// commas in a row), a double-quoted text in which commas and doubled quotes may appear, or an
// unquoted run without comma; doubled quotes become one. A line's text is its first non-empty
// cell after the key; lines without a key add nothing, and the first of two equal keys stays.
// Lines that cannot be read (a quote left open, no text column) are reported with their line
// number and skipped.
class LocalizationTable {
public:
    // source names the table in the reports.
    static LocalizationTable Parse(std::string_view csv, std::string_view source);

    // None when the table lacks the key; a view into the table.
    std::optional<std::string_view> Find(std::string_view key) const;
    // In the order of the table.
    std::vector<std::string> Keys() const;

private:
    // A cell's place in text_: kept as offsets, so a moved table still holds its texts.
    struct Span {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    struct Entry {
        Span key;
        Span text;
    };

    std::string_view View(Span span) const {
        return std::string_view(text_).substr(span.at, span.size);
    }
    // The slot of key in slots_ (not empty): its entry's, or the empty one where it would go.
    std::size_t Slot(std::string_view key) const;
    void Add(Span key, Span text);
    void Rehash(std::size_t slots);

    // The table's own copy of its text, each kept cell with its quote pairs made single in place.
    std::string text_;
    std::vector<Entry> entries_;  // in table order
    // Open addressing over entries_, a power of two long: an entry's number plus one, zero for
    // an empty slot.
    std::vector<std::size_t> slots_;
};

}  // namespace game::Localization
