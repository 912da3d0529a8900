#pragma once
// The one way the game turns JSON text into a document. The JSON library throws more than parse
// errors while it reads: a number too large for a double ("1e400") is an out-of-range error,
// and a depth or encoding problem has its own kinds. Every one of them is bad input to be
// reported, never a reason to stop the game, so this catches them all and says what went wrong.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The document, or nothing with `error` set to the library's description of the fault.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error);

// `value` as a float when it is a number within float's range (narrowing a larger double is
// undefined behaviour, not infinity).
std::optional<float> JsonFloat(const nlohmann::json& value);

}  // namespace engine
