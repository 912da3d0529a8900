/*
 * Owns one prepared statement through its whole life: prepare, bind, step, read columns, reset,
 * finalize. Bindings go in before Step, and a row's columns must be read before the next Step or
 * Reset. Moving hands the handle over and leaves null behind, so one object at a time finalizes
 * it.
 */
#include "services/SqliteStatement.h"

#include <utility>

#include <sqlite3.h>

namespace services {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    // The length is passed, so the text needs no terminating zero. The persistent flag tells
    // SQLite the statement will be kept and reused.
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement_, nullptr);
    if (rc != SQLITE_OK) {
        // Copied at once, because SQLite owns the message and a later call may overwrite it.
        error_ = sqlite3_errmsg(db);
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    // Finalizing null does nothing, which covers default-built, failed and moved-from objects.
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), error_(std::move(other.error_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The old statement would leak if its handle were simply overwritten.
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

void SqliteStatement::BindText(int index, std::string_view value) {
    // An empty view may have no data pointer, which SQLite would bind as NULL instead of ''.
    const char* data = value.data() != nullptr ? value.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view may die before
    // Step.
    sqlite3_bind_text64(statement_, index, data, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::BindInt64(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
    // As with text: an empty view still binds an empty value, not NULL.
    const char* data = bytes.data() != nullptr ? bytes.data() : "";
    sqlite3_bind_blob64(statement_, index, data, bytes.size(), SQLITE_TRANSIENT);
}

int SqliteStatement::Step() {
    return sqlite3_step(statement_);
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    // sqlite3_reset alone keeps the old parameter values.
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // Asked after the text, since fetching it may convert the value and change its byte count.
    const int size = sqlite3_column_bytes(statement_, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::string SqliteStatement::ColumnBlob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace services
