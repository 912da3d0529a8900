/*
 * Looks up one member of a JSON object at a time and either converts it or throws a MemberError
 * that names it. The optional readers for texts, numbers and booleans share one template, which
 * settles absence first, then type, then conversion. The vector and array readers make their own
 * shape checks. Nothing is kept between calls except one constant empty array.
 */
#include "scene/JsonMembers.h"

#include "engine/JsonText.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

namespace scene::json {

namespace {

// The pointer leads into `object`, so it is good only while that object lives unchanged. A member
// holding null is still found, and the callers' type checks then reject it instead of using the
// fallback.
const Json* Member(const Json& object, const char* member) {
    const auto found = object.find(member);
    return found != object.end() ? &*found : nullptr;
}

[[noreturn]] void Fail(const char* member, const char* problem) {
    throw MemberError(std::string("member \"") + member + "\" " + problem);
}

// The member's value, `fallback` when it is absent; a value of another type is a fault.
template <class T>
T Optional(const Json& object, const char* member, T fallback, bool (Json::*isType)() const noexcept,
           const char* problem) {
    const Json* value = Member(object, member);
    if (value == nullptr) {
        return fallback;
    }
    if (!(value->*isType)()) {
        Fail(member, problem);
    }
    // A float goes through JsonFloat, whose empty result becomes a MemberError; other types
    // convert directly, their type having been checked above.
    if constexpr (std::is_same_v<T, float>) {
        const std::optional<float> number = engine::JsonFloat(*value);
        if (!number) {
            Fail(member, "is out of range");
        }
        return *number;
    } else {
        return value->get<T>();
    }
}

}  // namespace

std::string RequiredString(const Json& object, const char* member) {
    const Json* value = Member(object, member);
    if (value == nullptr) {
        Fail(member, "is missing");
    }
    // The type test must come first: get_ref on a value that is not a string would throw the JSON
    // library's own error, not a MemberError.
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        Fail(member, "must be a text that is not empty");
    }
    return value->get<std::string>();
}

std::string OptionalString(const Json& object, const char* member) {
    return Optional<std::string>(object, member, {}, &Json::is_string, "must be a text");
}

int OptionalInt(const Json& object, const char* member, int fallback) {
    // Read in 64 bits so that 3000000000, say, reaches the range check whole instead of being
    // narrowed first. A 2.0 is refused earlier, as it is stored as a floating-point number.
    const std::int64_t value =
        Optional<std::int64_t>(object, member, fallback, &Json::is_number_integer, "must be a whole number");
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail(member, "is out of range");
    }
    return static_cast<int>(value);
}

float OptionalFloat(const Json& object, const char* member, float fallback) {
    return Optional<float>(object, member, fallback, &Json::is_number, "must be a number");
}

bool OptionalBool(const Json& object, const char* member, bool fallback) {
    return Optional<bool>(object, member, fallback, &Json::is_boolean, "must be true or false");
}

engine::Vector2 RequiredVector(const Json& object, const char* member) {
    const Json* value = Member(object, member);
    if (value == nullptr) {
        Fail(member, "is missing");
    }
    if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
        Fail(member, "must be two numbers [x, y]");
    }
    const std::optional<float> x = engine::JsonFloat((*value)[0]);
    const std::optional<float> y = engine::JsonFloat((*value)[1]);
    if (!x || !y) {
        Fail(member, "is out of range");
    }
    return {*x, *y};
}

engine::Vector2 OptionalVector(const Json& object, const char* member, engine::Vector2 fallback) {
    // Only absence gives the fallback; a malformed vector that is present still throws.
    return Member(object, member) != nullptr ? RequiredVector(object, member) : fallback;
}

const Json& OptionalArray(const Json& object, const char* member) {
    // Static because a reference to it is returned and must outlive the call.
    static const Json empty = Json::array();
    const Json* value = Member(object, member);
    if (value == nullptr) {
        return empty;
    }
    if (!value->is_array()) {
        Fail(member, "must be an array");
    }
    return *value;
}

std::string UnknownMembers(const Json& object, std::initializer_list<std::string_view> known) {
    std::string unknown;
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            // With "a" and "b" unknown, the first pass gives "a" in quotes and the second puts a
            // comma before "b".
            unknown += (unknown.empty() ? "\"" : ", \"") + key + "\"";
        }
    }
    return unknown;
}

}  // namespace scene::json
