#pragma once
// One word of a program's command line read as an option: "--name=value" is the option and its
// value in one word, the same as "--name value" in two. Shared by every program of the game, so
// each takes both spellings wherever an option has a value.

#include <optional>
#include <string_view>

namespace engine {

struct OptionArgument {
    std::string_view name;                  // the word itself when it has no '='
    std::optional<std::string_view> value;  // after the first '=' (which may be empty)
};

// Only a word that starts with "--" and has a name before its '=' is split: "-x=1", "--=1" and
// plain values stay whole, so a value that holds an '=' after a two-word option is kept as it is.
OptionArgument SplitOptionArgument(std::string_view word);

}  // namespace engine
