#include "engine/save/SqlitePrefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Log.h"

namespace engine {
namespace {

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Written to the type column, so these numbers are part of the file format. They match the
// variant's alternatives so a value's index() is its stored type.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };
static_assert(std::is_same_v<std::variant_alternative_t<kInt, PrefValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloat, PrefValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kString, PrefValue>, std::string>);

// No type on the value column: any affinity would let SQLite convert what we store.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// The file holds something other than our preferences: it has to be moved aside.
struct DamagedFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, column));
    return text ? std::string(text, size) : std::string();
}

// SQLite's integrity report has a line per problem; the log wants one line.
std::string OneLine(std::string text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
        text.replace(at, 1, "; ");
    return text;
}

bool IsExactFloat(double value) {
    // Converting an out-of-range double to float is undefined, so rule that out first.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return false;
    return static_cast<double>(static_cast<float>(value)) == value;
}

// Reads the value of a row, or nothing when the row is one this class could never have written.
std::optional<PrefValue> ReadValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
    const int stored = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case kInt: {
            sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (stored != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max())
                return std::nullopt;
            return static_cast<int>(value);
        }
        case kFloat: {
            // SQLite turns a bound NaN into NULL.
            if (stored == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            double value = sqlite3_column_double(row, 2);
            if (stored != SQLITE_FLOAT || !IsExactFloat(value)) return std::nullopt;
            return static_cast<float>(value);
        }
        case kString:
            if (stored != SQLITE_TEXT) return std::nullopt;
            return ColumnText(row, 2);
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

// One open SQLite connection with the statements the store reuses for every write.
class SqlitePrefs::File {
public:
    // Opens or creates the file and loads every row into values, which is left untouched when
    // this throws DamagedFile or UnusableFile.
    File(const std::string& path, PrefMap& values) {
        CreateIfMissing(path);
        sqlite3* db = nullptr;
        const int rc =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(db);  // Even a failed open hands back a handle that needs closing.
        Check(rc);
        sqlite3_extended_result_codes(db, 1);
        // Another copy of the game may be writing; waiting briefly beats failing its write.
        sqlite3_busy_timeout(db, 1000);
        // Closing would otherwise checkpoint a -wal into a file found damaged, or delete it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        // Everything is checked before anything is written, so a damaged file is moved aside
        // exactly as it was found.
        if (const std::string check = QueryText("PRAGMA quick_check"); check != "ok")
            throw DamagedFile("integrity check failed: " + OneLine(check));
        Exec("PRAGMA synchronous=FULL");
        if (QueryText("SELECT EXISTS(SELECT 1 FROM sqlite_master)") == "0") Exec(kCreateTable);
        put_ = Prepare(
            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        erase_ = Prepare("DELETE FROM prefs WHERE key = ?1");
        eraseAll_ = Prepare("DELETE FROM prefs");
        PrefMap loaded = Load();

        // With WAL and FULL sync each autocommit statement is on disk when it returns, at the
        // cost of one fsync of the log and no journal file created and deleted per write.
        if (const std::string mode = QueryText("PRAGMA journal_mode=WAL"); mode != "wal")
            Log::Warning("Preferences file {} cannot use write-ahead logging (journal mode is {})",
                         path, mode);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        values = std::move(loaded);
    }

    // Each returns why the write failed, or nothing once it is on disk.
    std::optional<std::string> Put(std::string_view key, const PrefValue& value) {
        int rc = BindKey(put_.get(), key);
        if (rc == SQLITE_OK) rc = BindValue(put_.get(), value);
        return Run(put_.get(), rc);
    }
    std::optional<std::string> Erase(std::string_view key) {
        return Run(erase_.get(), BindKey(erase_.get(), key));
    }
    std::optional<std::string> EraseAll() { return Run(eraseAll_.get(), SQLITE_OK); }

private:
    void Check(int rc) const {
        if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
        const int primary = rc & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
            throw DamagedFile(ErrorText(db_.get()));
        throw UnusableFile(ErrorText(db_.get()));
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

    std::string QueryText(const char* sql) const {
        Statement statement = Prepare(sql);
        const int rc = sqlite3_step(statement.get());
        Check(rc);
        return rc == SQLITE_ROW ? ColumnText(statement.get(), 0) : std::string();
    }

    PrefMap Load() const {
        Statement select = Prepare("SELECT key, type, value FROM prefs");
        PrefMap loaded;
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT)
                throw DamagedFile("a row has a key that is not text");
            std::string key = ColumnText(select.get(), 0);
            std::optional<PrefValue> value = ReadValue(select.get());
            if (!value)
                throw DamagedFile(fmt::format("the row for key '{}' has an impossible type", key));
            loaded.emplace(std::move(key), std::move(*value));
        }
        Check(rc);
        return loaded;
    }

    // Steps a bound statement (unless binding already failed) and readies it for reuse.
    std::optional<std::string> Run(sqlite3_stmt* statement, int rc) {
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        std::optional<std::string> failure;
        if (rc != SQLITE_DONE) failure = ErrorText(db_.get());
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return failure;
    }

    // Declared first so the statements are finalized before the connection closes.
    std::unique_ptr<sqlite3, DatabaseDeleter> db_;
    Statement put_;
    Statement erase_;
    Statement eraseAll_;
};

SqlitePrefs::SqlitePrefs(std::string path) : path_(std::move(path)) {
    std::string damage;
    file_ = OpenFile(&damage);
    if (!file_ && !damage.empty() && MoveAside(damage)) file_ = OpenFile(nullptr);
}

SqlitePrefs::~SqlitePrefs() = default;

std::unique_ptr<SqlitePrefs::File> SqlitePrefs::OpenFile(std::string* damage) {
    std::string reason;
    try {
        return std::make_unique<File>(path_, values_);
    } catch (const DamagedFile& e) {
        if (damage) {
            *damage = e.what();
            return nullptr;
        }
        reason = e.what();
    } catch (const std::exception& e) {
        reason = e.what();
    }
    Log::Error("Cannot open preferences file {} ({}); preferences are kept in memory this run only",
               path_, reason);
    return nullptr;
}

// The -wal goes first and nothing is reopened unless every rename worked: a log left behind
// would be replayed into the fresh file.
bool SqlitePrefs::MoveAside(std::string_view reason) {
    const std::string target = DamagedName(path_);
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const std::string from = path_ + suffix;
        std::error_code error;
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, target + suffix, error);
        if (error) {
            Log::Error(
                "Preferences file {} is damaged ({}) and could not be moved to {} ({}); "
                "preferences are kept in memory this run only",
                path_, reason, target + suffix, error.message());
            return false;
        }
    }
    Log::Error("Preferences file {} is damaged ({}); moved it to {} and starting fresh", path_,
               reason, target);
    return true;
}

void SqlitePrefs::Put(std::string_view key, PrefValue value) {
    if (file_) {
        if (auto failure = file_->Put(key, value))
            Log::Error(
                "Could not save preference '{}' to {} ({}); it keeps its value this run only", key,
                path_, *failure);
    }
    MemoryPrefs::Put(key, std::move(value));
}

void SqlitePrefs::Erase(std::string_view key) {
    if (file_) {
        if (auto failure = file_->Erase(key))
            Log::Error("Could not delete preference '{}' from {} ({}); it may return next run", key,
                       path_, *failure);
    }
    MemoryPrefs::Erase(key);
}

void SqlitePrefs::EraseAll() {
    if (file_) {
        if (auto failure = file_->EraseAll())
            Log::Error("Could not delete all preferences from {} ({}); they may return next run",
                       path_, *failure);
    }
    MemoryPrefs::EraseAll();
}

}  // namespace engine
