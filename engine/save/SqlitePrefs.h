#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/save/PrefsStore.h"

namespace engine {

// Preferences saved in an SQLite file. Every row is loaded into memory at open and reads come
// from there; each Put and Erase is written through and synced to disk before it returns.
//
// Nothing here throws into the game. A damaged file is moved aside to
// "<path>.damaged-<UTC time>" and a fresh one is started; if no file can be used at all, the
// preferences are kept in memory for this run. A write that fails at run time is logged and the
// value is still kept in memory.
class SqlitePrefs : public MemoryPrefs {
public:
    explicit SqlitePrefs(std::string path);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    void Put(std::string_view key, PrefValue value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;

    const std::string& path() const { return path_; }
    // False when no file could be used, so nothing set this run outlives it.
    bool IsPersistent() const { return file_ != nullptr; }

private:
    class File;

    // Null on failure, which is logged unless it is damage and damage is given to report it.
    std::unique_ptr<File> OpenFile(std::string* damage);
    bool MoveAside(std::string_view reason);

    std::string path_;
    std::unique_ptr<File> file_;
};

}  // namespace engine
