// The persisted store on an arbitrary database file: a damaged store is found at open and kept
// aside, and whatever the file held, a score written is read back, in the run and in the next.
#include <sqlite3.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <string>

#include "runtime/core/Trace.h"
#include "runtime/storage/KeyValueStore.h"

namespace {

// In memory where the system offers a folder there: every write of the store is synced.
std::filesystem::path scratch() {
    std::error_code ec;
    static const auto dir =
        (std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                       : std::filesystem::temp_directory_path()) /
        "sudrovan-store-fuzz";
    return dir;
}

const rt::StoreValue kScore{int64_t{98765}};

// The rows of the table itself, read past its key index: the score is there exactly once, with
// the value written, whatever the index says.
bool tableHoldsTheScoreOnce(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    bool once = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT count(*), max(value) FROM entries NOT INDEXED "
                           "WHERE key = 'SCROE'",
                           -1, &stmt, nullptr);
        once = stmt && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 1 &&
               sqlite3_column_int64(stmt, 1) == 98765;
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return once;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::setTraceEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    std::filesystem::remove_all(scratch(), ec);
    std::filesystem::create_directories(scratch(), ec);
    {
        std::ofstream f(scratch() / "Sudrovan.sqlite", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const rt::StoreWaits quick{.busy = std::chrono::milliseconds(0),
                               .reopenAfter = std::chrono::milliseconds(0)};
    bool written = false;
    {
        rt::KeyValueStore store(scratch(), "Sudrovan", quick);
        (void)store.get("LOCK");
        store.set("SCROE", kScore);
        if (store.get("SCROE") != kScore)
            std::abort();  // a write the same run cannot read back
        store.remove("LOCK");
        written = store.flush();
    }
    rt::clearTraceLog();
    if (!written)
        return 0;
    rt::KeyValueStore again(scratch(), "Sudrovan", quick);
    // A file that turns out damaged now was kept aside as it was; one that is in use must hold
    // what was written to it.
    const bool keptAside = rt::traceLog().find("damaged") != std::string::npos;
    if (!keptAside && again.onDisk() &&
        (again.get("SCROE") != kScore || !tableHoldsTheScoreOnce(again.file())))
        std::abort();
    rt::clearTraceLog();
    return 0;
}
