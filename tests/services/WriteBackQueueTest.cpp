#include <gtest/gtest.h>

#include "services/WriteBackQueue.h"

namespace services {
namespace {

TEST(WriteBackQueue, CommitsDuringAWriteBackAreCarriedByExactlyOneMoreAndCountedWhenItEnds) {
    int started = 0;
    WriteBackQueue queue([&] { ++started; });

    queue.Committed();
    EXPECT_EQ(started, 1);
    queue.Committed();
    queue.Committed();
    queue.Committed();
    EXPECT_EQ(started, 1) << "a second write-back started while the first was in flight";
    EXPECT_EQ(queue.CommitsMade(), 4u);
    EXPECT_EQ(queue.CommitsWritten(), 0u);

    queue.Finished(true);
    EXPECT_EQ(queue.CommitsWritten(), 1u) << "only the first commit was in the first copy";
    EXPECT_EQ(started, 2);
    EXPECT_TRUE(queue.InFlight());

    queue.Finished(true);
    EXPECT_EQ(queue.CommitsWritten(), 4u);
    EXPECT_EQ(started, 2) << "nothing new was committed, yet another write-back started";
    EXPECT_FALSE(queue.InFlight());

    queue.Finished(true);  // a stray end changes nothing
    EXPECT_EQ(queue.CommitsWritten(), 4u);
    EXPECT_EQ(started, 2);
}

TEST(WriteBackQueue, AFailedWriteBackCountsNothingAndTheNextCommitCarriesItsCommits) {
    int started = 0;
    WriteBackQueue queue([&] { ++started; });
    queue.Committed();
    queue.Committed();
    queue.Finished(false);
    EXPECT_EQ(started, 2) << "the commit made during the failed write-back was not written back";
    queue.Finished(false);
    EXPECT_EQ(queue.CommitsWritten(), 0u);
    EXPECT_FALSE(queue.InFlight());

    queue.Committed();
    queue.Finished(true);
    EXPECT_EQ(queue.CommitsWritten(), 3u);
}

}  // namespace
}  // namespace services
