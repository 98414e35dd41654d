#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

// Keys found by their hash without a string made for the search: the game reads several saved
// values every frame.
struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};
using PrefTable = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

// Where saved preferences live. Every Put and Erase is saved when it returns: a killed process
// loses none of them.
class PrefsBackend {
public:
    // One that is destroyed while installed is uninstalled, and its open batch forgotten.
    virtual ~PrefsBackend();
    virtual const PrefValue* Find(std::string_view key) const = 0;
    virtual void Put(std::string_view key, PrefValue value) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
    // Writes between BeginBatch and CommitBatch are saved together: a kill keeps all or none.
    virtual void BeginBatch() {}
    virtual void CommitBatch() {}
    // Does the slow part of saving (a disk sync) now, at a moment a player cannot feel it.
    virtual void Flush() {}
};

// Preferences kept in memory only (tests, or when no file can be used).
class MemoryPrefs : public PrefsBackend {
public:
    const PrefValue* Find(std::string_view key) const override;
    void Put(std::string_view key, PrefValue value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    std::size_t Size() const { return values_.size(); }

protected:
    PrefTable values_;
};

// The game's saved preferences: one flat store of ints, floats and strings.
// A get of a missing key, or of a key holding another type, gives the default.
class PrefsStore {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // A saved number the game can use: an int outside [least, most], or a float that is not
    // finite or lies outside them, is replaced by the default, with a warning naming the key.
    static int GetIntIn(std::string_view key, int defaultValue, int least,
                        int most = std::numeric_limits<int>::max());
    static float GetFloatIn(std::string_view key, float defaultValue, float least,
                            float most = std::numeric_limits<float>::max());
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Keys that change together: every set and delete while a Batch lives is saved in one
    // write when the outermost Batch ends (inner batches join it), also when it ends by an
    // exception, as reads see the new values at once. Installing another backend saves an open
    // batch first; the Batch objects still alive then end without effect.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        unsigned generation_;
    };

    // Saving's slow part, done where a player cannot feel it (scene loads, the quit). Waits
    // for the outermost batch to end when one is open.
    static void Flush();

    // The backend the static calls use; the player installs its own.
    static void Install(PrefsBackend* backend);
    static PrefsBackend* Installed();
};

// A sum of saved counters that stops at the ends of int instead of overflowing.
constexpr int AddSaturated(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
constexpr int SubtractSaturated(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace engine
