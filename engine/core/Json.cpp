/*
 * JSON text is parsed into a tree of values and a tree is written back as text. Parse copies the
 * text into a JsonStore, runs a JsonReader over the copy once by recursive descent, and hands the
 * store to the root value. Strings, keys and number texts in the tree are views of that copy, and
 * arrays and members lie in the store's blocks, so nested values are usable only while the store
 * lives. Dump walks the same tree and writes it without blanks.
 */
#include "engine/core/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace detail {

// The parsed document: one copy of its text, and blocks that its arrays and members are laid in
// one after the other.
struct JsonStore {
    // Escapes are decoded inside this buffer, so it must be writable and must not be reallocated
    // once reading has begun.
    std::unique_ptr<char[]> text;
    std::vector<std::unique_ptr<std::byte[]>> blocks;
    std::byte* next = nullptr;
    std::size_t left = 0;
    // The least size of the next block; it has to be set before the first call of Room.
    std::size_t blockSize = 0;

    // Room for count values of type T (their sizes keep the next one aligned).
    template <class T>
    T* Room(std::size_t count) {
        // A block from new starts at an address aligned for 8 bytes at least, and sizes in
        // multiples of 8 keep next that way.
        static_assert(alignof(T) <= 8 && sizeof(T) % 8 == 0);
        const std::size_t bytes = count * sizeof(T);
        // What is left of the old block is given up: with 40 bytes left, a request for 64 opens a
        // new block.
        if (bytes > left) Grow(bytes);
        T* at = reinterpret_cast<T*>(next);
        next += bytes;
        left -= bytes;
        // The memory is raw, so the caller must construct the values. Freeing the blocks runs no
        // destructors, so what is laid here must not own anything that needs one.
        return at;
    }

    void Grow(std::size_t bytes) {
        // A request larger than blockSize gets a block of its own size: with blockSize 256, a
        // request for 1000 bytes makes a block of 1000, and the next one is at least 512.
        const std::size_t size = std::max(bytes, blockSize);
        blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        next = blocks.back().get();
        left = size;
        blockSize *= 2;
    }
};

}  // namespace detail

class JsonReader {
public:
    // buf_ and text_ cover the same bytes: reading goes through text_, and decoded strings are
    // written through buf_.
    JsonReader(char* text, std::size_t size, detail::JsonStore& store)
        : buf_(text), text_(text, size), store_(store) {
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;  // a byte-order mark
    }

    // Only blanks may follow the value: "1 2" fails with the position at 2, on the second number.
    bool Document(JsonValue& value) {
        if (!Read(value, 0)) return false;
        SkipSpace();
        return pos_ == text_.size();
    }

    // After a failure this is where reading gave up: for "[1,]" it is 3, the bracket found where a
    // value was due.
    std::size_t position() const { return std::min(pos_, text_.size()); }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }

    static bool IsSpace(char c) {
        // One bit for each blank, at the index of its character code. The test against ' ' comes
        // first, as it keeps the shift below 64.
        constexpr std::uint64_t kSpaces =
            (1ull << ' ') | (1ull << '\n') | (1ull << '\r') | (1ull << '\t');
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' && ((kSpaces >> byte) & 1u);
    }

    // Bytes from 0x80 up count as plain, so UTF-8 sequences pass through without being checked.
    static bool IsPlain(char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && c != '"' && c != '\\';
    }

    void SkipSpace() {
        // Most tokens follow the last one at once, or after one blank.
        if (AtEnd() || !IsSpace(Peek())) return;
        ++pos_;
#if defined(__SSE2__)
        // Tables are indented: whole runs of blanks are passed sixteen bytes at a time.
        while (text_.size() - pos_ >= 16) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + pos_));
            const __m128i blank =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                          _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                             _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                          _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))));
            // Each set bit marks a byte that is no blank, and the lowest one is the next token:
            // three blanks before a '{' give 3. The mask drops the upper 16 bits, which the
            // inversion sets and which would otherwise keep the result from ever being zero.
            const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
            if (other) {
                pos_ += static_cast<std::size_t>(__builtin_ctz(other));
                return;
            }
            pos_ += 16;
        }
#endif
        while (!AtEnd() && IsSpace(Peek())) ++pos_;
    }

    // Where the run of plain string bytes from pos on ends.
    std::size_t PlainRunEnd(std::size_t pos) const {
#if defined(__SSE2__)
        while (text_.size() - pos >= 16) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + pos));
            // The larger of a byte and 0x1F is 0x1F just for the control characters. SSE2 compares
            // bytes for order only as signed, which would take those from 0x80 up for small ones.
            const __m128i control =
                _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(0x1F)), _mm_set1_epi8(0x1F));
            const __m128i stop =
                _mm_or_si128(control, _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
            if (const int found = _mm_movemask_epi8(stop))
                return pos + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(found)));
            pos += 16;
        }
#endif
        while (pos < text_.size() && IsPlain(text_[pos])) ++pos;
        // Without a stop this is the size of the text, so callers must check for the end before
        // they read there.
        return pos;
    }

    // Blanks are passed even when c does not follow. A failed call thus leaves pos_ on the next
    // token, ready for a try with another character.
    bool Consume(char c) {
        SkipSpace();
        if (AtEnd() || Peek() != c) return false;
        ++pos_;
        return true;
    }

    // A compare of a known length, which the compiler does in place.
    template <std::size_t N>
    bool Word(const char (&word)[N]) {
        // N counts the closing zero as well. What comes after the word is not looked at: "truex"
        // passes here, and the caller then fails on the x.
        constexpr std::size_t length = N - 1;
        if (text_.size() - pos_ < length || std::memcmp(text_.data() + pos_, word, length) != 0)
            return false;
        pos_ += length;
        return true;
    }

    // The value must be a fresh one: null, false and empty containers leave some fields unwritten
    // and rely on what a new value holds.
    bool Read(JsonValue& value, int depth) {
        SkipSpace();
        // The root has depth 0 and each container adds one. The limit bounds the recursion, so
        // that deeply nested text fails instead of exhausting the stack.
        if (AtEnd() || depth > JsonValue::kMaxDepth) return false;
        switch (Peek()) {
            case '{':
                value.kind_ = JsonValue::Kind::Object;
                return ReadObject(value, depth);
            case '[':
                value.kind_ = JsonValue::Kind::Array;
                return ReadArray(value, depth);
            case '"': {
                value.kind_ = JsonValue::Kind::String;
                std::string_view text;
                if (!ReadString(text)) return false;
                value.text_ = text.data();
                value.size_ = text.size();
                return true;
            }
            case 't':
                value.kind_ = JsonValue::Kind::Boolean;
                value.boolean_ = true;
                return Word("true");
            case 'f':
                value.kind_ = JsonValue::Kind::Boolean;
                return Word("false");
            case 'n':
                return Word("null");
            default:
                // Any other character ends up here too, and is refused for want of a digit.
                return ReadNumber(value);
        }
    }

    // An array's items and an object's members wait on these stacks until the last is read,
    // then move into the store side by side.
    static constexpr std::size_t kFirstRoom = 32;

    // Entries below first belong to enclosing containers that are still being read, so only those
    // from first on are moved. In [1,[2,3]] the inner array starts at 1, moves 2 and 3 out, and is
    // then itself pushed at index 1 beside the 1 of the outer array.
    template <class T>
    const T* Settle(std::vector<T>& stack, std::size_t first) {
        T* out = store_.Room<T>(stack.size() - first);
        // The room holds no objects yet, so the entries are constructed there, not assigned.
        std::uninitialized_move(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end(),
                                out);
        stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
        return out;
    }

    bool ReadObject(JsonValue& value, int depth) {
        ++pos_;
        if (Consume('}')) return true;
        if (members_.empty()) members_.reserve(kFirstRoom);
        const std::size_t first = members_.size();
        do {
            SkipSpace();
            // ReadString steps over the first byte without looking at it, so the quote is checked
            // here. This also refuses a comma right before the closing brace.
            if (AtEnd() || Peek() != '"') return false;
            std::string_view key;
            // A local, not a slot in members_: reading a nested object pushes onto the same stack,
            // which may reallocate and would leave a reference into it dangling.
            JsonValue member;
            if (!ReadString(key) || !Consume(':') || !Read(member, depth + 1)) return false;
            members_.emplace_back(key, std::move(member));
        } while (Consume(','));
        if (!Consume('}')) return false;
        // Counted before Settle, which takes these entries off the stack. Members with the same
        // key are all kept.
        value.size_ = members_.size() - first;
        value.members_ = Settle(members_, first);
        return true;
    }

    bool ReadArray(JsonValue& value, int depth) {
        ++pos_;
        if (Consume(']')) return true;
        if (items_.empty()) items_.reserve(kFirstRoom);
        const std::size_t first = items_.size();
        do {
            // Local for the same reason as an object's member: nested arrays share items_.
            JsonValue item;
            if (!Read(item, depth + 1)) return false;
            items_.push_back(std::move(item));
        } while (Consume(','));
        if (!Consume(']')) return false;
        value.size_ = items_.size() - first;
        value.items_ = Settle(items_, first);
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool ReadNumber(JsonValue& value) {
        const std::size_t start = pos_;
        auto digits = [&] {
            const std::size_t from = pos_;
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
            return pos_ > from;
        };
        if (!AtEnd() && Peek() == '-') ++pos_;
        // A leading zero stands alone: "012" ends after the 0, and the caller then fails on the 1.
        if (!AtEnd() && Peek() == '0')
            ++pos_;
        else if (!digits())
            return false;
        bool whole = true;
        if (!AtEnd() && Peek() == '.') {
            ++pos_;
            whole = false;
            if (!digits()) return false;
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            ++pos_;
            whole = false;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++pos_;
            if (!digits()) return false;
        }
        // The text is kept beside the value so that a dump repeats the number as it was written:
        // 1.50 stays 1.50.
        value.text_ = text_.data() + start;
        value.size_ = pos_ - start;
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        // Up to 18 digits always fit: summed here, as most numbers in a table are short.
        const bool negative = first[0] == '-';
        // The sign is not counted as a digit: "-42" has size 3 and two digits, sums to 42 and is
        // stored as -42.
        if (whole && value.size_ - negative <= 18) {
            long long sum = 0;
            for (const char* digit = first + negative; digit != last; ++digit)
                sum = sum * 10 + (*digit - '0');
            value.integer_ = negative ? -sum : sum;
            value.kind_ = JsonValue::Kind::Integer;
            return true;
        }
        // Longer whole numbers may still fit: 9223372036854775807 becomes an Integer, while
        // 9223372036854775808 is refused here and read as a floating-point Number below.
        if (whole && std::from_chars(first, last, value.integer_).ec == std::errc()) {
            value.kind_ = JsonValue::Kind::Integer;
            return true;
        }
        value.kind_ = JsonValue::Kind::Number;
        // Out of range reads as the infinity it rounds to.
        if (std::from_chars(first, last, value.number_).ec == std::errc::result_out_of_range)
            value.number_ = first[0] == '-' ? -HUGE_VAL : HUGE_VAL;
        return true;
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // The four hex digits after a \u, or -1.
    int CodeUnit() {
        // Checked once for all four, so the loop can read without looking for the end.
        if (text_.size() - pos_ < 4) return -1;
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(text_[pos_++]);
            if (digit < 0) return -1;
            // For 00e9 the unit goes 0, 0, 14 and then 14 * 16 + 9 = 233.
            unit = unit * 16 + digit;
        }
        return unit;
    }

    // Writes at out, which the reading has passed: an escape is never shorter than its bytes.
    void AppendUtf8(std::size_t& out, std::uint32_t code) {
        auto put = [&](std::uint32_t byte) { buf_[out++] = static_cast<char>(byte); };
        // The lead byte takes the top bits and each further byte six more: 0xE9 gives 0xC3 (0xC0 |
        // 3) and 0xA9 (0x80 | 0x29).
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | (code >> 6));
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | (code >> 12));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | (code >> 18));
            put(0x80 | ((code >> 12) & 0x3F));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }

    // A \u escape, a surrogate pair taken together; a lone surrogate is no text.
    bool Escaped(std::size_t& out) {
        const int unit = CodeUnit();
        // A low surrogate cannot come first; a failed CodeUnit is refused by the same test.
        if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
        if (unit < 0xD800 || unit > 0xDBFF) {
            AppendUtf8(out, static_cast<std::uint32_t>(unit));
            return true;
        }
        // The second half has to follow at once, as an escape of its own.
        if (!Word("\\u")) return false;
        const int low = CodeUnit();
        // The -1 of a failed CodeUnit lies below 0xDC00, so it needs no test of its own.
        if (low < 0xDC00 || low > 0xDFFF) return false;
        // Each half gives ten bits: for d83d and de00 this is 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        AppendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) +
                            (static_cast<std::uint32_t>(low) - 0xDC00));
        return true;
    }

    // Bytes other than quotes, backslashes and control characters are taken as they stand; a
    // string with escapes is decoded where it stands, so the text is a view of the store's copy.
    // Most strings in a table have no escape: they end at the first stop.
    [[gnu::always_inline]] bool ReadString(std::string_view& text) {
        const std::size_t start = ++pos_;
        const std::size_t run = PlainRunEnd(start);
        if (run < text_.size() && text_[run] == '"') {
            text = std::string_view(buf_ + start, run - start);
            pos_ = run + 1;
            return true;
        }
        // pos_ still stands at start, so the plain run is passed once more there. Strings that end
        // too early or hold a control character also take this way and fail.
        return ReadEscapedString(start, text);
    }

    bool ReadEscapedString(std::size_t start, std::string_view& text) {
        // It never gets ahead of pos_, so writing at end cannot overwrite bytes still to be read.
        std::size_t end = pos_;  // where the decoded bytes end
        while (!AtEnd()) {
            const std::size_t run = PlainRunEnd(pos_);
            // Until the first escape both positions are equal and nothing moves. After it the
            // later runs close the gap: in a\nb the line feed replaces the backslash, and b moves
            // down one byte, over the n. The ranges may overlap, hence memmove.
            if (end != pos_) std::memmove(buf_ + end, buf_ + pos_, run - pos_);
            end += run - pos_;
            pos_ = run;
            if (AtEnd()) return false;
            const char c = text_[pos_++];
            if (c == '"') {
                text = std::string_view(buf_ + start, end - start);
                return true;
            }
            // A stop that is neither quote nor backslash is a bare control character, which a
            // string may not hold.
            if (c != '\\' || AtEnd()) return false;
            char decoded = 0;
            switch (text_[pos_++]) {
                case '"':
                    decoded = '"';
                    break;
                case '\\':
                    decoded = '\\';
                    break;
                case '/':
                    decoded = '/';
                    break;
                case 'b':
                    decoded = '\b';
                    break;
                case 'f':
                    decoded = '\f';
                    break;
                case 'n':
                    decoded = '\n';
                    break;
                case 'r':
                    decoded = '\r';
                    break;
                case 't':
                    decoded = '\t';
                    break;
                case 'u':
                    // Escaped has already written its bytes and moved end, so the single-byte
                    // write below the switch is skipped.
                    if (!Escaped(end)) return false;
                    continue;
                default:
                    return false;
            }
            buf_[end++] = decoded;
        }
        return false;
    }

    char* buf_;
    std::string_view text_;
    detail::JsonStore& store_;
    std::size_t pos_ = 0;
    // Both stacks are shared by all nesting levels, which spares each container a growing vector
    // of its own; each level remembers where its entries begin.
    std::vector<JsonValue> items_;
    std::vector<JsonValue::Member> members_;
};

// The caller's text is no longer needed once this returns. stoppedAt is written only on failure,
// as a byte offset into that text, counting a byte-order mark.
std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::size_t* stoppedAt) {
    auto store = std::make_unique<detail::JsonStore>();
    store->text = std::make_unique_for_overwrite<char[]>(text.size());
    // The data of an empty view may be null, which memcpy does not allow even for zero bytes.
    if (!text.empty()) std::memcpy(store->text.get(), text.data(), text.size());
    // Tables take about three times their text in values; the blocks after the first double.
    store->blockSize = std::clamp<std::size_t>(text.size() * 3, 256, 64 * 1024);
    JsonValue value;
    JsonReader reader(store->text.get(), text.size(), *store);
    if (!reader.Document(value)) {
        if (stoppedAt) *stoppedAt = reader.position();
        return std::nullopt;
    }
    // Ownership passes to the root only on success; on the failing path the unique_ptr frees the
    // store.
    value.store_ = store.release();
    return value;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    // Without this test, assigning a root to itself would delete the store it goes on using.
    if (this != &other) {
        if (store_) Release();
        Take(other);
    }
    return *this;
}

// store_ is not cleared, so the caller must give it a new value or be done with the object.
void JsonValue::Release() noexcept {
    delete store_;
}

// The search runs from the back so that the last of several equal keys wins: {"a":1,"a":2} gives
// 2.
const JsonValue* JsonValue::Find(std::string_view key) const {
    const std::span<const Member> members = Members();
    for (auto member = members.rbegin(); member != members.rend(); ++member)
        if (member->first == key) return &member->second;
    return nullptr;
}

// One pass over the members fills found, where index i belongs to names[i] and null means absent.
// The result is the first member whose key is not among the names, or null when there is none. A
// name listed twice is filled only at its first place.
const JsonValue::Member* JsonValue::Pick(std::span<const std::string_view> names,
                                         std::span<const JsonValue*> found) const {
    if (found.size() != names.size()) throw std::logic_error("Pick wants a place for every name");
    std::fill(found.begin(), found.end(), nullptr);
    const Member* unknown = nullptr;
    for (const Member& member : Members()) {
        const std::string_view key = member.first;
        // The sizes are compared first, so once the key is known not to be empty, names[i][0]
        // exists as well.
        std::size_t i = 0;
        // Most names differ in their first letter: no compare of the rest is called for them.
        while (i < names.size() && (names[i].size() != key.size() ||
                                    (!key.empty() && names[i][0] != key[0]) || names[i] != key))
            ++i;
        if (i < names.size())
            found[i] = &member.second;
        else if (!unknown)
            unknown = &member;
    }
    return unknown;
}

std::string JsonValue::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

namespace {

void DumpString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: UTF-8 bytes would be negative there and
                // be taken for control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

// Appends to out and keeps what is already there, so nested values write straight into one string.
void JsonValue::DumpTo(std::string& out) const {
    switch (kind_) {
        case Kind::Null:
            out += "null";
            return;
        case Kind::Boolean:
            out += boolean_ ? "true" : "false";
            return;
        case Kind::Integer:
        case Kind::Number:
            // The source text is written, not the converted value, so no digits are lost to
            // rounding.
            out += Text();
            return;
        case Kind::String:
            DumpString(out, Text());
            return;
        case Kind::Array:
            out += '[';
            for (std::size_t i = 0; i < size_; ++i) {
                if (i > 0) out += ',';
                items_[i].DumpTo(out);
            }
            out += ']';
            return;
        case Kind::Object:
            out += '{';
            // Members come out in the order they were read, repeated keys included.
            for (std::size_t i = 0; i < size_; ++i) {
                if (i > 0) out += ',';
                DumpString(out, members_[i].first);
                out += ':';
                members_[i].second.DumpTo(out);
            }
            out += '}';
            return;
    }
}

}  // namespace engine
