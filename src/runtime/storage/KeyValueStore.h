#pragma once
// The persisted key/value store: one SQLite file <dataDir>/<name>.sqlite with typed values.
// Owned by the application for the whole run. Reads see other processes' committed writes; when
// the disk refuses, values live on in memory for the run and the game goes on.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

using StoreValue = std::variant<int64_t, double, std::string, bool>;

// How long the store waits on another program that holds the file locked.
struct StoreWaits {
    // Each use waits this long for the lock before it goes on from memory; short, since it is
    // spent inside a frame.
    std::chrono::milliseconds busy{250};
    // A store found locked at open runs from memory and tries the file again this much later.
    std::chrono::milliseconds reopenAfter{5000};
};

class KeyValueStore {
  public:
    KeyValueStore(const std::filesystem::path& dataDir, std::string_view name,
                  StoreWaits waits = {});
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Stores the value and writes it (with any pending removals) to disk in one transaction.
    void set(std::string_view key, StoreValue value);
    std::optional<StoreValue> get(std::string_view key);
    // Forgets the key now; the disk learns of it with the next set() or flush().
    void remove(std::string_view key);
    // Writes every change not yet on disk; true when the disk holds them all.
    bool flush();

    const std::filesystem::path& file() const { return m_file; }
    // False while the store runs from memory only (no file could be opened).
    bool onDisk() const { return m_db != nullptr; }

  private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    enum class OpenResult { Opened, Corrupt, Busy, Failed };
    void open();
    void reopenIfDue();
    OpenResult openDatabase(std::string& why);
    bool prepare();
    bool loadAll();
    void closeDatabase();
    // Renames the file to <file><suffixStem>N, the first N free; `what` says why in the trace.
    bool moveFileAside(std::string_view suffixStem, std::string_view what);
    void moveReadOnlyFileAside();
    bool writePending();
    std::optional<StoreValue> readFromDisk(const std::string& key, bool& ok);

    std::filesystem::path m_file;
    StoreWaits m_waits;
    // Set while the file is locked by another program: when to try it again.
    std::optional<std::chrono::steady_clock::time_point> m_reopenAt;
    std::unique_ptr<sqlite3, DbCloser> m_db;
    Statement m_select, m_upsert, m_delete;
    // What this process knows: everything loaded at open plus its own changes.
    std::map<std::string, StoreValue, std::less<>> m_values;
    // Changes not yet on disk; nullopt marks a removal.
    std::map<std::string, std::optional<StoreValue>, std::less<>> m_pending;
    bool m_writeFailureReported = false;
    bool m_readFailureReported = false;
};

}  // namespace rt
