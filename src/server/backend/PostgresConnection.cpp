#include "server/backend/PostgresConnection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "server/backend/AccountStore.h"

namespace server::backend {

namespace {

// What the server sets when the address leaves it open: a dead host must not hold a request
// thread for long, and the database's operator should see who is connected. Nothing else: a
// connection pooler in front of the database may refuse other start-up settings.
const std::map<std::string, std::string>& Defaults() {
    static const std::map<std::string, std::string> defaults = {
        {"connect_timeout", "5"},
        {"application_name", "zelbar-server"},
    };
    return defaults;
}

// The address's settings by keyword (those it sets, and the defaults above); none when libpq
// cannot read it. libpq's own complaint is not passed on: it may quote the password.
std::optional<std::map<std::string, std::string>> ParseAddress(const std::string& address) {
    PQconninfoOption* options = PQconninfoParse(address.c_str(), nullptr);
    if (options == nullptr) {
        return std::nullopt;
    }
    std::map<std::string, std::string> settings = Defaults();
    for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
        if (option->val != nullptr) {
            settings[option->keyword] = option->val;
        }
    }
    PQconninfoFree(options);
    return settings;
}

std::string Setting(const std::map<std::string, std::string>& settings, const std::string& keyword,
                    const char* environment) {
    const auto found = settings.find(keyword);
    if (found != settings.end()) {
        return found->second;
    }
    const char* value = std::getenv(environment);
    return value != nullptr ? value : "";
}

std::string Describe(const std::map<std::string, std::string>& settings) {
    const std::string user = Setting(settings, "user", "PGUSER");
    const std::string port = Setting(settings, "port", "PGPORT");
    return (user.empty() ? "" : user + "@") + Setting(settings, "host", "PGHOST") +
           (port.empty() ? "" : ":" + port) + "/" + Setting(settings, "dbname", "PGDATABASE");
}

// SQLSTATEs a later attempt may get past: connection failures (class 08), an operator's or a
// crash's shutdown (57P0x), a cancelled or timed-out statement (57014), a deadlock or a
// serialisation failure (40P01, 40001), too many connections (53300).
bool IsTransient(std::string_view state) {
    return state.starts_with("08") || state.starts_with("57P0") || state == "57014" || state == "40P01" ||
           state == "40001" || state == "53300";
}

}  // namespace

PostgresResult::~PostgresResult() {
    PQclear(result_);
}

PostgresResult::PostgresResult(PostgresResult&& other) noexcept
    : result_(std::exchange(other.result_, nullptr)) {}

int PostgresResult::Rows() const {
    return PQntuples(result_);
}

int PostgresResult::Changed() const {
    return std::atoi(PQcmdTuples(result_));
}

bool PostgresResult::IsNull(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0;
}

std::string PostgresResult::Text(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0 ? std::string()
                                                  : std::string(PQgetvalue(result_, row, column));
}

std::int64_t PostgresResult::Int64(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0
               ? 0
               : std::strtoll(PQgetvalue(result_, row, column), nullptr, 10);
}

PostgresConnection::PostgresConnection(const std::string& address) {
    const auto settings = ParseAddress(address);
    if (!settings) {
        throw StoreError("the database address is not one PostgreSQL can read");
    }
    description_ = Describe(*settings);
    if (const auto password = settings->find("password"); password != settings->end()) {
        password_ = password->second;
    }
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const auto& [keyword, value] : *settings) {
        keywords.push_back(keyword.c_str());
        values.push_back(value.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    connection_ = PQconnectdbParams(keywords.data(), values.data(), 0);
    // The server's notices ("already exists, skipping") are not errors; libpq would print them.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
    if (!Connected()) {
        const std::string reason = connection_ != nullptr ? Error() : "out of memory";
        PQfinish(connection_);
        connection_ = nullptr;
        throw StoreUnavailable("cannot connect to the database " + description_ + ": " + reason);
    }
}

PostgresConnection::~PostgresConnection() {
    PQfinish(connection_);
}

PostgresResult PostgresConnection::Execute(const char* sql, const std::vector<std::string>& parameters) {
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const std::string& parameter : parameters) {
        values.push_back(parameter.c_str());
    }
    const int count = static_cast<int>(values.size());
    // Without parameters a statement is BEGIN, COMMIT or a one-off: nothing to plan again.
    PostgresResult result(count == 0
                              ? PQexecParams(connection_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0)
                              : PQexecPrepared(connection_, Prepared(sql, count).c_str(), count,
                                               values.data(), nullptr, nullptr, 0));
    Check(result);
    return result;
}

const std::string& PostgresConnection::Prepared(const char* sql, int parameters) {
    const auto known = prepared_.find(sql);
    if (known != prepared_.end()) {
        return known->second;
    }
    std::string name = "zelbar_" + std::to_string(prepared_.size() + 1);
    // Failing, it throws before the name is kept: the next call prepares it again.
    Check(PostgresResult(PQprepare(connection_, name.c_str(), sql, parameters, nullptr)));
    return prepared_.emplace(sql, std::move(name)).first->second;
}

void PostgresConnection::Check(const PostgresResult& result) {
    const ExecStatusType status = PQresultStatus(result.result_);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return;
    }
    const char* state = PQresultErrorField(result.result_, PG_DIAG_SQLSTATE);
    const std::string reason = Error();
    if (!Connected() || (state != nullptr && IsTransient(state))) {
        throw StoreUnavailable("the database " + description_ + " is unavailable: " + reason);
    }
    throw StoreError("a statement failed on " + description_ + ": " + reason);
}

template <typename Attempt>
auto PostgresConnection::RetryingStale(Attempt&& attempt) {
    try {
        return attempt();
    } catch (const StoreUnavailable&) {
        if (Connected() || !Reconnect()) {
            throw;
        }
    }
    return attempt();
}

PostgresResult PostgresConnection::ExecuteRetryingStale(const char* sql,
                                                        const std::vector<std::string>& parameters) {
    return RetryingStale([&] { return Execute(sql, parameters); });
}

std::vector<PostgresResult> PostgresConnection::ExecuteInOneTripRetryingStale(
    const std::vector<PostgresStatement>& statements) {
    return RetryingStale([&] { return ExecuteInOneTrip(statements); });
}

std::vector<PostgresResult> PostgresConnection::ExecuteInOneTrip(
    const std::vector<PostgresStatement>& statements) {
    // Statements new to this connection are prepared first, each in a trip of its own: that
    // happens once per connection, and keeps the pipeline to executions alone.
    std::vector<std::string> names;
    for (const PostgresStatement& statement : statements) {
        names.push_back(statement.parameters.empty()
                            ? std::string()
                            : Prepared(statement.sql, static_cast<int>(statement.parameters.size())));
    }
    if (PQenterPipelineMode(connection_) != 1) {
        throw StoreUnavailable("the database " + description_ + " is unavailable: " + Error());
    }
    bool sent = true;
    for (std::size_t i = 0; i < statements.size() && sent; ++i) {
        std::vector<const char*> values;
        for (const std::string& parameter : statements[i].parameters) {
            values.push_back(parameter.c_str());
        }
        sent =
            (names[i].empty()
                 ? PQsendQueryParams(connection_, statements[i].sql, 0, nullptr, nullptr, nullptr, nullptr, 0)
                 : PQsendQueryPrepared(connection_, names[i].c_str(), static_cast<int>(values.size()),
                                       values.data(), nullptr, nullptr, 0)) == 1;
    }
    sent = sent && PQpipelineSync(connection_) == 1;
    // Each statement's result, then the end of its results (NULL), then the sync point's.
    std::vector<PostgresResult> results;
    bool complete = sent;
    for (std::size_t i = 0; i < statements.size() && complete; ++i) {
        pg_result* result = PQgetResult(connection_);
        complete = result != nullptr;
        if (complete) {
            results.emplace_back(result);
            while (pg_result* more = PQgetResult(connection_)) {
                PQclear(more);
            }
        }
    }
    if (complete) {
        const PostgresResult sync(PQgetResult(connection_));
        complete =
            PQresultStatus(sync.result_) == PGRES_PIPELINE_SYNC && PQexitPipelineMode(connection_) == 1;
    }
    if (!complete) {
        // Half a pipeline cannot be read on from. A lost connection is opened again by the
        // caller (or the retry above); a live one starts a fresh session now, without this
        // pipeline or its transaction, which the server rolls back as the old session ends.
        const std::string reason = Error();
        if (Connected()) {
            Reconnect();
        }
        throw StoreUnavailable("the database " + description_ + " is unavailable: " + reason);
    }
    for (const PostgresResult& result : results) {
        // A statement after a failed one reports only that it did not run.
        if (PQresultStatus(result.result_) != PGRES_PIPELINE_ABORTED) {
            Check(result);
        }
    }
    return results;
}

bool PostgresConnection::Connected() const {
    return connection_ != nullptr && PQstatus(connection_) == CONNECTION_OK;
}

bool PostgresConnection::CheckConnected() {
    PQconsumeInput(connection_);
    return Connected();
}

bool PostgresConnection::Reconnect() {
    prepared_.clear();
    PQreset(connection_);
    return Connected();
}

std::string PostgresConnection::Error() const {
    std::string message = PQerrorMessage(connection_);
    if (!password_.empty()) {
        for (std::size_t at = message.find(password_); at != std::string::npos;
             at = message.find(password_, at + 3)) {
            message.replace(at, password_.size(), "***");
        }
    }
    // One log line: libpq's messages run over several.
    std::replace_if(
        message.begin(), message.end(), [](char c) { return c == '\n' || c == '\t'; }, ' ');
    while (!message.empty() && message.back() == ' ') {
        message.pop_back();
    }
    return message;
}

std::string DescribePostgresAddress(const std::string& address) {
    const auto settings = ParseAddress(address);
    return settings ? Describe(*settings) : std::string();
}

}  // namespace server::backend
