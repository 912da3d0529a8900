#include "services/SqliteFrameCommit.h"

#include <limits>

#include "engine/FramePhase.h"
#include "engine/Runtime.h"
#include "services/SqliteDatabase.h"

namespace services {

void InstallFrameCommit(engine::Runtime& runtime, SqliteDatabase& database) {
    database.BatchWrites();
    // Render systems also run while the application is paused, when a device system may still
    // have written (an ad's reward); the commit goes after every other one of them.
    runtime.AddSystem(engine::FramePhase::Render, std::numeric_limits<int>::max(), "store commit",
                      [&database] { database.CommitWrites(); });
}

}  // namespace services
