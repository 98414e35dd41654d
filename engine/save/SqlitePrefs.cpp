#include "engine/save/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// SQLite's memory comes from operator new, so it shares the program's allocator (the play
// command's small-block heap). Each block keeps its size in front of it, as SQLite's own
// allocator does without the C library's help; blocks stay 8-byte aligned.
constexpr std::size_t kSizeRoom = 8;

void* SqliteAllocate(int size) {
    auto* block = static_cast<unsigned char*>(
        ::operator new(static_cast<std::size_t>(size) + kSizeRoom, std::nothrow));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof size);
    return block + kSizeRoom;
}

int SqliteSize(void* memory) {
    int size = 0;
    if (memory) std::memcpy(&size, static_cast<unsigned char*>(memory) - kSizeRoom, sizeof size);
    return size;
}

void SqliteFree(void* memory) {
    if (memory) ::operator delete(static_cast<unsigned char*>(memory) - kSizeRoom);
}

// Nothing when the new block cannot be had: the old one stays as it was.
void* SqliteReallocate(void* memory, int size) {
    void* moved = SqliteAllocate(size);
    if (!moved) return nullptr;
    std::memcpy(moved, memory, static_cast<std::size_t>(std::min(SqliteSize(memory), size)));
    SqliteFree(memory);
    return moved;
}

int SqliteRoundUp(int size) {
    return (size + 7) & ~7;
}

int SqliteStart(void*) {
    return SQLITE_OK;
}

void SqliteStop(void*) {}

// Takes effect only before SQLite starts; later the calls are refused and SQLite keeps its own
// allocator and count, which is as sound, only slower.
void ConfigureSqlite() {
    static const sqlite3_mem_methods kMemory = {SqliteAllocate, SqliteFree,    SqliteReallocate,
                                                SqliteSize,     SqliteRoundUp, SqliteStart,
                                                SqliteStop,     nullptr};
    sqlite3_config(SQLITE_CONFIG_MALLOC, &kMemory);
    // Its count of its own memory is read by nothing here and takes a lock each block.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // Page buffers one by one as the file needs them, rather than a first block of twenty
    // written whole at the open: a start reads about ten pages.
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
}

// The save is this process's alone (SqlitePrefs::Lock keeps other copies of the game out), so its
// connections use SQLite's exclusive variant of the file system layer: one lock on the file, taken
// at the first read and held to the close, and the log's index in memory shared by the process's
// connections, instead of a -shm file truncated, grown and mapped at every open and a lock call to
// the system at every transaction. Another process cannot read the file meanwhile.
constexpr const char* kFileSystem = "unix-excl";

// Written to the type column, so these numbers are part of the file format. They match the
// variant's alternatives so a value's index() is its stored type.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };
static_assert(std::is_same_v<std::variant_alternative_t<kInt, PrefValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloat, PrefValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kString, PrefValue>, std::string>);

// No type on the value column: any affinity would let SQLite convert what we store.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// Room for a played game's keys, so the table is not grown again and again while it is read.
constexpr std::size_t kRowsExpected = 256;

// The file holds something other than our preferences: it has to be moved aside.
struct DamagedFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Damage that is best left to a fresh file; the values read so far are still good.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The disk takes no more: it is full, or the process's file-size limit is reached (EFBIG comes
// back as a failed write, its errno often lost by then), or writing to it fails.
bool IsFull(int rc) {
    return (rc & 0xff) == SQLITE_FULL || rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC ||
           rc == SQLITE_IOERR_TRUNCATE;
}

// The file cannot be used right now (permissions, I/O, another process); it may well be fine,
// so it is left alone.
struct UnusableFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

std::string ErrorText(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    // "unable to open database file" or "disk I/O error" alone does not say what the OS refused.
    const int primary = sqlite3_errcode(db) & 0xff;
    const int error = sqlite3_system_errno(db);
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && error != 0)
        text += fmt::format(": {}", std::strerror(error));
    return text;
}

// SQLite retries a failed create read-only, so its error names that retry ("no such file")
// rather than what the OS refused; creating the empty file first reports the real cause.
void CreateIfMissing(const std::string& path) {
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) return;
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) throw UnusableFile(fmt::format("cannot create it: {}", std::strerror(errno)));
    std::fclose(file);
}

std::string ValueText(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
    return text ? std::string(text, size) : std::string();
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    return ValueText(sqlite3_column_value(row, column));
}

// SQLite's integrity report has a line per problem; the log wants one line.
std::string OneLine(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
    return text;
}

bool IsExactFloat(double value) {
    // Converting an out-of-range double to float is undefined, so rule that out first.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return false;
    return static_cast<double>(static_cast<float>(value)) == value;
}

// Reads the value of a row from its type and value columns, or nothing when the row is one
// this class could never have written. The columns are read once each, as values.
std::optional<PrefValue> ReadValue(sqlite3_value* type, sqlite3_value* value) {
    if (sqlite3_value_type(type) != SQLITE_INTEGER) return std::nullopt;
    const int stored = sqlite3_value_type(value);
    switch (sqlite3_value_int64(type)) {
        case kInt: {
            sqlite3_int64 number = sqlite3_value_int64(value);
            if (stored != SQLITE_INTEGER || number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max())
                return std::nullopt;
            return static_cast<int>(number);
        }
        case kFloat: {
            // SQLite turns a bound NaN into NULL.
            if (stored == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            double real = sqlite3_value_double(value);
            if (stored != SQLITE_FLOAT || !IsExactFloat(real)) return std::nullopt;
            return static_cast<float>(real);
        }
        case kString:
            if (stored != SQLITE_TEXT) return std::nullopt;
            return ValueText(value);
    }
    return std::nullopt;
}

// Binds the stored type (parameter 2) and the value (parameter 3) of a preference.
int BindValue(sqlite3_stmt* statement, const PrefValue& value) {
    int rc = sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (rc != SQLITE_OK) return rc;
    if (const int* number = std::get_if<int>(&value))
        return sqlite3_bind_int(statement, 3, *number);
    if (const float* real = std::get_if<float>(&value)) {
        if (std::isnan(*real)) return sqlite3_bind_null(statement, 3);
        return sqlite3_bind_double(statement, 3, static_cast<double>(*real));
    }
    const std::string& text = std::get<std::string>(value);
    return sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The bound texts point at the caller's memory, so they are bound static and cleared after use.
int BindKey(sqlite3_stmt* statement, std::string_view key) {
    return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string UtcTimestamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto today = floor<days>(now);
    const year_month_day date{today};
    const hh_mm_ss time{now - today};
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

// A file we may write to, in a folder we may write to: SQLite opening it read-only means its
// header says so, which only damage does.
bool ShouldBeWritable(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return access(path.c_str(), W_OK) == 0 &&
           access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
}

// Why this process cannot write the file or make its companions next to it; empty when it can.
std::string WhyNotWritable(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (access(parent.empty() ? "." : parent.c_str(), W_OK) != 0)
        return fmt::format("its folder cannot be written: {}", std::strerror(errno));
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0)
        return fmt::format("it cannot be written: {}", std::strerror(errno));
    return {};
}

// A name next to path that nothing uses yet, so an earlier damaged copy is never overwritten.
std::string DamagedName(const std::string& path) {
    const std::string base = path + ".damaged-" + UtcTimestamp();
    std::string name = base;
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(name, ignored); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

// What opening a file found in it.
struct Scan {
    PrefTable values;                  // every sound row; of a key found twice, the later row
    std::vector<std::string> dropped;  // one text per row left out, naming its key
    std::vector<std::string> damage;   // why the file needs mending; empty when it is sound
    bool complete = true;              // false when reading stopped at damage
    bool readOnly = false;
};

// A failed write: the file damaged, the disk (or the file-size limit) full, or anything else.
struct WriteFailure {
    enum Kind { Damage, Full, Other };
    std::string text;
    Kind kind;
};

namespace {

WriteFailure FailureOf(sqlite3* db, int rc) {
    const WriteFailure::Kind kind = IsDamage(rc) ? WriteFailure::Damage
                                    : IsFull(rc) ? WriteFailure::Full
                                                 : WriteFailure::Other;
    return WriteFailure{ErrorText(db), kind};
}

// Keeps a count of the log's pages, and turns SQLite's own checkpoint inside a write off.
int LogGrew(void* pages, sqlite3* /*db*/, const char* /*name*/, int count) {
    static_cast<std::atomic<int>*>(pages)->store(count, std::memory_order_relaxed);
    return SQLITE_OK;
}

// Writes the log into the file on a thread of its own, over connections of its own, so that no
// frame waits for the disk syncs that takes. The game's writes go on meanwhile: a passive
// checkpoint never blocks them, and a read held at the log's end keeps the game's next write
// from starting the log over itself (the restart syncs the log's new header). Only the restart,
// one small write of this thread's own, shuts the game's writes out (through the gate): a game
// write that meets it waits for the log's header and a page to be written and synced.
class LogWriter {
public:
    LogWriter(std::string path, std::string userVersion, std::mutex& gate,
              std::atomic<int>& logPages)
        : path_(std::move(path)),
          restart_(fmt::format("PRAGMA user_version = {}", userVersion)),
          gate_(gate),
          logPages_(logPages),
          owner_(getpid()),
          thread_(std::make_unique<std::thread>([this] { Run(); })) {}

    // A running flush ends at its next attempt.
    ~LogWriter() {
        if (getpid() != owner_) {
            // A child made by fork has no such thread; the parent's is not ours to end.
            static_cast<void>(thread_.release());
            return;
        }
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_->join();
    }
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    void Request() {
        busy_.store(true, std::memory_order_relaxed);
        {
            std::lock_guard lock(mutex_);
            requested_ = true;
        }
        wake_.notify_one();
    }

    // Whether a flush is asked for or running: a cheap look for the game's writes.
    bool Busy() const { return busy_.load(std::memory_order_relaxed); }

    // Until no flush runs or is asked for; then what the last ones met, if anything.
    std::optional<WriteFailure> Wait() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !requested_ && !running_; });
        return std::exchange(failure_, std::nullopt);
    }

    // What a flush met, taken once; nothing while one runs.
    std::optional<WriteFailure> TakeFailure() {
        std::lock_guard lock(mutex_);
        if (running_) return std::nullopt;
        return std::exchange(failure_, std::nullopt);
    }

private:
    using Connection = std::unique_ptr<sqlite3, DatabaseDeleter>;

    static constexpr int kAttempts = 100;

    void Run() {
        Connection pin = Open();
        Connection writer = pin ? Open() : nullptr;
        Statement read;
        if (writer) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(pin.get(), "SELECT 1 FROM prefs LIMIT 1", -1, &statement, nullptr);
            read.reset(statement);
        }
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return requested_ || stop_; });
            if (stop_) return;
            requested_ = false;
            running_ = true;
            lock.unlock();
            std::optional<WriteFailure> failure;
            if (!read)
                failure = WriteFailure{"cannot open a connection for writing the log",
                                       WriteFailure::Other};
            // One asked for while the last ran may find the log started over since.
            else if (logPages_.load(std::memory_order_relaxed) >= SqlitePrefs::kFlushPages)
                failure = Flush(pin.get(), read.get(), writer.get());
            lock.lock();
            running_ = false;
            if (!requested_) busy_.store(false, std::memory_order_relaxed);
            if (failure && !failure_) failure_ = std::move(failure);
            idle_.notify_all();
        }
    }

    Connection Open() const {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, kFileSystem);
        Connection connection(db);
        if (rc != SQLITE_OK) return nullptr;
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 1000);
        int persist = 1;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        // The game's connection closes last and leaves the log as it should be.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // No sync at the restart's commit beyond the header's; the log keeps its size, as
        // cutting it back costs as much as syncing it (the close does that).
        if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return nullptr;
        sqlite3_wal_hook(db, &LogGrew, &logPages_);
        return connection;
    }

    // An attempt that meets a game write between its checkpoint and the restart tries again
    // after the game's next write, once a moment has passed without one (between two frames);
    // the log keeps its pages (safe, as the game's writes cannot start it over) when all of
    // them meet one.
    std::optional<WriteFailure> Flush(sqlite3* pin, sqlite3_stmt* read, sqlite3* writer) {
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            if (attempt > 1) AwaitWrite();
            if (Stopping()) return std::nullopt;
            if (std::optional<WriteFailure> failure = Pin(pin, read)) return failure;
            int written = 0;
            int rc = sqlite3_wal_checkpoint_v2(writer, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                               &written);
            std::unique_lock gate(gate_);
            const int pages = logPages_.load(std::memory_order_relaxed);
            const bool restart = rc == SQLITE_OK && pages > 0 && written == pages;
            // With pages the checkpoint did not reach, the game's writes cannot start the log
            // over: the read is let go outside the gate.
            if (!restart) gate.unlock();
            sqlite3_exec(pin, "COMMIT", nullptr, nullptr, nullptr);
            // Busy: another store of this file is at it; the log is written at the next chance.
            if ((rc & 0xff) == SQLITE_BUSY) return std::nullopt;
            if (rc != SQLITE_OK) return FailureOf(writer, rc);
            if (pages == 0) return std::nullopt;
            if (!restart) continue;
            rc = sqlite3_exec(writer, restart_.c_str(), nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) return FailureOf(writer, rc);
            return std::nullopt;
        }
        return std::nullopt;
    }

    bool Stopping() {
        const std::lock_guard lock(mutex_);
        return stop_;
    }

    // Until the game has written again and then nothing for a moment, or a while has passed.
    void AwaitWrite() {
        const auto pagesNow = [this] { return logPages_.load(std::memory_order_relaxed); };
        const int before = pagesNow();
        int quiet = 0;
        for (int i = 0; i < 400 && quiet < 4 && !Stopping(); ++i) {
            const int pages = pagesNow();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            quiet = pages != before && pagesNow() == pages ? quiet + 1 : 0;
        }
    }

    // A read held at the log's end: the checkpoint stops there, and the game's writes cannot
    // start the log over while it lasts.
    static std::optional<WriteFailure> Pin(sqlite3* pin, sqlite3_stmt* read) {
        int rc = sqlite3_exec(pin, "BEGIN", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(read);
        sqlite3_reset(read);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) return std::nullopt;
        std::optional<WriteFailure> failure = FailureOf(pin, rc);
        sqlite3_exec(pin, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure;
    }

    const std::string path_;
    const std::string restart_;
    std::mutex& gate_;
    std::atomic<int>& logPages_;
    const pid_t owner_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool requested_ = false;
    bool running_ = false;
    bool stop_ = false;
    std::atomic<bool> busy_{false};
    std::optional<WriteFailure> failure_;
    std::unique_ptr<std::thread> thread_;  // last: it starts once the rest is there
};

}  // namespace

// One open SQLite connection with the statements the store reuses for every write.
class SqlitePrefs::File {
public:
    // Opens or creates the file; nothing is read or written yet.
    explicit File(const std::string& path) : path_(path) {
        CreateIfMissing(path);
        static const bool configured = (ConfigureSqlite(), true);
        (void)configured;
        sqlite3* db = nullptr;
        // One thread at a time uses a connection, so it needs no lock of its own on every call.
        const int rc = sqlite3_open_v2(
            path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
            kFileSystem);
        db_.reset(db);  // Even a failed open hands back a handle that needs closing.
        Check(rc);
        sqlite3_extended_result_codes(db, 1);
        // Another copy of the game may be writing; waiting briefly beats failing its write.
        sqlite3_busy_timeout(db, 1000);
        // The log and its index stay between runs rather than being made and removed each time.
        int persist = 1;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        LeaveAsFound(true);
    }

    // Checks the file and reads every row it can. Nothing is written, so a damaged file can be
    // moved aside exactly as it was found; only an empty file gets its table.
    Scan Inspect(const std::string& path) {
        Scan scan;
        // Its queries read the header first, which says whether the file opens read-only.
        std::string beyond = BytesPastItsPages(path);
        scan.readOnly = sqlite3_db_readonly(db_.get(), "main") == 1;
        if (scan.readOnly && ShouldBeWritable(path))
            scan.damage.push_back("it opens read-only although it may be written");
        if (!beyond.empty()) scan.damage.push_back(std::move(beyond));
        // The table is read in row order, never through its index, which may be what is damaged.
        constexpr const char* kSelect =
            "SELECT key, type, value FROM prefs NOT INDEXED ORDER BY rowid";
        Statement select = CompileOnly(kSelect);
        // Only a file with no table at all is new; any other that lacks ours is not our file.
        if (!select && QueryText("SELECT EXISTS(SELECT 1 FROM sqlite_master)") == "0") {
            if (!scan.readOnly && scan.damage.empty()) Exec(kCreateTable);
            return scan;
        }
        if (!select) select = Prepare(kSelect);
        int rc;
        scan.values.reserve(kRowsExpected);
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) Read(select.get(), scan);
        if (IsDamage(rc)) {
            scan.complete = false;
            scan.damage.push_back(fmt::format("reading stopped after {} rows: {}",
                                              scan.values.size(), ErrorText(db_.get())));
        } else {
            Check(rc);
        }
        if (!scan.dropped.empty()) scan.damage.push_back("rows the store never writes");
        // Reading every row and every index entry visits every page of both trees, the check
        // of a sound file; the full check, about twice the work, runs only once something is
        // found, to say what is wrong (damage outside the trees is met, and mended, at a write).
        if (!scan.damage.empty() || !IndexHoldsTheKeys(scan.values)) {
            std::vector<std::string> problems = IntegrityProblems();
            scan.damage.insert(scan.damage.begin(), problems.begin(), problems.end());
        }
        return scan;
    }

    // Mends the file in place so that it holds exactly values: the index rebuilt when nothing
    // needs dropping, else the table written afresh. True once it passes its check again.
    bool Repair(const PrefTable& values, bool reindexFirst) {
        if (reindexFirst && InTransaction([&] { Exec("REINDEX prefs"); })) return true;
        return InTransaction([&] {
            Exec("DROP TABLE prefs");
            Exec(kCreateTable);
            InsertAll(values);
        });
    }

    // Writes values into the fresh table of a new file at once.
    void Fill(const PrefTable& values) {
        if (!InTransaction([&] { InsertAll(values); }))
            throw UnusableFile("cannot write the fresh file: " + ErrorText(db_.get()));
    }

    // Makes the file ready for the game's writes. The log is written into the file only when
    // Checkpoint asks, at moments a player cannot feel its disk syncs.
    void Ready(const std::string& path) {
        // In WAL mode each autocommit write is in the log when it returns, so a killed process
        // loses nothing it acknowledged; NORMAL leaves the log's sync to checkpoints, so only a
        // power cut can take back the last writes, never corrupting the file. Without WAL only
        // FULL gives that promise.
        if (const std::string mode = QueryText("PRAGMA journal_mode=WAL"); mode == "wal") {
            Exec("PRAGMA synchronous=NORMAL");
            Exec("PRAGMA journal_size_limit=0");
            sqlite3_wal_hook(db_.get(), &LogGrew, &logPages_);
            wal_ = true;
        } else {
            Exec("PRAGMA synchronous=FULL");
            Log::Warning("Preferences file {} cannot use write-ahead logging (journal mode is {})",
                         path, mode);
        }
        // Before the write is compiled: a changed setting of the connection makes SQLite compile
        // every statement again at its next run.
        LeaveAsFound(false);
        put_ = Prepare(
            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    }

    // Closing would otherwise checkpoint a -wal into a file found damaged, or delete it.
    void LeaveAsFound(bool leave) {
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, leave ? 1 : 0, nullptr);
    }

    // Each returns why the write failed, or nothing once it is written.
    std::optional<WriteFailure> Put(std::string_view key, const PrefValue& value) {
        int rc = BindKey(put_.get(), key);
        if (rc == SQLITE_OK) rc = BindValue(put_.get(), value);
        return Run(put_.get(), rc);
    }
    std::optional<WriteFailure> Erase(std::string_view key) {
        int rc = CompileOnce(erase_, "DELETE FROM prefs WHERE key = ?1");
        if (rc == SQLITE_OK) rc = BindKey(erase_.get(), key);
        return Run(erase_.get(), rc);
    }
    std::optional<WriteFailure> EraseAll() { return RunOnce(eraseAll_, "DELETE FROM prefs"); }
    // A batch's transaction; its statements are compiled at the first batch, as they depend on
    // nothing the file holds.
    std::optional<WriteFailure> Begin() { return RunOnce(begin_, "BEGIN IMMEDIATE"); }
    std::optional<WriteFailure> Commit() { return RunOnce(commit_, "COMMIT"); }
    void Rollback() { RunOnce(rollback_, "ROLLBACK"); }
    // Every write of the game goes through the gate, so the log's restart off the thread never
    // meets one halfway.
    std::unique_lock<std::mutex> Gate() { return std::unique_lock(gate_); }

    // Whether the log can be written into the file off the frame's thread (not when SQLite
    // was built without threads), and whether that is already asked for.
    bool CanFlushOffThread() const { return wal_ && sqlite3_threadsafe(); }
    bool FlushingOffThread() const { return logWriter_ && logWriter_->Busy(); }
    // Writes the log into the file and starts it over, off the frame's thread.
    std::optional<WriteFailure> FlushOffThread() {
        if (!logWriter_) {
            if (std::optional<WriteFailure> failure = ReadUserVersion()) return failure;
            logWriter_ = std::make_unique<LogWriter>(path_, *userVersion_, gate_, logPages_);
        }
        logWriter_->Request();
        return std::nullopt;
    }
    // What flushes off the thread met, once they are done (waiting for them when asked to).
    std::optional<WriteFailure> FlushFailure(bool wait) {
        if (!logWriter_) return std::nullopt;
        return wait ? logWriter_->Wait() : logWriter_->TakeFailure();
    }
    // Ends the thread, after its flush: for the close, and before the file is mended.
    std::optional<WriteFailure> StopFlushing() {
        std::optional<WriteFailure> failure = FlushFailure(true);
        logWriter_.reset();
        return failure;
    }

    // Writes the log into the file and starts it over: the disk syncs of saving. A log that
    // starts over syncs its new header at its first write, so that write is made here too (the
    // file's user version, rewritten as it is), and the game's next write only appends.
    std::optional<WriteFailure> Checkpoint() {
        if (!wal_) return std::nullopt;
        if (std::optional<WriteFailure> failure = ReadUserVersion()) return failure;
        const int rc = sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE,
                                                 nullptr, nullptr);
        // Busy: another connection reads; the log is written at the next chance.
        if ((rc & 0xff) == SQLITE_BUSY) return std::nullopt;
        if (rc != SQLITE_OK) return Failure(rc);
        const std::string restart = fmt::format("PRAGMA user_version = {}", *userVersion_);
        return Execute(restart.c_str());
    }
    // The pages the log holds: what the next checkpoint writes into the file.
    int LogPages() const { return logPages_.load(std::memory_order_relaxed); }
    std::optional<WriteFailure> Execute(const char* sql) {
        const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return std::nullopt;
        return Failure(rc);
    }

private:
    WriteFailure Failure(int rc) const { return FailureOf(db_.get(), rc); }

    // The file's user version, which the log's restart writes back as it is; read when first
    // needed, as most runs' opens never restart the log.
    std::optional<WriteFailure> ReadUserVersion() {
        if (userVersion_) return std::nullopt;
        try {
            userVersion_ = QueryText("PRAGMA user_version");
        } catch (const std::runtime_error&) {
            return Failure(sqlite3_extended_errcode(db_.get()));
        }
        return std::nullopt;
    }

    void Check(int rc) const {
        if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
        if (IsDamage(rc)) throw DamagedFile(ErrorText(db_.get()));
        throw UnusableFile(ErrorText(db_.get()));
    }

    // Nothing when sql does not compile.
    Statement CompileOnly(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_.get(), sql, -1, 0, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return nullptr;
        }
        return Statement(statement);
    }

    // Used only for the store's own fixed SQL, so a compile error means the file's tables are
    // not the ones this class creates.
    Statement Prepare(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        const int rc =
            sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        Statement owned(statement);
        if ((rc & 0xff) == SQLITE_ERROR)
            throw DamagedFile("unexpected tables: " + ErrorText(db_.get()));
        Check(rc);
        return owned;
    }

    void Exec(const char* sql) const {
        Check(sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr));
    }

    // A sound file holds whole pages, and no more of them than its header counts unless its log
    // holds the rest of its story.
    std::string BytesPastItsPages(const std::string& path) const {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (error) return {};
        const auto pageSize = std::stoull(QueryText("PRAGMA page_size"));
        // A log with frames in it may hold the file's newer, shorter count of pages.
        const auto log = std::filesystem::file_size(path + "-wal", error);
        const bool logHolds = !error && log > 0;
        if (size % pageSize == 0 && (logHolds || size == 0)) return {};
        const auto pages = std::stoull(QueryText("PRAGMA page_count"));
        if (size % pageSize != 0 || (size > pages * pageSize && !logHolds))
            return fmt::format("its {} bytes are not the {} pages of {} bytes it counts", size,
                               pages, pageSize);
        return {};
    }

    std::string QueryText(const char* sql) const {
        Statement statement = Prepare(sql);
        const int rc = sqlite3_step(statement.get());
        Check(rc);
        return rc == SQLITE_ROW ? ColumnText(statement.get(), 0) : std::string();
    }

    // What the full check finds (a quick check misses a damaged index); SQLite failing to run
    // the check at all is a finding too, unless the file is no database.
    std::vector<std::string> IntegrityProblems() const {
        std::vector<std::string> problems;
        Statement check = Prepare("PRAGMA integrity_check(8)");
        int rc;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
            std::string line = ColumnText(check.get(), 0);
            if (line == "ok") continue;
            // Reports about a single file come as lines below a heading naming it.
            for (std::size_t start = 0, end = 0; start < line.size(); start = end + 1) {
                end = std::min(line.find('\n', start), line.size());
                const std::string part = line.substr(start, end - start);
                if (!part.empty() && !part.starts_with("*** "))
                    problems.push_back("integrity check: " + part);
            }
        }
        if ((rc & 0xff) == SQLITE_CORRUPT)
            problems.push_back("integrity check: " + ErrorText(db_.get()));
        else
            Check(rc);
        return problems;
    }

    // Whether the key index, read on its own, holds exactly the keys of the rows read, each
    // once and in order. One statement walks the index and hands each key to KeyInOrder, so the
    // walk never leaves SQLite between entries.
    bool IndexHoldsTheKeys(const PrefTable& values) {
        // Only this store's own statements may call it, never a view or a trigger.
        const int made =
            sqlite3_create_function_v2(db_.get(), kKeyWalk, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                       &keyWalk_, nullptr, &KeyInOrder, &KeysEnded, nullptr);
        if (made != SQLITE_OK) return false;
        Statement walk = Prepare(kKeyWalkSql);
        keyWalk_ = KeyWalk{&values};
        return sqlite3_step(walk.get()) == SQLITE_ROW && sqlite3_column_int(walk.get(), 0) == 1;
    }

    // The walk over the key index: the keys it should meet, the last one met, how many, and
    // whether all so far matched.
    struct KeyWalk {
        const PrefTable* keys = nullptr;
        std::string_view last;
        std::size_t met = 0;
        bool matched = true;
    };
    static constexpr const char* kKeyWalk = "prefs_key_walk";
    static constexpr const char* kKeyWalkSql =
        "SELECT prefs_key_walk(key) FROM prefs INDEXED BY sqlite_autoindex_prefs_1";

    static void KeyInOrder(sqlite3_context* context, int /*count*/, sqlite3_value** key) {
        auto& walk = *static_cast<KeyWalk*>(sqlite3_user_data(context));
        if (!walk.matched) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(key[0]));
        const auto size = static_cast<std::size_t>(sqlite3_value_bytes(key[0]));
        if (!text) {
            walk.matched = false;
            return;
        }
        // Each key of the rows, and each after the one before: so every key once, in order.
        const auto found = walk.keys->find(std::string_view(text, size));
        walk.matched = found != walk.keys->end() && (walk.met == 0 || walk.last < found->first);
        if (!walk.matched) return;
        walk.last = found->first;
        ++walk.met;
    }

    static void KeysEnded(sqlite3_context* context) {
        const auto& walk = *static_cast<const KeyWalk*>(sqlite3_user_data(context));
        sqlite3_result_int(context, walk.matched && walk.met == walk.keys->size() ? 1 : 0);
    }

    static void Read(sqlite3_stmt* row, Scan& scan) {
        sqlite3_value* const keyColumn = sqlite3_column_value(row, 0);
        if (sqlite3_value_type(keyColumn) != SQLITE_TEXT) {
            scan.dropped.push_back("a row whose key is not text");
            return;
        }
        std::string key = ValueText(keyColumn);
        std::optional<PrefValue> value =
            ReadValue(sqlite3_column_value(row, 1), sqlite3_column_value(row, 2));
        if (!value) {
            scan.dropped.push_back(fmt::format("the row for key '{}' (impossible type)", key));
            return;
        }
        const auto [at, added] = scan.values.insert_or_assign(std::move(key), std::move(*value));
        if (!added) scan.dropped.push_back(fmt::format("an older row for key '{}'", at->first));
    }

    // Runs change in one transaction that is kept only if the file then passes its check.
    template <class F>
    bool InTransaction(F&& change) {
        try {
            Exec("BEGIN IMMEDIATE");
            change();
            if (IntegrityProblems().empty()) {
                Exec("COMMIT");
                return true;
            }
        } catch (const std::runtime_error&) {
            // Falls through to the rollback; the caller says what the failure means.
        }
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    // In key order, as the game's own writes would have left them.
    void InsertAll(const PrefTable& values) const {
        std::vector<const PrefTable::value_type*> rows;
        rows.reserve(values.size());
        for (const auto& row : values) rows.push_back(&row);
        std::sort(rows.begin(), rows.end(),
                  [](const auto* a, const auto* b) { return a->first < b->first; });
        Statement insert = Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
        for (const auto* row : rows) {
            const auto& [key, value] = *row;
            int rc = BindKey(insert.get(), key);
            if (rc == SQLITE_OK) rc = BindValue(insert.get(), value);
            if (rc == SQLITE_OK) rc = sqlite3_step(insert.get());
            Check(rc);
            sqlite3_reset(insert.get());
        }
    }

    // Statements a run seldom needs are compiled at their first use rather than at the open.
    int CompileOnce(Statement& statement, const char* sql) {
        if (statement) return SQLITE_OK;
        sqlite3_stmt* compiled = nullptr;
        const int rc =
            sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &compiled, nullptr);
        statement.reset(compiled);
        return rc;
    }

    // Compiles a statement with no parameters at its first use, then runs it. The compile comes
    // first: the statement it makes is what runs.
    std::optional<WriteFailure> RunOnce(Statement& statement, const char* sql) {
        const int rc = CompileOnce(statement, sql);
        return Run(statement.get(), rc);
    }

    // Steps a bound statement (unless compiling or binding already failed) and readies it for
    // reuse.
    std::optional<WriteFailure> Run(sqlite3_stmt* statement, int rc) {
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        std::optional<WriteFailure> failure;
        if (rc != SQLITE_DONE) failure = Failure(rc);
        if (!statement) return failure;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return failure;
    }

    // Declared first so the statements are finalized before the connection closes.
    std::unique_ptr<sqlite3, DatabaseDeleter> db_;
    Statement put_;
    Statement erase_;
    Statement eraseAll_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    std::string path_;
    std::optional<std::string> userVersion_;
    std::atomic<int> logPages_{0};
    std::mutex gate_;
    bool wal_ = false;
    KeyWalk keyWalk_;
    // Last, so that its thread ends before the connection closes.
    std::unique_ptr<LogWriter> logWriter_;
};

std::string_view ToString(SqlitePrefs::Outcome outcome) {
    switch (outcome) {
        case SqlitePrefs::Outcome::Opened:
            return "opened";
        case SqlitePrefs::Outcome::Repaired:
            return "repaired";
        case SqlitePrefs::Outcome::MovedAside:
            return "moved aside";
        case SqlitePrefs::Outcome::InMemory:
            return "kept in memory";
        case SqlitePrefs::Outcome::InUse:
            return "in use by another copy of the game";
    }
    return "?";
}

SqlitePrefs::SqlitePrefs(std::string path) : path_(std::move(path)) {
    // A write past the file-size limit then fails with EFBIG, which is handled like a full disk,
    // rather than killing the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    if (std::string why = WhyNotWritable(path_); !why.empty()) {
        ReadCopy();
        KeepInMemory(why);
        return;
    }
    std::string damage;
    try {
        auto file = std::make_unique<File>(path_);
        if (!Lock()) {
            outcome_ = Outcome::InUse;
            Log::Error(
                "Preferences file {} is in use by another copy of the game; this one neither "
                "reads nor saves it",
                path_);
            return;
        }
        Scan scan = file->Inspect(path_);
        values_ = std::move(scan.values);
        damage = OneLine(scan.damage);
        if (scan.readOnly && damage.empty()) {
            KeepInMemory("it opens read-only");
            return;
        }
        for (const std::string& row : scan.dropped)
            Log::Warning("Preferences file {}: dropped {}", path_, row);
        // A table that could not be read to its end is left as found for a later look.
        if (damage.empty() ||
            (scan.complete && !scan.readOnly && file->Repair(values_, scan.dropped.empty()))) {
            file->Ready(path_);
            file_ = std::move(file);
            if (damage.empty()) return;
            outcome_ = Outcome::Repaired;
            Log::Warning(
                "Preferences file {} was damaged ({}); repaired it, keeping {} values and "
                "dropping {} rows",
                path_, damage, values_.size(), scan.dropped.size());
            return;
        }
    } catch (const DamagedFile& e) {
        damage = e.what();
    } catch (const std::exception& e) {
        // The disk may be full or the file held by something else: what it holds is still the
        // player's.
        if (values_.empty()) ReadCopy();
        KeepInMemory(e.what());
        return;
    }
    StartFresh(damage);
}

// The close writes the log into the file (teardown, where its syncs go unnoticed) and leaves it
// started over, so the next run neither reads an old log at its open nor syncs at its first write;
// also cut back to that, after flushes off the thread that left it at its largest.
SqlitePrefs::~SqlitePrefs() {
    if (inBatch_) CommitBatch();
    if (file_ && (unflushed_ || flushedOffThread_)) Checkpoint();
    if (file_) file_->LeaveAsFound(true);
    file_.reset();
    Unlock();
}

namespace {

// The files this process holds, shared by its stores of one file (a test may open two); a child
// made by fork holds none of its parent's.
struct HeldLock {
    int fd;
    int users;
    pid_t process;
};
std::map<std::pair<unsigned long, unsigned long>, HeldLock>& HeldLocks() {
    static std::map<std::pair<unsigned long, unsigned long>, HeldLock> locks;
    return locks;
}

}  // namespace

bool SqlitePrefs::Lock() {
    struct stat file {};
    if (stat(path_.c_str(), &file) != 0)
        throw UnusableFile(fmt::format("cannot find it: {}", std::strerror(errno)));
    lockId_ = {static_cast<unsigned long>(file.st_dev), static_cast<unsigned long>(file.st_ino)};
    auto held = HeldLocks().find(lockId_);
    if (held != HeldLocks().end() && held->second.process == getpid()) {
        ++held->second.users;
        locked_ = true;
        return true;
    }
    const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw UnusableFile(fmt::format("cannot open it: {}", std::strerror(errno)));
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return false;
        throw UnusableFile(fmt::format("cannot lock it: {}", std::strerror(error)));
    }
    HeldLocks().insert_or_assign(lockId_, HeldLock{fd, 1, getpid()});
    locked_ = true;
    return true;
}

// Only once SQLite has closed the file: closing another descriptor of it drops SQLite's locks.
void SqlitePrefs::Unlock() {
    if (!std::exchange(locked_, false)) return;
    auto held = HeldLocks().find(lockId_);
    if (held == HeldLocks().end() || --held->second.users > 0) return;
    close(held->second.fd);
    HeldLocks().erase(held);
}

void SqlitePrefs::ReadCopy() {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::exists(path_, error)) return;
    std::string folder = (fs::temp_directory_path(error) / "sparechange-save-XXXXXX").string();
    if (error || !mkdtemp(folder.data())) return;
    const std::string copy = folder + "/save.db";
    try {
        for (const char* suffix : {"", "-wal", "-journal"})
            if (fs::exists(path_ + suffix, error)) fs::copy_file(path_ + suffix, copy + suffix);
        File file(copy);
        values_ = file.Inspect(copy).values;
    } catch (const std::exception&) {
        // Nothing could be read: the run starts from no values.
    }
    fs::remove_all(folder, error);
}

// values_ hold all this run knows (the rows read at open and every write since), so the file
// is rebuilt from them.
void SqlitePrefs::Recover(std::string_view damage) {
    // What the thread meets in a file being mended is of no more use.
    static_cast<void>(file_->StopFlushing());
    if (file_->Repair(values_, false)) {
        outcome_ = Outcome::Repaired;
        Log::Warning("Preferences file {} was damaged ({}); repaired it, keeping all {} values",
                     path_, damage, values_.size());
        return;
    }
    file_->LeaveAsFound(true);
    file_.reset();
    StartFresh(damage);
}

void SqlitePrefs::StartFresh(std::string_view damage) {
    std::string target;
    if (!MoveAside(damage, target)) return;
    try {
        auto file = std::make_unique<File>(path_);
        if (!Lock()) throw UnusableFile("another copy of the game took the fresh file");
        if (Scan scan = file->Inspect(path_); !scan.damage.empty())
            throw UnusableFile(OneLine(scan.damage));
        file->Fill(values_);
        file->Ready(path_);
        file_ = std::move(file);
    } catch (const std::exception& e) {
        return KeepInMemory(
            fmt::format("it was damaged ({}) and moved to {}, but a fresh file "
                        "cannot be started: {}",
                        damage, target, e.what()));
    }
    outcome_ = Outcome::MovedAside;
    Log::Error(
        "Preferences file {} is damaged ({}); moved it to {} and started fresh, keeping the {} "
        "values that could be read",
        path_, damage, target, values_.size());
}

// The -wal goes first and nothing is reopened unless every rename worked: a log left behind
// would be replayed into the fresh file.
bool SqlitePrefs::MoveAside(std::string_view damage, std::string& target) {
    Unlock();
    target = DamagedName(path_);
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const std::string from = path_ + suffix;
        std::error_code error;
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, target + suffix, error);
        if (error) {
            KeepInMemory(fmt::format("it is damaged ({}) and could not be moved to {}: {}", damage,
                                     target + suffix, error.message()));
            return false;
        }
    }
    return true;
}

void SqlitePrefs::KeepInMemory(std::string_view why) {
    outcome_ = Outcome::InMemory;
    Log::Error(
        "Cannot use preferences file {} ({}); the game plays from the {} values read from it, "
        "kept in memory: progress will not be saved this run",
        path_, why, values_.size());
}

namespace {

// Floats by their bits, so -0 replaces 0 and a NaN is not written again.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

void SqlitePrefs::Put(std::string_view key, PrefValue value) {
    if (const PrefValue* now = Find(key); now && SameValue(*now, value)) {
        ++counts_.skipped;
        return;
    }
    MemoryPrefs::Put(key, std::move(value));
    Save(key);
}

void SqlitePrefs::Erase(std::string_view key) {
    if (!Find(key)) {
        ++counts_.skipped;
        return;
    }
    MemoryPrefs::Erase(key);
    Save(key);
}

void SqlitePrefs::Save(std::string_view key) {
    if (inBatch_) {
        batchKeys_.emplace_back(key);
        return;
    }
    if (!file_) return;
    const PrefValue* value = Find(key);
    std::optional<WriteFailure> failure;
    {
        const auto gate = file_->Gate();
        failure = value ? file_->Put(key, *value) : file_->Erase(key);
    }
    ++counts_.written;
    unflushed_ = true;
    if (!failure) return Written();
    if (value)
        Failed(*failure, fmt::format("saving '{}'", key),
               fmt::format("Could not save preference '{}' to {} ({}); it keeps its value this "
                           "run only",
                           key, path_, failure->text));
    else
        Failed(*failure, fmt::format("deleting '{}'", key),
               fmt::format("Could not delete preference '{}' from {} ({}); it may return next run",
                           key, path_, failure->text));
}

void SqlitePrefs::EraseAll() {
    MemoryPrefs::EraseAll();
    if (inBatch_) {
        eraseAllInBatch_ = true;
        batchKeys_.clear();
        return;
    }
    if (!file_) return;
    std::optional<WriteFailure> failure;
    {
        const auto gate = file_->Gate();
        failure = file_->EraseAll();
    }
    ++counts_.written;
    unflushed_ = true;
    if (!failure) return Written();
    Failed(*failure, "deleting all",
           fmt::format("Could not delete all preferences from {} ({}); they may return next run",
                       path_, failure->text));
}

void SqlitePrefs::Failed(const WriteFailure& failure, std::string_view what,
                         std::string_view consequence) {
    switch (failure.kind) {
        case WriteFailure::Damage:
            return Recover(fmt::format("{}: {}", what, failure.text));
        case WriteFailure::Full:
            // What the file holds stays as it was, its log too; the run goes on with what it
            // knows.
            file_->LeaveAsFound(true);
            file_.reset();
            outcome_ = Outcome::InMemory;
            Log::Error(
                "Preferences file {} takes no more writes (a full disk or a file-size limit: {}: "
                "{}); the game goes on in memory, and progress from now on will not be saved "
                "this run",
                path_, what, failure.text);
            return;
        case WriteFailure::Other:
            Log::Error("{}", consequence);
            return;
    }
}

// The batch's keys are written together only now, so damage or a failure met on the way leaves
// the file as it was before the batch, and values_ hold the whole batch for what comes next.
void SqlitePrefs::BeginBatch() {
    inBatch_ = true;
}

void SqlitePrefs::CommitBatch() {
    inBatch_ = false;
    std::vector<std::string> keys = std::exchange(batchKeys_, {});
    const bool eraseAll = std::exchange(eraseAllInBatch_, false);
    if (!file_ || (keys.empty() && !eraseAll)) return;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    std::optional<WriteFailure> failure;
    {
        const auto gate = file_->Gate();
        failure = file_->Begin();
        if (!failure && eraseAll) failure = file_->EraseAll();
        for (auto key = keys.begin(); !failure && key != keys.end(); ++key) {
            const PrefValue* value = Find(*key);
            failure = value ? file_->Put(*key, *value) : file_->Erase(*key);
        }
        if (!failure) failure = file_->Commit();
        if (failure) file_->Rollback();
    }
    counts_.written += static_cast<long>(keys.size()) + (eraseAll ? 1 : 0);
    unflushed_ = true;
    if (!failure) return Written();
    Failed(*failure, "saving a batch",
           fmt::format("Could not save a batch of preferences to {} ({}); it keeps its values "
                       "this run only",
                       path_, failure->text));
}

void SqlitePrefs::Flush() {
    if (!file_ || inBatch_) return;
    if (std::optional<WriteFailure> failure = file_->FlushFailure(false))
        return FlushFailed(*failure);
    if (!unflushed_ || file_->LogPages() < kFlushPages) return;
    if (file_->CanFlushOffThread())
        FlushOffThread();
    else
        Checkpoint();
}

void SqlitePrefs::FlushOffThread() {
    unflushed_ = false;
    flushedOffThread_ = true;
    ++counts_.checkpoints;
    if (std::optional<WriteFailure> failure = file_->FlushOffThread()) FlushFailed(*failure);
}

// A long level's log is written into the file as it plays, off the thread, so that its writes
// stay cheap (each one's cost grows with the log) and the log stays small.
void SqlitePrefs::Written() {
    if (file_->LogPages() >= kPlayFlushPages && file_->CanFlushOffThread() &&
        !file_->FlushingOffThread())
        FlushOffThread();
}

void SqlitePrefs::WaitForFlush() {
    if (!file_) return;
    if (std::optional<WriteFailure> failure = file_->FlushFailure(true)) FlushFailed(*failure);
}

void SqlitePrefs::Checkpoint() {
    if (std::optional<WriteFailure> failure = file_->StopFlushing()) {
        FlushFailed(*failure);
        if (!file_) return;
    }
    unflushed_ = false;
    ++counts_.checkpoints;
    if (std::optional<WriteFailure> failure = file_->Checkpoint()) FlushFailed(*failure);
}

void SqlitePrefs::FlushFailed(const WriteFailure& failure) {
    // Its values stay in the log, which the next flush and the next open read too.
    unflushed_ = true;
    if (failure.kind == WriteFailure::Damage)
        return Recover("writing the log into the file: " + failure.text);
    if (std::exchange(flushFailed_, true)) return;
    Log::Warning("Could not write the log of preferences file {} into it ({}); it stays in the log",
                 path_, failure.text);
}

}  // namespace engine
