#pragma once
// The game's one SQLite database file in the player's data directory, holding both local stores
// (preferences and save data).
//
// Durability: the file runs in WAL mode with synchronous=FULL, so every commit fsyncs the log
// before the call returns. NORMAL would already survive the process being killed (the log write
// is in the OS cache), but on power loss it can roll back the last commits: a spent coin comes
// back, a redeemed gift code becomes redeemable again, a rewarded video's coins vanish. The game
// writes a handful of values per level, so one fsync per set is a cost it does not notice
// (bench/bench_stores.cpp measures it).
//
// Opening never stops the game:
// - a file that is not a database, fails `PRAGMA quick_check` or holds another schema is moved
//   aside (renamed with a timestamp, with its -wal and -shm files; never deleted, never written)
//   and a fresh database is started, with an error line naming both paths;
// - a file that can be read but not written (a read-only file or folder) is copied into a
//   database in memory, never written: the game plays from the saved progress, and one error
//   line says that nothing will be saved;
// - when no database file can be used at all (the directory cannot be created, an I/O error),
//   the game runs on an empty database in memory with an error line: nothing is kept after it
//   closes, and a file that exists is left as it is for the next launch.
//
// Single-threaded, like the rest of the game: all calls come from the main thread.

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace services {

class SqliteDatabase {
public:
    static constexpr std::string_view kFileName = "zelbar.db";
    // The stores' tables: key TEXT PRIMARY KEY, kind INTEGER, value (see SqliteValueTable).
    static constexpr const char* kPreferencesTable = "preferences";
    static constexpr const char* kSaveDataTable = "save_data";

    // Opens or creates the database in `dataDirectory`, creating the directory with its parents.
    explicit SqliteDatabase(const std::filesystem::path& dataDirectory);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* Handle() const { return db_; }
    // True when the stores keep their values for this run only: no file could be used, or the
    // file could only be read (its saved values are then a copy in memory).
    bool InMemory() const { return inMemory_; }
    // The database file (the intended one when InMemory()).
    const std::filesystem::path& FilePath() const { return filePath_; }

    // Every write the stores could not make is counted here, so a transaction over several of
    // them (SqliteStoreTransaction) learns that one failed even though each only logs it.
    void NoteFailedWrite() { ++failedWrites_; }
    long long FailedWrites() const { return failedWrites_; }

private:
    // A copy in memory of the file that cannot be written; false when it cannot be read either.
    bool OpenReadOnlyCopy(const std::string& whyNotWritable);
    // Logs `reason` at error level and falls back to a database that lives as long as this object.
    void OpenInMemory(const std::string& reason);

    std::filesystem::path filePath_;
    sqlite3* db_ = nullptr;
    bool inMemory_ = false;
    long long failedWrites_ = 0;
};

}  // namespace services
