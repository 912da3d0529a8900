/*
 * Keeps response bodies in one SQLite table, where each row carries a rising use number that
 * decides what is evicted first. The constructor tries the file, then a fresh file, then memory;
 * if all of them fail, `db_` stays null and lookups, stores and removals do nothing. Open checks
 * the database and has Prepare build the statements that the other methods share, so each user
 * binds, steps and resets them before the next one does. Close drops the statements and then the
 * connection.
 */
#include "services/HttpResponseCache.h"

#include <system_error>

#include <sqlite3.h>

#include "engine/Log.h"
#include "platform/MaskedAddress.h"
#include "services/SqliteDatabase.h"

namespace services {

namespace {

constexpr const char* kLogSource = "HttpResponseCache";
// Marks the file as our cache ("ZLBC"), so a stray database in its place is never mistaken for one.
constexpr std::int64_t kApplicationId = 0x5A4C4243;
// How long a call waits for a lock held by another connection to the same file before SQLite
// reports it busy.
constexpr int kBusyTimeoutMs = 1000;

// The body comes last: the sizes and uses that eviction sums and sorts are then read without
// walking each body's overflow pages.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS responses ("
    " address TEXT PRIMARY KEY NOT NULL, status INTEGER NOT NULL, size INTEGER NOT NULL,"
    " last_used INTEGER NOT NULL, body BLOB NOT NULL);"
    "CREATE INDEX IF NOT EXISTS responses_by_use ON responses (last_used);";

// SQLite keeps only the text of the latest call on the connection, so this has to run before
// another call replaces it.
std::string Describe(sqlite3* db) {
    return sqlite3_errmsg(db);
}

// One integer from a pragma or an aggregate; false when the query fails.
bool QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    SqliteStatement statement(db, sql);
    if (!statement.Ok() || statement.Step() != SQLITE_ROW) {
        return false;
    }
    out = statement.ColumnInt64(0);
    return true;
}

// SQLite's write-ahead files belong to the database beside them, so they go too and cannot be
// taken for part of the new one. A file that does not exist is no error to remove.
void RemoveFileAndCompanions(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(file.string() + suffix, ec);
    }
}

}  // namespace

HttpResponseCache::HttpResponseCache(const std::filesystem::path& directory, std::int64_t sizeLimit)
    : filePath_(directory / kFileName), sizeLimit_(sizeLimit) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    std::string error;
    // Without a directory there is nothing to open or delete, so this case goes straight to the
    // cache in memory.
    if (ec) {
        error = "cannot create " + directory.string() + " (" + ec.message() + ")";
    } else if (!Open(filePath_, error)) {
        // A failed Open can leave a live connection in `db_`. It must be closed before the file is
        // deleted, and before the next Open overwrites the pointer.
        Close();
        engine::Log::Error(kLogSource, "the cache " + filePath_.string() + " cannot be used (" + error +
                                           "); deleted it and started a new one");
        RemoveFileAndCompanions(filePath_);
        if (Open(filePath_, error)) {
            return;
        }
    } else {
        return;
    }
    Close();
    engine::Log::Error(kLogSource,
                       "no cache file can be used (" + error + "); cached responses last for this run only");
    inMemory_ = true;
    if (!Open(":memory:", error)) {
        Close();
        engine::Log::Error(kLogSource,
                           "not even a cache in memory can be opened (" + error + "); nothing is cached");
    }
}

HttpResponseCache::~HttpResponseCache() {
    Close();
}

std::optional<HttpResponseCache::Entry> HttpResponseCache::Find(std::string_view address) {
    if (db_ == nullptr) {
        return std::nullopt;
    }
    find_.BindText(1, address);
    std::optional<Entry> entry;
    const int rc = find_.Step();
    if (rc == SQLITE_ROW) {
        entry = Entry{static_cast<int>(find_.ColumnInt64(0)), find_.ColumnBlob(1)};
    } else if (rc != SQLITE_DONE) {
        engine::Log::Warning(kLogSource,
                             "reading " + platform::MaskedAddress(address) + ": " + Describe(db_));
    }
    // The row has been copied into `entry` by now. Resetting ends the read before the same table
    // is updated below.
    find_.Reset();
    if (entry) {
        touch_.BindText(1, address);
        touch_.BindInt64(2, nextUse_++);
        // The result is not checked: a failed update only leaves the entry its older place in the
        // eviction order, and the body found is still returned.
        touch_.Step();
        touch_.Reset();
    }
    return entry;
}

void HttpResponseCache::Store(std::string_view address, int status, std::string_view body) {
    const auto size = static_cast<std::int64_t>(body.size());
    if (db_ == nullptr) {
        return;
    }
    // EvictOver spares the entry just stored, so an oversized body would empty the rest of the
    // cache and still not fit. With a limit of 100, a body of 100 is kept and one of 101 is not.
    if (size > sizeLimit_) {
        engine::Log::Info(kLogSource, platform::MaskedAddress(address) + ": " + std::to_string(size) +
                                          " bytes, more than the whole cache holds; not kept");
        return;
    }
    // Takes the write lock at the start, so the new entry and the evictions it causes are
    // committed together. If the lock cannot be had, the body is simply not kept.
    if (!Execute("BEGIN IMMEDIATE")) {
        return;
    }
    put_.BindText(1, address);
    put_.BindInt64(2, status);
    put_.BindBlob(3, body);
    put_.BindInt64(4, size);
    // The number is spent even if the store is rolled back; gaps do no harm, since only the order
    // counts.
    put_.BindInt64(5, nextUse_++);
    const int rc = put_.Step();
    put_.Reset();
    if (rc != SQLITE_DONE) {
        engine::Log::Warning(kLogSource,
                             "keeping " + platform::MaskedAddress(address) + ": " + Describe(db_));
        Execute("ROLLBACK");
        return;
    }
    EvictOver(sizeLimit_, address);
    if (!Execute("COMMIT")) {
        // A COMMIT that fails can leave the transaction open, and the next BEGIN would then be
        // refused.
        Execute("ROLLBACK");
    }
}

void HttpResponseCache::Forget(std::string_view address) {
    if (db_ == nullptr) {
        return;
    }
    remove_.BindText(1, address);
    // Deleting an address that is not there also ends in SQLITE_DONE, so it logs nothing.
    if (remove_.Step() != SQLITE_DONE) {
        engine::Log::Warning(kLogSource,
                             "dropping " + platform::MaskedAddress(address) + ": " + Describe(db_));
    }
    remove_.Reset();
}

// Sums the bodies' recorded sizes, not the size of the file.
std::int64_t HttpResponseCache::TotalSize() {
    if (db_ == nullptr) {
        return 0;
    }
    std::int64_t total = 0;
    if (total_.Step() == SQLITE_ROW) {
        total = total_.ColumnInt64(0);
    }
    total_.Reset();
    return total;
}

// Expects no open connection in `db_`. After a false return the caller must call Close, since the
// handle may exist even though opening failed.
bool HttpResponseCache::Open(const std::filesystem::path& file, std::string& error) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = Describe(db_);
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    SqliteStatement check(db_, "PRAGMA quick_check");
    if (!check.Ok() || check.Step() != SQLITE_ROW) {
        error = "quick_check: " + Describe(db_);
        return false;
    }
    if (const std::string verdict = check.ColumnText(0); verdict != "ok") {
        error = "quick_check: " + verdict;
        return false;
    }
    // Releases the check, because SQLite does not switch a database into or out of write-ahead
    // mode while another statement is still reading.
    check = SqliteStatement();
    std::int64_t applicationId = 0;
    std::int64_t objects = 0;
    if (!QueryInt(db_, "PRAGMA application_id", applicationId) ||
        !QueryInt(db_, "SELECT count(*) FROM sqlite_schema", objects)) {
        error = Describe(db_);
        return false;
    }
    // A new file has id 0 and no objects, and passes. Id 0 with tables in it, or another program's
    // id, is refused, and the constructor then replaces the file.
    if (applicationId != kApplicationId && (applicationId != 0 || objects != 0)) {
        error = "not a response cache: application id " + std::to_string(applicationId);
        return false;
    }
    // A cache can lose its last writes to a power cut without harm: no fsync on every commit.
    const std::string markAsOurs = "PRAGMA application_id = " + std::to_string(kApplicationId);
    const std::string journal = std::string("PRAGMA journal_mode = ") + SqliteDatabase::kJournalMode;
    // A run that ends between the schema and the mark leaves tables under id 0, which the next
    // Open refuses, so the cache starts afresh.
    if (!Execute(kSchema) || !Execute(markAsOurs.c_str()) || !Execute(journal.c_str()) ||
        !Execute("PRAGMA synchronous = NORMAL")) {
        error = Describe(db_);
        return false;
    }
    return Prepare(error);
}

// Needs the table to exist already, as SQLite resolves names when it compiles a statement.
bool HttpResponseCache::Prepare(std::string& error) {
    find_ = SqliteStatement(db_, "SELECT status, body FROM responses WHERE address = ?1");
    touch_ = SqliteStatement(db_, "UPDATE responses SET last_used = ?2 WHERE address = ?1");
    put_ = SqliteStatement(
        db_,
        "INSERT INTO responses (address, status, body, size, last_used) VALUES (?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT (address) DO UPDATE SET status = excluded.status, body = excluded.body,"
        " size = excluded.size, last_used = excluded.last_used");
    total_ = SqliteStatement(db_, "SELECT COALESCE(SUM(size), 0) FROM responses");
    oldest_ =
        SqliteStatement(db_, "SELECT address FROM responses WHERE address <> ?1 ORDER BY last_used LIMIT 1");
    remove_ = SqliteStatement(db_, "DELETE FROM responses WHERE address = ?1");
    for (const SqliteStatement* statement : {&find_, &touch_, &put_, &total_, &oldest_, &remove_}) {
        if (!statement->Ok()) {
            error = statement->Error();
            return false;
        }
    }
    std::int64_t lastUse = 0;
    if (!QueryInt(db_, "SELECT COALESCE(MAX(last_used), 0) FROM responses", lastUse)) {
        error = Describe(db_);
        return false;
    }
    // Continues the count of earlier runs, so their entries stay older than new uses: a highest
    // stored use of 41 gives 42, and an empty table gives 1.
    nextUse_ = lastUse + 1;
    return true;
}

void HttpResponseCache::Close() {
    // Statements first: a connection with statements alive would stay open.
    find_ = SqliteStatement();
    touch_ = SqliteStatement();
    put_ = SqliteStatement();
    total_ = SqliteStatement();
    oldest_ = SqliteStatement();
    remove_ = SqliteStatement();
    sqlite3_close_v2(db_);
    // The null pointer is what the public methods test, and it makes a second Close harmless.
    db_ = nullptr;
}

bool HttpResponseCache::Execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        engine::Log::Warning(kLogSource, std::string(sql).substr(0, 40) + ": " + Describe(db_));
        return false;
    }
    return true;
}

// Runs inside Store's transaction. With a limit of 100, entries of 40 (oldest) and 30 and a new
// one of 50 make 120; removing the 40 leaves 80, so the 30 stays.
void HttpResponseCache::EvictOver(std::int64_t limit, std::string_view keep) {
    while (TotalSize() > limit) {
        oldest_.BindText(1, keep);
        std::string address;
        if (oldest_.Step() == SQLITE_ROW) {
            address = oldest_.ColumnText(0);
        }
        oldest_.Reset();
        // No candidate besides `keep` was found, so stopping here prevents an endless loop.
        if (address.empty()) {
            return;
        }
        remove_.BindText(1, address);
        remove_.Step();
        remove_.Reset();
    }
}

}  // namespace services
