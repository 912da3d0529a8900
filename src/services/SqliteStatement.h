#pragma once
// One prepared SQLite statement, finalized with its owner. Values reach SQL only through bound
// parameters: keys and texts come from the player's data and from servers.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace services {

class SqliteStatement {
public:
    SqliteStatement() = default;
    // Prepares `sql` for repeated use; on failure Ok() is false and Error() says why.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Ok() const { return statement_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Parameters count from 1, columns from 0, as in SQLite.
    void BindText(int index, std::string_view value);
    void BindInt64(int index, std::int64_t value);
    void BindDouble(int index, double value);
    // Bytes that need not be text (a downloaded picture, say).
    void BindBlob(int index, std::string_view bytes);

    // Returns SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Ready for the next use: rewound, with every parameter unbound.
    void Reset();

    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL: what the row holds.
    int ColumnType(int column) const;
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;
    std::string ColumnBlob(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    std::string error_;
};

}  // namespace services
