#include "engine/core/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;  // a byte-order mark
    }

    std::optional<JsonValue> Document() {
        JsonValue value;
        if (!Read(value, 0)) return std::nullopt;
        SkipSpace();
        if (pos_ != text_.size()) return std::nullopt;
        return value;
    }

    std::size_t position() const { return std::min(pos_, text_.size()); }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }

    static bool IsSpace(char c) {
        constexpr std::uint64_t kSpaces =
            (1ull << ' ') | (1ull << '\n') | (1ull << '\r') | (1ull << '\t');
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' && ((kSpaces >> byte) & 1u);
    }

    static bool IsPlain(char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && c != '"' && c != '\\';
    }

    void SkipSpace() {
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
        return pos;
    }

    bool Consume(char c) {
        SkipSpace();
        if (AtEnd() || Peek() != c) return false;
        ++pos_;
        return true;
    }

    bool Word(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    bool Read(JsonValue& value, int depth) {
        SkipSpace();
        if (AtEnd() || depth > JsonValue::kMaxDepth) return false;
        switch (Peek()) {
            case '{':
                value.kind_ = JsonValue::Kind::Object;
                return ReadObject(value, depth);
            case '[':
                value.kind_ = JsonValue::Kind::Array;
                return ReadArray(value, depth);
            case '"':
                value.kind_ = JsonValue::Kind::String;
                return ReadString(value.text_);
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
                return ReadNumber(value);
        }
    }

    // Room for a few at once: most objects and arrays in a table hold several.
    static constexpr std::size_t kFirstRoom = 8;

    bool ReadObject(JsonValue& value, int depth) {
        ++pos_;
        if (Consume('}')) return true;
        value.members_.reserve(kFirstRoom);
        do {
            SkipSpace();
            if (AtEnd() || Peek() != '"') return false;
            // Key and value are read into the member in place, not moved into it.
            JsonValue::Member& member = value.members_.emplace_back();
            if (!ReadString(member.first) || !Consume(':') || !Read(member.second, depth + 1))
                return false;
        } while (Consume(','));
        return Consume('}');
    }

    bool ReadArray(JsonValue& value, int depth) {
        ++pos_;
        if (Consume(']')) return true;
        value.items_.reserve(kFirstRoom);
        do {
            if (!Read(value.items_.emplace_back(), depth + 1)) return false;
        } while (Consume(','));
        return Consume(']');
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
        value.text_.assign(text_.substr(start, pos_ - start));
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        if (whole && std::from_chars(first, last, value.integer_).ec == std::errc()) {
            value.kind_ = JsonValue::Kind::Integer;
            value.number_ = static_cast<double>(value.integer_);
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
        if (text_.size() - pos_ < 4) return -1;
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(text_[pos_++]);
            if (digit < 0) return -1;
            unit = unit * 16 + digit;
        }
        return unit;
    }

    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // A \u escape, a surrogate pair taken together; a lone surrogate is no text.
    bool Escaped(std::string& out) {
        const int unit = CodeUnit();
        if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
        if (unit < 0xD800 || unit > 0xDBFF) {
            AppendUtf8(out, static_cast<std::uint32_t>(unit));
            return true;
        }
        if (!Word("\\u")) return false;
        const int low = CodeUnit();
        if (low < 0xDC00 || low > 0xDFFF) return false;
        AppendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) +
                            (static_cast<std::uint32_t>(low) - 0xDC00));
        return true;
    }

    // Bytes other than quotes, backslashes and control characters are taken as they stand.
    bool ReadString(std::string& out) {
        ++pos_;
        while (!AtEnd()) {
            const std::size_t run = PlainRunEnd(pos_);
            out.append(text_.substr(pos_, run - pos_));
            pos_ = run;
            if (AtEnd()) return false;
            const char c = text_[pos_++];
            if (c == '"') return true;
            if (c != '\\' || AtEnd()) return false;
            switch (text_[pos_++]) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    if (!Escaped(out)) return false;
                    break;
                default:
                    return false;
            }
        }
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::size_t* stoppedAt) {
    JsonReader reader(text);
    std::optional<JsonValue> value = reader.Document();
    if (!value && stoppedAt) *stoppedAt = reader.position();
    return value;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (auto member = members_.rbegin(); member != members_.rend(); ++member)
        if (member->first == key) return &member->second;
    return nullptr;
}

const JsonValue::Member* JsonValue::Pick(std::span<const std::string_view> names,
                                         std::span<const JsonValue*> found) const {
    if (found.size() != names.size()) throw std::logic_error("Pick wants a place for every name");
    std::fill(found.begin(), found.end(), nullptr);
    const Member* unknown = nullptr;
    for (const Member& member : members_) {
        const std::string_view key = member.first;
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
            out += text_;
            return;
        case Kind::String:
            DumpString(out, text_);
            return;
        case Kind::Array:
            out += '[';
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (i > 0) out += ',';
                items_[i].DumpTo(out);
            }
            out += ']';
            return;
        case Kind::Object:
            out += '{';
            for (std::size_t i = 0; i < members_.size(); ++i) {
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
