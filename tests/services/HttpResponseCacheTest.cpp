// The response cache on its own: least-recently-used eviction at the size limit, bodies that are
// not text, and a damaged file started over.

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "services/HttpResponseCache.h"
#include "services/TempDirectory.h"

namespace services {
namespace {

using engine::CaptureLog;
using engine::LogLevel;

TEST(HttpResponseCache, EvictsTheLeastRecentlyUsedEntriesToStayWithinItsLimit) {
    TempDirectory directory;
    HttpResponseCache cache(directory.Path(), 100);
    const std::string forty(40, 'a');
    cache.Store("http://h/a", 200, forty);
    cache.Store("http://h/b", 200, forty);
    ASSERT_TRUE(cache.Find("http://h/a"));  // a is now used more recently than b

    cache.Store("http://h/c", 200, forty);

    EXPECT_TRUE(cache.Find("http://h/a"));
    EXPECT_FALSE(cache.Find("http://h/b"));
    EXPECT_TRUE(cache.Find("http://h/c"));
    EXPECT_EQ(cache.TotalSize(), 80);
}

TEST(HttpResponseCache, KeepsBytesAndOrderAcrossRunsAndRefusesABodyLargerThanTheWhole) {
    TempDirectory directory;
    const std::string picture("\x89PNG\r\n\0\x1a\n", 9);
    {
        HttpResponseCache cache(directory.Path(), 100);
        cache.Store("http://h/old", 200, std::string(40, 'o'));
        cache.Store("http://h/ad.png", 203, picture);
        CaptureLog log;
        cache.Store("http://h/huge", 200, std::string(101, 'h'));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "not kept"));
    }
    HttpResponseCache reopened(directory.Path(), 100);
    EXPECT_FALSE(reopened.InMemory());
    const auto entry = reopened.Find("http://h/ad.png");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->status, 203);
    EXPECT_EQ(entry->body, picture);
    EXPECT_FALSE(reopened.Find("http://h/huge"));
    // The use counter goes on from the saved one: the entry used before the reopen goes first.
    reopened.Store("http://h/new", 200, std::string(60, 'n'));
    EXPECT_FALSE(reopened.Find("http://h/old"));
    EXPECT_TRUE(reopened.Find("http://h/ad.png"));
}

TEST(HttpResponseCache, ADamagedFileIsStartedOverAndAnUnusableDirectoryFallsBackToMemory) {
    TempDirectory directory;
    { std::ofstream(directory.Path() / HttpResponseCache::kFileName) << "not a database at all, just text"; }
    {
        CaptureLog log;
        HttpResponseCache cache(directory.Path(), 100);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "started a new one"));
        EXPECT_FALSE(cache.InMemory());
        cache.Store("http://h/a", 200, "body");
        EXPECT_EQ(cache.Find("http://h/a")->body, "body");
    }

    std::ofstream(directory.Path() / "a-file") << "in the way of a directory";
    CaptureLog log;
    HttpResponseCache cache(directory.Path() / "a-file" / "cache", 100);
    EXPECT_TRUE(cache.InMemory());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "this run only"));
    cache.Store("http://h/a", 200, "body");
    EXPECT_EQ(cache.Find("http://h/a")->body, "body");
}

}  // namespace
}  // namespace services
