#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/save/PrefsStore.h"

namespace engine {

struct WriteFailure;

// Preferences saved in an SQLite file. Every row is loaded into memory at open and reads come
// from there; each Put and Erase is written through before it returns, unless it stores what the
// key already holds. Inside a batch they are written together, in one transaction, when it
// commits.
//
// Nothing here throws into the game. Damage (a failed integrity check, a row the store could
// never have written, a duplicate key, a file that opens read-only, corruption met at a write)
// is repaired in place where that keeps every sound row: the index is rebuilt and only the rows
// that cannot be read are dropped, each logged. Only when the file cannot be mended is it moved
// aside, byte for byte with its -wal and -shm, to "<path>.damaged-<UTC time>", and a fresh file
// is started with the values that could be read. If no file can be used at all, the
// preferences are kept in memory for this run. Each of these says so in one log line.
//
// A file that cannot be written (a read-only file or folder) is read from a copy and played
// from in memory; so is the rest of a run whose disk fills up. One process at a time uses a file:
// another that opens it finds it in use and reads nothing from it. The log is written into the
// file (with the disk syncs) on a thread of the store's own, after a Flush that finds it large or
// a write that finds it longer still, and at the close; never inside a write.
class SqlitePrefs : public MemoryPrefs {
public:
    // What became of the file when it was opened (or, later, when a write met damage).
    enum class Outcome { Opened, Repaired, MovedAside, InMemory, InUse };

    explicit SqlitePrefs(std::string path);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    void Put(std::string_view key, PrefValue value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    void BeginBatch() override;
    void CommitBatch() override;
    // Writes the log into the file once it holds kFlushPages, off the frame's thread: a short
    // log costs nothing to keep, and a start-up's scene load then waits for no disk.
    void Flush() override;
    static constexpr int kFlushPages = 256;
    // During play the log is written into the file off the thread once it holds this many.
    static constexpr int kPlayFlushPages = 1024;
    // Waits for a flush off the thread to end (the quit, tests), and deals with what it met.
    void WaitForFlush();

    // What this run wrote to the file, and the writes it left out as they changed nothing.
    struct Counts {
        long written = 0;
        long skipped = 0;
        long checkpoints = 0;
    };
    const Counts& counts() const { return counts_; }

    const std::string& path() const { return path_; }
    // False when no file could be used, so nothing set this run outlives it.
    bool IsPersistent() const { return file_ != nullptr; }
    Outcome outcome() const { return outcome_; }

private:
    class File;

    // Mends damage found in the open file, or moves it aside and starts a fresh one holding
    // values_. Leaves file_ null (memory only) when neither works.
    void Recover(std::string_view damage);
    void StartFresh(std::string_view damage);
    bool MoveAside(std::string_view damage, std::string& target);
    void KeepInMemory(std::string_view why);
    // Reads values_ from a copy of the file, which is left untouched.
    void ReadCopy();
    // Holds the file for this process; false when another one holds it.
    bool Lock();
    void Unlock();
    // Writes the log into the file and starts it over, at once.
    void Checkpoint();
    // What a failed flush means: damage mended, or a warning (once) as its values stay logged.
    void FlushFailed(const WriteFailure& failure);
    void FlushOffThread();
    // After a write that went through.
    void Written();
    // Writes key's value as the run holds it (or deletes it when it holds none).
    void Save(std::string_view key);
    // What a failed write (of what) means: damage mended, a full disk, or one value not saved.
    void Failed(const WriteFailure& failure, std::string_view what, std::string_view consequence);

    std::string path_;
    std::unique_ptr<File> file_;
    Outcome outcome_ = Outcome::Opened;
    Counts counts_;
    std::pair<unsigned long, unsigned long> lockId_;  // the locked file's device and inode
    bool locked_ = false;
    bool unflushed_ = false;
    bool flushFailed_ = false;
    bool flushedOffThread_ = false;
    bool inBatch_ = false;
    bool eraseAllInBatch_ = false;
    std::vector<std::string> batchKeys_;
};

std::string_view ToString(SqlitePrefs::Outcome outcome);

}  // namespace engine
