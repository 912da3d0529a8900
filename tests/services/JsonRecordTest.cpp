#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/JsonRecord.h"
#include "platform/SaveDataRecord.h"
#include "services/SqliteDatabase.h"
#include "services/SqliteSaveDataStore.h"
#include "services/TempDirectory.h"

namespace services {
namespace {

using engine::CaptureLog;
using engine::LogLevel;

struct Entry {
    int Id = 0;
    std::string Name;
    bool operator==(const Entry&) const = default;
    void VisitFields(platform::RecordVisitor& v) {
        v.Field("Id", Id);
        v.Field("Name", Name);
    }
};

struct Sample {
    std::string title;
    int count = 0;
    float scale = 0.0f;
    bool enabled = false;
    std::vector<std::string> tags;
    std::vector<int> sizes;
    std::vector<float> weights;
    std::vector<bool> flags;
    std::map<std::string, int> giftcode;
    std::map<std::string, float> factors;
    std::map<std::string, bool> seen;
    std::map<std::string, std::string> texts;
    Entry main;
    std::vector<Entry> entries;
    bool operator==(const Sample&) const = default;
    void VisitFields(platform::RecordVisitor& v) {
        v.Field("title", title);
        v.Field("count", count);
        v.Field("scale", scale);
        v.Field("enabled", enabled);
        v.Field("tags", tags);
        v.Field("sizes", sizes);
        v.Field("weights", weights);
        v.Field("flags", flags);
        v.Field("giftcode", giftcode);
        v.Field("factors", factors);
        v.Field("seen", seen);
        v.Field("texts", texts);
        v.Field("main", main);
        v.Field("entries", entries);
    }
};

Sample Filled() {
    Sample s;
    s.title = "صفحه اينستاگرام $ follow";
    s.count = INT_MIN;
    s.scale = 0.1f;
    s.enabled = true;
    s.tags = {"a", "", "ب"};
    s.sizes = {INT_MAX, -1, 0};
    s.weights = {1e-7f, -3.25f};
    s.flags = {true, false, true};
    s.giftcode = {{"WELCOME", 100}, {"hi there", -5}};
    s.factors = {{"x", 2.5f}};
    s.seen = {{"intro", true}};
    s.texts = {{"fa", "سلام"}, {"en", "hello"}};
    s.main = {7, "Parking"};
    s.entries = {{1, "one"}, {2, ""}};
    return s;
}

TEST(JsonRecord, RecordsRoundTripEveryFieldKind) {
    const Sample original = Filled();
    Sample read;
    ASSERT_TRUE(platform::ReadRecord(platform::WriteRecord(original), read));
    EXPECT_EQ(read, original);

    const std::vector<Entry> catalogue = {{1, "Parking"}, {5, "Other"}};
    std::vector<Entry> readCatalogue;
    ASSERT_TRUE(platform::ReadRecordArray(platform::WriteRecordArray(catalogue), readCatalogue));
    EXPECT_EQ(readCatalogue, catalogue);
}

TEST(JsonRecord, TextThatIsNotUtf8IsWrittenAsValidJson) {
    Entry entry{1, "bad \xff byte"};
    const std::string json = platform::WriteRecord(entry);
    Entry read;
    ASSERT_TRUE(platform::ReadRecord(json, read));
    EXPECT_EQ(read.Id, 1);
    EXPECT_EQ(read.Name, "bad \xEF\xBF\xBD byte");  // the replacement character
}

TEST(JsonRecord, CaseInsensitiveModeMatchesMembersWhateverTheirCase) {
    const std::string json = R"({"TITLE": "upper", "Main": {"id": 3, "NAME": "x"}, "Entries": [{"ID": 4}]})";
    Sample strict;
    ASSERT_TRUE(platform::ReadRecord(json, strict));
    EXPECT_EQ(strict, Sample{});

    Sample loose;
    ASSERT_TRUE(platform::ReadRecord(json, loose, {.caseInsensitive = true}));
    EXPECT_EQ(loose.title, "upper");
    EXPECT_EQ(loose.main, (Entry{3, "x"}));
    EXPECT_EQ(loose.entries, (std::vector<Entry>{{4, ""}}));

    Entry exact;
    ASSERT_TRUE(
        platform::ReadRecord(R"({"NAME": "loose", "Name": "exact"})", exact, {.caseInsensitive = true}));
    EXPECT_EQ(exact.Name, "exact");
}

TEST(JsonRecord, PartialDataKeepsWhatItCan) {
    // Unknown members are ignored and missing ones keep the value the record had.
    Sample sample = Filled();
    CaptureLog log;
    ASSERT_TRUE(platform::ReadRecord(R"({"count": 3, "unknown": {"deep": [1, 2]}, "main": {"Name": "new"}})",
                                     sample));
    Sample expected = Filled();
    expected.count = 3;
    expected.main.Name = "new";
    EXPECT_EQ(sample, expected);
    EXPECT_TRUE(log.Lines().empty());
}

// ... unless the reader is told to reject them (a downloaded answer with a good copy to keep).
TEST(JsonRecord, MembersOfTheWrongTypeAreLeftEmptyWithAWarningOrRejectTheRead) {
    struct Case {
        const char* json;
        std::function<bool(const Sample&)> holds;
    };
    const std::vector<Case> cases = {
        {R"({"count": "12"})", [](const Sample& s) { return s.count == 0; }},
        {R"({"count": 3.5})", [](const Sample& s) { return s.count == 0; }},
        {R"({"count": 3000000000})", [](const Sample& s) { return s.count == 0; }},
        {R"({"scale": 1e300})", [](const Sample& s) { return s.scale == 0.0f; }},
        {R"({"enabled": 1})", [](const Sample& s) { return !s.enabled; }},
        {R"({"title": null})", [](const Sample& s) { return s.title.empty(); }},
        {R"({"tags": "a"})", [](const Sample& s) { return s.tags.empty(); }},
        {R"({"tags": ["a", 2, "c"]})",
         [](const Sample& s) {
             return s.tags == std::vector<std::string>{"a", "", "c"};
         }},
        {R"({"giftcode": {"A": "x", "B": 5}})",
         [](const Sample& s) {
             return s.giftcode == std::map<std::string, int>{{"A", 0}, {"B", 5}};
         }},
        {R"({"giftcode": [1]})", [](const Sample& s) { return s.giftcode.empty(); }},
        {R"({"main": 5})", [](const Sample& s) { return s.main == Entry{}; }},
        {R"({"entries": {"Id": 1}})", [](const Sample& s) { return s.entries.empty(); }},
        {R"({"entries": [{"Id": 1}, 7, {"Id": "x"}]})",
         [](const Sample& s) {
             return s.entries == std::vector<Entry>{{1, ""}, {}, {}};
         }},
    };
    for (const Case& c : cases) {
        Sample sample = Filled();
        CaptureLog log;
        EXPECT_TRUE(platform::ReadRecord(c.json, sample)) << c.json;
        EXPECT_TRUE(c.holds(sample)) << c.json;
        EXPECT_GE(log.Count(LogLevel::Warning), 1) << c.json;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.json;

        Sample kept = Filled();
        EXPECT_FALSE(platform::ReadRecord(c.json, kept, {.rejectWrongTypes = true})) << c.json;
        EXPECT_EQ(kept, Filled()) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "of the wrong type")) << c.json;
    }
    std::vector<Entry> catalogue = {{1, "kept"}};
    EXPECT_FALSE(
        platform::ReadRecordArray(R"([{"Id": 2}, {"Id": "3"}])", catalogue, {.rejectWrongTypes = true}));
    EXPECT_EQ(catalogue, (std::vector<Entry>{{1, "kept"}}));
}

TEST(JsonRecord, WarningsNameWhereTheBadMemberSits) {
    std::vector<Entry> catalogue;
    CaptureLog log;
    ASSERT_TRUE(platform::ReadRecordArray(R"([{"Id": 1}, {"Id": 2, "Name": 9}])", catalogue));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"[1].Name\" is number"));
}

TEST(JsonRecord, TextThatIsNotTheExpectedJsonIsRejectedAndTheOutputUntouched) {
    const std::vector<const char*> notARecord = {
        "", "{", R"({"count": })", "[1, 2]", R"("text")", "{\"title\": \"\xff\"}", "{} trailing",
        // Beyond a double: the JSON library's range error, which is not a parse error.
        R"({"count": 1e400})", R"({"count": -1e400})", R"({"weights": [-1e999]})"};
    for (const char* json : notARecord) {
        Sample sample = Filled();
        CaptureLog log;
        EXPECT_FALSE(platform::ReadRecord(json, sample)) << json;
        EXPECT_EQ(sample, Filled()) << json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read JSON")) << json;
    }
    std::vector<Entry> catalogue = {{1, "kept"}};
    CaptureLog log;
    EXPECT_FALSE(platform::ReadRecordArray(R"({"Id": 1})", catalogue));
    EXPECT_EQ(catalogue, (std::vector<Entry>{{1, "kept"}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "expected an array"));
}

TEST(JsonRecord, ReadingAnArrayReplacesWhatTheVectorHeld) {
    std::vector<Entry> catalogue = {{9, "old"}, {8, "old"}, {7, "old"}};
    ASSERT_TRUE(platform::ReadRecordArray(R"([{"Id": 1}])", catalogue));
    EXPECT_EQ(catalogue, (std::vector<Entry>{{1, ""}}));
}

TEST(JsonRecord, WholeRecordsLiveInTheSaveDataStore) {
    TempDirectory dir;
    {
        SqliteDatabase db(dir.Path());
        SqliteSaveDataStore store(db);
        platform::SaveRecord(store, "ConfSetting", Filled());
        store.SaveString("text", "{}");
        store.SaveRecordJson("broken", "{");
    }
    SqliteDatabase db(dir.Path());
    SqliteSaveDataStore store(db);
    Sample loaded;
    EXPECT_TRUE(platform::LoadRecord(store, "ConfSetting", loaded));
    EXPECT_EQ(loaded, Filled());

    CaptureLog log;
    Entry untouched{3, "default"};
    EXPECT_FALSE(platform::LoadRecord(store, "absent", untouched));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(platform::LoadRecord(store, "text", untouched));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(platform::LoadRecord(store, "broken", untouched));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(untouched, (Entry{3, "default"}));
}

}  // namespace
}  // namespace services
