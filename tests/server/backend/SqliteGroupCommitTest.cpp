// Many threads writing through one connection at once: every write lands exactly once and on
// disk, a write that throws takes nothing with it, and the others in its transaction stay.

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/backend/AccountStore.h"
#include "server/backend/SqliteGroupCommit.h"
#include "services/SqliteStatement.h"
#include "services/TempDirectory.h"

namespace server::backend {
namespace {

class SqliteGroupCommitTest : public ::testing::Test {
protected:
    SqliteGroupCommitTest() {
        file_ = (folder_.Path() / "writes.db").string();
        db_ = OpenWal();
        sqlite3_exec(db_, "CREATE TABLE rows (writer INTEGER, n INTEGER, PRIMARY KEY (writer, n))", nullptr,
                     nullptr, nullptr);
    }
    ~SqliteGroupCommitTest() override { sqlite3_close(db_); }

    sqlite3* OpenWal() const {
        sqlite3* db = nullptr;
        sqlite3_open(file_.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        return db;
    }

    // What another connection (another process, say) sees: only what was committed.
    std::int64_t CommittedRows() const {
        sqlite3* other = OpenWal();
        std::int64_t rows = -1;
        {
            services::SqliteStatement count(other, "SELECT COUNT(*) FROM rows");
            if (count.Step() == SQLITE_ROW) {
                rows = count.ColumnInt64(0);
            }
        }
        sqlite3_close(other);
        return rows;
    }

    void Insert(int writer, int n) {
        services::SqliteStatement insert(db_, "INSERT INTO rows (writer, n) VALUES (?, ?)");
        insert.BindInt64(1, writer);
        insert.BindInt64(2, n);
        if (insert.Step() != SQLITE_DONE) {
            throw StoreError(sqlite3_errmsg(db_));
        }
    }

    services::TempDirectory folder_;
    std::string file_;
    sqlite3* db_ = nullptr;
};

TEST_F(SqliteGroupCommitTest, ConcurrentWritesAllLandAndAFailedOneTakesNothingWithIt) {
    SqliteGroupCommit writes(db_);
    constexpr int kWriters = 16;
    constexpr int kEach = 40;
    std::atomic<int> refused{0};
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([&, writer] {
            for (int n = 0; n < kEach; ++n) {
                writes.Run([&] { Insert(writer, n); });
                // Every tenth write inserts a row and then fails: neither its row nor a repeat of
                // the row just written (a primary key clash) may stay.
                if (n % 10 == 0) {
                    try {
                        writes.Run([&] {
                            Insert(writer, 1000 + n);
                            Insert(writer, n);
                        });
                    } catch (const StoreError&) {
                        ++refused;
                    }
                }
                if (n % 10 == 5) {
                    try {
                        writes.Run([&] {
                            Insert(writer, 2000 + n);
                            throw std::runtime_error("the handler gave up");
                        });
                    } catch (const std::runtime_error&) {
                        ++refused;
                    }
                }
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(refused, kWriters * kEach / 5);
    EXPECT_EQ(CommittedRows(), kWriters * kEach);
}

// A write answered is one another connection can read at once: nothing waits in an open
// transaction for a later writer to commit it.
TEST_F(SqliteGroupCommitTest, AWriteIsCommittedWhenRunReturns) {
    SqliteGroupCommit writes(db_);
    writes.Run([&] { Insert(1, 1); });
    EXPECT_EQ(CommittedRows(), 1);
    writes.Run([&] { Insert(1, 2); });
    EXPECT_EQ(CommittedRows(), 2);
}

}  // namespace
}  // namespace server::backend
