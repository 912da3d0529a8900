/*
 * Splits a word at its first '=' into views of the caller's text, which must outlive the result.
 */
#include "engine/OptionArgument.h"

namespace engine {

OptionArgument SplitOptionArgument(std::string_view word) {
    const std::size_t equals = word.find('=');
    if (word.rfind("--", 0) != 0 || equals == std::string_view::npos || equals <= 2) {
        return OptionArgument{word, std::nullopt};
    }
    // "--a=b=c" gives "--a" and "b=c".
    return OptionArgument{word.substr(0, equals), word.substr(equals + 1)};
}

}  // namespace engine
