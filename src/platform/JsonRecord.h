#pragma once
// Records mapped to and from JSON by member name, without game code ever seeing a JSON library.
//
// A record type lists its members once, for reading and writing alike:
//
//     struct InternalAds {
//         int Id = 0;
//         std::string Name;
//         void VisitFields(platform::RecordVisitor& v) {
//             v.Field("Id", Id);
//             v.Field("Name", Name);
//         }
//     };
//
// Reading is forgiving, because the files come from servers and old saves: members the record does
// not know are ignored, a missing member leaves its field as it was, and a member (or an array
// element, or a map entry) of the wrong type is left empty with a warning. Only text that is not
// JSON at all (a number out of every type's range included), or a top level of the wrong kind,
// fails the read; the output is then untouched and an error is logged. A downloaded answer that has
// a last good copy to fall back on asks for `rejectWrongTypes`: a member of the wrong type then
// fails the read too, rather than a half-read record replacing the good one.
//
// The JSON side lives in services/: this header only declares the entry points it defines.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct RecordOptions {
    // A member "Name" also matches the field "name"; an exact match wins when both exist.
    bool caseInsensitive = false;
    // A member, element or entry of the wrong type fails the whole read (with the warnings).
    bool rejectWrongTypes = false;
};

class RecordVisitor;

template <class T>
concept Record = requires(T& record, RecordVisitor& visitor) {
    record.VisitFields(visitor);
};

class RecordVisitor {
public:
    virtual ~RecordVisitor() = default;

    void Field(std::string_view name, int& value) { Value(name, value); }
    void Field(std::string_view name, float& value) { Value(name, value); }
    void Field(std::string_view name, bool& value) { Value(name, value); }
    void Field(std::string_view name, std::string& value) { Value(name, value); }
    void Field(std::string_view name, std::vector<int>& values) { Value(name, values); }
    void Field(std::string_view name, std::vector<float>& values) { Value(name, values); }
    void Field(std::string_view name, std::vector<bool>& values) { Value(name, values); }
    void Field(std::string_view name, std::vector<std::string>& values) { Value(name, values); }
    // A JSON object used as a dictionary: member name -> value.
    void Field(std::string_view name, std::map<std::string, int>& values) { Value(name, values); }
    void Field(std::string_view name, std::map<std::string, float>& values) { Value(name, values); }
    void Field(std::string_view name, std::map<std::string, bool>& values) { Value(name, values); }
    void Field(std::string_view name, std::map<std::string, std::string>& values) { Value(name, values); }

    template <Record T>
    void Field(std::string_view name, T& record) {
        switch (BeginRecord(name)) {
            case Nested::Visit:
            case Nested::Replace:
                record.VisitFields(*this);
                EndRecord();
                break;
            case Nested::Clear:
                record = T{};
                break;
            case Nested::Skip:
                break;
        }
    }

    template <Record T>
    void Field(std::string_view name, std::vector<T>& records) {
        std::size_t count = records.size();
        switch (BeginRecordArray(name, count)) {
            case Nested::Replace:
                // Elements read from JSON start empty, not from what the vector held before.
                records.clear();
                records.resize(count);
                [[fallthrough]];
            case Nested::Visit:
                for (std::size_t i = 0; i < records.size(); ++i) {
                    if (BeginElement(i)) {
                        records[i].VisitFields(*this);
                        EndElement();
                    }
                }
                EndRecordArray();
                break;
            case Nested::Clear:
                records.clear();
                break;
            case Nested::Skip:
                break;
        }
    }

protected:
    // What a nested record or array of records asks of the template above.
    enum class Nested {
        Visit,    // visit the fields in place (writing)
        Replace,  // start from `count` empty elements, then visit them (reading an array)
        Clear,    // the member has the wrong type: leave the field empty
        Skip,     // the member is absent: leave the field as it is
    };

    virtual void Value(std::string_view name, int& value) = 0;
    virtual void Value(std::string_view name, float& value) = 0;
    virtual void Value(std::string_view name, bool& value) = 0;
    virtual void Value(std::string_view name, std::string& value) = 0;
    virtual void Value(std::string_view name, std::vector<int>& values) = 0;
    virtual void Value(std::string_view name, std::vector<float>& values) = 0;
    virtual void Value(std::string_view name, std::vector<bool>& values) = 0;
    virtual void Value(std::string_view name, std::vector<std::string>& values) = 0;
    virtual void Value(std::string_view name, std::map<std::string, int>& values) = 0;
    virtual void Value(std::string_view name, std::map<std::string, float>& values) = 0;
    virtual void Value(std::string_view name, std::map<std::string, bool>& values) = 0;
    virtual void Value(std::string_view name, std::map<std::string, std::string>& values) = 0;

    // Visit or Replace are followed by EndRecord / EndRecordArray; Clear and Skip are not.
    virtual Nested BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
    // Writing reads `count` (the vector's size); reading sets it to the array's length.
    virtual Nested BeginRecordArray(std::string_view name, std::size_t& count) = 0;
    // False when the element is not an object: it then stays empty and gets no EndElement.
    virtual bool BeginElement(std::size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndRecordArray() = 0;
};

// The top level of a JSON text: one record, or an array of records.
enum class JsonRoot { Record, RecordArray };

// The member name under which `visit` reaches a top-level array: the array is visited as if it
// were that member of an enclosing object.
inline constexpr std::string_view kRootArrayMember = "";

// Entry points defined by the JSON implementation in services/.
bool ReadJson(std::string_view json, JsonRoot root, const RecordOptions& options,
              const std::function<void(RecordVisitor&)>& visit);
std::string WriteJson(JsonRoot root, const std::function<void(RecordVisitor&)>& visit);

// Fills `out` from `json`; false (with an error logged, `out` untouched) when the text is not JSON
// or not an object (or, with rejectWrongTypes, has a member of the wrong type).
template <Record T>
bool ReadRecord(std::string_view json, T& out, RecordOptions options = {}) {
    T read = out;
    if (!ReadJson(json, JsonRoot::Record, options, [&read](RecordVisitor& v) { read.VisitFields(v); })) {
        return false;
    }
    out = std::move(read);
    return true;
}

// Replaces `out` with the records of a top-level JSON array; false (with an error logged, `out`
// untouched) when the text is not JSON or not an array (or, with rejectWrongTypes, has a member of
// the wrong type).
template <Record T>
bool ReadRecordArray(std::string_view json, std::vector<T>& out, RecordOptions options = {}) {
    std::vector<T> read;
    if (!ReadJson(json, JsonRoot::RecordArray, options,
                  [&read](RecordVisitor& v) { v.Field(kRootArrayMember, read); })) {
        return false;
    }
    out = std::move(read);
    return true;
}

// Writing only reads the fields; VisitFields takes them by reference because one member list
// serves both directions, hence the const_cast.
template <Record T>
std::string WriteRecord(const T& record) {
    return WriteJson(JsonRoot::Record,
                     [&record](RecordVisitor& v) { const_cast<T&>(record).VisitFields(v); });
}

template <Record T>
std::string WriteRecordArray(const std::vector<T>& records) {
    return WriteJson(JsonRoot::RecordArray, [&records](RecordVisitor& v) {
        v.Field(kRootArrayMember, const_cast<std::vector<T>&>(records));
    });
}

}  // namespace platform
