#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/FramePhase.h"
#include "engine/Runtime.h"
#include "services/SqliteDatabase.h"
#include "services/SqliteFrameCommit.h"
#include "services/SqlitePreferencesStore.h"
#include "services/SqliteSaveDataStore.h"
#include "services/SqliteStoreTransaction.h"
#include "services/TempDirectory.h"

namespace services {
namespace {

// A runtime whose frames commit the database's writes, with one writer system that runs a
// step given by the test in the middle of each frame.
struct FrameWriter {
    explicit FrameWriter(SqliteDatabase& database) {
        InstallFrameCommit(runtime, database);
        runtime.AddSystem(engine::FramePhase::BeforeUpdate, 0, "writer", [this] { step(); });
    }
    void RunFrame() { runtime.Frame(runtime.frameTime()); }

    engine::Runtime runtime;
    std::function<void()> step = [] {};
};

TEST(SqliteFrameCommit, AFramesSetsAreReadBackAtOnceAndKeptWhenTheFrameEnds) {
    TempDirectory dir;
    {
        SqliteDatabase db(dir.Path());
        SqliteSaveDataStore saveData(db);
        SqlitePreferencesStore preferences(db);
        FrameWriter frames(db);
        int readBack = -1;
        frames.step = [&] {
            saveData.SaveInt("coins", 7);
            preferences.SetInt("settings_level", 3);
            readBack = saveData.LoadInt("coins", 0) + preferences.GetInt("settings_level", 0);
        };
        frames.RunFrame();
        EXPECT_EQ(readBack, 10);
        frames.step = [] {};
        frames.RunFrame();
        // The frame's end committed: no transaction is left open between frames.
        EXPECT_NE(sqlite3_get_autocommit(db.Handle()), 0);
    }
    SqliteDatabase reopened(dir.Path());
    EXPECT_EQ(SqliteSaveDataStore(reopened).LoadInt("coins", 0), 7);
    EXPECT_EQ(SqlitePreferencesStore(reopened).GetInt("settings_level", 0), 3);
}

// A change that fails inside a frame takes back its own writes only: the frame's earlier sets
// and the frame's later ones are kept.
TEST(SqliteFrameCommit, AFailedChangeInsideAFrameLeavesTheFramesOtherSets) {
    TempDirectory dir;
    {
        SqliteDatabase db(dir.Path());
        SqliteSaveDataStore saveData(db);
        SqliteStoreTransaction transaction(db);
        FrameWriter frames(db);
        bool kept = false;
        frames.step = [&] {
            saveData.SaveInt("before", 1);
            EXPECT_THROW(transaction.WriteTogether([&] {
                saveData.SaveInt("half", 1);
                throw std::runtime_error("stopped half-way");
            }),
                         std::runtime_error);
            kept = transaction.WriteTogether([&] {
                saveData.SaveInt("won", 1);
                saveData.SaveInt("owed", 6);
            });
            saveData.SaveInt("after", 1);
        };
        frames.RunFrame();
        EXPECT_TRUE(kept);
    }
    SqliteDatabase reopened(dir.Path());
    SqliteSaveDataStore saveData(reopened);
    EXPECT_EQ(saveData.LoadInt("before", 0), 1);
    EXPECT_EQ(saveData.LoadInt("half", 0), 0);
    EXPECT_EQ(saveData.LoadInt("won", 0) + saveData.LoadInt("owed", 0), 7);
    EXPECT_EQ(saveData.LoadInt("after", 0), 1);
}

TEST(SqliteFrameCommit, TheChangeHookRunsAfterTheFirstFrameAndEachFrameThatChangedTheStores) {
    TempDirectory dir;
    SqliteDatabase db(dir.Path());
    SqliteSaveDataStore saveData(db);
    saveData.SaveInt("before the loop", 1);
    engine::Runtime runtime;
    int changes = 0;
    bool committedWhenCalled = true;
    InstallFrameCommit(runtime, db, [&] {
        ++changes;
        committedWhenCalled =
            committedWhenCalled && sqlite3_txn_state(db.Handle(), nullptr) != SQLITE_TXN_WRITE;
    });
    std::function<void()> step = [] {};
    runtime.AddSystem(engine::FramePhase::BeforeUpdate, 0, "writer", [&] { step(); });

    runtime.Frame(runtime.frameTime());
    EXPECT_EQ(changes, 1) << "what was written before the loop is never written back";
    runtime.Frame(runtime.frameTime());
    step = [&] { (void)saveData.LoadInt("coins", 0); };
    runtime.Frame(runtime.frameTime());
    EXPECT_EQ(changes, 1) << "a frame that only read counted as a change";

    step = [&] { saveData.SaveInt("coins", 5); };
    runtime.Frame(runtime.frameTime());
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(committedWhenCalled) << "the hook ran before the frame's commit";
}

// The child's frame n sets "first" to n, a change of "won" and "owed" to n, then "last" to n, and
// reports n once the frame has returned; it is killed mid-stream. After the kill every reported
// frame is kept, and the frame in flight is there whole or not at all.
TEST(SqliteFrameCommit, AKillLosesAtMostTheFrameInFlightAndNeverHalfOfIt) {
    TempDirectory dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        SqliteDatabase db(dir.Path());
        SqliteSaveDataStore saveData(db);
        SqliteStoreTransaction transaction(db);
        FrameWriter frames(db);
        std::int32_t n = 0;
        frames.step = [&] {
            saveData.SaveInt("first", n);
            transaction.WriteTogether([&] {
                saveData.SaveInt("won", n);
                saveData.SaveInt("owed", n);
            });
            saveData.SaveInt("last", n);
        };
        for (n = 1; n < 1000000; ++n) {
            frames.RunFrame();
            if (write(fds[1], &n, sizeof n) != sizeof n) {
                _exit(2);
            }
        }
        _exit(0);
    }
    close(fds[1]);
    std::int32_t reported = 0;
    std::int32_t frame = 0;
    while (reported < 50 && read(fds[0], &frame, sizeof frame) == sizeof frame) {
        reported = frame;
    }
    kill(child, SIGKILL);
    while (read(fds[0], &frame, sizeof frame) == sizeof frame) {
        reported = frame;
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before the kill";
    ASSERT_GE(reported, 50);

    SqliteDatabase db(dir.Path());
    SqliteSaveDataStore saveData(db);
    const int kept = saveData.LoadInt("first", -1);
    EXPECT_GE(kept, reported);
    EXPECT_LE(kept, reported + 1);
    EXPECT_EQ(saveData.LoadInt("won", -1), kept);
    EXPECT_EQ(saveData.LoadInt("owed", -1), kept);
    EXPECT_EQ(saveData.LoadInt("last", -1), kept);
}

}  // namespace
}  // namespace services
