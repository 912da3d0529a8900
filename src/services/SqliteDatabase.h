#pragma once
// The game's one SQLite database file in the player's data directory, holding both local stores
// (preferences and save data).
//
// Durability: the file runs in WAL mode (in the browser a rollback journal, app/web/WebStorage.h
// says why and what is durable there). A commit is in the log file (the OS cache) when it returns, so it
// survives the process being killed; a power cut can lose what is not flushed yet, never half of a commit
// (the log's frames are checksummed). Commits flush at most once a second (kFlushSeconds, a checkpoint with
// synchronous=NORMAL): flushing each one (synchronous=FULL) cost a disk wait per write, most of the headless
// game's time, while a second of a player's changes is all a power cut can take.
//
// Each set commits on its own until the host's frame loop takes charge (BatchWrites, done by
// InstallFrameCommit): then a frame's writes share one transaction, opened at its first write and
// committed at its end, so a kill loses at most the frame in flight. Reads run on the same
// connection and see every set. Between writes the reads share one read transaction too, held
// across frames: each read outside a transaction would lock and unlock the file's shared memory,
// several system calls a read. The game is the file's only writer, so the snapshot it holds is
// always the newest; it ends before the next write, which then starts from the file as it is.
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
    // The longest a commit waits to be flushed to the disk.
    static constexpr double kFlushSeconds = 1.0;
#ifdef __EMSCRIPTEN__
    // In the browser the files live in memory, which no other process shares and which offers no
    // shared memory for the write-ahead log's index; the folder is copied to IndexedDB as a whole
    // between frames (app/web/WebStorage). A rollback journal, deleted as each commit ends, leaves
    // each file alone and whole whenever the copy is taken.
    static constexpr const char* kJournalMode = "delete";
#else
    static constexpr const char* kJournalMode = "wal";
#endif

    // Opens or creates the database in `dataDirectory`, creating the directory with its parents.
    explicit SqliteDatabase(const std::filesystem::path& dataDirectory);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* Handle() const {
        return db_;
    }
    // True when the stores keep their values for this run only: no file could be used, or the
    // file could only be read (its saved values are then a copy in memory).
    bool InMemory() const {
        return inMemory_;
    }
    // The database file (the intended one when InMemory()).
    const std::filesystem::path& FilePath() const {
        return filePath_;
    }

    // Every write the stores could not make is counted here, so a transaction over several of
    // them (SqliteStoreTransaction) learns that one failed even though each only logs it.
    void NoteFailedWrite() {
        ++failedWrites_;
    }
    long long FailedWrites() const {
        return failedWrites_;
    }

    // From now on writes wait for CommitWrites instead of committing one by one.
    void BatchWrites() {
        batching_ = true;
    }
    // Called before every read: opens the held read transaction when batching and none is open.
    void BeforeRead();
    // Called before every write: opens the batch's transaction when batching and none is open.
    void BeforeWrite();
    // Commits the batch's writes, if any, and flushes the commits older than kFlushSeconds (the
    // frame loop at each frame's end). False (logged) when the writes could not be kept.
    bool CommitWrites();

private:
    // A copy in memory of the file that cannot be written; false when it cannot be read either.
    bool OpenReadOnlyCopy(const std::string& whyNotWritable);
    // Logs `reason` at error level and falls back to a database that lives as long as this object.
    void OpenInMemory(const std::string& reason);
    // Runs `sql`, logging a failure.
    bool Execute(const char* sql);
    // Commits or rolls back the open transaction; false (logged, rolled back) when it failed.
    bool EndTransaction(const char* sql);
    // Flushes the log to the disk when its oldest unflushed commit is older than kFlushSeconds.
    void FlushWhenDue();

    std::filesystem::path filePath_;
    sqlite3* db_ = nullptr;
    bool inMemory_ = false;
    long long failedWrites_ = 0;
    bool batching_ = false;
    // The open transaction is BeforeRead's, with no write in it yet.
    bool readSnapshot_ = false;
    // When the oldest commit not yet flushed was made (steady clock seconds); negative: none.
    double unflushedSince_ = -1.0;
};

}  // namespace services
