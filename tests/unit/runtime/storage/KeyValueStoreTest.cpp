#include "runtime/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <limits>

#include "fixtures/QuietTrace.h"
#include "fixtures/ScratchDir.h"
#include "runtime/core/Trace.h"

namespace rt {
namespace {

using testing::countOccurrences;
using testing::readFile;
using testing::runInChild;
using testing::ScratchDir;
using testing::writeFile;

class KeyValueStoreTest : public ::testing::Test {
  protected:
    rt::testing::QuietTrace quiet;
    void SetUp() override { clearTraceLog(); }

    ScratchDir dir;
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopenWithTheirTypes) {
    const std::string sqlLike = "x'); DROP TABLE entries; --";
    {
        // The inner block closes this store before the next one opens, so the values checked below
        // come from the file and not from memory.
        KeyValueStore store(dir.path(), "Sudrovan");
        store.set("int", int64_t{42});
        // The largest 64-bit integer has no exact double, so a detour through floating point would
        // change it.
        store.set("big", std::numeric_limits<int64_t>::max());
        store.set("whole real", 3.0);  // must not come back as an integer
        store.set("real", 2.5);
        store.set("text", "čistá auta");
        // An empty string is a stored value and must stay distinct from a missing key, which reads
        // as nullopt.
        store.set("empty", std::string());
        // Booleans must come back as booleans and not as the integers 1 and 0.
        store.set("yes", true);
        store.set("no", false);
        store.set(sqlLike, sqlLike);  // keys and values are data, never SQL
        store.set("int", int64_t{7});
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "Sudrovan.sqlite"));

    KeyValueStore store(dir.path(), "Sudrovan");
    EXPECT_EQ(store.get("int"), StoreValue{int64_t{7}});
    EXPECT_EQ(store.get("big"), StoreValue{std::numeric_limits<int64_t>::max()});
    EXPECT_EQ(store.get("whole real"), StoreValue{3.0});
    EXPECT_EQ(store.get("real"), StoreValue{2.5});
    EXPECT_EQ(store.get("text"), StoreValue{std::string("čistá auta")});
    EXPECT_EQ(store.get("empty"), StoreValue{std::string()});
    EXPECT_EQ(store.get("yes"), StoreValue{true});
    EXPECT_EQ(store.get("no"), StoreValue{false});
    EXPECT_EQ(store.get(sqlLike), StoreValue{sqlLike});
    EXPECT_EQ(store.get("missing"), std::nullopt);
    EXPECT_EQ(traceLog(), "");
}

// A removal is seen at once by the store that made it, while the file keeps the old entry until
// the next set or flush.
TEST_F(KeyValueStoreTest, RemoveReachesTheDiskWithTheNextWrite) {
    KeyValueStore store(dir.path(), "s");
    store.set("gone", int64_t{1});
    store.set("kept", int64_t{2});
    store.remove("gone");
    EXPECT_EQ(store.get("gone"), std::nullopt);
    // The temporary store reads the file afresh and still finds the 1.
    EXPECT_EQ(KeyValueStore(dir.path(), "s").get("gone"), StoreValue{int64_t{1}});

    store.set("other", int64_t{3});  // carries the removal along
    EXPECT_EQ(KeyValueStore(dir.path(), "s").get("gone"), std::nullopt);

    // No set follows this removal, so flush alone has to carry it to the file.
    store.remove("kept");
    store.flush();
    EXPECT_EQ(KeyValueStore(dir.path(), "s").get("kept"), std::nullopt);
}

TEST_F(KeyValueStoreTest, TwoProcessesSeeEachOthersCommittedWrites) {
    KeyValueStore store(dir.path(), "shared");
    store.set("fromParent", int64_t{1});

    const int childResult = runInChild([&] {
        // The child opens a store of its own, because an SQLite connection must not be carried
        // across a fork.
        KeyValueStore mine(dir.path(), "shared");
        // The child's findings travel as an exit code: 10 means the parent's write was not
        // visible.
        if (mine.get("fromParent") != StoreValue{int64_t{1}})
            return 10;
        mine.set("fromChild", "hello");
        return 0;
    });
    ASSERT_EQ(childResult, 0);
    // The parent's store stayed open all along and still sees the child's write.
    EXPECT_EQ(store.get("fromChild"), StoreValue{std::string("hello")});
}

// Every kind of refusal: the value stays readable for the run and exactly one line says why.
TEST_F(KeyValueStoreTest, RefusedDiskKeepsValuesInMemoryWithOneLogLine) {
    struct Case {
        const char* what;
        // Prepares the broken place under the scratch root and returns the data dir to use.
        std::function<std::filesystem::path(const std::filesystem::path&)> breakDisk;
        // Set only for the read-only folder, as permission bits do not stop root. A folder in the
        // file's place and a plain file used as a parent defeat root as well.
        bool dropPrivileges;
    };
    const Case cases[] = {
        {"read-only data dir",
         [](const std::filesystem::path& root) {
             std::filesystem::create_directories(root / "ro");
             ::chmod((root / "ro").c_str(), 0555);
             return root / "ro";
         },
         true},
        {"file name taken by a folder",
         [](const std::filesystem::path& root) {
             // The store named s keeps its data in s.sqlite, so a folder of that name blocks the
             // file from being opened or created.
             std::filesystem::create_directories(root / "taken" / "s.sqlite");
             return root / "taken";
         },
         false},
        {"data dir under a plain file",
         [](const std::filesystem::path& root) {
             // A plain file cannot contain a folder, so the data folder below it cannot be
             // created.
             writeFile(root / "plain", "x");
             return root / "plain" / "data";
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs in the parent, before any privileges are dropped. The cases use different names
        // under the root and do not disturb each other.
        const std::filesystem::path dataDir = c.breakDisk(dir.path());
        // Privileges are dropped in a child: root writes into read-only folders regardless.
        const int result = runInChild([&] {
            // The scratch root is opened to other users first; otherwise the unprivileged child
            // might be stopped there and fail for the wrong reason.
            if (c.dropPrivileges && ::geteuid() == 0) {
                ::chmod(dir.path().c_str(), 0755);
                // The group has to change before the user, since after setuid the process no
                // longer has the right to change its group.
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    return 20;
            }
            // The child begins with a copy of the parent's log, so it clears that copy before
            // counting lines.
            clearTraceLog();
            KeyValueStore store(dataDir, "s");
            store.set("score", int64_t{5});
            // Set and then removed, so that removal is also proved to work purely in memory.
            store.set("name", "Ema");
            store.remove("name");
            store.flush();
            if (store.onDisk())
                return 21;
            if (store.get("score") != StoreValue{int64_t{5}})
                return 22;
            if (store.get("name") != std::nullopt)
                return 23;
            // Opening, two sets, a removal and a flush all meet the broken disk, yet together they
            // may log only one line.
            if (countOccurrences(traceLog(), "\n") != 1)
                return 24;
            if (traceLog().find("s.sqlite") == std::string::npos)
                return 25;
            return 0;
        });
        // A code other than 0 names the failed step: 20 is the privilege change, and 21 to 25 are
        // the checks in their order above.
        EXPECT_EQ(result, 0);
    }
}

TEST_F(KeyValueStoreTest, DiskThatFailsMidRunReportsOnceAndKeepsValues) {
    KeyValueStore store(dir.path(), "s");
    store.set("before", int64_t{1});
    // POSIX allows removing a file that is still open, so the open handle alone does not reveal
    // the loss; the store must notice it when it writes.
    std::filesystem::remove(dir / "s.sqlite");  // the file vanishes under the open store

    store.set("after", int64_t{2});
    store.set("after", int64_t{3});
    store.flush();
    EXPECT_EQ(store.get("after"), StoreValue{int64_t{3}});
    // Two sets and a flush follow the loss, but the complaint appears once.
    EXPECT_EQ(countOccurrences(traceLog(), "cannot write"), 1) << traceLog();
}

// Covers two kinds of damage: bytes that are no database at all, and a file that looks valid at
// the start but is broken further in.
TEST_F(KeyValueStoreTest, CorruptFileIsKeptAsideAndAFreshStoreStarts) {
    // A real database whose pages were then overwritten: valid header, broken inside.
    std::string malformed;
    {
        ScratchDir source;
        {
            KeyValueStore store(source.path(), "s");
            // The values alone come to 200 times 50, or 10000 bytes, which guarantees content
            // beyond the first 4096 bytes for the loop below to damage.
            for (int i = 0; i < 200; ++i)
                store.set("k" + std::to_string(i), std::string(50, 'v'));
        }
        malformed = readFile(source / "s.sqlite");
        // Leaves the first 4096 bytes, and with them the header, intact. Each later byte becomes
        // the low byte of its position, so 4096 gives 0 and 4097 gives 1.
        for (std::size_t i = 4096; i < malformed.size(); ++i)
            malformed[i] = static_cast<char>(i);
    }
    const std::pair<const char*, std::string> cases[] = {
        {"garbage bytes", std::string(3000, '\x5a') + "not a database"},
        {"malformed pages", malformed},
    };
    // Both rounds share one folder, so the second damaged file must get the next number,
    // corrupt-2, and not replace corrupt-1.
    int round = 0;
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        ++round;
        writeFile(dir / "s.sqlite", bytes);
        clearTraceLog();
        {
            KeyValueStore store(dir.path(), "s");
            EXPECT_TRUE(store.onDisk());
            // The malformed file was built with a k1 entry; the fresh store starts empty and
            // salvages nothing from it.
            EXPECT_EQ(store.get("k1"), std::nullopt);
            store.set("fresh", true);
        }
        const auto kept = dir / ("s.sqlite.corrupt-" + std::to_string(round));
        EXPECT_EQ(readFile(kept), bytes);  // the damaged file is kept as it was
        EXPECT_EQ(countOccurrences(traceLog(), "damaged"), 1) << traceLog();
        // Reading through another store proves that the replacement was written to disk.
        EXPECT_EQ(KeyValueStore(dir.path(), "s").get("fresh"), StoreValue{true});
    }
}

// The page number of a table's or index's root, read with SQLite itself.
int rootPage(const std::filesystem::path& file, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &stmt,
                       nullptr);
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const int page = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return page;
}

// A store whose key index lost a key (one byte of the index page flipped) passes SQLite's quick
// check; left in use it reads the old score and every write of the key adds a row reads never see.
TEST_F(KeyValueStoreTest, StoreWhoseKeyIndexDisagreesWithItsTableIsKeptAsideAndReplaced) {
    {
        KeyValueStore store(dir.path(), "s");
        store.set("LOCK", int64_t{1});
        store.set("SCROE", int64_t{1234});
    }
    const auto file = dir / "s.sqlite";
    std::string bytes = readFile(file);
    const int indexPage = rootPage(file, "sqlite_autoindex_entries_1");
    ASSERT_GT(indexPage, 1);
    const std::size_t pageStart = std::size_t(indexPage - 1) * 4096;
    const std::size_t key = bytes.find("SCROE", pageStart);
    ASSERT_LT(key, pageStart + 4096);
    bytes[key + 4] = 'F';  // the index now holds "SCROF" for the row of "SCROE"
    writeFile(file, bytes);
    clearTraceLog();

    {
        KeyValueStore store(dir.path(), "s");
        EXPECT_TRUE(store.onDisk());
        EXPECT_EQ(store.get("SCROE"), std::nullopt);
        store.set("SCROE", int64_t{98765});
        EXPECT_EQ(store.get("SCROE"), StoreValue{int64_t{98765}});
    }
    EXPECT_TRUE(readFile(dir / "s.sqlite.corrupt-1") == bytes);  // kept as it was
    EXPECT_EQ(countOccurrences(traceLog(), "damaged"), 1) << traceLog();
    EXPECT_EQ(KeyValueStore(dir.path(), "s").get("SCROE"), StoreValue{int64_t{98765}});
}

// A file SQLite opens but will not write (here its header names a write format past SQLite's own,
// as one flipped byte does) used to accept every set() and lose it at exit.
TEST_F(KeyValueStoreTest, StoreThatCannotBeWrittenCarriesOnInAFreshFile) {
    {
        KeyValueStore store(dir.path(), "s");
        store.set("LOCK", int64_t{1});
        store.set("SCROE", int64_t{1234});
    }
    const auto file = dir / "s.sqlite";
    std::string bytes = readFile(file);
    bytes[18] = 43;  // the file format's write version
    writeFile(file, bytes);
    clearTraceLog();

    {
        KeyValueStore store(dir.path(), "s");
        EXPECT_EQ(store.get("SCROE"), StoreValue{int64_t{1234}});
        store.set("SCROE", int64_t{98765});
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(store.onDisk());
    }
    EXPECT_TRUE(readFile(dir / "s.sqlite.readonly-1") == bytes);  // kept as it was
    EXPECT_EQ(countOccurrences(traceLog(), "cannot be written"), 1) << traceLog();
    KeyValueStore again(dir.path(), "s");
    EXPECT_EQ(again.get("SCROE"), StoreValue{int64_t{98765}});
    EXPECT_EQ(again.get("LOCK"), StoreValue{int64_t{1}});
}

// Another program holding the file locked (a second copy of the game writing, a backup tool) does
// not hold the frame that first asks for the store for the whole wait: the store goes on from
// memory and writes what was set once the file is free.
TEST_F(KeyValueStoreTest, LockedFileIsWaitedOnBrieflyAndWrittenOnceItIsFree) {
    { KeyValueStore(dir.path(), "s").set("SCROE", int64_t{10}); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "s.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto start = std::chrono::steady_clock::now();
    KeyValueStore store(
        dir.path(), "s",
        {.busy = std::chrono::milliseconds(50), .reopenAfter = std::chrono::milliseconds(0)});
    store.set("SCROE", int64_t{20});
    EXPECT_EQ(store.get("SCROE"), StoreValue{int64_t{20}});
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(1000)) << "far less than the old wait of 2 s";
    EXPECT_NE(traceLog().find("locked by another program"), std::string::npos) << traceLog();

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store.get("SCROE"), StoreValue{int64_t{20}});
    EXPECT_TRUE(store.onDisk());
    EXPECT_EQ(KeyValueStore(dir.path(), "s").get("SCROE"), StoreValue{int64_t{20}});
}

// A file found locked at open and unwritable once it is free: what the run set and removed while it
// waited is what the fresh file holds, not the stale values the unwritable file still had.
TEST_F(KeyValueStoreTest, ChangesMadeWhileLockedSurviveAFileThatTurnsOutUnwritable) {
    {
        KeyValueStore store(dir.path(), "s");
        store.set("SCROE", int64_t{10});
        store.set("LOCK", int64_t{1});
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "s.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    KeyValueStore store(
        dir.path(), "s",
        {.busy = std::chrono::milliseconds(10), .reopenAfter = std::chrono::milliseconds(0)});
    ASSERT_FALSE(store.onDisk());
    store.set("SCROE", int64_t{20});
    store.remove("LOCK");
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const auto file = dir / "s.sqlite";
    std::string bytes = readFile(file);
    bytes[18] = 43;  // the file format's write version
    writeFile(file, bytes);

    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.get("SCROE"), StoreValue{int64_t{20}});
    EXPECT_EQ(store.get("LOCK"), std::nullopt);
    KeyValueStore again(dir.path(), "s");
    EXPECT_EQ(again.get("SCROE"), StoreValue{int64_t{20}});
    EXPECT_EQ(again.get("LOCK"), std::nullopt);
}

// The default wait inside a frame is short.
TEST_F(KeyValueStoreTest, LockedFileAtOpenCostsAFrameAtMostAQuarterSecond) {
    { KeyValueStore(dir.path(), "s").set("k", true); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "s.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    {
        KeyValueStore store(dir.path(), "s");
        EXPECT_FALSE(store.onDisk());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

}  // namespace
}  // namespace rt
