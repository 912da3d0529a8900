// The JSON record layer every downloaded or saved record goes through: a record with a member of
// every kind the layer maps, nested records and arrays of them, read as one record or as an array,
// with and without case-blind names, then written out and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/JsonRecord.h"

namespace {

struct Leaf {
    int number = 0;
    std::string text;
    void VisitFields(platform::RecordVisitor& v) {
        v.Field("number", number);
        v.Field("text", text);
    }
};

struct Everything {
    int i = 0;
    float f = 0.0f;
    bool b = false;
    std::string s;
    std::vector<int> is;
    std::vector<float> fs;
    std::vector<bool> bs;
    std::vector<std::string> ss;
    std::map<std::string, int> im;
    std::map<std::string, float> fm;
    std::map<std::string, bool> bm;
    std::map<std::string, std::string> sm;
    Leaf leaf;
    std::vector<Leaf> leaves;
    void VisitFields(platform::RecordVisitor& v) {
        v.Field("i", i);
        v.Field("f", f);
        v.Field("b", b);
        v.Field("s", s);
        v.Field("is", is);
        v.Field("fs", fs);
        v.Field("bs", bs);
        v.Field("ss", ss);
        v.Field("im", im);
        v.Field("fm", fm);
        v.Field("bm", bm);
        v.Field("sm", sm);
        v.Field("leaf", leaf);
        v.Field("leaves", leaves);
    }
};

// What was written must read back.
template <class T>
void ReadBack(const std::string& written, bool asArray) {
    T again{};
    std::vector<T> all;
    if (!(asArray ? platform::ReadRecordArray(written, all) : platform::ReadRecord(written, again))) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::RecordOptions caseBlind{true};
    Everything record;
    if (platform::ReadRecord(text, record)) {
        ReadBack<Everything>(platform::WriteRecord(record), false);
    }
    Everything blind;
    platform::ReadRecord(text, blind, caseBlind);
    std::vector<Everything> records;
    if (platform::ReadRecordArray(text, records, caseBlind)) {
        ReadBack<Everything>(platform::WriteRecordArray(records), true);
    }
    return 0;
}
