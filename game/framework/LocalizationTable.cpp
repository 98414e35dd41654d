#include "game/framework/LocalizationTable.h"

#include "engine/core/Log.h"

#include <cstring>
#include <optional>

namespace game::Localization {
namespace {

// Where c first stands in text from pos on, or the text's size.
std::size_t FindFrom(std::string_view text, std::size_t pos, char c) {
    if (pos >= text.size()) return text.size();
    const void* at = std::memchr(text.data() + pos, c, text.size() - pos);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) : text.size();
}

std::string CollapseQuotePairs(std::string_view cell) {
    if (cell.find('"') == std::string_view::npos) return std::string(cell);
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        out += cell[i];
        if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') ++i;
    }
    return out;
}

// The end of a quoted cell's content (the closing quote), or none when the quote never closes.
std::optional<std::size_t> ClosingQuote(std::string_view line, std::size_t open) {
    for (std::size_t i = FindFrom(line, open + 1, '"'); i < line.size();
         i = FindFrom(line, i + 2, '"'))
        if (i + 1 == line.size() || line[i + 1] != '"') return i;
    return std::nullopt;
}

// A line's cells as they stand in it (quotes taken off, pairs not yet collapsed), so only the
// cells the table keeps are copied; false when a quote is left open. A line holds no line-break
// characters: they end it.
bool SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    std::size_t pos = 0;
    auto skipComma = [&] {
        if (pos < line.size() && line[pos] == ',') ++pos;
    };
    while (pos < line.size()) {
        if (line[pos] == ',') {
            cells.emplace_back();
            ++pos;
            continue;
        }
        if (line[pos] == '"') {
            const auto close = ClosingQuote(line, pos);
            if (!close) return false;
            // "" is an empty cell, not a run of two quote characters that reads as one quote.
            cells.push_back(line.substr(pos + 1, *close - pos - 1));
            pos = *close + 1;
            skipComma();
            continue;
        }
        const std::size_t end = FindFrom(line, pos, ',');
        cells.push_back(line.substr(pos, end - pos));
        pos = end;
        skipComma();
    }
    return true;
}

}  // namespace

LocalizationTable LocalizationTable::Parse(std::string_view csv, std::string_view source) {
    LocalizationTable table;
    // A line a text, about: the table is grown once.
    std::size_t lines = 0;
    for (std::size_t at = FindFrom(csv, 0, '\n'); at < csv.size(); at = FindFrom(csv, at + 1, '\n'))
        ++lines;
    table.texts_.reserve(lines);
    table.keys_.reserve(lines);
    std::vector<std::string_view> cells;
    int lineNumber = 0;
    // Lines end at LF, CR LF or a lone CR: a table saved with old Mac line ends would otherwise
    // be one header line and load nothing.
    std::size_t newline = FindFrom(csv, 0, '\n');
    for (std::size_t start = 0; start <= csv.size();) {
        if (newline < start) newline = FindFrom(csv, start, '\n');
        const std::size_t end = FindFrom(csv.substr(0, newline), start, '\r');
        const std::string_view line = csv.substr(start, end - start);
        start = end + (csv.substr(end, 2) == "\r\n" ? 2 : 1);
        if (++lineNumber == 1) continue;

        if (!SplitCells(line, cells)) {
            engine::Log::Warning(
                "Localization table {} line {}: a quote is left open; line skipped", source,
                lineNumber);
            continue;
        }
        if (cells.empty() || cells[0].empty()) continue;
        if (cells.size() < 2) {
            engine::Log::Warning(
                "Localization table {} line {}: key '{}' has no text column; line skipped", source,
                lineNumber, CollapseQuotePairs(cells[0]));
            continue;
        }
        for (std::size_t i = 1; i < cells.size(); ++i) {
            if (cells[i].empty()) continue;
            table.Add(CollapseQuotePairs(cells[0]), CollapseQuotePairs(cells[i]));
            break;
        }
    }
    return table;
}

const std::string* LocalizationTable::Find(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

void LocalizationTable::Add(std::string key, std::string text) {
    const auto [at, added] = texts_.try_emplace(std::move(key), std::move(text));
    if (added) keys_.push_back(at->first);
}

}  // namespace game::Localization
