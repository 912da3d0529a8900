#pragma once
// Reading the interface's JSON files member by member: a missing or mistyped member throws a
// MemberError naming the member, which the reader turns into one log line with the file and
// the path of the piece it leaves out.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace scene::json {

struct MemberError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Json = nlohmann::json;

std::string RequiredString(const Json& object, const char* member);
std::string OptionalString(const Json& object, const char* member);
int OptionalInt(const Json& object, const char* member, int fallback);
float OptionalFloat(const Json& object, const char* member, float fallback);
bool OptionalBool(const Json& object, const char* member, bool fallback);
// [x, y]
engine::Vector2 RequiredVector(const Json& object, const char* member);
engine::Vector2 OptionalVector(const Json& object, const char* member, engine::Vector2 fallback);
// An array member, or an empty array when it is absent.
const Json& OptionalArray(const Json& object, const char* member);

// The members of `object` that are none of `known`, as "\"a\", \"b\""; empty when none: a
// misspelt member would otherwise fall back to its default without a word.
std::string UnknownMembers(const Json& object, std::initializer_list<std::string_view> known);

}  // namespace scene::json
