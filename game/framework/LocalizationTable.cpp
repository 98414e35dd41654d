#include "game/framework/LocalizationTable.h"

#include "engine/core/Log.h"

#include <optional>

namespace game::Localization {
namespace {

bool IsCellEnd(char c) {
    return c == ',' || c == '\r' || c == '\n';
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
    std::size_t i = open + 1;
    while (i < line.size()) {
        if (line[i] != '"') {
            ++i;
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            i += 2;
        } else {
            return i;
        }
    }
    return std::nullopt;
}

// A line's cells as they stand in it (quotes taken off, pairs not yet collapsed), so only the
// cells the table keeps are copied; false when a quote is left open.
bool SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    std::size_t pos = 0;
    auto skipComma = [&] {
        if (pos < line.size() && line[pos] == ',') ++pos;
    };
    while (pos < line.size()) {
        if (IsCellEnd(line[pos])) {
            cells.emplace_back();
            ++pos;  // a comma ends the empty cell; a stray line-break character is passed over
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
        std::size_t end = pos;
        while (end < line.size() && !IsCellEnd(line[end])) ++end;
        cells.push_back(line.substr(pos, end - pos));
        pos = end;
        skipComma();
    }
    return true;
}

}  // namespace

LocalizationTable LocalizationTable::Parse(std::string_view csv, std::string_view source) {
    LocalizationTable table;
    std::vector<std::string_view> cells;
    int lineNumber = 0;
    // Lines end at LF, CR LF or a lone CR: a table saved with old Mac line ends would otherwise
    // be one header line and load nothing.
    for (std::size_t start = 0; start <= csv.size();) {
        // A plain scan: find_first_of asks memchr about each character.
        std::size_t end = start;
        while (end < csv.size() && csv[end] != '\r' && csv[end] != '\n') ++end;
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
    auto it = texts_.find(std::string(key));
    return it == texts_.end() ? nullptr : &it->second;
}

void LocalizationTable::Add(std::string key, std::string text) {
    const auto [at, added] = texts_.try_emplace(std::move(key), std::move(text));
    if (added) keys_.push_back(at->first);
}

}  // namespace game::Localization
