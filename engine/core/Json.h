#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

namespace detail {
struct JsonStore;
}

// A JSON value read by a small one-pass reader, for the data tables read at start-up (a general
// library spends most of its time per character on bookkeeping these tables never need).
// Members stay in the order they stand in the text; a number keeps the text it was written as.
// The whole document lives in one store the parsed value owns: its texts are views into one copy
// of the text (escapes decoded in place) and its arrays and members lie side by side, so a table
// costs a few allocations, not some for every value. Values inside it live as long as the value
// Parse gave; a value moves but is never copied.
class JsonValue {
public:
    enum class Kind : unsigned char { Null, Boolean, Integer, Number, String, Array, Object };
    using Member = std::pair<std::string_view, JsonValue>;

    // The value the whole text holds; none when it is no JSON (or nests deeper than kMaxDepth),
    // and then stoppedAt, when given, is the offset of the byte the reading stopped at.
    static std::optional<JsonValue> Parse(std::string_view text, std::size_t* stoppedAt = nullptr);
    static constexpr int kMaxDepth = 64;

    JsonValue() = default;
    JsonValue(JsonValue&& other) noexcept { Take(other); }
    JsonValue& operator=(JsonValue&& other) noexcept;
    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;
    ~JsonValue() {
        if (store_) Release();
    }

    Kind kind() const { return kind_; }
    bool IsBoolean() const { return kind_ == Kind::Boolean; }
    // A number written without fraction or exponent that fits a long long.
    bool IsInteger() const { return kind_ == Kind::Integer; }
    bool IsNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    bool Boolean() const { return boolean_; }
    long long Integer() const { return kind_ == Kind::Integer ? integer_ : 0; }
    // Any number, as the nearest double.
    double Number() const {
        if (kind_ == Kind::Integer) return static_cast<double>(integer_);
        return kind_ == Kind::Number ? number_ : 0.0;
    }
    // A string's text, or a number's text as written.
    std::string_view Text() const {
        return kind_ == Kind::String || IsNumber() ? std::string_view(text_, size_)
                                                   : std::string_view();
    }
    std::span<const JsonValue> Items() const {
        return kind_ == Kind::Array ? std::span<const JsonValue>(items_, size_)
                                    : std::span<const JsonValue>();
    }
    std::span<const Member> Members() const {
        return kind_ == Kind::Object ? std::span<const Member>(members_, size_)
                                     : std::span<const Member>();
    }
    // An object's member of that name (the last, when the name is there twice), or null.
    const JsonValue* Find(std::string_view key) const;
    // Finds many names in one walk over the members: found[i] becomes what Find(names[i])
    // gives (found holds a place for every name). The first member whose name is none of names,
    // or null.
    const Member* Pick(std::span<const std::string_view> names,
                       std::span<const JsonValue*> found) const;

    // The value as compact JSON text.
    std::string Dump() const;

private:
    friend class JsonReader;
    void DumpTo(std::string& out) const;
    void Take(JsonValue& other) noexcept {
        kind_ = other.kind_;
        boolean_ = other.boolean_;
        size_ = other.size_;
        integer_ = other.integer_;
        text_ = other.text_;
        store_ = std::exchange(other.store_, nullptr);
        other.kind_ = Kind::Null;
        other.size_ = 0;
    }
    void Release() noexcept;

    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    // A text's bytes, or how many items or members.
    std::size_t size_ = 0;
    union {
        long long integer_ = 0;
        double number_;
    };
    union {
        const char* text_ = nullptr;
        const JsonValue* items_;
        const Member* members_;
    };
    // Only the document's value owns the store; the values inside it hold none.
    detail::JsonStore* store_ = nullptr;
};

}  // namespace engine
