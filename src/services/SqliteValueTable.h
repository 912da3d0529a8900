#pragma once
// One key-value table of the game's database, with the type of each value beside it: what both
// local stores are made of. A value saved as one type and asked for as another is reported (with a
// warning) as missing, so the caller's default applies.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/SqliteStatement.h"

namespace services {

class SqliteDatabase;

// Stored in the `kind` column: never renumber.
enum class ValueKind : std::int64_t { Int = 1, Float = 2, String = 3, Bool = 4, Language = 5, Record = 6 };

struct StoredValue {
    ValueKind kind = ValueKind::Int;
    std::int64_t integer = 0;  // Int, Bool, Language
    double real = 0.0;         // Float
    std::string text;          // String, Record
};

class SqliteValueTable {
public:
    // `table` is one of SqliteDatabase's table names; `logSource` names the store in log lines.
    SqliteValueTable(SqliteDatabase& database, const char* table, const char* logSource);

    bool Has(std::string_view key) const;
    // The value under `key` when it holds one of `kind`; nullopt when absent, of another kind,
    // stored as another SQLite type or outside the range of the type the stores hand out (a
    // 32-bit integer, a float) (each logged as a warning) or unreadable (logged as an error).
    std::optional<StoredValue> Find(std::string_view key, ValueKind kind) const;

    // Each put is one committed transaction, durable when it returns, unless a store transaction
    // is open, which it then joins; a failure is logged, counted by the database and the
    // previous value stays.
    void PutInteger(std::string_view key, ValueKind kind, std::int64_t value);
    void PutReal(std::string_view key, double value);
    void PutText(std::string_view key, ValueKind kind, std::string_view value);

private:
    void Commit(std::string_view key, ValueKind kind);

    SqliteDatabase& database_;
    const char* logSource_;
    // Stepping a statement changes it, even inside a const read.
    mutable SqliteStatement find_;
    SqliteStatement put_;
};

}  // namespace services
