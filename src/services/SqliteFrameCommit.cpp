#include "services/SqliteFrameCommit.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/FramePhase.h"
#include "engine/Runtime.h"
#include "services/SqliteDatabase.h"

namespace services {

void InstallFrameCommit(engine::Runtime& runtime, SqliteDatabase& database,
                        std::function<void()> afterChange) {
    database.BatchWrites();
    // Render systems also run while the application is paused, when a device system may still
    // have written (an ad's reward); the commit goes after every other one of them.
    runtime.AddSystem(engine::FramePhase::Render, std::numeric_limits<int>::max(), "store commit",
                      [&database, afterChange = std::move(afterChange), seen = std::int64_t{-1}]() mutable {
                          database.CommitWrites();
                          if (!afterChange) {
                              return;
                          }
                          // SQLite's count of rows changed since the connection opened: a frame
                          // that wrote nothing leaves it as it was.
                          const std::int64_t changes = sqlite3_total_changes64(database.Handle());
                          if (changes != seen) {
                              seen = changes;
                              afterChange();
                          }
                      });
}

}  // namespace services
