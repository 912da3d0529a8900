/*
 * Fills C++ values from a parsed JSON tree, asked for by member name. The Value overloads go to
 * ReadScalar, ReadArray or ReadMap, which look the member up with Find and turn each JSON value
 * into its C++ type with Convert. Lookups work on the last entry of nodes_: a Begin call that
 * returns Visit, Replace or true has pushed a node and needs its End call, while Skip, Clear or
 * false has pushed nothing and must not get one. path_ moves in step with nodes_, so a warning can
 * say where in the document the wrong type stood.
 */
#include "services/JsonRecordReader.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/JsonText.h"
#include "engine/Log.h"

namespace services {

namespace {

constexpr const char* kLogSource = "JsonRecord";

// Each conversion accepts only the JSON type that means the C++ one; false leaves `out` alone.
bool Convert(const nlohmann::json& node, int& out) {
    // The unsigned test has to come first, because is_number_integer() is also true for unsigned
    // numbers. Read as a signed 64-bit value, 18446744073709551615 would turn into -1 and pass the
    // range check below.
    if (node.is_number_unsigned()) {
        const auto value = node.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    // What gets here is stored as signed, such as -5. A number written as 3.0 is stored as a
    // float, so it falls through to the refusal.
    if (node.is_number_integer()) {
        const auto value = node.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    return false;
}

bool Convert(const nlohmann::json& node, float& out) {
    const std::optional<float> value = engine::JsonFloat(node);
    if (!value) {
        return false;
    }
    out = *value;
    return true;
}

bool Convert(const nlohmann::json& node, bool& out) {
    if (!node.is_boolean()) {
        return false;
    }
    out = node.get<bool>();
    return true;
}

bool Convert(const nlohmann::json& node, std::string& out) {
    if (!node.is_string()) {
        return false;
    }
    out = node.get<std::string>();
    return true;
}

// The general template has no body, so a type read without a wording of its own fails to link
// instead of logging a wrong text. The wording completes "expected ..." in WarnWrongType.
template <class T>
const char* Expected();
template <>
const char* Expected<int>() {
    return "an integer in range";
}
template <>
const char* Expected<float>() {
    return "a number in range";
}
template <>
const char* Expected<bool>() {
    return "a boolean";
}
template <>
const char* Expected<std::string>() {
    return "a string";
}

// Folds only A to Z, whatever the locale. Other bytes must match exactly, so accented letters in
// UTF-8 that differ in case count as different.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lowerA = static_cast<unsigned char>(a[i] >= 'A' && a[i] <= 'Z' ? a[i] - 'A' + 'a' : a[i]);
        const auto lowerB = static_cast<unsigned char>(b[i] >= 'A' && b[i] <= 'Z' ? b[i] - 'A' + 'a' : b[i]);
        if (lowerA != lowerB) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The root gets a node but no path, so path_ stays one entry shorter than nodes_ and PathOf has to
// cope with an empty path_.
JsonRecordReader::JsonRecordReader(const nlohmann::json& root, platform::RecordOptions options)
    : options_(options), nodes_{&root} {}

void JsonRecordReader::Value(std::string_view name, int& value) {
    ReadScalar(name, value);
}
void JsonRecordReader::Value(std::string_view name, float& value) {
    ReadScalar(name, value);
}
void JsonRecordReader::Value(std::string_view name, bool& value) {
    ReadScalar(name, value);
}
void JsonRecordReader::Value(std::string_view name, std::string& value) {
    ReadScalar(name, value);
}
void JsonRecordReader::Value(std::string_view name, std::vector<int>& values) {
    ReadArray(name, values);
}
void JsonRecordReader::Value(std::string_view name, std::vector<float>& values) {
    ReadArray(name, values);
}
void JsonRecordReader::Value(std::string_view name, std::vector<bool>& values) {
    ReadArray(name, values);
}
void JsonRecordReader::Value(std::string_view name, std::vector<std::string>& values) {
    ReadArray(name, values);
}
void JsonRecordReader::Value(std::string_view name, std::map<std::string, int>& values) {
    ReadMap(name, values);
}
void JsonRecordReader::Value(std::string_view name, std::map<std::string, float>& values) {
    ReadMap(name, values);
}
void JsonRecordReader::Value(std::string_view name, std::map<std::string, bool>& values) {
    ReadMap(name, values);
}
void JsonRecordReader::Value(std::string_view name, std::map<std::string, std::string>& values) {
    ReadMap(name, values);
}

// A JSON null is present but is no object, so it gives Clear and a warning; an absent member gives
// Skip and no warning.
JsonRecordReader::Nested JsonRecordReader::BeginRecord(std::string_view name) {
    const nlohmann::json* node = Find(name);
    if (node == nullptr) {
        return Nested::Skip;
    }
    if (!node->is_object()) {
        WarnWrongType(PathOf(name), *node, "an object");
        return Nested::Clear;
    }
    Enter(*node, PathOf(name));
    return Nested::Visit;
}

void JsonRecordReader::EndRecord() {
    Leave();
}

// `count` is set only together with Replace; after Skip or Clear it still holds what the caller
// put there.
JsonRecordReader::Nested JsonRecordReader::BeginRecordArray(std::string_view name, std::size_t& count) {
    const nlohmann::json* node = Find(name);
    if (node == nullptr) {
        return Nested::Skip;
    }
    if (!node->is_array()) {
        WarnWrongType(PathOf(name), *node, "an array of objects");
        return Nested::Clear;
    }
    count = node->size();
    Enter(*node, PathOf(name));
    return Nested::Replace;
}

bool JsonRecordReader::BeginElement(std::size_t index) {
    // The last node is the array that BeginRecordArray entered. The const operator[] does not
    // check its index, so `index` must be below the count reported there.
    const nlohmann::json& element = (*nodes_.back())[index];
    // Under the path "items", index 2 gives "items[2]".
    std::string path = path_.back() + "[" + std::to_string(index) + "]";
    if (!element.is_object()) {
        WarnWrongType(path, element, "an object");
        return false;
    }
    Enter(element, std::move(path));
    return true;
}

void JsonRecordReader::EndElement() {
    Leave();
}

void JsonRecordReader::EndRecordArray() {
    Leave();
}

template <class T>
void JsonRecordReader::ReadScalar(std::string_view name, T& value) {
    const nlohmann::json* node = Find(name);
    if (node != nullptr && !Convert(*node, value)) {
        WarnWrongType(PathOf(name), *node, Expected<T>());
        // Convert left the old value in place, so it is emptied here: an int that held 5 becomes 0
        // when the document has "12" in quotes.
        value = T{};
    }
}

template <class T>
void JsonRecordReader::ReadArray(std::string_view name, std::vector<T>& values) {
    const nlohmann::json* node = Find(name);
    if (node == nullptr) {
        return;
    }
    // Cleared before the type check, so a member that is no array leaves the vector empty, and a
    // proper one replaces the old contents instead of adding to them.
    values.clear();
    if (!node->is_array()) {
        WarnWrongType(PathOf(name), *node, "an array");
        return;
    }
    values.reserve(node->size());
    // Read as int, [1, "x", 3] gives {1, 0, 3} and one warning, for element 1.
    for (std::size_t i = 0; i < node->size(); ++i) {
        // An element of the wrong type keeps its place, so the indices of the others stay true.
        T element{};
        if (!Convert((*node)[i], element)) {
            WarnWrongType(PathOf(name) + "[" + std::to_string(i) + "]", (*node)[i], Expected<T>());
        }
        values.push_back(element);
    }
}

template <class T>
void JsonRecordReader::ReadMap(std::string_view name, std::map<std::string, T>& values) {
    const nlohmann::json* node = Find(name);
    if (node == nullptr) {
        return;
    }
    values.clear();
    if (!node->is_object()) {
        WarnWrongType(PathOf(name), *node, "an object");
        return;
    }
    for (auto it = node->begin(); it != node->end(); ++it) {
        // Starts empty for each entry, so a wrongly typed one keeps its key with an empty value
        // and takes nothing over from the entry before it.
        T entry{};
        if (!Convert(it.value(), entry)) {
            WarnWrongType(PathOf(name) + "." + it.key(), it.value(), Expected<T>());
        }
        // Keys are stored exactly as written; the case-insensitive option affects member names
        // only.
        values[it.key()] = entry;
    }
}

// The pointer leads into the document itself and holds only while that part of the tree is
// unchanged. The last node must be an object, since the loop below asks for keys.
const nlohmann::json* JsonRecordReader::Find(std::string_view name) const {
    const nlohmann::json& object = *nodes_.back();
    const auto exact = object.find(std::string(name));
    if (exact != object.end()) {
        return &exact.value();
    }
    if (options_.caseInsensitive) {
        // Reached only without an exact match. The library keeps keys in byte order by default and
        // the first match wins: asked for "name", an object with both "NAME" and "Name" gives
        // "NAME".
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (EqualsIgnoringCase(it.key(), name)) {
                return &it.value();
            }
        }
    }
    return nullptr;
}

std::string JsonRecordReader::PathOf(std::string_view name) const {
    // The conditional makes a temporary copy, and binding it to a const reference keeps it alive
    // until the function returns.
    const std::string& parent = path_.empty() ? std::string() : path_.back();
    // The dot goes only between two non-empty parts: "Name" in the root stays "Name", and an empty
    // name gives the parent's own path.
    if (parent.empty() || name.empty()) {
        return parent + std::string(name);
    }
    return parent + "." + std::string(name);
}

void JsonRecordReader::WarnWrongType(const std::string& path, const nlohmann::json& node,
                                     const char* expected) {
    ++wrongTypes_;
    engine::Log::Warning(kLogSource, "member \"" + path + "\" is " + node.type_name() + ", expected " +
                                         expected + "; left empty");
}

// Stores the address, not a copy, so `node` must be part of the document and not a temporary.
void JsonRecordReader::Enter(const nlohmann::json& node, std::string path) {
    nodes_.push_back(&node);
    path_.push_back(std::move(path));
}

// Must only undo an Enter: one call too many would remove the root and pop an already empty path_,
// which is undefined behaviour.
void JsonRecordReader::Leave() {
    nodes_.pop_back();
    path_.pop_back();
}

}  // namespace services
