#pragma once
// The browser build's data folder, /data, kept in the page's IndexedDB. SQLite works on
// emscripten's file system, which lives in memory; IDBFS copies that folder from IndexedDB once
// before the game opens its stores, and back to it as a whole after every frame whose commit
// changed them (GameSession's afterStoreCommit), one write-back at a time
// (services/WriteBackQueue.h).
//
// What "durable" means here: IDBFS keeps each file of the folder as one IndexedDB record (its whole
// contents, mode and time) and writes every file that changed since the last write-back inside one
// IndexedDB transaction, which the browser commits all or nothing. A write-back is taken between
// frames, when no SQLite transaction is open and the rollback journal is gone
// (services/SqliteDatabase), so each saved copy is the database as one commit left it. A tab closed
// or a browser killed mid write-back keeps the previous copy whole: the commits since then (the
// write-back in flight's and at most the one queued after it, a frame or two of play) are lost,
// never half of one, so the win's and the gift code's all-or-nothing writes hold across reloads.
// The browser may still evict the whole origin's storage under disk pressure unless the page was
// granted persistent storage; that is the browser's, not the game's.
//
// The page waits for the latest progress to be kept with Module.storageSaved() (a Promise that
// resolves once every commit made by the frame after the call is written back, and is rejected
// when IndexedDB cannot be used; the page's window.zelbar.saved() is it), which reads the
// counters exported below.

#include <functional>

#include "services/WriteBackQueue.h"

namespace app {

class WebStorage {
public:
    static constexpr const char* kDataDir = "/data";

    // Mounts /data on IndexedDB and starts loading it; `loaded` runs from the browser's event loop
    // once it is there (start the frame loop in it, without simulate_infinite_loop). It also runs
    // when IndexedDB cannot be used (a logged error): the game then plays on the folder in memory
    // and nothing outlives the page. Only one storage exists; the call returns it.
    static WebStorage& Open(std::function<void()> loaded);

    // The stores committed a change: writes the folder back (now, or after the one in flight).
    void Committed();

    const services::WriteBackQueue& writeBacks() const { return writeBacks_; }
    // False when IndexedDB could not be loaded: nothing is written back then.
    bool Persistent() const { return persistent_; }

    // From the browser's callbacks (the exported functions below).
    void Loaded(bool ok);
    void WrittenBack(bool ok);

private:
    WebStorage();

    services::WriteBackQueue writeBacks_;
    std::function<void()> loaded_;
    bool persistent_ = false;
    bool failing_ = false;  // the last write-back failed (logged once until one succeeds)
};

}  // namespace app
