/*
 * Reads JSON text and numbers so that neither a library exception nor an out-of-range narrowing
 * reaches the caller.
 */
#include "engine/JsonText.h"

#include <cmath>
#include <limits>

namespace engine {

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<float> JsonFloat(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // The range is tested on the double, before the cast: 1e39 is finite as a double but lies
    // beyond float's maximum of about 3.4e38.
    if (!std::isfinite(number) ||
        std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

}  // namespace engine
