#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

    // Null when the table lacks the key.
    const std::string* Find(std::string_view key) const;
    // In the order of the table.
    const std::vector<std::string>& Keys() const { return keys_; }

private:
    void Add(std::string key, std::string text);

    // Looked up by a view of the key, without making a string of it.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> texts_;
    std::vector<std::string> keys_;
};

}  // namespace game::Localization
