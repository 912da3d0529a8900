/*
 * Looks up JSON members, checks their type and range, and copies them out, recording the first
 * failure as one line of text. The reads by name go through Find, which separates an absent member
 * from a parent that is not an object, and then check the type themselves or pass the value to the
 * overload that does. They return false both for an absent optional member and for a failure, so a
 * caller that must tell these apart asks Ok(). The stored error is never cleared, so one reader
 * serves one document.
 */
#include "kit/JsonFieldReader.h"

#include "engine/JsonText.h"

#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

namespace kit {

// Builds "file: scope: field: problem", leaving out an empty scope or field, for instance
// "levels.json: level 3: movableObjects[2].angle: missing required member". The scope is copied in
// at this moment, so a later SetScope does not alter the message. The separator after the file
// name keeps the error from being empty, so Ok() is false after any call.
void JsonFieldReader::Fail(std::string_view field, std::string_view problem) {
    if (!error_.empty()) {
        return;
    }
    error_ = file_ + ": ";
    if (!scope_.empty()) {
        error_ += scope_ + ": ";
    }
    if (!field.empty()) {
        error_ += std::string(field) + ": ";
    }
    error_ += problem;
}

bool JsonFieldReader::Parse(std::string_view text, nlohmann::json& out) {
    std::string error;
    std::optional<nlohmann::json> parsed = engine::ParseJsonText(text, error);
    if (!parsed) {
        Fail("", "malformed JSON: " + error);
        return false;
    }
    // Written only on success, so after a failure the caller's value is what it was before.
    out = std::move(*parsed);
    return true;
}

bool JsonFieldReader::ParseFile(nlohmann::json& out) {
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Fail("", "cannot be opened");
        return false;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so it goes on to Parse as an empty
    // string.
    text << in.rdbuf();
    if (in.bad()) {
        Fail("", "cannot be read");
        return false;
    }
    return Parse(text.str(), out);
}

// With an empty base the result is the bare name, so a root member reads "maxSpeed" and not
// ".maxSpeed".
std::string JsonFieldReader::Join(std::string_view base, std::string_view name) {
    if (base.empty()) {
        return std::string(name);
    }
    return std::string(base) + "." + std::string(name);
}

std::string JsonFieldReader::Index(std::string_view base, std::size_t index) {
    return std::string(base) + "[" + std::to_string(index) + "]";
}

// The library keeps a parsed non-negative integer as unsigned, so that case is compared before the
// conversion to a signed type: 18446744073709551615 would otherwise turn into -1 and pass. A
// number with a fraction or an exponent, even 2.0, is not an integer here and is refused.
bool JsonFieldReader::Int(const nlohmann::json& value, std::string_view field, std::int32_t& out) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)) {
            Fail(field, "integer out of range");
            return false;
        }
    } else if (!value.is_number_integer()) {
        Fail(field, "must be an integer, found " + std::string(value.type_name()));
        return false;
    }
    const std::int64_t wide = value.get<std::int64_t>();
    if (wide < kMin || wide > kMax) {
        Fail(field, "integer out of range");
        return false;
    }
    out = static_cast<std::int32_t>(wide);
    return true;
}

// Integers count as numbers, so 18 and 18.0 are both accepted. A value that JsonFloat cannot give
// as a float is reported as out of range.
bool JsonFieldReader::Number(const nlohmann::json& value, std::string_view field, float& out) {
    if (!value.is_number()) {
        Fail(field, "must be a number, found " + std::string(value.type_name()));
        return false;
    }
    const std::optional<float> number = engine::JsonFloat(value);
    if (!number) {
        Fail(field, "number out of range");
        return false;
    }
    out = *number;
    return true;
}

bool JsonFieldReader::Int(const nlohmann::json& object, std::string_view base, const char* name,
                          Presence presence, std::int32_t& out) {
    const nlohmann::json* member = Find(object, base, name, presence);
    // The test for nullptr comes first, so an absent member is neither read nor reported a second
    // time.
    return member != nullptr && Int(*member, Join(base, name), out);
}

bool JsonFieldReader::Number(const nlohmann::json& object, std::string_view base, const char* name,
                             Presence presence, float& out) {
    const nlohmann::json* member = Find(object, base, name, presence);
    return member != nullptr && Number(*member, Join(base, name), out);
}

bool JsonFieldReader::Bool(const nlohmann::json& object, std::string_view base, const char* name,
                           Presence presence, bool& out) {
    const nlohmann::json* member = Find(object, base, name, presence);
    if (member == nullptr) {
        return false;
    }
    if (!member->is_boolean()) {
        Fail(Join(base, name), "must be true or false, found " + std::string(member->type_name()));
        return false;
    }
    out = member->get<bool>();
    return true;
}

bool JsonFieldReader::String(const nlohmann::json& object, std::string_view base, const char* name,
                             Presence presence, std::string& out) {
    const nlohmann::json* member = Find(object, base, name, presence);
    if (member == nullptr) {
        return false;
    }
    if (!member->is_string()) {
        Fail(Join(base, name), "must be a string, found " + std::string(member->type_name()));
        return false;
    }
    out = member->get<std::string>();
    return true;
}

// Both elements go through locals so that a bad second one leaves `x` and `y` alike untouched: [3,
// "a"] fails at "size[1]" and does not store the 3.
bool JsonFieldReader::IntPair(const nlohmann::json& object, std::string_view base, const char* name,
                              Presence presence, std::int32_t& x, std::int32_t& y) {
    const nlohmann::json* member = Find(object, base, name, presence);
    if (member == nullptr) {
        return false;
    }
    const std::string field = Join(base, name);
    if (!member->is_array() || member->size() != 2) {
        Fail(field, "must be an array of two integers");
        return false;
    }
    std::int32_t first = 0;
    std::int32_t second = 0;
    if (!Int((*member)[0], Index(field, 0), first) || !Int((*member)[1], Index(field, 1), second)) {
        return false;
    }
    x = first;
    y = second;
    return true;
}

// The result points into `object` and is good only while that document lives unchanged. With
// Presence::Optional a nullptr may mean absent or of the wrong type; only the second makes Ok()
// false.
const nlohmann::json* JsonFieldReader::Array(const nlohmann::json& object, std::string_view base,
                                             const char* name, Presence presence) {
    const nlohmann::json* member = Find(object, base, name, presence);
    if (member != nullptr && !member->is_array()) {
        Fail(Join(base, name), "must be an array, found " + std::string(member->type_name()));
        return nullptr;
    }
    return member;
}

const nlohmann::json* JsonFieldReader::Object(const nlohmann::json& object, std::string_view base,
                                              const char* name, Presence presence) {
    const nlohmann::json* member = Find(object, base, name, presence);
    if (member != nullptr && !member->is_object()) {
        Fail(Join(base, name), "must be an object, found " + std::string(member->type_name()));
        return nullptr;
    }
    return member;
}

const nlohmann::json* JsonFieldReader::Find(const nlohmann::json& object, std::string_view base,
                                            const char* name, Presence presence) {
    // Without this test a lookup in a non-object would merely find nothing, and an optional member
    // would pass as absent. The failure names `base`, since the parent is what is wrong.
    if (!object.is_object()) {
        Fail(base, "must be an object, found " + std::string(object.type_name()));
        return nullptr;
    }
    // A member that is present but null is found, so it fails the caller's type check even when it
    // is optional.
    const auto it = object.find(name);
    if (it == object.end()) {
        if (presence == Presence::Required) {
            Fail(Join(base, name), "missing required member");
        }
        return nullptr;
    }
    return &*it;
}

}  // namespace kit
