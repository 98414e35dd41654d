/*
 * Runs the SQLite-backed preferences store against real files: round trips, damage at rest and
 * mid-run, batches, kills, unwritable places, a second process and disk syncs. A typical test
 * writes through one store in a block of its own, so that it is closed before the file is altered
 * by SQL or as raw bytes, then opens another and compares what it holds. The helpers that damage a
 * file edit exact places of SQLite's format, and so need the log written into the main file first.
 * Kills, limits and dropped rights are confined to forked children.
 */
#include "engine/save/SqlitePrefs.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace {
// By every thread, and by the calling one.
std::atomic<int> diskSyncs{0};
// Tells whether the calling thread itself waited for the disk: a sync on a background thread
// raises diskSyncs but leaves the caller's count as it was.
thread_local int threadSyncs = 0;
}  // namespace

// Disk syncs, counted; SQLite's calls come here first.
extern "C" int fdatasync(int fd) {
    ++diskSyncs;
    ++threadSyncs;
    // Goes to the kernel directly, since calling fdatasync by name would enter this function
    // again.
    return static_cast<int>(syscall(SYS_fdatasync, fd));
}
// Counted together with fdatasync, so the tests need not know which of the two SQLite picks.
extern "C" int fsync(int fd) {
    ++diskSyncs;
    ++threadSyncs;
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PrefsStore;
using engine::PrefValue;
using engine::SqlitePrefs;

// Floats shown with their bits, so comparing descriptions checks an exact round trip.
std::string Describe(const PrefValue& value) {
    if (const int* number = std::get_if<int>(&value)) return fmt::format("int {}", *number);
    // Comparing the floats themselves would fail for a NaN, which equals nothing, and would take
    // -0.0f for 0.0f. As text, -0.0f shows bits 0x80000000 and zero shows 0x00000000.
    if (const float* real = std::get_if<float>(&value))
        return fmt::format("float {} (bits {:#010x})", *real, std::bit_cast<std::uint32_t>(*real));
    return fmt::format("string \"{}\"", std::get<std::string>(value));
}

// For what Find returns: a null pointer, meaning no such key, becomes text too, so a lost value
// gives a readable failure instead of a crash.
std::string Describe(const PrefValue* value) {
    return value ? Describe(*value) : "missing";
}

std::string ReadBytes(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, so comparisons of before and after
    // also work where there is no file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file directly, as another program (or a bug) might.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    // SQLite allocates the message only when the call fails; freeing null does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The store leaves a page of its own in the log at its close; a file damaged at rest here holds
// all of its story, so the damage is not covered by that page.
void WriteLogIntoFile(const std::string& path) {
    // Copies the log's pages into the main file and cuts the log to zero bytes. Without this,
    // edits to the main file could be hidden by newer copies of the same pages in the log.
    RunSql(path, "PRAGMA wal_checkpoint(TRUNCATE)");
}

// A file spread over several pages, so truncating or overwriting part of it hits live data.
void WriteManyPrefs(const std::string& path) {
    {
        SqlitePrefs prefs(path);
        // 200 values of 100 characters are 20,000 bytes before keys and overhead, which takes at
        // least five pages of 4096 bytes.
        for (int i = 0; i < 200; ++i) prefs.Put(fmt::format("key-{}", i), std::string(100, 'x'));
    }
    WriteLogIntoFile(path);
}

class SqlitePrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sqlite-prefs-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so pattern holds the real name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }

    void TearDown() override {
        PrefsStore::Install(nullptr);
        std::error_code ignored;
        // Some tests take the write right from a folder; unless it is given back, the entries
        // inside cannot be deleted and the folder would be left behind.
        for (const auto& entry : fs::recursive_directory_iterator(dir_, ignored))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }

    std::string PrefsPath() const { return (dir_ / "prefs.db").string(); }

    // Leaves out the -wal and -shm files that go with a database, so one database moved aside
    // counts as one copy.
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                copies.push_back(entry.path());
        }
        return copies;
    }

    fs::path dir_;
    engine::LogCapture log_;
};

TEST_F(SqlitePrefsTest, EveryTypeRoundTripsExactlyAcrossReopen) {
    // Values and keys that a simple mapping to SQL would change: SQLite stores a NaN bound as a
    // real as NULL, the text "42" may turn into a number by a column's affinity, and text read as
    // a C string ends at its first nul.
    const std::vector<std::pair<std::string, PrefValue>> samples = {
        {"int.zero", 0},
        {"int.negative", -42},
        {"int.min", std::numeric_limits<int>::min()},
        {"int.max", std::numeric_limits<int>::max()},
        {"float.tenth", 0.1f},
        {"float.whole", 3.0f},
        {"float.negative-zero", -0.0f},
        {"float.smallest-subnormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.infinity", std::numeric_limits<float>::infinity()},
        {"float.minus-infinity", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"string.empty", std::string()},
        {"string.utf8", std::string("Grüße, 世界")},
        {"string.embedded-nul", std::string("a\0b", 3)},
        {"string.looks-like-a-number", std::string("42")},
        {"string.over-many-pages", std::string(300'000, 'z')},
        {"'); DROP TABLE prefs; --", std::string("keys are bound, never spliced")},
        {"", std::string("the empty key")},
        {std::string("nul\0key", 7), 7},
    };
    {
        SqlitePrefs prefs(PrefsPath());
        ASSERT_TRUE(prefs.IsPersistent());
        EXPECT_EQ(prefs.path(), PrefsPath());
        for (const auto& [key, value] : samples) prefs.Put(key, value);
    }
    SqlitePrefs reopened(PrefsPath());
    // Equal sizes show that neither the empty key nor the one with a nul inside was dropped or
    // merged with another.
    EXPECT_EQ(reopened.Size(), samples.size());
    for (const auto& [key, value] : samples)
        EXPECT_EQ(Describe(reopened.Find(key)), Describe(value)) << "key " << key;
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(SqlitePrefsTest, OverwriteChangesTypeAndOtherTypesReadAsDefault) {
    const std::vector<std::pair<PrefValue, PrefValue>> overwrites = {
        {5, std::string("five")},
        {std::string("half"), 0.5f},
        {2.5f, 7},
    };
    auto keyOf = [](std::size_t i) { return fmt::format("setting-{}", i); };
    {
        SqlitePrefs prefs(PrefsPath());
        for (std::size_t i = 0; i < overwrites.size(); ++i) {
            prefs.Put(keyOf(i), overwrites[i].first);
            prefs.Put(keyOf(i), overwrites[i].second);
        }
    }
    SqlitePrefs reopened(PrefsPath());
    // The typed getters with their defaults belong to PrefsStore, which reads from the installed
    // backend.
    PrefsStore::Install(&reopened);
    for (std::size_t i = 0; i < overwrites.size(); ++i) {
        const PrefValue& now = overwrites[i].second;
        const auto* number = std::get_if<int>(&now);
        const auto* real = std::get_if<float>(&now);
        const auto* text = std::get_if<std::string>(&now);
        // A getter of another type than the stored one gives its default: setting-0 now holds
        // "five", so GetInt gives -1, GetFloat -1.5 and GetString "five".
        EXPECT_EQ(PrefsStore::GetInt(keyOf(i), -1), number ? *number : -1) << keyOf(i);
        EXPECT_EQ(PrefsStore::GetFloat(keyOf(i), -1.5f), real ? *real : -1.5f) << keyOf(i);
        EXPECT_EQ(PrefsStore::GetString(keyOf(i), "default"), text ? *text : "default") << keyOf(i);
    }
}

TEST_F(SqlitePrefsTest, DeleteAndDeleteAllPersist) {
    {
        SqlitePrefs prefs(PrefsPath());
        PrefsStore::Install(&prefs);
        PrefsStore::SetInt("coins", 12);
        PrefsStore::SetFloat("volume", 0.75f);
        PrefsStore::SetString("name", "Penny");
        PrefsStore::DeleteKey("volume");
        // Deleting a key that was never set is no error, as the count at the end shows.
        PrefsStore::DeleteKey("never-set");
    }
    {
        SqlitePrefs prefs(PrefsPath());
        PrefsStore::Install(&prefs);
        EXPECT_EQ(PrefsStore::GetInt("coins"), 12);
        EXPECT_FALSE(PrefsStore::HasKey("volume"));
        EXPECT_EQ(PrefsStore::GetString("name"), "Penny");
        PrefsStore::DeleteAll();
        PrefsStore::SetInt("after-delete-all", 1);
    }
    SqlitePrefs reopened(PrefsPath());
    EXPECT_EQ(reopened.Size(), 1u);
    EXPECT_EQ(Describe(reopened.Find("after-delete-all")), Describe(1));
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(SqlitePrefsTest, FailedWriteIsLoggedByKeyAndKeptForTheRun) {
    SqlitePrefs prefs(PrefsPath());
    prefs.Put("doomed", 1);
    // Any write failure will do; losing the table under the store is one that needs no disk.
    RunSql(PrefsPath(), "DROP TABLE prefs");

    // The write finds no table and fails, but the value still goes into the values held in memory,
    // where Find reads it.
    prefs.Put("high-score", 900);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "'high-score'"));
    EXPECT_EQ(Describe(prefs.Find("high-score")), Describe(900));

    // The same holds for a delete: it fails in the file and takes effect for the run.
    prefs.Erase("doomed");
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "'doomed'"));
    EXPECT_EQ(prefs.Find("doomed"), nullptr);
    // These failures cost the saving of those changes only; the store does not give up the file
    // for them.
    EXPECT_TRUE(prefs.IsPersistent());
}

// The name also becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
};

// GoogleTest finds this by its name and argument type; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

const DamageCase kDamageCases[] = {
    {"GarbageBytesWithALog",
     [](const std::string& path) {
         // The same bytes in each run, beginning with 0 and 138, so the file does not start with
         // SQLite's header text.
         std::string garbage;
         for (int i = 0; i < 5000; ++i) garbage += static_cast<char>(i * 7919 % 251);
         WriteBytes(path, garbage);
         // With a log beside the database, the test can also check that the log is moved along as
         // it was found.
         WriteBytes(path + "-wal", garbage.substr(0, 700));
     }},
    {"TruncatedDatabase",
     [](const std::string& path) {
         WriteManyPrefs(path);
         // The header and the remaining pages still refer to pages that are now gone.
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"CorruptPages",
     [](const std::string& path) {
         WriteManyPrefs(path);
         std::string bytes = ReadBytes(path);
         // Overwrites the second and third page, bytes 4096 to 12287. The first page keeps the
         // header and the table definitions, so the file still passes for a database until those
         // pages are read.
         for (std::size_t i = 4096; i < 3 * 4096 && i < bytes.size(); ++i) bytes[i] = '\x5a';
         WriteBytes(path, bytes);
     }},
    {"SomeoneElsesDatabase",
     [](const std::string& path) {
         // A sound SQLite file, but without a prefs table, so there is nothing in it that the
         // store could read.
         RunSql(path, "CREATE TABLE scores(who TEXT, points INTEGER)");
     }},
    {"PrefsTableOfAnotherLayout",
     [](const std::string& path) { RunSql(path, "CREATE TABLE prefs(key TEXT, value TEXT)"); }},
    {"BytesPastAnEmptyDatabasesPage",
     [](const std::string& path) {
         RunSql(path, "PRAGMA user_version = 1");  // one page, no tables
         std::string bytes = ReadBytes(path);
         // The header counts one page of 4096 bytes while the file grows to 9310, which is two
         // pages and 1118 bytes.
         for (int i = 0; bytes.size() < 9310; ++i) bytes += static_cast<char>(i * 7 % 251);
         WriteBytes(path, bytes);
     }},
};

class SqlitePrefsDamageTest : public SqlitePrefsTest,
                              public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqlitePrefsDamageTest, NothingReadableIsMovedAsideAndTheStoreStartsFresh) {
    GetParam().damage(PrefsPath());
    const std::string damagedBytes = ReadBytes(PrefsPath());
    // ReadBytes gives an empty string for a missing log as well as for an empty one, so whether
    // there was a log is kept separately.
    const bool hadLog = fs::exists(PrefsPath() + "-wal");
    const std::string damagedLog = ReadBytes(PrefsPath() + "-wal");
    // Some damage steps open a store themselves; only what the next opening logs is to be counted.
    log_.Clear();

    {
        SqlitePrefs prefs(PrefsPath());
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_EQ(prefs.outcome(), SqlitePrefs::Outcome::MovedAside);
        EXPECT_EQ(prefs.Size(), 0u);
        prefs.Put("fresh", 1);
    }

    // Exactly one copy: the unreadable file is renamed and kept, not deleted, and the fresh store
    // below takes over its old path.
    const std::vector<fs::path> copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    const std::string copy = copies[0].string();
    EXPECT_EQ(ReadBytes(copy), damagedBytes) << "the damaged file was changed before moving it";
    if (hadLog) {
        EXPECT_EQ(ReadBytes(copy + "-wal"), damagedLog) << "the log was not moved as found";
    }
    // The one error has to name the old path, the copy and the reason, so that the file can be
    // found again from the log.
    ASSERT_EQ(log_.Count(LogLevel::Error), 1);
    const std::string& error = log_.Entries().back().text;
    EXPECT_NE(error.find(PrefsPath()), std::string::npos) << error;
    EXPECT_NE(error.find(copy), std::string::npos) << error;
    EXPECT_NE(error.find("damaged ("), std::string::npos) << error;

    SqlitePrefs reopened(PrefsPath());
    EXPECT_EQ(reopened.Size(), 1u);
    EXPECT_EQ(Describe(reopened.Find("fresh")), Describe(1));
    // The log was not cleared in between, so a count still at 1 means that the second opening
    // raised no error.
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePrefsDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& test) { return std::string(test.param.name); });

using Contents = std::vector<std::pair<std::string, PrefValue>>;

// What a healthy store holds before a test damages it.
const Contents kGoodRows = {{"level", 3}, {"volume", 0.5f}, {"name", std::string("Penny")}};

// The rows go in as level, volume, name, but the key index holds them in key order: level, name,
// volume. The helpers that edit the index count in that order.
void WriteGoodRows(const std::string& path) {
    {
        SqlitePrefs prefs(path);
        for (const auto& [key, value] : kGoodRows) prefs.Put(key, value);
    }
    WriteLogIntoFile(path);
}

// Replaces the value of a key that is among the good rows; an unknown key would leave them as they
// are.
Contents GoodRowsWith(const std::string& key, PrefValue value) {
    Contents contents = kGoodRows;
    for (auto& [k, v] : contents)
        if (k == key) v = std::move(value);
    return contents;
}

// Gives the first column of the first row, or -1 if there is no row. A statement that cannot be
// prepared also ends as -1, since stepping a null statement yields no row.
sqlite3_int64 QueryInt(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    const sqlite3_int64 value =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// The byte offset of the key index's root page in the file.
std::size_t IndexPageOffset(const std::string& path) {
    const auto root = QueryInt(path, "SELECT rootpage FROM sqlite_master WHERE type = 'index'");
    const auto pageSize = QueryInt(path, "PRAGMA page_size");
    // SQLite numbers pages from 1, so a root page 3 with pages of 4096 bytes starts at byte 8192.
    return static_cast<std::size_t>((root - 1) * pageSize);
}

// Changes one letter of key where the index holds it, so a lookup of the key misses its row.
void MisspellInIndex(const std::string& path, const std::string& key) {
    const std::size_t page = IndexPageOffset(path);
    const auto pageSize = static_cast<std::size_t>(QueryInt(path, "PRAGMA page_size"));
    std::string bytes = ReadBytes(path);
    // The key stands in the table's page too, so the search starts at the index's page. The check
    // below refuses a match past that page and also npos, which is larger than any offset.
    const std::size_t at = bytes.find(key, page);
    ASSERT_LT(at, page + pageSize) << "the index does not hold " << key;
    // Raising the last letter turns level into levem and volume into volumf. Both keep their place
    // among the three keys, so the index stays in order and only the match with the row is broken.
    ++bytes[at + key.size() - 1];
    WriteBytes(path, bytes);
}

// Makes the index's only page count one entry fewer, so the index loses its last key.
void DropLastIndexEntry(const std::string& path) {
    const std::size_t page = IndexPageOffset(path);
    std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes[page], 0x0a) << "the index is not a single leaf page";
    // The number of entries is stored high byte first at bytes 3 and 4 of the page. The casts are
    // needed because a plain char may be signed, and a byte over 127 would then count as negative.
    const auto cells = static_cast<unsigned char>(bytes[page + 3]) * 256 +
                       static_cast<unsigned char>(bytes[page + 4]);
    ASSERT_EQ(cells, 3);
    // With three entries the high byte is 0, so changing the low one is enough. The entry for
    // volume stays in the page but is no longer counted.
    bytes[page + 4] = 2;
    WriteBytes(path, bytes);
}

// Lays the index's only page's entries out in another order: cells[i] is the entry (by its
// place in key order) that the index gives i-th.
void ReorderIndexEntries(const std::string& path, const std::vector<int>& cells) {
    const std::size_t page = IndexPageOffset(path);
    std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes[page], 0x0a) << "the index is not a single leaf page";
    // A leaf page's header is 8 bytes long and the entry offsets follow it directly.
    const std::size_t pointers = page + 8;  // each entry's offset in the page, two bytes each
    // Copied first, because the loop overwrites the offsets it reads from.
    const std::string was = bytes.substr(pointers, 2 * cells.size());
    // Only the offsets change, not the entries: {1, 0, 2} makes the index give name, level,
    // volume, and {0, 0, 2} gives level twice and loses name.
    for (std::size_t i = 0; i < cells.size(); ++i)
        bytes.replace(pointers + 2 * i, 2, was, 2 * static_cast<std::size_t>(cells[i]), 2);
    WriteBytes(path, bytes);
}

// Adds one row by plain SQL, past the store's own checks, as (key, type, value) with type 0 for
// int, 1 for float and 2 for string. The text is captured by value because the returned function
// runs only when its test does.
std::function<void(const std::string&)> WithRow(std::string values) {
    return [values](const std::string& path) {
        WriteGoodRows(path);
        RunSql(path, "INSERT INTO prefs(key, type, value) VALUES" + values);
    };
}

struct RepairCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
    SqlitePrefs::Outcome outcome;
    // What the store must hold right after opening, whether the file was repaired in place or
    // moved aside and its rows carried over.
    Contents survivors;
    const char* logged;  // part of the one line that says what became of the file
};

void PrintTo(const RepairCase& repair, std::ostream* out) {
    *out << repair.name;
}

// The index cases leave the rows themselves sound, so all three must be kept. The cases made by
// WithRow add a fourth row that breaks one rule, and only that row may go: 4294967296 is 2^32 and
// fits no int, and 0.1 as a double is not exactly any float.
const RepairCase kRepairCases[] = {
    {"FlippedByteInTheIndex",
     [](const std::string& path) {
         WriteGoodRows(path);
         MisspellInIndex(path, "level");
     },
     SqlitePrefs::Outcome::Repaired, kGoodRows,
     "repaired it, keeping 3 values and dropping 0 rows"},
    {"LastKeyMisspeltInTheIndex",
     [](const std::string& path) {
         WriteGoodRows(path);
         MisspellInIndex(path, "volume");
     },
     SqlitePrefs::Outcome::Repaired, kGoodRows,
     "repaired it, keeping 3 values and dropping 0 rows"},
    {"IndexMissingItsLastKey",
     [](const std::string& path) {
         WriteGoodRows(path);
         DropLastIndexEntry(path);
     },
     SqlitePrefs::Outcome::Repaired, kGoodRows,
     "repaired it, keeping 3 values and dropping 0 rows"},
    // Every key is there, but not in order: two swapped, or one given twice for another.
    {"IndexEntriesOutOfOrder",
     [](const std::string& path) {
         WriteGoodRows(path);
         ReorderIndexEntries(path, {1, 0, 2});
     },
     SqlitePrefs::Outcome::Repaired, kGoodRows,
     "repaired it, keeping 3 values and dropping 0 rows"},
    {"IndexEntryGivenTwice",
     [](const std::string& path) {
         WriteGoodRows(path);
         ReorderIndexEntries(path, {0, 0, 2});
     },
     SqlitePrefs::Outcome::Repaired, kGoodRows,
     "repaired it, keeping 3 values and dropping 0 rows"},
    {"DuplicateKeyWrittenPastABrokenIndex",
     [](const std::string& path) {
         WriteGoodRows(path);
         // Has to come before the upsert, which otherwise would find the key and update it. Now
         // the table ends up with level as 3 and as 7, and the repair keeps the later row.
         MisspellInIndex(path, "level");
         // What an upsert does when the index cannot find the key: a second row.
         RunSql(path,
                "INSERT INTO prefs VALUES('level', 0, 7) "
                "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
     },
     SqlitePrefs::Outcome::Repaired, GoodRowsWith("level", 7), "an older row for key 'level'"},
    {"UnknownType", WithRow("('bad', 9, 1)"), SqlitePrefs::Outcome::Repaired, kGoodRows,
     "the row for key 'bad'"},
    {"IntHoldingText", WithRow("('bad', 0, 'one')"), SqlitePrefs::Outcome::Repaired, kGoodRows,
     "the row for key 'bad'"},
    {"IntOutOfRange", WithRow("('bad', 0, 4294967296)"), SqlitePrefs::Outcome::Repaired, kGoodRows,
     "the row for key 'bad'"},
    {"FloatNotExactlyAFloat", WithRow("('bad', 1, 0.1)"), SqlitePrefs::Outcome::Repaired, kGoodRows,
     "the row for key 'bad'"},
    {"StringHoldingBlob", WithRow("('bad', 2, x'00ff')"), SqlitePrefs::Outcome::Repaired, kGoodRows,
     "the row for key 'bad'"},
    {"KeyThatIsNotText", WithRow("(x'6b6579', 2, 'value')"), SqlitePrefs::Outcome::Repaired,
     kGoodRows, "a row whose key is not text"},
    {"ReadOnlyHeader",
     [](const std::string& path) {
         // The rows stay readable here, so they are carried into a new file although the old one
         // is moved aside.
         WriteGoodRows(path);
         std::string bytes = ReadBytes(path);
         bytes[18] = 3;  // a write version this SQLite does not know: it opens read-only
         WriteBytes(path, bytes);
     },
     SqlitePrefs::Outcome::MovedAside, kGoodRows, "opens read-only"},
};

class SqlitePrefsRepairTest : public SqlitePrefsTest,
                              public ::testing::WithParamInterface<RepairCase> {};

TEST_P(SqlitePrefsRepairTest, KeepsEverySoundRowAndTheNextWriteLands) {
    const RepairCase& repair = GetParam();
    repair.damage(PrefsPath());
    const std::string damagedBytes = ReadBytes(PrefsPath());
    log_.Clear();
    {
        SqlitePrefs prefs(PrefsPath());
        EXPECT_EQ(prefs.outcome(), repair.outcome);
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_EQ(prefs.Size(), repair.survivors.size());
        for (const auto& [key, value] : repair.survivors)
            EXPECT_EQ(Describe(prefs.Find(key)), Describe(value)) << key;
        EXPECT_TRUE(log_.Contains(repair.logged));
        // A repair in place is a warning; moving the file aside is an error, and the only one
        // allowed.
        const LogLevel level =
            repair.outcome == SqlitePrefs::Outcome::Repaired ? LogLevel::Warning : LogLevel::Error;
        EXPECT_EQ(log_.Count(LogLevel::Error), level == LogLevel::Error ? 1 : 0);
        EXPECT_TRUE(log_.Contains(level, PrefsPath()));
        // Overwrites a key that some of the cases broke in the index, which shows that the index
        // finds it again: a second row for level would make the next opening repair the file once
        // more.
        prefs.Put("level", 12);
        prefs.Put("next", 1);
    }
    const std::vector<fs::path> copies = DamagedCopies();
    if (repair.outcome == SqlitePrefs::Outcome::MovedAside) {
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies[0]), damagedBytes);
    } else {
        // A repair works in the file itself and leaves no copy behind.
        EXPECT_TRUE(copies.empty());
    }

    log_.Clear();
    SqlitePrefs reopened(PrefsPath());
    // The damage must be gone for good: the second opening finds nothing to mend and logs nothing.
    EXPECT_EQ(reopened.outcome(), SqlitePrefs::Outcome::Opened);
    EXPECT_TRUE(log_.Entries().empty()) << log_.Entries().front().text;
    // One more than the survivors: level was among them already and only next is new.
    EXPECT_EQ(reopened.Size(), repair.survivors.size() + 1);
    EXPECT_EQ(Describe(reopened.Find("level")), Describe(12));
    EXPECT_EQ(Describe(reopened.Find("next")), Describe(1));
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePrefsRepairTest, ::testing::ValuesIn(kRepairCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SqlitePrefsTest, CorruptionMetAtAWriteKeepsEveryValueOfTheRun) {
    WriteGoodRows(PrefsPath());
    SqlitePrefs prefs(PrefsPath());
    ASSERT_EQ(prefs.outcome(), SqlitePrefs::Outcome::Opened);
    // Damage the index under the open store, then make it read the file afresh.
    RunSql(PrefsPath(), "PRAGMA wal_checkpoint(TRUNCATE)");
    std::string bytes = ReadBytes(PrefsPath());
    // The first byte of a page tells its kind. The opening above has already passed, so the damage
    // can only be met later.
    bytes[IndexPageOffset(PrefsPath())] = 0;  // no kind of page
    WriteBytes(PrefsPath(), bytes);
    // A commit from another connection makes SQLite drop the pages the open store has cached.
    // Without it the store could go on with its sound copy of the index and not meet the damage.
    RunSql(PrefsPath(), "PRAGMA user_version = 1");

    prefs.Put("level", 9);
    EXPECT_TRUE(prefs.IsPersistent());
    // The test accepts either way of mending, in place or into a new file, as long as no value is
    // lost.
    EXPECT_NE(prefs.outcome(), SqlitePrefs::Outcome::Opened);
    EXPECT_TRUE(log_.Contains("saving 'level'"));
    prefs.Put("next", 1);

    log_.Clear();
    SqlitePrefs reopened(PrefsPath());
    EXPECT_EQ(reopened.outcome(), SqlitePrefs::Outcome::Opened);
    // Three kinds of value must survive: the one whose write met the damage, one untouched since
    // before it, and one written after it.
    EXPECT_EQ(Describe(reopened.Find("level")), Describe(9));
    EXPECT_EQ(Describe(reopened.Find("name")), Describe(std::string("Penny")));
    EXPECT_EQ(Describe(reopened.Find("next")), Describe(1));
    EXPECT_TRUE(log_.Entries().empty());
}

// Pages outside the rows' trees (the list of free pages) are not read at open; damage there is
// met by the write that needs a page, and mended without losing a value.
TEST_F(SqlitePrefsTest, ADamagedListOfFreePagesIsMendedAtTheWriteThatMeetsIt) {
    {
        SqlitePrefs prefs(PrefsPath());
        for (int i = 0; i < 200; ++i) prefs.Put(fmt::format("key-{}", i), std::string(100, 'x'));
        // Deleting the rows empties their pages, which SQLite puts on its list of free pages for
        // later use.
        for (int i = 0; i < 200; ++i) prefs.Erase(fmt::format("key-{}", i));
        for (const auto& [key, value] : kGoodRows) prefs.Put(key, value);
    }
    WriteLogIntoFile(PrefsPath());
    // Without a free page there would be no list to damage and the test would prove nothing.
    ASSERT_GT(QueryInt(PrefsPath(), "PRAGMA freelist_count"), 0);
    std::string bytes = ReadBytes(PrefsPath());
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    // Bytes 32 to 35 of the file's header hold the page number, high byte first.
    const std::size_t trunk = (std::size_t{byte(32)} << 24) | (byte(33) << 16) | (byte(34) << 8) |
                              byte(35);  // the first trunk page of the free list
    const auto pageSize = static_cast<std::size_t>(QueryInt(PrefsPath(), "PRAGMA page_size"));
    // A trunk page begins with the next trunk's number in bytes 0 to 3, then the count of free
    // pages it lists in bytes 4 to 7. A count of 0xffffffff cannot fit into a page, so SQLite
    // reports damage when it uses the list.
    for (std::size_t i = 4; i < 8; ++i) bytes[(trunk - 1) * pageSize + i] = '\xff';  // its count
    WriteBytes(PrefsPath(), bytes);
    log_.Clear();

    SqlitePrefs prefs(PrefsPath());
    EXPECT_EQ(prefs.outcome(), SqlitePrefs::Outcome::Opened);
    EXPECT_EQ(prefs.Size(), kGoodRows.size());
    // 50 values of 500 characters are 25,000 bytes, more than the pages in use can take, so a
    // write has to ask for a free page.
    for (int i = 0; i < 50; ++i) prefs.Put(fmt::format("new-{}", i), std::string(500, 'y'));
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_NE(prefs.outcome(), SqlitePrefs::Outcome::Opened) << "no write met the damage";
    EXPECT_TRUE(log_.Contains("damaged"));

    SqlitePrefs reopened(PrefsPath());
    // The good rows and all 50 new ones, including those written before the damage was met.
    EXPECT_EQ(reopened.Size(), kGoodRows.size() + 50);
    for (const auto& [key, value] : kGoodRows)
        EXPECT_EQ(Describe(reopened.Find(key)), Describe(value)) << key;
    EXPECT_EQ(Describe(reopened.Find("new-49")), Describe(std::string(500, 'y')));
}

struct UnusableCase {
    const char* name;
    // Returns the preferences path to open inside the test directory.
    std::function<std::string(const fs::path& dir)> prepare;
};

std::string ReadOnlyDirectory(const fs::path& dir, bool withFile) {
    const fs::path sub = dir / "read-only";
    fs::create_directory(sub);
    // The file must be written while the folder still allows it. The store is a temporary, so it
    // is closed again at the end of this statement.
    if (withFile) SqlitePrefs((sub / "prefs.db").string()).Put("kept", 1);
    // Files in the folder can still be listed and read, but none can be created or removed, and
    // SQLite needs to create its log beside the database.
    fs::permissions(sub, fs::perms::owner_read | fs::perms::owner_exec);
    return (sub / "prefs.db").string();
}

const UnusableCase kUnusableCases[] = {
    {"ReadOnlyDirectory", [](const fs::path& dir) { return ReadOnlyDirectory(dir, false); }},
    {"ReadOnlyDirectoryWithAFile",
     [](const fs::path& dir) { return ReadOnlyDirectory(dir, true); }},
    {"ParentIsAFile",
     [](const fs::path& dir) {
         WriteBytes(dir / "file", "not a directory");
         return (dir / "file" / "prefs.db").string();
     }},
};

void PrintTo(const UnusableCase& place, std::ostream* out) {
    *out << place.name;
}

class SqlitePrefsUnusableTest : public SqlitePrefsTest,
                                public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(SqlitePrefsUnusableTest, FallsBackToMemoryWithAnError) {
    const std::string path = GetParam().prepare(dir_);
    // Trying to create a file tells whether the place is really closed to this user: root passes
    // over permissions and would make the test meaningless. Below a plain file the probe fails for
    // root as well, so that case still runs.
    const fs::path probe = fs::path(path).parent_path() / "probe";
    if (std::ofstream(probe).is_open())
        GTEST_SKIP() << "permissions are not enforced for this user";
    const std::string before = ReadBytes(path);
    log_.Clear();

    SqlitePrefs prefs(path);
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_EQ(prefs.outcome(), SqlitePrefs::Outcome::InMemory);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, path));
    // An unusable place is not damage, so no file may be moved aside.
    EXPECT_TRUE(DamagedCopies().empty());
    // The store goes on in memory: values can be set, read and erased for the rest of the run.
    prefs.Put("coins", 3);
    prefs.Put("name", std::string("Penny"));
    prefs.Erase("name");
    EXPECT_EQ(Describe(prefs.Find("coins")), Describe(3));
    EXPECT_EQ(prefs.Find("name"), nullptr);
    EXPECT_EQ(ReadBytes(path), before) << "a file that could not be used was changed";
}

INSTANTIATE_TEST_SUITE_P(Places, SqlitePrefsUnusableTest, ::testing::ValuesIn(kUnusableCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The value written for index i; the types rotate so all three are covered.
PrefValue CrashValue(int i) {
    // The value follows from i alone, so the parent can work out what the child wrote without
    // being told: 3 gives the int 3, 4 gives 4.25f and 5 gives "value-5".
    switch (i % 3) {
        case 0:
            return i;
        case 1:
            return static_cast<float>(i) + 0.25f;
        default:
            return fmt::format("value-{}", i);
    }
}

// Killed while it only writes, and while its log is written into the file off the thread
// between its writes (a kill can fall inside the checkpoint or the log's restart).
struct KillCase {
    const char* name;
    int flushEvery;  // sets between flushes; 0: none
    int killAfter;   // acknowledged sets
};
constexpr KillCase kKillCases[] = {{"Writing", 0, 300}, {"WritingAndFlushing", 7, 3000}};

class SqlitePrefsKillTest : public SqlitePrefsTest,
                            public ::testing::WithParamInterface<KillCase> {};

TEST_P(SqlitePrefsKillTest, EveryAcknowledgedSetSurvivesSigkill) {
    const int kKillAfter = GetParam().killAfter;
    const int flushEvery = GetParam().flushEvery;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The writer has to be a process of its own, since SIGKILL ends a whole process and runs no
    // destructor.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        SqlitePrefs prefs(PrefsPath());
        for (int i = 0; i < 1'000'000; ++i) {
            prefs.Put(fmt::format("key-{}", i), CrashValue(i));
            prefs.Put("last", i);
            // Sent only after both sets have returned; this is the acknowledgement the test holds
            // the store to. Such a small write to a pipe is not split, so the parent reads whole
            // indexes.
            if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
            if (flushEvery > 0 && i % flushEvery == 0) prefs.Flush();
        }
        // _exit runs no destructors and no exit handlers, so the child does not carry on as a
        // second copy of the test program.
        _exit(0);
    }
    // The parent must give up its own writing end, or the second reading loop would wait forever:
    // a pipe ends only when no process holds it open for writing.
    close(pipeFds[1]);

    int acknowledged = -1;
    int index = 0;
    while (acknowledged < kKillAfter && read(pipeFds[0], &index, sizeof index) == sizeof index)
        acknowledged = index;
    kill(child, SIGKILL);
    // Acknowledgements already in the pipe when the child died count as well.
    while (read(pipeFds[0], &index, sizeof index) == sizeof index) acknowledged = index;
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // If the child had ended in another way, the kill would not have fallen among its writes.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself after " << acknowledged << " sets";
    ASSERT_GE(acknowledged, kKillAfter);

    SqlitePrefs reopened(PrefsPath());
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    // Includes the last acknowledged index, whose sets had returned before it was sent.
    for (int i = 0; i <= acknowledged; ++i)
        ASSERT_EQ(Describe(reopened.Find(fmt::format("key-{}", i))), Describe(CrashValue(i)))
            << "acknowledged set " << i << " of " << acknowledged << " was lost";
    const int* last = std::get_if<int>(reopened.Find("last"));
    ASSERT_NE(last, nullptr);
    // May be larger: the child can have finished another set before the kill without getting to
    // acknowledge it.
    EXPECT_GE(*last, acknowledged);
}

INSTANTIATE_TEST_SUITE_P(Runs, SqlitePrefsKillTest, ::testing::ValuesIn(kKillCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

// Reads the file as another process would see it right now.
std::string PeekInt(const std::string& path, const std::string& key) {
    // Uses a connection of its own, which sees only what has been committed, whether that stands
    // in the main file or in the log. A missing key, a missing table and a file that cannot be
    // opened all give "missing".
    sqlite3* db = nullptr;
    std::string found = "missing";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            found = std::to_string(sqlite3_column_int(statement, 0));
        sqlite3_finalize(statement);
    }
    // SQLite usually hands out a connection even when opening fails, so it is closed in both
    // cases.
    sqlite3_close(db);
    return found;
}

TEST_F(SqlitePrefsTest, ABatchIsSavedWhenItsOutermostScopeEnds) {
    SqlitePrefs prefs(PrefsPath());
    PrefsStore::Install(&prefs);
    {
        PrefsStore::Batch batch;
        PrefsStore::SetInt("note", 1);
        {
            PrefsStore::Batch inner;
            PrefsStore::SetInt("card", 2);
        }
        EXPECT_EQ(PrefsStore::GetInt("card"), 2) << "reads see a batch's values at once";
        // Reads through the store see the value already, while another connection must not until
        // the outermost scope ends.
        EXPECT_EQ(PeekInt(PrefsPath(), "note"), "missing");
        EXPECT_EQ(PeekInt(PrefsPath(), "card"), "missing") << "an inner batch joins the outer";
    }
    EXPECT_EQ(PeekInt(PrefsPath(), "note"), "1");
    EXPECT_EQ(PeekInt(PrefsPath(), "card"), "2");
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(SqlitePrefsTest, AWriteOfTheValueAKeyHoldsIsSkipped) {
    SqlitePrefs prefs(PrefsPath());
    prefs.Put("level", 3);
    prefs.Put("level", 3);
    prefs.Put("volume", 0.0f);
    prefs.Put("volume", -0.0f);  // other bits: written
    // A NaN is unequal to itself, so the second write is skipped only if the bits are compared,
    // just as -0.0f is written only because its bits differ from those of 0.0f.
    prefs.Put("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.Put("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.Put("name", std::string("3"));
    prefs.Put("name", 3);  // another type: written
    prefs.Erase("never-set");
    // Written: level once, volume twice, nan once and name twice. Skipped: the second level, the
    // second nan and the erase of a key that is not held.
    EXPECT_EQ(prefs.counts().written, 6);
    EXPECT_EQ(prefs.counts().skipped, 3);
}

TEST_F(SqlitePrefsTest, DamageMetAtABatchsCommitKeepsTheWholeBatch) {
    WriteGoodRows(PrefsPath());
    SqlitePrefs prefs(PrefsPath());
    PrefsStore::Install(&prefs);
    // Lays the damage under the open store in the same order as for a single write: empty the log,
    // break the index's root page, then commit from outside so that the store reads the file
    // again.
    RunSql(PrefsPath(), "PRAGMA wal_checkpoint(TRUNCATE)");
    std::string bytes = ReadBytes(PrefsPath());
    bytes[IndexPageOffset(PrefsPath())] = 0;
    WriteBytes(PrefsPath(), bytes);
    RunSql(PrefsPath(), "PRAGMA user_version = 1");
    {
        PrefsStore::Batch batch;
        PrefsStore::SetInt("level", 9);
        PrefsStore::SetInt("diamonds", 31);
        PrefsStore::DeleteKey("name");
    }
    // The message names the batch and not a key, so the damage was met at the commit and not at
    // one of the sets.
    EXPECT_TRUE(log_.Contains("saving a batch"));
    EXPECT_TRUE(prefs.IsPersistent());
    PrefsStore::Install(nullptr);

    log_.Clear();
    SqlitePrefs reopened(PrefsPath());
    EXPECT_EQ(reopened.outcome(), SqlitePrefs::Outcome::Opened);
    EXPECT_EQ(Describe(reopened.Find("level")), Describe(9));
    EXPECT_EQ(Describe(reopened.Find("diamonds")), Describe(31));
    // The delete belongs to the batch as well: mending the file must not bring back the old row.
    EXPECT_EQ(reopened.Find("name"), nullptr);
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(SqlitePrefsTest, ABatchThatCannotBeSavedLeavesTheFileAsBeforeWithOneError) {
    WriteGoodRows(PrefsPath());
    SqlitePrefs prefs(PrefsPath());
    PrefsStore::Install(&prefs);
    // Another writer holds the file, so the batch cannot take it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(PrefsPath().c_str(), &other), SQLITE_OK);
    // Takes the write lock at once without changing anything. Readers are not held up by it, but
    // no other connection can write until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        PrefsStore::Batch batch;
        PrefsStore::SetInt("level", 4);
        PrefsStore::SetInt("diamonds", 3);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // One error for the batch, not one for each of its two values.
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Could not save a batch"));
    EXPECT_EQ(PrefsStore::GetInt("level"), 4) << "the run keeps the batch's values";
    // The run and the file now differ: reads give 4 while the file still holds 3, and neither
    // value of the failed batch has reached it.
    EXPECT_EQ(PeekInt(PrefsPath(), "level"), "3");
    EXPECT_EQ(PeekInt(PrefsPath(), "diamonds"), "missing");
    {
        PrefsStore::Batch next;
        PrefsStore::SetInt("diamonds", 5);
    }
    EXPECT_EQ(PeekInt(PrefsPath(), "diamonds"), "5") << "a later batch is saved again";
}

// Runs body in a child process and returns its exit status; a failed expectation in the child
// shows in its output and as a non-zero status.
int InChild(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        // The child has only a copy of the test's results, so its failures reach the parent
        // through the exit status. An ASSERT that fails in body leaves body alone and still ends
        // up here.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // This is waitpid's raw status, to be read with WIFEXITED, WEXITSTATUS or WIFSIGNALED.
    return status;
}

TEST_F(SqlitePrefsTest, AKillInsideABatchKeepsNoneOfIt) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqlitePrefs prefs(PrefsPath());
        PrefsStore::Install(&prefs);
        // Set outside the batch, so it is saved at once and must outlive the kill.
        PrefsStore::SetInt("before", 1);
        PrefsStore::Batch batch;
        for (int i = 0; i < 50; ++i) PrefsStore::SetInt(fmt::format("in-batch-{}", i), i);
        const char ready = 1;
        // Tells the parent that all 50 sets are done, so the kill surely falls inside the open
        // batch.
        if (write(pipeFds[1], &ready, 1) != 1) _exit(1);
        // Keeps the batch's scope open until the kill; leaving it would commit.
        pause();
        _exit(0);
    }
    // With the parent's writing end closed, a child that dies early makes the read return 0
    // instead of blocking.
    close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
    close(pipeFds[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    SqlitePrefs reopened(PrefsPath());
    EXPECT_EQ(reopened.outcome(), SqlitePrefs::Outcome::Opened);
    EXPECT_EQ(Describe(reopened.Find("before")), Describe(1));
    // Only the value from before the batch: none of the 50 may be in the file.
    EXPECT_EQ(reopened.Size(), 1u);
}

TEST_F(SqlitePrefsTest, AFileSizeLimitMetMidRunKeepsTheRunGoingInMemoryAndSaysSoOnce) {
    WriteGoodRows(PrefsPath());
    constexpr int kWrites = 60;
    const int status = InChild([&] {
        SqlitePrefs prefs(PrefsPath());
        PrefsStore::Install(&prefs);
        // No file may grow past 65,536 bytes, while 60 values of 2000 characters are 120,000
        // bytes, so the limit is met part of the way. It is set in a child because a lowered hard
        // limit cannot in general be raised again.
        const rlimit limit{64 * 1024, 64 * 1024};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        log_.Clear();
        for (int i = 0; i < kWrites; ++i) {
            PrefsStore::Batch batch;
            PrefsStore::SetString(fmt::format("key-{}", i), std::string(2000, 'x'));
            PrefsStore::SetInt("count", i);
        }
        EXPECT_EQ(prefs.outcome(), SqlitePrefs::Outcome::InMemory);
        EXPECT_FALSE(prefs.IsPersistent());
        // Later batches go unsaved too, but the loss is reported once and not for each of them.
        EXPECT_EQ(log_.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log_.Contains(LogLevel::Error, "will not be saved"));
        EXPECT_EQ(PrefsStore::GetInt("count"), kWrites - 1) << "the run goes on with its values";
        PrefsStore::Install(nullptr);
    });
    // Writing past the limit raises SIGXFSZ, which by default ends the process, so a normal exit
    // shows that the store copes with the signal.
    ASSERT_TRUE(WIFEXITED(status)) << "the file-size limit stopped the process";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    log_.Clear();
    SqlitePrefs reopened(PrefsPath());
    EXPECT_EQ(reopened.outcome(), SqlitePrefs::Outcome::Opened);
    EXPECT_TRUE(log_.Entries().empty());
    const int* count = std::get_if<int>(reopened.Find("count"));
    ASSERT_NE(count, nullptr) << "nothing was saved before the limit";
    EXPECT_LT(*count, kWrites - 1);
    // A key and the count set in its batch must be saved together or not at all: if the file holds
    // count 20, key-0 to key-20 are there and key-21 and later ones are not.
    for (int i = 0; i < kWrites; ++i)
        EXPECT_EQ(reopened.Find(fmt::format("key-{}", i)) != nullptr, i <= *count)
            << "key " << i << " was not saved with its batch";
    EXPECT_EQ(Describe(reopened.Find("name")), Describe(std::string("Penny")));
}

// Writes the good rows and leaves them as a run leaves them: closed, or killed with them still
// in the log.
void WriteGoodRowsAndEnd(const std::string& path, bool killed) {
    if (!killed) return WriteGoodRows(path);
    const int status = InChild([&] {
        SqlitePrefs prefs(path);
        for (const auto& [key, value] : kGoodRows) prefs.Put(key, value);
        // Killed while the store is open, so no close writes the log into the file and the rows
        // stay in the log.
        kill(getpid(), SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(fs::file_size(path + "-wal"), 0u) << "the rows were meant to be in the log";
}

// As a user who may not write the folder. Root gives up only its right to pass over file
// permissions: it still reaches the folder and its own temporary folder when that is private to
// it (a dropped-to user could reach neither, and the copy would read nothing).
void AsUserWhoCannotWrite(const fs::path& folder) {
    // Gives up rights of the calling process, which cannot take them back, so call it in a child
    // only. Another user has no such rights and needs only the folder's permissions.
    if (getuid() == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        // This version of the call spreads the capabilities over two words of 32 bits, hence two
        // elements.
        __user_cap_data_struct caps[2]{};
        ASSERT_EQ(syscall(SYS_capget, &header, caps), 0);
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            // The quotient picks the word and the remainder the bit. The permitted set is cleared
            // below as well, since a right left there could be made effective again.
            caps[cap / 32].effective &= ~(1u << (cap % 32));
            caps[cap / 32].permitted &= ~(1u << (cap % 32));
        }
        ASSERT_EQ(syscall(SYS_capset, &header, caps), 0);
    }
    // Checks the ground the test stands on: the folder refuses writing but can still be read and
    // entered.
    ASSERT_NE(access(folder.c_str(), W_OK), 0);
    ASSERT_EQ(access(folder.c_str(), R_OK | X_OK), 0);
}

TEST_F(SqlitePrefsTest, AFileThatCannotBeWrittenIsPlayedFromWhatItHolds) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed with its rows in the log" : "closed");
        const fs::path folder = dir_ / (killed ? "killed" : "closed");
        fs::create_directory(folder);
        const std::string path = (folder / "prefs.db").string();
        WriteGoodRowsAndEnd(path, killed);
        // Taken before the store opens the file, so that any change it makes to the database or
        // the log shows at the end.
        const std::string bytes = ReadBytes(path);
        const std::string log = ReadBytes(path + "-wal");
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::others_read | fs::perms::others_exec);

        const int status = InChild([&] {
            AsUserWhoCannotWrite(folder);
            log_.Clear();
            SqlitePrefs prefs(path);
            EXPECT_EQ(prefs.outcome(), SqlitePrefs::Outcome::InMemory);
            EXPECT_FALSE(prefs.IsPersistent());
            // In the killed round the rows stand in the log, so finding all of them means that the
            // log was read although nothing could be written beside it.
            EXPECT_EQ(prefs.Size(), kGoodRows.size());
            for (const auto& [key, value] : kGoodRows)
                EXPECT_EQ(Describe(prefs.Find(key)), Describe(value)) << key;
            ASSERT_EQ(log_.Entries().size(), 1u);
            EXPECT_TRUE(log_.Contains(LogLevel::Error, "progress will not be saved this run"));
            EXPECT_TRUE(log_.Contains(LogLevel::Error, path));
            prefs.Put("level", 4);
            EXPECT_EQ(Describe(prefs.Find("level")), Describe(4));
            // The write changes the run's values only; the loss was announced at the opening and
            // is not repeated.
            EXPECT_EQ(log_.Entries().size(), 1u) << "a write of the run said so again";
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(ReadBytes(path), bytes) << "the file was changed";
        // For the killed round this is what keeps the rows for a later run that may write.
        EXPECT_EQ(ReadBytes(path + "-wal"), log) << "its log was changed";
    }
}

TEST_F(SqlitePrefsTest, ASecondProcessFindsTheFileInUseAndReadsNothing) {
    WriteGoodRows(PrefsPath());
    SqlitePrefs first(PrefsPath());
    SqlitePrefs sameProcess(PrefsPath());
    EXPECT_EQ(sameProcess.outcome(), SqlitePrefs::Outcome::Opened) << "one process may share it";
    // The child counts as another process although it was forked with copies of both open stores.
    // InChild ends it with _exit, so those copies are not destroyed there.
    const int status = InChild([&] {
        log_.Clear();
        SqlitePrefs second(PrefsPath());
        EXPECT_EQ(second.outcome(), SqlitePrefs::Outcome::InUse);
        EXPECT_FALSE(second.IsPersistent());
        // It starts empty instead of with the file's rows, so it cannot go on from values that the
        // first process may still change.
        EXPECT_EQ(second.Size(), 0u);
        EXPECT_EQ(log_.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log_.Contains(LogLevel::Error, PrefsPath()));
        EXPECT_TRUE(log_.Contains(LogLevel::Error, "in use by another copy of the game"));
        // Goes into the second store's memory only; the check of level at the end shows that the
        // file kept its 3.
        second.Put("level", 99);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    first.Put("name", std::string("Mia"));
    EXPECT_EQ(PeekInt(PrefsPath(), "level"), "3") << "the second process wrote to the file";
}

TEST_F(SqlitePrefsTest, TheFileIsFreeAgainOnceItsProcessEnds) {
    const int status = InChild([&] {
        SqlitePrefs prefs(PrefsPath());
        prefs.Put("level", 5);
        // The store gets no chance to release the file itself, so its claim must end with the
        // process and leave nothing that locks out the next run.
        kill(getpid(), SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    SqlitePrefs next(PrefsPath());
    EXPECT_EQ(next.outcome(), SqlitePrefs::Outcome::Opened);
    EXPECT_EQ(Describe(next.Find("level")), Describe(5));
}

// The log's header, synced when it starts over, and one page.
constexpr std::uintmax_t kRestartedLog = 32 + 24 + 4096;

// What the file holds without its log.
std::string PeekIntInTheFileAlone(const fs::path& path, const std::string& key) {
    // Copies only the main file into a folder of its own, where SQLite finds no log beside it. A
    // value that stands only in the log is therefore missing or old in the copy.
    const fs::path alone = path.parent_path() / "alone" / "prefs.db";
    fs::create_directories(alone.parent_path());
    fs::copy_file(path, alone, fs::copy_options::overwrite_existing);
    std::string found = PeekInt(alone.string(), key);
    fs::remove_all(alone.parent_path());
    return found;
}

TEST_F(SqlitePrefsTest, NoWriteWaitsForTheDiskAndTheLogGoesIntoTheFileAtALongFlushOrTheClose) {
    {
        SqlitePrefs prefs(PrefsPath());
        prefs.Put("level", 1);  // a fresh file's log starts here
        // Counted from after the first write, because setting up a new file and its log may sync.
        const int syncs = diskSyncs;
        prefs.Flush();
        prefs.WaitForFlush();
        EXPECT_EQ(prefs.counts().checkpoints, 0) << "a short log is kept";
        const auto fileSize = fs::file_size(PrefsPath());
        // A commit puts at least one whole page into the log even for the same key, so this many
        // writes carry it past kFlushPages pages. The last value is kFlushPages + 99 + 2, the one
        // looked for in the file below.
        for (int i = 0; i < SqlitePrefs::kFlushPages + 100; ++i) prefs.Put("level", i + 2);
        EXPECT_EQ(diskSyncs, syncs) << "a write waited for the disk";
        EXPECT_EQ(fs::file_size(PrefsPath()), fileSize) << "the log went into the file unasked";
        EXPECT_GT(fs::file_size(PrefsPath() + "-wal"), SqlitePrefs::kFlushPages * 4096u);
        const int ownSyncs = threadSyncs;
        prefs.Flush();
        prefs.WaitForFlush();
        EXPECT_EQ(prefs.counts().checkpoints, 1);
        // The count of all threads rises and the caller's own does not, so the syncs ran on
        // another thread.
        EXPECT_EQ(threadSyncs, ownSyncs) << "the flush's syncs were the caller's";
        EXPECT_GT(diskSyncs, syncs) << "the flush synced nothing";
        EXPECT_EQ(PeekIntInTheFileAlone(PrefsPath(), "level"),
                  std::to_string(SqlitePrefs::kFlushPages + 101))
            << "the log did not go into the file";
        const int flushed = diskSyncs;
        // The first write after a checkpoint can start the log over, and SQLite then syncs the new
        // header. The flush must have done that already, so that this write does not wait.
        prefs.Put("level", 7);
        EXPECT_EQ(diskSyncs, flushed) << "the first write after a flush waited for the disk";
        prefs.Flush();
        EXPECT_EQ(prefs.counts().checkpoints, 1) << "a short log is kept";
        prefs.Put("level", 8);
    }
    // 4152 bytes: the log's header of 32, one page's header of 24 and the page of 4096. The close
    // has written the long log into the file and left a log already started over, which spares the
    // next run's first write a sync.
    EXPECT_EQ(fs::file_size(PrefsPath() + "-wal"), kRestartedLog) << "the close left a log";
    EXPECT_EQ(PeekInt(PrefsPath(), "level"), "8");
    {
        SqlitePrefs reopened(PrefsPath());
        EXPECT_EQ(Describe(reopened.Find("level")), Describe(8));
        // Taken after the opening, so it covers the write alone.
        const int syncs = diskSyncs;
        reopened.Put("level", 9);
        EXPECT_EQ(diskSyncs, syncs) << "the next run's first write waited for the disk";
    }
    // Taken before the opening, so it covers both the opening and the close.
    const int syncs = diskSyncs;
    { SqlitePrefs unchanged(PrefsPath()); }
    EXPECT_EQ(diskSyncs, syncs) << "a run that wrote nothing synced at its close";
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(SqlitePrefsTest, ALongStretchOfWritesPutsItsLogIntoTheFileUnasked) {
    SqlitePrefs prefs(PrefsPath());
    prefs.Put("level", 0);  // a fresh file's log starts here
    const int ownSyncs = threadSyncs;
    // No flush is asked for here: the store has to start one by itself once the log passes its own
    // threshold, and twice that many writes are sure to get there.
    for (int i = 1; i <= 2 * SqlitePrefs::kPlayFlushPages; ++i) prefs.Put("level", i);
    // Lets a transfer that is still running finish, so the main file is not copied in the middle
    // of it.
    prefs.WaitForFlush();
    EXPECT_EQ(threadSyncs, ownSyncs) << "a write waited for the disk";
    EXPECT_GE(prefs.counts().checkpoints, 1);
    const std::string inTheFile = PeekIntInTheFileAlone(PrefsPath(), "level");
    ASSERT_NE(inTheFile, "missing") << "the log did not go into the file";
    // How far the file has come depends on when the background work ran, so only a lower bound is
    // checked and not the last value.
    EXPECT_GE(std::stoi(inTheFile), SqlitePrefs::kPlayFlushPages / 2);
}

TEST_F(SqlitePrefsTest, WritesGoOnWhileTheLogGoesIntoTheFileAndNoneWaitsForTheDisk) {
    constexpr int kKeys = 40;
    constexpr int kWrites = 8 * SqlitePrefs::kFlushPages;
    {
        SqlitePrefs prefs(PrefsPath());
        prefs.Put("tail", 0);  // a fresh file's log starts here
        const int ownSyncs = threadSyncs;
        // Flushes asked for again and again while earlier ones still run.
        for (int i = 1; i <= kWrites; ++i) {
            prefs.Put(fmt::format("key-{}", i % kKeys), i);
            // Far more often than a transfer is due, so that requests meet a short log as well as
            // one that is being written into the file.
            if (i % 16 == 0) prefs.Flush();
        }
        prefs.WaitForFlush();
        EXPECT_EQ(threadSyncs, ownSyncs) << "a write or a flush waited for the disk";
        EXPECT_GE(prefs.counts().checkpoints, 1);
        // Makes the log long enough again for the last flush to act on it; the value left is
        // kFlushPages + 9.
        for (int i = 0; i < SqlitePrefs::kFlushPages + 10; ++i) prefs.Put("tail", i);
        prefs.Flush();
        prefs.WaitForFlush();
        // After a flush that no write disturbs, the main file alone must hold the newest value.
        EXPECT_EQ(PeekIntInTheFileAlone(PrefsPath(), "tail"),
                  std::to_string(SqlitePrefs::kFlushPages + 9))
            << "the last flush left pages in the log";
        const int syncs = diskSyncs;
        prefs.Put("tail", -1);
        EXPECT_EQ(diskSyncs, syncs) << "the log was not started over: a write synced its header";
        EXPECT_EQ(threadSyncs, ownSyncs);
    }
    SqlitePrefs reopened(PrefsPath());
    for (int k = 0; k < kKeys; ++k) {
        // The largest i up to kWrites that leaves remainder k. With 100 writes, key-30 would be
        // written last at 100 - (70 % 40) = 70.
        const int last = kWrites - ((kWrites - k) % kKeys);
        EXPECT_EQ(Describe(reopened.Find(fmt::format("key-{}", k))), Describe(last)) << k;
    }
    EXPECT_EQ(Describe(reopened.Find("tail")), Describe(-1));
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    // Writes that meet a running transfer are ordinary work, so they may not leave even a warning.
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
}

}  // namespace
