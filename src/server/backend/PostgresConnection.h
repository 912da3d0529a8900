#pragma once
// One libpq connection and the results of its statements. Values reach SQL only as bound
// parameters (as text), never spliced into it.
//
// A statement with parameters is prepared on the connection the first time it runs there and
// executed by name after that: the server parses and plans it once per connection instead of on
// every call, a good part of a short statement's cost. The program's statements are a fixed few
// texts, so the prepared ones stay few. (A pooler that hands one client's statements to several
// server connections must keep prepared statements apart, as PgBouncer does in session mode or,
// from 1.21, with max_prepared_statements.)
//
// The connection address may hold a password: it is parsed here, and no message this class makes
// quotes it, nor any part of the address but its host, port, database and user.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace server::backend {

class PostgresResult {
public:
    explicit PostgresResult(pg_result* result) : result_(result) {}
    ~PostgresResult();
    PostgresResult(PostgresResult&& other) noexcept;
    PostgresResult& operator=(PostgresResult&&) = delete;
    PostgresResult(const PostgresResult&) = delete;
    PostgresResult& operator=(const PostgresResult&) = delete;

    int Rows() const;
    // Rows an INSERT, UPDATE or DELETE changed.
    int Changed() const;
    // Columns count from 0; a NULL reads as empty text, or 0.
    bool IsNull(int row, int column) const;
    std::string Text(int row, int column) const;
    std::int64_t Int64(int row, int column) const;

private:
    friend class PostgresConnection;
    pg_result* result_;
};

// One statement of several sent together.
struct PostgresStatement {
    const char* sql;
    std::vector<std::string> parameters;
};

class PostgresConnection {
public:
    // Connects; throws StoreError for an address libpq cannot read and StoreUnavailable when the
    // server does not answer or refuses.
    explicit PostgresConnection(const std::string& address);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Runs one statement. Throws StoreUnavailable when the connection is lost or the failure is
    // one a retry may get past (a time-out, a deadlock), StoreError for any other failure.
    PostgresResult Execute(const char* sql, const std::vector<std::string>& parameters = {});
    // Runs a statement that may be repeated safely (a read, or BEGIN): on a connection the server
    // dropped while it was idle, it connects again and runs it once more.
    PostgresResult ExecuteRetryingStale(const char* sql, const std::vector<std::string>& parameters = {});
    // Runs the statements in order, sent in one round trip (libpq's pipeline mode) instead of
    // one each, and returns their results. Throws as Execute does for the first that failed;
    // the statements after it are not run.
    std::vector<PostgresResult> ExecuteInOneTrip(const std::vector<PostgresStatement>& statements);
    // The same for statements that may all be repeated safely: on a connection the server
    // dropped while it was idle, it connects again and sends them once more.
    std::vector<PostgresResult> ExecuteInOneTripRetryingStale(
        const std::vector<PostgresStatement>& statements);

    // False once the connection is known lost; Reconnect() tries again.
    bool Connected() const;
    // Reads what the server sent while the connection was idle, so that one it closed (a restart,
    // an operator's termination) is known before a statement is sent on it; then Connected().
    bool CheckConnected();
    bool Reconnect();
    // libpq's last complaint on this connection, on one line, with the password taken out.
    std::string Error() const;

private:
    // The name `sql` is prepared under on this connection, preparing it first if need be.
    const std::string& Prepared(const char* sql, int parameters);
    // Throws for a result that is not a success, StoreUnavailable or StoreError as Execute says.
    void Check(const PostgresResult& result);
    // Runs `attempt`, and once more on a fresh connection when it failed on one found dropped.
    template <typename Attempt>
    auto RetryingStale(Attempt&& attempt);

    pg_conn* connection_ = nullptr;
    // Statement text to its prepared name; a new session (Reconnect) has none of them.
    std::unordered_map<std::string, std::string> prepared_;
    std::string password_;     // only to take it out of libpq's messages
    std::string description_;  // user@host:port/database, for messages
};

// "user@host:port/database" of a connection address, without its password or options; empty
// when libpq cannot read the address.
std::string DescribePostgresAddress(const std::string& address);

}  // namespace server::backend
