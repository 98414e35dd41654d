#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A JSON value read by a small one-pass reader, for the data tables read at start-up (a general
// library spends most of its time per character on bookkeeping these tables never need).
// Members stay in the order they stand in the text; a number keeps the text it was written as.
class JsonValue {
public:
    enum class Kind { Null, Boolean, Integer, Number, String, Array, Object };
    using Member = std::pair<std::string, JsonValue>;

    // The value the whole text holds; none when it is no JSON (or nests deeper than kMaxDepth),
    // and then stoppedAt, when given, is the offset of the byte the reading stopped at.
    static std::optional<JsonValue> Parse(std::string_view text, std::size_t* stoppedAt = nullptr);
    static constexpr int kMaxDepth = 64;

    Kind kind() const { return kind_; }
    bool IsBoolean() const { return kind_ == Kind::Boolean; }
    // A number written without fraction or exponent that fits a long long.
    bool IsInteger() const { return kind_ == Kind::Integer; }
    bool IsNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    bool Boolean() const { return boolean_; }
    long long Integer() const { return integer_; }
    // Any number, as the nearest double.
    double Number() const { return number_; }
    // A string's text, or a number's text as written.
    const std::string& Text() const { return text_; }
    const std::vector<JsonValue>& Items() const { return items_; }
    const std::vector<Member>& Members() const { return members_; }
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

    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    long long integer_ = 0;
    double number_ = 0.0;
    std::string text_;
    std::vector<JsonValue> items_;
    std::vector<Member> members_;
};

}  // namespace engine
