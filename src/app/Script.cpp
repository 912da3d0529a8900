/*
 * Turns script text into a list of typed commands, or into one error message and no commands.
 * ReadScriptFile loads the bytes within a size limit and hands them to ParseScript, which cuts
 * them into lines, drops what follows '#', splits the rest into words and passes each non-blank
 * line to ParseCommand. That looks the verb up in a table, checks the word count, then fills only
 * the command fields the verb uses. Lookup tables are built on first use and shared by later
 * calls. Whether a car or object exists is left to the run, since parsing sees nothing but text.
 */
#include "app/Script.h"

#include "game/ui/SoundSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>

namespace app {

namespace {

// Stream extraction skips runs of whitespace, '\r' included, so indented lines and Windows line
// ends need no handling of their own, and a blank line gives an empty list.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// Decimal numbers only ("12", "-3.5", "1e2"): strtod alone would also take "0x10", "inf" and
// "nan", none of which a person writing a script means.
bool IsDecimal(const std::string& text) {
    size_t i = 0;
    const auto sign = [&text, &i] {
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            ++i;
        }
    };
    const auto digits = [&text, &i] {
        const size_t first = i;
        // isdigit is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
        }
        return i > first;
    };
    sign();
    if (!digits()) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        sign();
        if (!digits()) {
            return false;
        }
    }
    return i == text.size();
}

// A decimal that stays finite as the float a position is kept in ("1e40" does not).
bool ParseNumber(const std::string& text, double& out) {
    if (!IsDecimal(text)) {
        return false;
    }
    const double value = std::strtod(text.c_str(), nullptr);
    // An overflowing text such as "1e999" comes back from strtod as infinity and fails here too.
    // The bound is what lets ParseCommand narrow the value to float later.
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        return false;
    }
    out = value;
    return true;
}

bool ParseIndex(const std::string& text, int& out) {
    // Six digits at most, so the largest value is 999999 and atoi cannot overflow an int. A sign
    // is not a digit, so "-1" is refused as well.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) {
        return false;
    }
    out = std::atoi(text.c_str());
    return true;
}

const std::map<std::string, engine::Vector2>& Directions() {
    static const std::map<std::string, engine::Vector2> directions = {
        {"left", {-1.0f, 0.0f}}, {"right", {1.0f, 0.0f}}, {"up", {0.0f, 1.0f}}, {"down", {0.0f, -1.0f}}};
    return directions;
}

const std::map<std::string, engine::Key>& KeyNames() {
    static const std::map<std::string, engine::Key> keys = {
        {"tab", engine::Key::Tab},      {"shift-tab", engine::Key::BackTab},
        {"left", engine::Key::Left},    {"right", engine::Key::Right},
        {"up", engine::Key::Up},        {"down", engine::Key::Down},
        {"enter", engine::Key::Return}, {"space", engine::Key::Space},
        {"escape", engine::Key::Back}};
    return keys;
}

// `arguments` counts the words after the verb, and ParseCommand indexes the words on the strength
// of it: a verb whose case reads words[2] must have 2 here.
struct VerbShape {
    ScriptVerb verb;
    size_t arguments;
    const char* usage;
};

// The values each `ads` setting takes; an empty list takes any one word (a callback's name).
const std::map<std::string, std::vector<std::string>>& AdSettings() {
    static const std::map<std::string, std::vector<std::string>> settings = {
        {"fill", {"on", "off"}},
        {"show-fails", {"on", "off"}},
        {"close", {"end", "early", "player"}},
        {"lose", {}},
        {"press", {"close"}},
    };
    return settings;
}

const std::map<std::string, VerbShape>& Verbs() {
    static const std::map<std::string, VerbShape> verbs = {
        {"advance", {ScriptVerb::Advance, 1, "advance SECONDS"}},
        {"down", {ScriptVerb::Down, 2, "down X Y"}},
        {"drag", {ScriptVerb::Drag, 2, "drag X Y"}},
        {"up", {ScriptVerb::Up, 2, "up X Y"}},
        {"swipe-car", {ScriptVerb::SwipeCar, 2, "swipe-car INDEX left|right|up|down"}},
        {"click", {ScriptVerb::Click, 1, "click OBJECT-NAME"}},
        {"back", {ScriptVerb::Back, 0, "back"}},
        {"type", {ScriptVerb::Type, 1, "type TEXT"}},
        {"pause", {ScriptVerb::Pause, 0, "pause"}},
        {"resume", {ScriptVerb::Resume, 0, "resume"}},
        {"lang", {ScriptVerb::Lang, 1, "lang fa|en"}},
        {"ads",
         {ScriptVerb::Ads, 2,
          "ads fill on|off | ads show-fails on|off | ads close end|early|player | "
          "ads lose CALLBACK|none | ads press close"}},
        {"key", {ScriptVerb::Key, 1, "key tab|shift-tab|left|right|up|down|enter|space|escape"}},
        {"undo", {ScriptVerb::Undo, 0, "undo"}},
        {"sound", {ScriptVerb::Sound, 2, "sound music|effects|voices|vibration on|off"}},
        {"state", {ScriptVerb::State, 0, "state"}},
    };
    return verbs;
}

// The text of `type`: what follows the verb and one space, spaces and all. Empty when the line
// has nothing after the verb.
std::string TypedText(std::string_view line) {
    const size_t verb = line.find_first_not_of(" \t");
    const size_t text = verb + 5;  // "type" and the space after it
    // A bare "type" is 4 long while the text would start at 5, and substr throws when its start
    // lies past the end.
    if (text > line.size()) {
        return {};
    }
    std::string_view typed = line.substr(text);
    // Lines are cut at '\n' only, so a file with Windows line ends still carries '\r' here, and it
    // would be typed into the field.
    if (!typed.empty() && typed.back() == '\r') {
        typed.remove_suffix(1);
    }
    return std::string(typed);
}

// Empty when the words of `line` make a good command; otherwise what is wrong with them.
std::string ParseCommand(std::string_view line, const std::vector<std::string>& words,
                         ScriptCommand& command) {
    const auto verb = Verbs().find(words[0]);
    if (verb == Verbs().end()) {
        return "unknown command '" + words[0] + "'";
    }
    const VerbShape& shape = verb->second;
    command.verb = shape.verb;
    const std::string usage = std::string("(usage: ") + shape.usage + ")";
    // Must come before the word count check: the text may hold any number of words.
    if (shape.verb == ScriptVerb::Type) {
        command.argument = TypedText(line);
        return command.argument.empty() ? "type takes the text to type " + usage : std::string();
    }
    // Past this point words[1] and words[2] exist for the verbs whose table entry promises them.
    if (words.size() - 1 != shape.arguments) {
        return words[0] + " takes " + std::to_string(shape.arguments) + " argument" +
               (shape.arguments == 1 ? "" : "s") + ", got " + std::to_string(words.size() - 1) + " " + usage;
    }
    switch (shape.verb) {
        case ScriptVerb::Advance:
            // The order matters: command.seconds holds the script's number only once ParseNumber
            // has succeeded. "0" is refused and "3600" is still accepted.
            if (!ParseNumber(words[1], command.seconds) || command.seconds <= 0.0 ||
                command.seconds > kMaxAdvanceSeconds) {
                return "bad SECONDS '" + words[1] + "': a number above 0 and at most " +
                       std::to_string(static_cast<int>(kMaxAdvanceSeconds)) + " " + usage;
            }
            break;
        case ScriptVerb::Down:
        case ScriptVerb::Drag:
        case ScriptVerb::Up: {
            double x = 0.0;
            double y = 0.0;
            if (!ParseNumber(words[1], x) || !ParseNumber(words[2], y)) {
                return "bad position '" + words[1] + " " + words[2] + "': two numbers of pixels " + usage;
            }
            command.point = {static_cast<float>(x), static_cast<float>(y)};
            break;
        }
        case ScriptVerb::SwipeCar: {
            // Only the form is checked. An index beyond the level's cars parses well and is
            // reported by ScriptRunner::SwipeCar.
            if (!ParseIndex(words[1], command.carIndex)) {
                return "bad INDEX '" + words[1] + "': a car index from 0 " + usage;
            }
            const auto direction = Directions().find(words[2]);
            if (direction == Directions().end()) {
                return "bad direction '" + words[2] + "' " + usage;
            }
            command.direction = direction->second;
            command.argument = words[2];
            break;
        }
        case ScriptVerb::Click:
            // The name is a single word, so one containing a space already failed the count check.
            command.argument = words[1];
            break;
        case ScriptVerb::Lang:
            if (words[1] != "fa" && words[1] != "en") {
                return "bad language '" + words[1] + "' " + usage;
            }
            command.argument = words[1];
            break;
        case ScriptVerb::Ads: {
            const auto setting = AdSettings().find(words[1]);
            if (setting == AdSettings().end()) {
                return "bad setting '" + words[1] + "' " + usage;
            }
            const std::vector<std::string>& values = setting->second;
            // "ads close late" stops here, while "ads lose" has an empty list and lets any word
            // through.
            if (!values.empty() && std::find(values.begin(), values.end(), words[2]) == values.end()) {
                return "bad value '" + words[2] + "' for " + words[1] + " " + usage;
            }
            command.argument = words[1];
            command.value = words[2];
            break;
        }
        case ScriptVerb::Key: {
            const auto key = KeyNames().find(words[1]);
            if (key == KeyNames().end()) {
                return "bad key '" + words[1] + "' " + usage;
            }
            command.key = key->second;
            command.argument = words[1];
            break;
        }
        case ScriptVerb::Sound:
            // ScriptRunner::SetSoundSwitch dereferences the same lookup without a check, so an
            // unknown name must not get past this line.
            if (!game::SoundSettings::Named(words[1])) {
                return "bad switch '" + words[1] + "' " + usage;
            }
            if (words[2] != "on" && words[2] != "off") {
                return "bad value '" + words[2] + "' for " + words[1] + " " + usage;
            }
            command.argument = words[1];
            command.value = words[2];
            break;
        // Nothing left to read: these verbs take no arguments, except Type, which returned above.
        case ScriptVerb::Back:
        case ScriptVerb::Undo:
        case ScriptVerb::Type:
        case ScriptVerb::Pause:
        case ScriptVerb::Resume:
        case ScriptVerb::State:
            break;
    }
    return {};
}

}  // namespace

// All or nothing: the first bad line empties the list, so a caller never gets the good commands
// before it.
ScriptParse ParseScript(std::string_view text) {
    ScriptParse result;
    int lineNumber = 0;
    size_t start = 0;
    // `<=` lets a last line without '\n' through. For "undo\nback", 9 characters, the lines end at
    // 4 and 9, then start becomes 10 and the loop stops. Empty text, or text after a final '\n',
    // is one more blank line.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNumber;
        // The cut comes before any parsing, even inside a word, so `type` cannot enter a '#'.
        // Spaces before the '#' stay part of the typed text.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string> words = SplitWords(line);
        if (words.empty()) {
            continue;
        }
        ScriptCommand command;
        command.line = lineNumber;
        if (std::string error = ParseCommand(line, words, command); !error.empty()) {
            result.commands.clear();
            result.error = "line " + std::to_string(lineNumber) + ": " + error;
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

ScriptParse ReadScriptFile(const std::string& path) {
    ScriptParse result;
    std::error_code error;
    // On Linux a folder can be opened as a stream and fails only when read, so it is told apart
    // first. A missing path gives false here, without throwing, and fails at the open below.
    if (std::filesystem::is_directory(path, error)) {
        result.error = "the script " + path + " is a folder, not a file";
        return result;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        result.error = "cannot read the script " + path;
        return result;
    }
    // Read in pieces up to the limit, so an endless source (a device, a pipe) stops there.
    std::string text;
    char buffer[65536];
    // The last, short piece sets the stream's fail flag but still has bytes, so gcount decides,
    // not the stream state. A file of exactly the limit passes: the loop reads once more, and only
    // a further byte makes it too large.
    while (text.size() <= kMaxScriptBytes && file.read(buffer, sizeof buffer).gcount() > 0) {
        text.append(buffer, static_cast<size_t>(file.gcount()));
    }
    if (text.size() > kMaxScriptBytes) {
        result.error = "the script " + path + " is larger than " +
                       std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
        return result;
    }
    // The end of the file does not set bad(), a read error does. Without this check a script cut
    // short by one could run as if complete.
    if (file.bad()) {
        result.error = "cannot read the script " + path;
        return result;
    }
    return ParseScript(text);
}

}  // namespace app
