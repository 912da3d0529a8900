#pragma once
// A throwaway PostgreSQL 15 cluster for this test binary: made with initdb and started with
// pg_ctl once, before the first test, in a temporary folder of its own, listening only on a Unix
// socket in that folder (no TCP port), without fsync. Run as root (as CI does) the PostgreSQL
// programs run as the `postgres` user through runuser, since initdb refuses root.
//
// A watchdog process stops the cluster and removes its folder when this process ends, however
// it ends: at the end of the run, but also on a crash or a kill, so no server is left behind.
//
// Without PostgreSQL installed the cluster does not start and Problem() says why; the tests on
// PostgreSQL then fail with that message (they never skip: both stores are always tested).

#include <string>

#include <sys/types.h>

#include <gtest/gtest.h>

namespace server::backend {

class PostgresCluster : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    // Empty while the cluster runs; otherwise why it does not.
    const std::string& Problem() const { return problem_; }
    // The connection address of database `database` on the cluster.
    std::string Address(const std::string& database) const;

private:
    std::string Start();

    std::string folder_;
    std::string problem_ = "the PostgreSQL cluster was not started";
    int watchdogPipe_ = -1;
    pid_t watchdog_ = -1;
};

// The binary's one cluster.
const PostgresCluster& ThePostgresCluster();

}  // namespace server::backend
