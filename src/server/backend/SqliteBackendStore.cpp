/*
 * Keeps players, sessions, balances, currency requests and prize requests in one SQLite file. The
 * constructor opens db_, applies the migrations the file still lacks, then sets up the read
 * connections and last the group commit that writes on db_. From then on each change is a job
 * given to writes_->Run, which leaves its answer in a local variable of the calling method, and
 * each query borrows a connection from readers_. A statement that fails throws StoreError through
 * Prepare, Done or Row.
 */
#include "server/backend/SqliteBackendStore.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "server/backend/BackendSchema.h"
#include "server/backend/SqliteGroupCommit.h"
#include "server/backend/SqliteReadConnections.h"
#include "services/SqliteStatement.h"

namespace server::backend {

namespace {

using services::SqliteStatement;

constexpr auto kBusyTimeout = std::chrono::seconds(5);
// Reads side by side; more than the cores that run them would only wait for a core.
constexpr std::size_t kReadConnections = 8;
constexpr auto kBusyPoll = std::chrono::microseconds(200);

// Another process on the file holds the write lock, for one commit's wait on the disk at most
// each time. SQLite's own busy timeout sleeps up to 100 ms between looks, so a writer would
// sleep through many such commits; look again every 200 us instead, for the same 5 s in all.
int WaitForTheWriteLock(void*, int attempts) {
    // SQLite passes the number of earlier calls for the same lock: 25000 of them at 200 us make
    // the 5 s. Returning 0 gives up, and the waiting statement then fails with SQLITE_BUSY.
    if (attempts * kBusyPoll >= kBusyTimeout) {
        return 0;
    }
    std::this_thread::sleep_for(kBusyPoll);
    return 1;
}

SqliteStatement Prepare(sqlite3* db, const char* sql) {
    SqliteStatement statement(db, sql);
    if (!statement.Ok()) {
        throw StoreError("cannot prepare a statement: " + statement.Error());
    }
    return statement;
}

// Steps a statement that must finish without a row.
void Done(sqlite3* db, SqliteStatement& statement) {
    if (statement.Step() != SQLITE_DONE) {
        throw StoreError(std::string("a write failed: ") + sqlite3_errmsg(db));
    }
}

// Steps a query; true when it gave a row.
bool Row(sqlite3* db, SqliteStatement& statement) {
    const int result = statement.Step();
    // SQLITE_DONE is a normal end without a row; anything else, such as a busy or damaged file,
    // must not pass for "not found".
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        throw StoreError(std::string("a read failed: ") + sqlite3_errmsg(db));
    }
    return result == SQLITE_ROW;
}

// One write transaction, rolled back unless committed: a call that throws leaves nothing behind.
class Transaction {
public:
    // IMMEDIATE takes the write lock at the start, where the busy handler can wait for it. A plain
    // BEGIN would take it at the first write, which can fail after a read if another process has
    // written in between.
    explicit Transaction(sqlite3* db) : db_(db) { Run("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!committed_) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit() {
        // If COMMIT fails, Run throws before committed_ is set, and the destructor still rolls
        // back.
        Run("COMMIT");
        committed_ = true;
    }

private:
    void Run(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw StoreError(std::string(sql) + " failed: " + sqlite3_errmsg(db_));
        }
    }

    sqlite3* db_;
    bool committed_ = false;
};

sqlite3* Open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use one
    // connection at the same time.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message belongs to the connection and is copied before the close. SQLite usually
        // gives a handle even when opening fails, and that handle has to be closed too.
        const std::string reason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("cannot open the database " + file.string() + ": " + reason);
    }
    sqlite3_busy_handler(db, WaitForTheWriteLock, nullptr);
    return db;
}

// Switching a new file to the write-ahead log takes its exclusive lock without waiting in the busy
// handler, so servers opening one new file together retry for as long as any other wait would last.
void SwitchToWriteAheadLog(sqlite3* db) {
    const auto deadline = std::chrono::steady_clock::now() + kBusyTimeout;
    int result = SQLITE_BUSY;
    // Only SQLITE_BUSY is tried again, every 5 ms until the deadline; any other result, or a last
    // SQLITE_BUSY, goes on to the check below.
    while ((result = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) == SQLITE_BUSY &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (result != SQLITE_OK) {
        throw StoreError(std::string("PRAGMA journal_mode=WAL failed: ") + sqlite3_errmsg(db));
    }
}

}  // namespace

SqliteBackendStore::SqliteBackendStore(const std::filesystem::path& file) {
    db_ = Open(file);
    try {
        SwitchToWriteAheadLog(db_);
        // In write-ahead mode FULL syncs the log at every commit, so a committed change outlasts a
        // power cut. NORMAL could lose the latest commits.
        Execute("PRAGMA synchronous=FULL");
        // SQLite keeps this setting per connection and ignores a change to it inside a
        // transaction, so it is set before Migrate begins one.
        Execute("PRAGMA foreign_keys=ON");
        Migrate();
        // Set up after Migrate, so that readers find the tables in place.
        readers_ = std::make_unique<SqliteReadConnections>([&file] { return Open(file); }, kReadConnections);
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the connection is
        // closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
    writes_ = std::make_unique<SqliteGroupCommit>(db_);
}

SqliteBackendStore::~SqliteBackendStore() {
    // The writing thread ends before the connection it writes on.
    writes_.reset();
    readers_.reset();
    sqlite3_close(db_);
}

// Gives no account only when create is false and customId is unknown. newPlayerId is used only if
// this call makes the row; otherwise the player id already stored is returned.
std::optional<AccountStore::Account> SqliteBackendStore::LogIn(const std::string& customId, bool create,
                                                               const std::string& newPlayerId,
                                                               const std::string& ticketHash,
                                                               std::int64_t now, std::int64_t expiresAt) {
    std::optional<Account> found;
    writes_->Run([&] {
        Account account;
        if (create) {
            // Insert-or-nothing, then read: the same two steps hold on a database where another
            // process may make the same player at the same moment.
            SqliteStatement insert =
                Prepare(db_,
                        "INSERT INTO players (player_id, custom_id, created_at) VALUES (?, ?, ?) "
                        "ON CONFLICT (custom_id) DO NOTHING");
            insert.BindText(1, newPlayerId);
            insert.BindText(2, customId);
            insert.BindInt64(3, now);
            Done(db_, insert);
            // The insert changes one row, or none when customId was already there. This must be
            // read before the next write on db_ replaces the count.
            account.newlyCreated = sqlite3_changes(db_) == 1;
        }
        SqliteStatement find = Prepare(db_, "SELECT player_id FROM players WHERE custom_id = ?");
        find.BindText(1, customId);
        if (!Row(db_, find)) {
            return;
        }
        account.playerId = find.ColumnText(0);
        find.Reset();

        // This test and the one in PlayerOfTicket leave no gap: a session with expires_at 1000
        // still counts at 999, and at 1000 it is refused there and deleted here.
        SqliteStatement expired = Prepare(db_, "DELETE FROM sessions WHERE expires_at <= ?");
        expired.BindInt64(1, now);
        Done(db_, expired);
        SqliteStatement session =
            Prepare(db_, "INSERT INTO sessions (ticket_hash, player_id, expires_at) VALUES (?, ?, ?)");
        session.BindText(1, ticketHash);
        session.BindText(2, account.playerId);
        session.BindInt64(3, expiresAt);
        Done(db_, session);
        // Set last, so found stays empty if a step above throws.
        found = account;
    });
    return found;
}

std::optional<std::string> SqliteBackendStore::PlayerOfTicket(const std::string& ticketHash,
                                                              std::int64_t now) {
    // Declared before the statement and so destroyed after it: the statement is finished before
    // the connection goes back to the other readers. Balances and SchemaVersion keep the same
    // order.
    const SqliteReadConnections::Lease reader = readers_->Borrow();
    SqliteStatement find =
        Prepare(reader.db(), "SELECT player_id FROM sessions WHERE ticket_hash = ? AND expires_at > ?");
    find.BindText(1, ticketHash);
    find.BindInt64(2, now);
    if (!Row(reader.db(), find)) {
        return std::nullopt;
    }
    return find.ColumnText(0);
}

std::map<std::string, std::int64_t> SqliteBackendStore::Balances(const std::string& playerId) {
    const SqliteReadConnections::Lease reader = readers_->Borrow();
    SqliteStatement query = Prepare(reader.db(), "SELECT currency, amount FROM balances WHERE player_id = ?");
    query.BindText(1, playerId);
    std::map<std::string, std::int64_t> balances;
    while (Row(reader.db(), query)) {
        balances[query.ColumnText(0)] = query.ColumnInt64(1);
    }
    return balances;
}

// Applies an amount once per player and request id. The look-up, the new balance and the record of
// the request belong in one job: split up, a repeated request could slip in between and be added
// twice.
AccountStore::Addition SqliteBackendStore::AddCurrency(const std::string& playerId,
                                                       const std::string& requestId,
                                                       const std::string& currency, std::int64_t amount,
                                                       std::int64_t minBalance, std::int64_t maxBalance) {
    Addition addition;
    writes_->Run([&] {
        SqliteStatement earlier = Prepare(db_,
                                          "SELECT currency, amount, balance FROM currency_requests "
                                          "WHERE player_id = ? AND request_id = ?");
        earlier.BindText(1, playerId);
        earlier.BindText(2, requestId);
        if (Row(db_, earlier)) {
            // A repeat gets the currency, amount and balance recorded the first time, even if this
            // call's arguments differ or the balance has moved since.
            addition.outcome = Addition::Outcome::Replayed;
            addition.currency = earlier.ColumnText(0);
            addition.amount = earlier.ColumnInt64(1);
            addition.balance = earlier.ColumnInt64(2);
            return;
        }
        SqliteStatement current =
            Prepare(db_, "SELECT amount FROM balances WHERE player_id = ? AND currency = ?");
        current.BindText(1, playerId);
        current.BindText(2, currency);
        // A player without a row for this currency starts from 0; the upsert below makes the row.
        const std::int64_t before = Row(db_, current) ? current.ColumnInt64(0) : 0;
        current.Reset();
        addition = Addition::Of(currency, amount, before, minBalance, maxBalance);
        // Leaves before any write: the request id is not recorded, so the same id is judged afresh
        // when it comes again.
        if (addition.outcome == Addition::Outcome::OutOfBounds) {
            return;
        }
        const std::int64_t after = addition.balance;
        SqliteStatement balance =
            Prepare(db_,
                    "INSERT INTO balances (player_id, currency, amount) VALUES (?, ?, ?) "
                    "ON CONFLICT (player_id, currency) DO UPDATE SET amount = excluded.amount");
        balance.BindText(1, playerId);
        balance.BindText(2, currency);
        balance.BindInt64(3, after);
        Done(db_, balance);
        SqliteStatement applied =
            Prepare(db_,
                    "INSERT INTO currency_requests (player_id, request_id, currency, amount, "
                    "balance, applied_at) VALUES (?, ?, ?, ?, ?, strftime('%s', 'now'))");
        applied.BindText(1, playerId);
        applied.BindText(2, requestId);
        applied.BindText(3, currency);
        applied.BindInt64(4, amount);
        applied.BindInt64(5, after);
        Done(db_, applied);
    });
    return addition;
}

void SqliteBackendStore::AddPrizeRequest(const Request& request) {
    writes_->Run([&] {
        SqliteStatement insert =
            Prepare(db_,
                    "INSERT INTO prize_requests (request_id, received_at, phone, gift, game) "
                    "VALUES (?, ?, ?, ?, ?)");
        insert.BindText(1, request.id);
        insert.BindInt64(2, request.receivedAt);
        insert.BindText(3, request.phone);
        insert.BindText(4, request.gift);
        insert.BindText(5, request.game);
        Done(db_, insert);
    });
}

// The cutoff itself is not included. Rows already blank are skipped, so the count covers only
// numbers blanked by this call: a second call with the same cutoff normally gives 0.
int SqliteBackendStore::ForgetPhonesBefore(std::int64_t cutoff) {
    int forgotten = 0;
    writes_->Run([&] {
        SqliteStatement forget = Prepare(db_,
                                         "UPDATE prize_requests SET phone = NULL "
                                         "WHERE received_at < ? AND phone IS NOT NULL");
        forget.BindInt64(1, cutoff);
        Done(db_, forget);
        // Read inside the job, before a later write on db_ can replace the count.
        forgotten = sqlite3_changes(db_);
    });
    return forgotten;
}

int SqliteBackendStore::SchemaVersion() {
    const SqliteReadConnections::Lease reader = readers_->Borrow();
    SqliteStatement query = Prepare(reader.db(), "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    // MAX over an empty table still gives one row, holding NULL, which COALESCE turns into 0.
    return Row(reader.db(), query) ? static_cast<int>(query.ColumnInt64(0)) : 0;
}

void SqliteBackendStore::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied into a string because the message is freed before the throw.
        const std::string reason = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw StoreError(std::string(sql) + " failed: " + reason);
    }
}

// Each version has a transaction of its own, so a failure keeps the versions already committed and
// undoes the failing one whole; the next start goes on from there.
void SqliteBackendStore::Migrate() {
    Execute(kMigrationsTable);
    for (const Migration& migration : BackendMigrations()) {
        Transaction transaction(db_);
        // Read inside the transaction: two servers starting on one file apply a version once.
        SqliteStatement known = Prepare(db_, "SELECT 1 FROM schema_migrations WHERE version = ?");
        known.BindInt64(1, migration.version);
        if (Row(db_, known)) {
            // Leaving the loop body destroys the statement first and then the transaction, whose
            // rollback has nothing to undo.
            continue;
        }
        for (const char* statement : migration.statements) {
            Execute(statement);
        }
        // The record commits together with the schema change, so a version is never marked without
        // its statements or applied without its mark.
        SqliteStatement record = Prepare(db_,
                                         "INSERT INTO schema_migrations (version, applied_at) "
                                         "VALUES (?, strftime('%s', 'now'))");
        record.BindInt64(1, migration.version);
        Done(db_, record);
        transaction.Commit();
    }
}

}  // namespace server::backend
