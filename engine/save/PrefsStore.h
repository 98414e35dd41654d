#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

// Where saved preferences live. Every Put and Erase is durable when it returns.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    virtual const PrefValue* Find(std::string_view key) const = 0;
    virtual void Put(std::string_view key, PrefValue value) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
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
    std::map<std::string, PrefValue, std::less<>> values_;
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
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // The backend the static calls use; the player installs its own.
    static void Install(PrefsBackend* backend);
    static PrefsBackend* Installed();
};

}  // namespace engine
