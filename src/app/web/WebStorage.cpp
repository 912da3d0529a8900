/*
 * Joins the C++ side of the storage to the browser's asynchronous file system calls. Open starts
 * the mount, and its result comes back through zelbar_storage_loaded to Loaded, which starts the
 * game. After that, Committed feeds the write-back queue, whose callback starts a sync, and
 * zelbar_storage_written brings the result to WrittenBack. The exported functions reach the one
 * instance through the storage pointer.
 */
#include "app/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "engine/Log.h"

namespace app {
namespace {

constexpr const char* kSource = "WebStorage";

// Mounts the folder, loads it, and gives the page its way to wait for the progress to be kept.
EM_JS(void, zelbar_storage_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    Module['storageSaved'] = function() {
        // The frame after the call commits what the player just did; then its write-back counts.
        return new Promise(function(resolve, reject) {
            requestAnimationFrame(function() {
                // Callbacks of one repaint run in the order they were requested, so the outer one
                // may run ahead of the game's frame. Waiting for a second repaint puts a whole
                // frame between the call and the count.
                requestAnimationFrame(function() {
                    if (!_zelbar_storage_persistent()) {
                        reject(new Error('the progress is not kept: IndexedDB cannot be used here'));
                        return;
                    }
                    // The target is fixed here, so later commits do not prolong the wait: with 7
                    // made and 5 written, it resolves once 7 are written, even if 9 have been made
                    // by then.
                    var target = _zelbar_storage_commits_made();
                    (function check() {
                        if (_zelbar_storage_commits_written() >= target) {
                            resolve();
                        } else {
                            setTimeout(check, 20);
                        }
                    })();
                });
            });
        });
    };
    if (typeof indexedDB == 'undefined' || !indexedDB) {
        // IDBFS would stop the whole program on it.
        console.error('this browser gives the page no IndexedDB');
        // Deferred because Open is still running: its caller has not yet received the reference
        // that the loaded callback may use.
        setTimeout(
            function() { _zelbar_storage_loaded(0); }, 0);
        return;
    }
    try {
        if (!FS.analyzePath(path).exists)
            FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.error('the data folder cannot be mounted on IndexedDB: ' + e);
        setTimeout(
            function() { _zelbar_storage_loaded(0); }, 0);
        return;
    }
    FS.syncfs(
        true, function(error) {
            if (error)
                console.error('the data folder cannot be loaded from IndexedDB: ' + error);
            _zelbar_storage_loaded(error ? 0 : 1);
        });
});

// The false makes syncfs copy from memory to IndexedDB; the true in the mount copies the other
// way.
EM_JS(void, zelbar_storage_write_back, (), {
    FS.syncfs(
        false, function(error) {
            if (error)
                console.error('the data folder cannot be written to IndexedDB: ' + error);
            _zelbar_storage_written(error ? 0 : 1);
        });
});

WebStorage* storage = nullptr;

}  // namespace

WebStorage& WebStorage::Open(std::function<void()> loaded) {
    static WebStorage instance;
    // The pointer and the callback are set before the mount, since its result arrives through
    // both.
    storage = &instance;
    instance.loaded_ = std::move(loaded);
    zelbar_storage_mount(kDataDir);
    return instance;
}

void WebStorage::Committed() {
    if (persistent_) {
        writeBacks_.Committed();
    }
}

void WebStorage::Loaded(bool ok) {
    // Set before the callback runs, so commits made while the game starts are already queued.
    persistent_ = ok;
    if (ok) {
        engine::Log::Info(kSource, std::string("the data folder ") + kDataDir + " is loaded from IndexedDB");
    } else {
        engine::Log::Error(kSource, std::string("IndexedDB cannot be used: the game plays on ") + kDataDir +
                                        " in memory and keeps nothing after the page closes");
    }
    if (loaded_) {
        // Moved to a local and cleared first, so the callback runs once per Open, and the member
        // can be set anew while it runs.
        std::function<void()> loaded = std::move(loaded_);
        loaded_ = nullptr;
        loaded();
    }
}

void WebStorage::WrittenBack(bool ok) {
    // Logs only when the state changes: two failures followed by a success give one error and one
    // info line.
    if (!ok && !failing_) {
        engine::Log::Error(kSource,
                           "the progress could not be written to IndexedDB; the next change tries again");
    } else if (ok && failing_) {
        engine::Log::Info(kSource, "the progress is written to IndexedDB again");
    }
    failing_ = !ok;
    writeBacks_.Finished(ok);
}

WebStorage::WebStorage() : writeBacks_([] { zelbar_storage_write_back(); }) {}

}  // namespace app

extern "C" {

// C linkage gives these functions the plain names that the scripts above call with a leading
// underscore.
EMSCRIPTEN_KEEPALIVE void zelbar_storage_loaded(int ok) {
    if (app::storage != nullptr) {
        app::storage->Loaded(ok != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void zelbar_storage_written(int ok) {
    if (app::storage != nullptr) {
        app::storage->WrittenBack(ok != 0);
    }
}

EMSCRIPTEN_KEEPALIVE int zelbar_storage_persistent() {
    return app::storage != nullptr && app::storage->Persistent() ? 1 : 0;
}

// A double is JavaScript's own number type and holds whole counts exactly up to 2^53.
EMSCRIPTEN_KEEPALIVE double zelbar_storage_commits_made() {
    return app::storage != nullptr ? static_cast<double>(app::storage->writeBacks().CommitsMade()) : 0.0;
}

EMSCRIPTEN_KEEPALIVE double zelbar_storage_commits_written() {
    return app::storage != nullptr ? static_cast<double>(app::storage->writeBacks().CommitsWritten()) : 0.0;
}

}  // extern "C"
