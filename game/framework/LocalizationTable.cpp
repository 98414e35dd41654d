#include "game/framework/LocalizationTable.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace game::Localization {
namespace {

// Where c first stands in text from pos on, or the text's size.
std::size_t FindFrom(std::string_view text, std::size_t pos, char c) {
    if (pos >= text.size()) return text.size();
    const void* at = std::memchr(text.data() + pos, c, text.size() - pos);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) : text.size();
}

// The end of a quoted cell's content (the closing quote), or none when the quote never closes.
std::optional<std::size_t> ClosingQuote(std::string_view line, std::size_t open) {
    for (std::size_t i = FindFrom(line, open + 1, '"'); i < line.size();
         i = FindFrom(line, i + 2, '"'))
        if (i + 1 == line.size() || line[i + 1] != '"') return i;
    return std::nullopt;
}

// A line's cells as they stand in it (quotes taken off, pairs not yet collapsed), so only the
// cells the table keeps are changed; false when a quote is left open. A line holds no line-break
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

LocalizationTable LocalizationTable::Parse(std::string_view csvText, std::string_view source) {
    LocalizationTable table;
    table.text_.assign(csvText);
    const std::string_view csv = table.text_;
    // About a text for every 32 bytes: the index seldom grows.
    const std::size_t texts = csv.size() / 32 + 1;
    table.entries_.reserve(texts);
    table.Rehash(std::bit_ceil(2 * texts));
    // A kept cell's place in the text, its quote pairs made single where it stands.
    auto keep = [&table](std::string_view cell) {
        Span span{static_cast<std::size_t>(cell.data() - table.text_.data()), cell.size()};
        if (cell.find('"') == std::string_view::npos) return span;
        char* text = table.text_.data() + span.at;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < span.size; ++i) {
            const char c = text[i];
            text[kept++] = c;
            if (c == '"' && i + 1 < span.size && text[i + 1] == '"') ++i;
        }
        span.size = kept;
        return span;
    };
    std::vector<std::string_view> cells;
    int lineNumber = 0;
    // Lines end at LF, CR LF or a lone CR: a table saved with old Mac line ends would otherwise
    // be one header line and load nothing.
    std::size_t newline = FindFrom(csv, 0, '\n');
    std::size_t carriageReturn = FindFrom(csv, 0, '\r');
    for (std::size_t start = 0; start <= csv.size();) {
        if (newline < start) newline = FindFrom(csv, start, '\n');
        if (carriageReturn < start) carriageReturn = FindFrom(csv, start, '\r');
        const std::size_t end = std::min(newline, carriageReturn);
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
                lineNumber, table.View(keep(cells[0])));
            continue;
        }
        for (std::size_t i = 1; i < cells.size(); ++i) {
            if (cells[i].empty()) continue;
            const Span key = keep(cells[0]);
            table.Add(key, keep(cells[i]));
            break;
        }
    }
    return table;
}

std::size_t LocalizationTable::Slot(std::string_view key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>{}(key)&mask;; slot = (slot + 1) & mask)
        if (!slots_[slot] || View(entries_[slots_[slot] - 1].key) == key) return slot;
}

std::optional<std::string_view> LocalizationTable::Find(std::string_view key) const {
    if (slots_.empty()) return std::nullopt;
    const std::size_t entry = slots_[Slot(key)];
    if (!entry) return std::nullopt;
    return View(entries_[entry - 1].text);
}

std::vector<std::string> LocalizationTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_) keys.emplace_back(View(entry.key));
    return keys;
}

void LocalizationTable::Add(Span key, Span text) {
    const std::size_t slot = Slot(View(key));
    if (slots_[slot]) return;
    entries_.push_back({key, text});
    slots_[slot] = entries_.size();
    if (2 * entries_.size() >= slots_.size()) Rehash(2 * slots_.size());
}

void LocalizationTable::Rehash(std::size_t slots) {
    slots_.assign(slots, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) slots_[Slot(View(entries_[i].key))] = i + 1;
}

}  // namespace game::Localization
