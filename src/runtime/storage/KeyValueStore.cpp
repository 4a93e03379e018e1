/*
 * Keeps typed values in memory and in an SQLite table, and decides at each use which of them
 * answers. A damaged or read-only file is renamed away for a fresh one, a locked file is tried
 * again later, and if no file can be used the run goes on from memory. Changes gather in
 * m_pending, which writePending() empties only after its transaction has committed. Reads ask
 * m_pending first, then the disk, then m_values. The public calls that read or change values begin
 * with reopenIfDue(), so ordinary use picks up a freed file without a thread or timer.
 */
#include "runtime/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "runtime/core/Trace.h"

namespace rt {
namespace {

// Stored beside each value so integers, reals, text and flags come back as what they were.
enum Kind : int { kInteger = 0, kReal = 1, kText = 2, kFlag = 3 };

// Resets a prepared statement and its bindings when a use of it ends, on every path.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        // Bindings survive a reset, so they are cleared separately. A statement that was stepped
        // and not reset would refuse the next bind with SQLITE_MISUSE.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    sqlite3_stmt* get() const { return m_stmt; }

  private:
    sqlite3_stmt* m_stmt;
};

bool isCorruption(int rc) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xFF is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool isBusy(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// std::visit picks the overload that matches the held type exactly, so a bool is stored as a flag
// and not as an integer. Each overload binds the kind next to the value, which columnValue() needs
// to read it back.
int bindValue(sqlite3_stmt* stmt, int kindIndex, int valueIndex, const StoreValue& value) {
    struct Binder {
        sqlite3_stmt* stmt;
        int kindIndex, valueIndex;
        int operator()(int64_t v) const {
            sqlite3_bind_int(stmt, kindIndex, kInteger);
            return sqlite3_bind_int64(stmt, valueIndex, v);
        }
        int operator()(double v) const {
            sqlite3_bind_int(stmt, kindIndex, kReal);
            return sqlite3_bind_double(stmt, valueIndex, v);
        }
        int operator()(const std::string& v) const {
            sqlite3_bind_int(stmt, kindIndex, kText);
            // The explicit size keeps text with zero bytes whole, and SQLITE_TRANSIENT makes
            // SQLite take its own copy, so `v` need not outlive the call.
            return sqlite3_bind_text64(stmt, valueIndex, v.data(), v.size(), SQLITE_TRANSIENT,
                                       SQLITE_UTF8);
        }
        int operator()(bool v) const {
            sqlite3_bind_int(stmt, kindIndex, kFlag);
            return sqlite3_bind_int(stmt, valueIndex, v ? 1 : 0);
        }
    };
    return std::visit(Binder{stmt, kindIndex, valueIndex}, value);
}

std::optional<StoreValue> columnValue(sqlite3_stmt* stmt, int kindColumn, int valueColumn) {
    switch (sqlite3_column_int(stmt, kindColumn)) {
        case kInteger:
            // Naming the alternative leaves the variant no choice between its number types and
            // bool.
            return std::optional<StoreValue>(std::in_place, std::in_place_type<int64_t>,
                                             sqlite3_column_int64(stmt, valueColumn));
        case kReal:
            return std::optional<StoreValue>(std::in_place, std::in_place_type<double>,
                                             sqlite3_column_double(stmt, valueColumn));
        case kText: {
            const auto* text = sqlite3_column_text(stmt, valueColumn);
            // The size is asked for after the text, because sqlite3_column_text() may convert the
            // value and the byte count must match the converted form.
            const int size = sqlite3_column_bytes(stmt, valueColumn);
            return std::optional<StoreValue>(std::in_place, std::in_place_type<std::string>,
                                             reinterpret_cast<const char*>(text), size);
        }
        case kFlag:
            return std::optional<StoreValue>(std::in_place, std::in_place_type<bool>,
                                             sqlite3_column_int(stmt, valueColumn) != 0);
        default:
            // A kind outside the enum yields none: loadAll() skips such an entry and get() reports
            // the key as absent.
            return std::nullopt;
    }
}

}  // namespace

void KeyValueStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}
void KeyValueStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

KeyValueStore::KeyValueStore(const std::filesystem::path& dataDir, std::string_view name,
                             StoreWaits waits)
    : m_file(dataDir / (std::string(name) + ".sqlite")), m_waits(waits) {
    // A failure here is not handled on its own: open() then cannot create the file and the store
    // runs from memory.
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    open();
}

void KeyValueStore::open() {
    std::string why;
    OpenResult result = openDatabase(why);
    if (result == OpenResult::Corrupt) {
        closeDatabase();
        // Drops what loadAll() read before it met the damage. m_pending stays, so the run's own
        // unsaved changes still reach the fresh store.
        m_values.clear();
        if (moveFileAside(".corrupt-", "is damaged")) {
            result = openDatabase(why);
        } else {
            why = "damaged, and it could not be moved aside";
        }
    }
    // SQLite may open a write-protected file read-only even when asked for read and write, so a
    // successful open does not prove that changes can be saved.
    if (result == OpenResult::Opened && sqlite3_db_readonly(m_db.get(), "main") == 1) {
        moveReadOnlyFileAside();
        return;
    }
    if (result == OpenResult::Busy) {
        closeDatabase();
        // With the default 5000 ms, a store found locked at second 10 stays in memory until the
        // first use at second 15 or later.
        m_reopenAt = std::chrono::steady_clock::now() + m_waits.reopenAfter;
        trace("KeyValueStore: " + m_file.string() +
              " is locked by another program; values are kept in memory until it is free");
        return;
    }
    if (result != OpenResult::Opened) {
        closeDatabase();
        m_values.clear();
        trace("KeyValueStore: cannot use " + m_file.string() + " (" + why +
              "); values are kept in memory for this run");
    }
}

// A file SQLite reads but will not write (a format version past its own, a file without write
// permission) would lose every change of the run at exit. What it holds carries on in a fresh
// store; the file itself is kept as it was.
void KeyValueStore::moveReadOnlyFileAside() {
    // Taken out before the fresh store is opened, because loadAll() fills m_values again from the
    // new file.
    const auto held = std::exchange(m_values, {});
    closeDatabase();
    std::string why;
    if (!moveFileAside(".readonly-", "cannot be written") ||
        openDatabase(why) != OpenResult::Opened) {
        closeDatabase();
        m_values = held;
        trace("KeyValueStore: cannot write " + m_file.string() +
              "; values are kept in memory for this run");
        return;
    }
    // A change the run made while the file was locked is newer than what the file held.
    for (const auto& [key, value] : held) {
        // try_emplace leaves a key that is already pending alone: if the old file held 1 and the
        // run set 2, then 2 is written, and a pending removal stays a removal.
        if (!m_values.contains(key))
            m_pending.try_emplace(key, value);
    }
    // The old content goes back first and the pending changes are laid over it, so m_values ends
    // up as the old file plus this run's changes.
    m_values = held;
    for (const auto& [key, value] : m_pending) {
        if (value)
            m_values.insert_or_assign(key, *value);
        else
            m_values.erase(key);
    }
    writePending();
}

KeyValueStore::~KeyValueStore() {
    // Removals made since the last set() may exist only in m_pending, so they are written here.
    // The members then go in reverse order of declaration, which finalizes the statements before
    // m_db closes.
    flush();
}

// What was set while the file was locked goes to it once it is free.
void KeyValueStore::reopenIfDue() {
    if (m_db || !m_reopenAt || std::chrono::steady_clock::now() < *m_reopenAt)
        return;
    // Cleared before open(), which sets a new time if the file is still locked. After any other
    // failure it stays empty and the file is not tried again.
    m_reopenAt.reset();
    open();
    if (m_db) {
        trace("KeyValueStore: " + m_file.string() + " is free again");
        writePending();
    }
}

KeyValueStore::OpenResult KeyValueStore::openDatabase(std::string& why) {
    sqlite3* raw = nullptr;
    const int openRc =
        sqlite3_open_v2(m_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_db.reset(raw);  // sqlite hands out a handle even on failure; it must be closed either way
    if (openRc != SQLITE_OK) {
        why = sqlite3_errmsg(raw);
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, static_cast<int>(m_waits.busy.count()));

    // Opening does not yet read the file, so this is the first statement to meet damage or a lock,
    // and its result code is sorted for open() to act on.
    const int rc = sqlite3_exec(raw,
                                "CREATE TABLE IF NOT EXISTS entries("
                                "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                                nullptr, nullptr, nullptr);
    why = sqlite3_errmsg(raw);
    if (rc != SQLITE_OK)
        return isCorruption(rc) ? OpenResult::Corrupt
               : isBusy(rc)     ? OpenResult::Busy
                                : OpenResult::Failed;
    // An existing `entries` table with other columns passes the CREATE above but fails here. That
    // counts as Failed and not Corrupt, so the file stays in place.
    if (!prepare()) {
        why = sqlite3_errmsg(raw);
        return OpenResult::Failed;
    }
    return loadAll() ? OpenResult::Opened : OpenResult::Corrupt;
}

bool KeyValueStore::prepare() {
    const auto make = [&](const char* sql, Statement& out) {
        sqlite3_stmt* stmt = nullptr;
        const int rc =
            sqlite3_prepare_v3(m_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        // Handed to its owner before the result is looked at; on failure `stmt` is null and the
        // owner is simply empty.
        out.reset(stmt);
        return rc == SQLITE_OK;
    };
    if (make("SELECT kind, value FROM entries WHERE key = ?1", m_select) &&
        make("INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
             m_upsert) &&
        make("DELETE FROM entries WHERE key = ?1", m_delete)) {
        return true;
    }
    return false;
}

// Reads every entry (and checks the file's structure) so a damaged store is found at start-up,
// not halfway through a game. The full check also holds the key index against the table: a quick
// check passes a file whose index has lost a key, and then every write of that key adds a row
// that reads never find.
bool KeyValueStore::loadAll() {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(m_db.get(), "PRAGMA integrity_check", -1, &check, nullptr);
    Statement checkOwner(check);
    // False makes open() move the file aside, so only damage may return it. A lock or a read error
    // returns true, and get() still asks the disk for each key.
    if (rc != SQLITE_OK)
        return !isCorruption(rc);
    rc = sqlite3_step(check);
    if (rc != SQLITE_ROW)
        return !isCorruption(rc);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    // A sound file gives the single row "ok"; otherwise the rows describe problems, so the first
    // row is enough to decide.
    if (verdict == nullptr || std::string_view(verdict) != "ok")
        return false;

    sqlite3_stmt* all = nullptr;
    rc = sqlite3_prepare_v2(m_db.get(), "SELECT key, kind, value FROM entries", -1, &all, nullptr);
    Statement allOwner(all);
    if (rc != SQLITE_OK)
        return !isCorruption(rc);
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const int keySize = sqlite3_column_bytes(all, 0);
        if (auto value = columnValue(all, 1, 2); key != nullptr && value) {
            m_values.insert_or_assign(std::string(key, keySize), std::move(*value));
        }
    }
    return rc == SQLITE_DONE || !isCorruption(rc);
}

void KeyValueStore::closeDatabase() {
    // sqlite3_close() refuses a connection that still has prepared statements, so these must go
    // first.
    m_select.reset();
    m_upsert.reset();
    m_delete.reset();
    m_db.reset();
}

// Call it with the database closed. It returns false if the rename fails or if the numbers 1 to
// 9999 are all taken.
bool KeyValueStore::moveFileAside(std::string_view suffixStem, std::string_view what) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        const std::string suffix = std::string(suffixStem) + std::to_string(n);
        std::filesystem::path target = m_file;
        target += suffix;
        // symlink_status() does not follow links, so a dangling link also counts as taken;
        // rename() would replace it. If ".corrupt-1" exists, the file becomes
        // "<name>.sqlite.corrupt-2".
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec)))
            continue;
        std::filesystem::rename(m_file, target, ec);
        if (ec) {
            trace("KeyValueStore: " + m_file.string() + " " + std::string(what) +
                  " and cannot be moved aside (" + ec.message() + ")");
            return false;
        }
        // A journal belongs to the damaged file; replaying it onto a fresh store would be wrong.
        for (const char* side : {"-journal", "-wal"}) {
            std::filesystem::path from = m_file;
            from += side;
            if (!std::filesystem::exists(from, ec))
                continue;
            std::filesystem::path to = from;
            to += suffix;
            std::filesystem::rename(from, to, ec);
        }
        std::filesystem::path shm = m_file;
        shm += "-shm";
        std::filesystem::remove(shm, ec);
        trace("KeyValueStore: " + m_file.string() + " " + std::string(what) + "; kept as " +
              target.string() + ", starting a fresh store");
        return true;
    }
    return false;
}

void KeyValueStore::set(std::string_view key, StoreValue value) {
    // Comes before the change, because a reopen loads the file's values over those in m_values.
    reopenIfDue();
    std::string k(key);
    m_values.insert_or_assign(k, value);
    m_pending.insert_or_assign(std::move(k), std::move(value));
    writePending();
}

void KeyValueStore::remove(std::string_view key) {
    reopenIfDue();
    std::string k(key);
    if (auto it = m_values.find(k); it != m_values.end())
        m_values.erase(it);
    // Recorded even if m_values lacks the key, since another process may have put it on disk.
    m_pending.insert_or_assign(std::move(k), std::nullopt);
}

bool KeyValueStore::flush() {
    reopenIfDue();
    // writePending() returns true when nothing is pending, even without a file, so m_db is checked
    // as well.
    return writePending() && m_db != nullptr;
}

// On failure m_pending is left whole, so the next set() or flush() tries every change again.
bool KeyValueStore::writePending() {
    if (m_pending.empty())
        return true;
    if (!m_db)
        return false;  // memory-only run, already reported when opening

    sqlite3* db = m_db.get();
    // IMMEDIATE takes the write lock at the start, so a wait for another writer happens here and
    // not halfway through the changes. If it fails, the loop and the commit are skipped.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = m_pending.begin(); rc == SQLITE_OK && it != m_pending.end(); ++it) {
        const auto& [key, value] = *it;
        StatementUse use(value ? m_upsert.get() : m_delete.get());
        rc = sqlite3_bind_text64(use.get(), 1, key.data(), key.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
        if (rc == SQLITE_OK && value)
            rc = bindValue(use.get(), 2, 3, *value);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(use.get());
        // A finished step reports SQLITE_DONE; it is turned into SQLITE_OK because the loop goes
        // on only with that.
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        m_pending.clear();
        return true;
    }
    // Copied before the rollback, which would replace the message.
    const std::string why = sqlite3_errmsg(db);
    // Autocommit is off only inside a transaction. A failed BEGIN never opened one and some errors
    // roll back by themselves, but one left open would make the next BEGIN fail.
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!m_writeFailureReported) {
        m_writeFailureReported = true;
        trace("KeyValueStore: cannot write " + m_file.string() + " (" + why +
              "); changes are kept in memory for this run");
    }
    return false;
}

// `ok` tells a failed read from a missing key: none with `ok` true means the disk answered and has
// no usable value.
std::optional<StoreValue> KeyValueStore::readFromDisk(const std::string& key, bool& ok) {
    // The reset on return also ends the read, so no shared lock is held between calls to keep
    // other writers out.
    StatementUse use(m_select.get());
    ok = sqlite3_bind_text64(use.get(), 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
         SQLITE_OK;
    if (!ok)
        return std::nullopt;
    const int rc = sqlite3_step(use.get());
    ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (rc != SQLITE_ROW)
        return std::nullopt;
    return columnValue(use.get(), 0, 1);
}

std::optional<StoreValue> KeyValueStore::get(std::string_view key) {
    reopenIfDue();
    // Must come before the disk, which still has the old value. A pending removal is found here
    // too and returns none.
    if (auto it = m_pending.find(key); it != m_pending.end())
        return it->second;
    std::string k(key);
    if (m_db) {
        bool ok = false;
        auto value = readFromDisk(k, ok);
        if (ok) {
            // Another process may have written since we loaded; our copy follows the disk.
            if (value) {
                m_values.insert_or_assign(k, *value);
            } else {
                m_values.erase(k);
            }
            return value;
        }
        if (!m_readFailureReported) {
            m_readFailureReported = true;
            trace("KeyValueStore: cannot read " + m_file.string() + " (" +
                  sqlite3_errmsg(m_db.get()) + "); answering from memory");
        }
    }
    if (auto it = m_values.find(k); it != m_values.end())
        return it->second;
    return std::nullopt;
}

}  // namespace rt
