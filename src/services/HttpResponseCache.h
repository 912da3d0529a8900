#pragma once
// The HTTP client's persistent response cache: bodies of successful responses by address, in a
// SQLite file of their own in the player's cache directory, never in the save file. It holds at
// most `sizeLimit` bytes of bodies; storing past that removes the least recently used entries
// (an answered lookup counts as a use) until the new one fits.
//
// Everything in it can be fetched again, so it never stops the game: a file that is not a cache
// of ours or fails its check is deleted and started over, and when no file can be used the cache
// lives in memory for the run. Addresses and bodies reach SQL only as bound parameters.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "services/SqliteStatement.h"

struct sqlite3;

namespace services {

class HttpResponseCache {
public:
    static constexpr std::string_view kFileName = "http-cache.db";

    struct Entry {
        int status = 0;
        std::string body;
    };

    // Opens or creates the cache in `directory`, creating the directory with its parents.
    HttpResponseCache(const std::filesystem::path& directory, std::int64_t sizeLimit);
    ~HttpResponseCache();
    HttpResponseCache(const HttpResponseCache&) = delete;
    HttpResponseCache& operator=(const HttpResponseCache&) = delete;

    // The entry for `address`, which becomes the most recently used; nullopt when there is none.
    std::optional<Entry> Find(std::string_view address);
    // Keeps `body` under `address` (replacing what it held), then evicts down to the size limit.
    // A body larger than the whole limit is not kept.
    void Store(std::string_view address, int status, std::string_view body);
    // Drops the entry for `address`, if there is one.
    void Forget(std::string_view address);

    std::int64_t TotalSize();
    bool InMemory() const { return inMemory_; }
    const std::filesystem::path& FilePath() const { return filePath_; }

private:
    bool Open(const std::filesystem::path& file, std::string& error);
    bool Prepare(std::string& error);
    void Close();
    // Runs `sql` alone; false with the error logged.
    bool Execute(const char* sql);
    void EvictOver(std::int64_t limit, std::string_view keep);

    std::filesystem::path filePath_;
    std::int64_t sizeLimit_;
    sqlite3* db_ = nullptr;
    bool inMemory_ = false;
    std::int64_t nextUse_ = 1;  // a counter, so uses within one clock tick keep their order
    SqliteStatement find_;
    SqliteStatement touch_;
    SqliteStatement put_;
    SqliteStatement total_;
    SqliteStatement oldest_;
    SqliteStatement remove_;
};

}  // namespace services
