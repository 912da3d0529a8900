/*
 * Reads and writes typed values by key in one table, through two prepared statements that live as
 * long as the table object. A put binds its value, then Commit binds the key and kind and runs the
 * upsert. Find runs the select, checks kind, storage type and range in that order, and copies the
 * value out. Each use ends with a Reset, so no open row or binding carries over to the next.
 */
#include "services/SqliteValueTable.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <sqlite3.h>

#include "engine/Log.h"
#include "services/SqliteDatabase.h"

namespace services {

namespace {

const char* KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int:
            return "an integer";
        case ValueKind::Float:
            return "a float";
        case ValueKind::String:
            return "a string";
        case ValueKind::Bool:
            return "a bool";
        case ValueKind::Language:
            return "a language";
        case ValueKind::Record:
            return "a record";
    }
    // Reached when the kind column holds a number outside the enum, because Find casts it
    // unchecked.
    return "an unknown kind";
}

const char* StorageName(int storage) {
    switch (storage) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "no value";
    }
}

std::string Quoted(std::string_view key) {
    // Built by appending: gcc 12 at -O3 misreports `"\"" + std::string(key)` as an overlapping copy.
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '"').append(key).append(1, '"');
    return quoted;
}

}  // namespace

// A table name cannot be a bound parameter, so it is joined into the SQL and must come from the
// code, not from data. The upsert needs a unique key column to detect the conflict.
SqliteValueTable::SqliteValueTable(SqliteDatabase& database, const char* table, const char* logSource)
    : database_(database),
      logSource_(logSource),
      find_(database.Handle(), std::string("SELECT kind, value FROM ") + table + " WHERE key = ?1"),
      put_(database.Handle(),
           std::string("INSERT INTO ") + table +
               " (key, kind, value) VALUES (?1, ?2, ?3)"
               " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value") {
    // The database checked the schema when it opened, so only memory exhaustion fails here.
    if (!find_.Ok() || !put_.Ok()) {
        engine::Log::Error(logSource_,
                           "cannot prepare the store's statements: " + find_.Error() + put_.Error());
    }
}

bool SqliteValueTable::Has(std::string_view key) const {
    database_.BeforeRead();
    find_.BindText(1, key);
    const int rc = find_.Step();
    find_.Reset();
    // A read error also counts as absent here, and unlike in Find it is not logged.
    return rc == SQLITE_ROW;
}

std::optional<StoredValue> SqliteValueTable::Find(std::string_view key, ValueKind kind) const {
    database_.BeforeRead();
    find_.BindText(1, key);
    const int rc = find_.Step();
    if (rc != SQLITE_ROW) {
        // SQLITE_DONE only means that the key is absent, which is normal and stays silent.
        if (rc != SQLITE_DONE) {
            engine::Log::Error(logSource_, "cannot read key " + Quoted(key) + ": " +
                                               sqlite3_errmsg(database_.Handle()) + "; using the default");
        }
        find_.Reset();
        return std::nullopt;
    }
    StoredValue value;
    value.kind = static_cast<ValueKind>(find_.ColumnInt64(0));
    // Compared before the value is touched: a key saved as Int (1) and asked for as Float (2)
    // stops here, even though the number would convert.
    if (value.kind != kind) {
        find_.Reset();
        engine::Log::Warning(logSource_, "key " + Quoted(key) + " holds " + KindName(value.kind) + ", not " +
                                             KindName(kind) + "; using the default");
        return std::nullopt;
    }
    // SQLite converts whatever a column holds to the type asked for (a text to 0, 2^31 to a
    // negative int once narrowed), so the stored value's own type and range are checked first.
    const int storage = find_.ColumnType(1);
    std::string problem;
    switch (kind) {
        case ValueKind::Float:
            value.real = find_.ColumnDouble(1);
            // An integer is accepted as a float, so a stored 3 reads as 3.0; a text, blob or null
            // is refused.
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
                problem = std::string("holds ") + StorageName(storage) + " under " + KindName(kind);
            } else if (!std::isfinite(value.real) ||
                       std::fabs(value.real) > static_cast<double>(std::numeric_limits<float>::max())) {
                problem = "holds " + std::to_string(value.real) + ", outside a float's range";
            }
            break;
        case ValueKind::String:
        case ValueKind::Record:
            value.text = find_.ColumnText(1);
            if (storage != SQLITE_TEXT) {
                problem = std::string("holds ") + StorageName(storage) + " under " + KindName(kind);
            }
            break;
        case ValueKind::Int:
        case ValueKind::Bool:
        case ValueKind::Language:
            // Read in full 64 bits so that the range test sees the true value: 2147483647 passes
            // and 2147483648 is refused.
            value.integer = find_.ColumnInt64(1);
            if (storage != SQLITE_INTEGER) {
                problem = std::string("holds ") + StorageName(storage) + " under " + KindName(kind);
            } else if (value.integer < std::numeric_limits<std::int32_t>::min() ||
                       value.integer > std::numeric_limits<std::int32_t>::max()) {
                problem = "holds " + std::to_string(value.integer) + ", outside a 32-bit integer's range";
            }
            break;
    }
    // Everything needed has been copied out by now. An unfinished select would keep its read
    // transaction open.
    find_.Reset();
    if (!problem.empty()) {
        engine::Log::Warning(logSource_, "key " + Quoted(key) + " " + problem + "; using the default");
        return std::nullopt;
    }
    return value;
}

void SqliteValueTable::PutInteger(std::string_view key, ValueKind kind, std::int64_t value) {
    // The value is bound first and stays bound while Commit adds parameters 1 and 2; Commit's
    // Reset then clears all three.
    put_.BindInt64(3, value);
    Commit(key, kind);
}

void SqliteValueTable::PutReal(std::string_view key, double value) {
    put_.BindDouble(3, value);
    Commit(key, ValueKind::Float);
}

void SqliteValueTable::PutText(std::string_view key, ValueKind kind, std::string_view value) {
    put_.BindText(3, value);
    Commit(key, kind);
}

void SqliteValueTable::Commit(std::string_view key, ValueKind kind) {
    // Outside a transaction (the frame's, SqliteStoreTransaction) the statement commits on its own.
    database_.BeforeWrite();
    put_.BindText(1, key);
    put_.BindInt64(2, static_cast<std::int64_t>(kind));
    // An upsert returns no rows, so SQLITE_DONE is the one success code.
    if (put_.Step() != SQLITE_DONE) {
        // SqliteStoreTransaction compares this count before and after its writes; without the note
        // it would keep a change with one write lost.
        database_.NoteFailedWrite();
        engine::Log::Error(logSource_,
                           "cannot save key " + Quoted(key) + ": " + sqlite3_errmsg(database_.Handle()));
    }
    // Runs after a failure too, so the next put starts from a rewound statement.
    put_.Reset();
}

}  // namespace services
