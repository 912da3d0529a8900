/*
 * Builds a JSON tree in place from values handed over by name. The Value overloads convert their
 * argument and assign it to Member(name), which belongs to the last node in nodes_. BeginRecord,
 * BeginRecordArray and BeginElement push the object or array to be filled next and the End calls
 * pop it, so each Begin needs its End. A member that already exists under a visited name is
 * replaced, and other members of the root stay.
 */
#include "services/JsonRecordWriter.h"

namespace services {

namespace {

// Floats go out as the double they convert to exactly, so they read back bit for bit.
nlohmann::json ToJson(float value) {
    // So 0.1f is held as about 0.10000000149011612 rather than 0.1.
    return static_cast<double>(value);
}

// For a float the plain overload above wins over this template, also inside ArrayOf and ObjectOf.
template <class T>
nlohmann::json ToJson(const T& value) {
    return value;
}

template <class T>
nlohmann::json ArrayOf(const std::vector<T>& values) {
    // An explicit array, so an empty vector is written as [] and not as null, which
    // JsonRecordReader would report as a wrong type. ObjectOf does the same with {}.
    nlohmann::json array = nlohmann::json::array();
    for (const auto& value : values) {
        // The cast turns whatever std::vector<bool> yields when walked into a plain bool, so
        // ToJson is not instantiated for a library's proxy type.
        array.push_back(ToJson(static_cast<T>(value)));
    }
    return array;
}

template <class T>
nlohmann::json ObjectOf(const std::map<std::string, T>& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        object[key] = ToJson(value);
    }
    return object;
}

}  // namespace

JsonRecordWriter::JsonRecordWriter(nlohmann::json& root) : nodes_{&root} {}

void JsonRecordWriter::Value(std::string_view name, int& value) {
    Member(name) = value;
}
void JsonRecordWriter::Value(std::string_view name, float& value) {
    Member(name) = ToJson(value);
}
void JsonRecordWriter::Value(std::string_view name, bool& value) {
    Member(name) = value;
}
void JsonRecordWriter::Value(std::string_view name, std::string& value) {
    Member(name) = value;
}
void JsonRecordWriter::Value(std::string_view name, std::vector<int>& values) {
    Member(name) = ArrayOf(values);
}
void JsonRecordWriter::Value(std::string_view name, std::vector<float>& values) {
    Member(name) = ArrayOf(values);
}
void JsonRecordWriter::Value(std::string_view name, std::vector<bool>& values) {
    Member(name) = ArrayOf(values);
}
void JsonRecordWriter::Value(std::string_view name, std::vector<std::string>& values) {
    Member(name) = ArrayOf(values);
}
void JsonRecordWriter::Value(std::string_view name, std::map<std::string, int>& values) {
    Member(name) = ObjectOf(values);
}
void JsonRecordWriter::Value(std::string_view name, std::map<std::string, float>& values) {
    Member(name) = ObjectOf(values);
}
void JsonRecordWriter::Value(std::string_view name, std::map<std::string, bool>& values) {
    Member(name) = ObjectOf(values);
}
void JsonRecordWriter::Value(std::string_view name, std::map<std::string, std::string>& values) {
    Member(name) = ObjectOf(values);
}

JsonRecordWriter::Nested JsonRecordWriter::BeginRecord(std::string_view name) {
    nlohmann::json& member = Member(name);
    member = nlohmann::json::object();
    // The address stays good while siblings are added, because the library's default object is a
    // std::map, which does not move its entries.
    nodes_.push_back(&member);
    return Nested::Visit;
}

void JsonRecordWriter::EndRecord() {
    nodes_.pop_back();
}

// Here `count` is read, where JsonRecordReader sets it. A count of 0 still writes an empty array.
JsonRecordWriter::Nested JsonRecordWriter::BeginRecordArray(std::string_view name, std::size_t& count) {
    // Every element exists before any is visited: pointers into the array then stay valid.
    nlohmann::json& member = Member(name);
    member = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i) {
        member.push_back(nlohmann::json::object());
    }
    nodes_.push_back(&member);
    return Nested::Visit;
}

bool JsonRecordWriter::BeginElement(std::size_t index) {
    // `index` must be below the count given to BeginRecordArray; past the end, the library's
    // operator[] would grow the array with nulls.
    nodes_.push_back(&(*nodes_.back())[index]);
    return true;
}

void JsonRecordWriter::EndElement() {
    nodes_.pop_back();
}

void JsonRecordWriter::EndRecordArray() {
    nodes_.pop_back();
}

nlohmann::json& JsonRecordWriter::Member(std::string_view name) {
    // Creates the member when it is absent, and turns a null root into an object. The last node
    // must not be an array here, since the library throws on a name lookup in one.
    return (*nodes_.back())[std::string(name)];
}

}  // namespace services
