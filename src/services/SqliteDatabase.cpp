#include "services/SqliteDatabase.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>
#include <system_error>

#include <sqlite3.h>

#include "engine/Log.h"
#include "services/SqliteStatement.h"

namespace services {

namespace {

constexpr const char* kLogSource = "SqliteDatabase";
// Marks the file as ours in its header ("ZLBR"), beside the schema version.
constexpr std::int64_t kApplicationId = 0x5A4C4252;
constexpr std::int64_t kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 1000;

enum class Failure {
    None,
    Unreadable,   // not a database, damaged, or another schema: move it aside
    Unavailable,  // cannot be opened or written right now: leave it alone
};

struct Attempt {
    sqlite3* db = nullptr;
    Failure failure = Failure::None;
    std::string reason;
};

Failure Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Failure::Unreadable : Failure::Unavailable;
}

Attempt Fail(sqlite3* db, Failure failure, std::string reason) {
    // A file that failed its checks must keep its bytes: no checkpoint of its log on close.
    if (db != nullptr) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The _v2 form waits for statements still alive in the caller's scope.
        sqlite3_close_v2(db);
    }
    return Attempt{nullptr, failure, std::move(reason)};
}

// Runs a statement that returns one integer (a pragma or a count).
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    SqliteStatement statement(db, sql);
    if (!statement.Ok()) {
        return sqlite3_errcode(db);
    }
    const int rc = statement.Step();
    if (rc != SQLITE_ROW) {
        return rc;
    }
    out = statement.ColumnInt64(0);
    return SQLITE_OK;
}

std::string Describe(sqlite3* db, int rc) {
    return std::string(sqlite3_errstr(rc)) + ": " + sqlite3_errmsg(db);
}

Attempt QuickCheck(sqlite3* db) {
    SqliteStatement statement(db, "PRAGMA quick_check");
    if (!statement.Ok()) {
        return Fail(db, Classify(sqlite3_errcode(db)), "quick_check: " + statement.Error());
    }
    int rc = statement.Step();
    if (rc != SQLITE_ROW) {
        return Fail(db, Classify(rc), "quick_check: " + Describe(db, rc));
    }
    const std::string first = statement.ColumnText(0);
    rc = statement.Step();
    if (first != "ok" || rc != SQLITE_DONE) {
        return Fail(db, Failure::Unreadable, "quick_check: " + first);
    }
    return Attempt{db, Failure::None, {}};
}

int CreateSchema(sqlite3* db) {
    const std::string sql = std::string("BEGIN IMMEDIATE;") + "CREATE TABLE " +
                            SqliteDatabase::kPreferencesTable +
                            " (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;" +
                            "CREATE TABLE " + SqliteDatabase::kSaveDataTable +
                            " (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;" +
                            "PRAGMA application_id = " + std::to_string(kApplicationId) + ";" +
                            "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";" + "COMMIT;";
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

// Creates the schema in an empty database, or checks that an existing one is ours.
Attempt PrepareSchema(sqlite3* db) {
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    int rc = QueryInt(db, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) {
        rc = QueryInt(db, "PRAGMA user_version", version);
    }
    if (rc == SQLITE_OK) {
        rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects);
    }
    if (rc != SQLITE_OK) {
        return Fail(db, Classify(rc), "reading the schema: " + Describe(db, rc));
    }
    if (applicationId == 0 && version == 0 && objects == 0) {
        rc = CreateSchema(db);
        if (rc != SQLITE_OK) {
            return Fail(db, Classify(rc), "creating the tables: " + Describe(db, rc));
        }
        return Attempt{db, Failure::None, {}};
    }
    if (applicationId != kApplicationId || version != kSchemaVersion) {
        return Fail(db, Failure::Unreadable,
                    "another schema: application id " + std::to_string(applicationId) + ", version " +
                        std::to_string(version));
    }
    for (const char* table : {SqliteDatabase::kPreferencesTable, SqliteDatabase::kSaveDataTable}) {
        SqliteStatement probe(db, std::string("SELECT key, kind, value FROM ") + table + " LIMIT 0");
        if (!probe.Ok()) {
            return Fail(db, Failure::Unreadable, "another schema: " + probe.Error());
        }
    }
    return Attempt{db, Failure::None, {}};
}

Attempt OpenFile(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // Even a failed open returns a handle that must be closed.
        return Fail(db, Failure::Unavailable, Describe(db, rc));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Fail(db, Failure::Unavailable, "the file is read-only");
    }
    Attempt attempt = QuickCheck(db);
    if (attempt.failure == Failure::None) {
        attempt = PrepareSchema(db);
    }
    if (attempt.failure != Failure::None) {
        return attempt;
    }
    SqliteStatement journal(db,
                            (std::string("PRAGMA journal_mode = ") + SqliteDatabase::kJournalMode).c_str());
    rc = journal.Ok() ? journal.Step() : sqlite3_errcode(db);
    if (rc != SQLITE_ROW) {
        return Fail(db, Failure::Unavailable,
                    std::string("switching to journal mode ") + SqliteDatabase::kJournalMode + ": " +
                        Describe(db, rc));
    }
    const std::string mode = journal.ColumnText(0);
    journal = SqliteStatement();
    if (mode != SqliteDatabase::kJournalMode) {
        // Some file systems cannot share memory between processes; a rollback journal with
        // synchronous=FULL is just as durable, only slower.
        engine::Log::Warning(kLogSource, "the database " + path.string() + " runs in journal mode " + mode +
                                             " (the write-ahead log is not available here)");
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return Fail(db, Failure::Unavailable, "setting synchronous: " + Describe(db, rc));
    }
    // From here on a clean close may fold the log back into the file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Attempt{db, Failure::None, {}};
}

// A "file:" address for `path`, with the characters an address gives a meaning to escaped.
std::string FileUri(const std::filesystem::path& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(path).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    return uri + "?" + query;
}

// Copies the checked file opened at `uri` into `memory`, never writing the file.
std::string CopyReadOnly(const std::string& uri, sqlite3* memory) {
    sqlite3* file = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Attempt attempt =
        rc == SQLITE_OK ? QuickCheck(file) : Fail(file, Failure::Unavailable, Describe(file, rc));
    if (attempt.failure == Failure::None) {
        attempt = PrepareSchema(file);
    }
    if (attempt.failure != Failure::None) {
        return attempt.reason;
    }
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", file, "main");
    rc = backup != nullptr ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(memory);
    sqlite3_backup_finish(backup);
    std::string error = rc == SQLITE_DONE ? std::string() : "copying it: " + Describe(memory, rc);
    sqlite3_close_v2(file);
    return error;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Renames the file and its -wal and -shm companions to `<file>.corrupt-<UTC time>[-n]`.
// False (with `error` set) when the file could not be moved, or a companion stayed behind,
// which a new database at the same place would wrongly pick up.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    aside = base;
    for (int n = 2; std::filesystem::exists(aside) || std::filesystem::exists(aside.string() + "-wal"); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, ec)) {
            std::filesystem::rename(companion, aside.string() + suffix, ec);
        }
        if (ec) {
            error = companion.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& dataDirectory)
    : filePath_(dataDirectory / kFileName) {
    std::error_code ec;
    std::filesystem::create_directories(dataDirectory, ec);
    if (ec) {
        OpenInMemory("cannot create the data directory " + dataDirectory.string() + " (" + ec.message() +
                     ")");
        return;
    }
    Attempt attempt = OpenFile(filePath_);
    if (attempt.failure == Failure::Unreadable) {
        std::filesystem::path aside;
        std::string error;
        if (!MoveAside(filePath_, aside, error)) {
            OpenInMemory("the database " + filePath_.string() + " cannot be read (" + attempt.reason +
                         ") nor moved aside (" + error + ")");
            return;
        }
        engine::Log::Error(kLogSource, "the database " + filePath_.string() + " cannot be read (" +
                                           attempt.reason + "); moved it aside to " + aside.string() +
                                           " and started a new one");
        attempt = OpenFile(filePath_);
    }
    if (attempt.failure != Failure::None && OpenReadOnlyCopy(attempt.reason)) {
        return;
    }
    if (attempt.failure != Failure::None) {
        OpenInMemory("cannot open the database " + filePath_.string() + " (" + attempt.reason + ")");
        return;
    }
    db_ = attempt.db;
}

SqliteDatabase::~SqliteDatabase() {
    if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) {
        EndTransaction("COMMIT");
    }
    sqlite3_close_v2(db_);
}

void SqliteDatabase::BeforeRead() {
    if (batching_ && sqlite3_get_autocommit(db_) != 0 && Execute("BEGIN")) {
        readSnapshot_ = true;
    }
}

void SqliteDatabase::BeforeWrite() {
    if (!batching_ || sqlite3_txn_state(db_, nullptr) == SQLITE_TXN_WRITE) {
        return;
    }
    if (readSnapshot_) {
        // Nothing was written under it, so ending it costs no flush; the writes start from the
        // newest state of the file.
        readSnapshot_ = false;
        EndTransaction("COMMIT");
    }
    if (sqlite3_get_autocommit(db_) != 0 && !Execute("BEGIN IMMEDIATE")) {
        engine::Log::Warning(kLogSource, "the write commits on its own");
    }
}

bool SqliteDatabase::CommitWrites() {
    bool kept = true;
    if (db_ != nullptr && sqlite3_txn_state(db_, nullptr) == SQLITE_TXN_WRITE) {
        kept = EndTransaction("COMMIT");
        if (kept && unflushedSince_ < 0.0) {
            unflushedSince_ = SteadySeconds();
        }
    }
    FlushWhenDue();
    return kept;
}

void SqliteDatabase::FlushWhenDue() {
    if (unflushedSince_ < 0.0 || SteadySeconds() - unflushedSince_ < kFlushSeconds) {
        return;
    }
    unflushedSince_ = -1.0;
    // A checkpoint flushes the log before it copies it into the file; the held read snapshot
    // would stop it half-way, so it ends first.
    if (readSnapshot_) {
        EndTransaction("COMMIT");
    }
    if (sqlite3_get_autocommit(db_) == 0) {
        return;
    }
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        engine::Log::Warning(kLogSource,
                             std::string("cannot flush the saved changes: ") + sqlite3_errmsg(db_));
    }
}

bool SqliteDatabase::Execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
        return true;
    }
    engine::Log::Error(kLogSource, std::string(sql) + ": " + sqlite3_errmsg(db_));
    return false;
}

bool SqliteDatabase::EndTransaction(const char* sql) {
    readSnapshot_ = false;
    if (Execute(sql)) {
        return true;
    }
    // Some errors (a full disk, an I/O error) already ended the transaction inside SQLite.
    if (sqlite3_get_autocommit(db_) == 0) {
        Execute("ROLLBACK");
    }
    return false;
}

bool SqliteDatabase::OpenReadOnlyCopy(const std::string& whyNotWritable) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath_, ec)) {
        return false;
    }
    sqlite3* memory = nullptr;
    if (sqlite3_open(":memory:", &memory) != SQLITE_OK) {
        sqlite3_close(memory);
        return false;
    }
    // A reader of a file in the write-ahead log needs its -shm file; where that cannot be made
    // (a read-only folder) and there is no log, the file alone holds everything committed.
    std::string error = CopyReadOnly(FileUri(filePath_, "mode=ro"), memory);
    if (!error.empty() && !std::filesystem::exists(filePath_.string() + "-wal", ec)) {
        error = CopyReadOnly(FileUri(filePath_, "immutable=1"), memory);
    }
    if (!error.empty()) {
        sqlite3_close(memory);
        engine::Log::Error(kLogSource,
                           "the database " + filePath_.string() + " cannot be read either (" + error + ")");
        return false;
    }
    engine::Log::Error(kLogSource, "the database " + filePath_.string() + " cannot be written (" +
                                       whyNotWritable +
                                       "); playing from its saved progress, but nothing will be saved");
    db_ = memory;
    inMemory_ = true;
    return true;
}

void SqliteDatabase::OpenInMemory(const std::string& reason) {
    engine::Log::Error(
        kLogSource, reason + "; running on a database in memory: nothing will be kept after the game closes");
    inMemory_ = true;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || CreateSchema(db_) != SQLITE_OK) {
        // Only memory exhaustion gets here; there is no sound way to go on.
        throw std::runtime_error("cannot create the in-memory database: out of memory");
    }
}

}  // namespace services
