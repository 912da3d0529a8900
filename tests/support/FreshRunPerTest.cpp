// Every test starts as a new run of the game: the class-wide values, those that live for a scene
// and those that live for the run, are reset before it begins, so no test sees what an earlier
// one left behind and no fixture has to remember the resets.

#include <gtest/gtest.h>

#include "engine/StaticResets.h"

namespace {

class FreshRunPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*test*/) override {
        engine::StaticResets::RunAllForNewRun();
    }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunPerTest);  // gtest owns it
    return true;
}();

}  // namespace
