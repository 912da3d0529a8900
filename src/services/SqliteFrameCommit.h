#pragma once
// Hands the database's commits to the runtime's frame loop: the writes of one frame are kept
// together, committed (one fsync) as the frame's last step, so a kill loses only the frame in
// flight. `database` must outlive `runtime`; what is written after the last frame (the scene's
// teardown) is committed when the database closes.
//
// `afterChange`, when given, is called at the end of every frame whose commit changed the
// stores, and after the first frame (what was written before the loop took charge): the browser
// writes its data folder back then.

#include <functional>

namespace engine {
class Runtime;
}

namespace services {

class SqliteDatabase;

void InstallFrameCommit(engine::Runtime& runtime, SqliteDatabase& database,
                        std::function<void()> afterChange = {});

}  // namespace services
