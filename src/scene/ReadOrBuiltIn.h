#pragma once
// Reading an interface file with the copy built into the program as its fallback: a file that
// cannot be read, or that `parse` refuses (it logs why), is reported and the built-in text is
// parsed instead.

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace scene {

template <class T, class Parse>
T ReadOrBuiltIn(const std::string& path, std::string_view builtIn, std::string_view logSource, Parse parse) {
    std::ifstream in(path, std::ios::binary);
    std::optional<T> read;
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        read = parse(text.str(), path);
    } else {
        engine::Log::Error(logSource, path + ": cannot be read");
    }
    if (read) {
        return *std::move(read);
    }
    engine::Log::Warning(logSource, "the copy built into the program stands in for " + path);
    return parse(builtIn, "built-in copy of " + path).value_or(T{});
}

}  // namespace scene
