/*
 * Turns the program's arguments into a filled settings struct or one error message, and works out
 * where data, cache and logs go. Parsing is driven by two tables of option names, one for switches
 * that take a value and one for plain flags, and a single loop looks each argument up in them. The
 * folder functions are separate from parsing: they take the stored strings, where empty means not
 * given, and fall back to the environment. Nothing here creates a folder or prints; callers get
 * strings back.
 */
#include "app/CommandLine.h"

#include "engine/OptionArgument.h"
#include "game/ads/IabHelper.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace app {

namespace {

// Reads a whole decimal number between min and max inclusive, and leaves out untouched on failure.
// The empty text needs its own test because strtoll would give 0 with end already at the
// terminator, which looks like a full parse.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Trailing characters stop end early, so "12a" is refused, and "abc" leaves end on its first
    // letter. A number too big for long long comes back as the type's limit, which the range test
    // refuses as long as the caller's own limits are narrower.
    if (*end != '\0' || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

// "540x960": both sides from 1 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
    // "540x960" splits at index 3 into "540" and "960". "540x" leaves an empty second half and
    // "540x960x2" leaves "960x2", and ParseInt refuses both.
    const size_t x = text.find('x');
    long long w = 0;
    long long h = 0;
    if (x == std::string::npos || !ParseInt(text.substr(0, x), 1, 16384, w) ||
        !ParseInt(text.substr(x + 1), 1, 16384, h)) {
        return false;
    }
    // Written only once both sides have passed, so a bad height never leaves a new width behind.
    // The upper limit of 16384 keeps the casts lossless.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The counterpart of ParseInt for fractions, with the same rules: whole text, inclusive limits,
// out unchanged on failure.
bool ParseFloat(const std::string& text, float min, float max, float& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The range is tested as a negated "inside" because comparisons with NaN are false: "nan"
    // fails it and is refused, while value < min || value > max would let it through. "inf"
    // exceeds any finite max.
    if (*end != '\0' || !(value >= min && value <= max)) {
        return false;
    }
    out = value;
    return true;
}

// The game's folder under the base directory that `xdgVariable` names, else under
// $HOME/`homeFallback` (the XDG default), else `lastResort` in the working directory.
std::string PlayerDir(const char* xdgVariable, const char* homeFallback, const char* lastResort) {
    // A variable that is set but empty counts as unset; otherwise the path would become "/zelbar"
    // at the root of the file system.
    if (const char* xdg = std::getenv(xdgVariable); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/zelbar";
    }
    // With HOME=/home/ali and the fallback ".cache" this gives /home/ali/.cache/zelbar.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/" + homeFallback + "/zelbar";
    }
    // A relative path, used as it stands without "/zelbar" added, so the result depends on the
    // directory the program is started in.
    return lastResort;
}

}  // namespace

// Stops at the first argument it cannot accept. The options before it, and sometimes the rejected
// value itself, are then already in result.line, so a caller must look at error before using line.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    CommandLine& line = result.line;

    using Setter = std::function<bool(const std::string&)>;
    // Each setter stores its value in line and returns whether it was acceptable; false becomes
    // the "bad value" error in the loop below. They capture line by reference, which is fine
    // because the table does not outlive this function. An option given twice runs its setter
    // twice, so the last value wins.
    const std::map<std::string, Setter> withValue = {
        {"--data-dir",
         [&](const std::string& v) {
             line.dataDir = v;
             return !v.empty();
         }},
        {"--assets-dir",
         [&](const std::string& v) {
             line.assetsDir = v;
             return !v.empty();
         }},
        {"--settings",
         [&](const std::string& v) {
             line.settingsFile = v;
             return !v.empty();
         }},
        {"--cache-dir",
         [&](const std::string& v) {
             line.cacheDir = v;
             return !v.empty();
         }},
        {"--lang",
         [&](const std::string& v) {
             line.lang = v;
             return v == "fa" || v == "en";
         }},
        {"--market",
         [&](const std::string& v) {
             line.market = v;
             // The name is only checked here; line keeps the text, and whoever needs the market
             // looks it up again.
             return game::IabHelper::MarketNamed(v).has_value();
         }},
        {"--script",
         [&](const std::string& v) {
             line.scriptFile = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             line.screenshotFile = v;
             return !v.empty();
         }},
        {"--display-text",
         [&](const std::string& v) {
             line.displayText = v;
             // Empty text is accepted, unlike the paths above: the optional then holds "", which
             // RunDisplayText tells apart from the option not being given.
             return true;
         }},
        {"--frames",
         [&](const std::string& v) {
             long long n = 0;
             // The comma expression stores the number and then yields true whatever it was. The
             // assignment alone would yield the number, and for options that allow 0, such as
             // --seed, a valid 0 would read as failure.
             return ParseInt(v, 1, 1000000, n) && ((line.frames = static_cast<int>(n)), true);
         }},
        {"--autoplay",
         [&](const std::string& v) {
             long long n = 0;
             return ParseInt(v, 1, 1000000, n) && ((line.autoplayLevels = static_cast<int>(n)), true);
         }},
        {"--seed",
         [&](const std::string& v) {
             long long n = 0;
             // The limit is the largest 32-bit unsigned value, 2^32 - 1, which is why the numbers
             // are parsed as long long and narrowed only after the check.
             return ParseInt(v, 0, 4294967295LL, n) && ((line.seed = static_cast<unsigned>(n)), true);
         }},
        {"--window", [&](const std::string& v) { return ParseSize(v, line.windowWidth, line.windowHeight); }},
        {"--render-scale",
         [&](const std::string& v) { return ParseFloat(v, 0.25f, 8.0f, line.renderScale); }},
        {"--msaa",
         [&](const std::string& v) {
             long long n = 0;
             // The range alone would admit 1, 3, 5, 6 and 7, so the allowed counts are listed. An
             // explicit 0 still fills the optional, which keeps "no smoothing" distinct from "not
             // chosen".
             return ParseInt(v, 0, 8, n) && (n == 0 || n == 2 || n == 4 || n == 8) &&
                    ((line.samples = static_cast<int>(n)), true);
         }},
        {"--width",
         [&](const std::string& v) {
             long long n = 0;
             return ParseInt(v, 0, 100000, n) && ((line.width = static_cast<float>(n)), true);
         }},
        {"--font-size",
         [&](const std::string& v) {
             long long n = 0;
             return ParseInt(v, 1, 1000, n) && ((line.fontSize = static_cast<int>(n)), true);
         }},
        {"--log-level",
         [&](const std::string& v) { return (line.logLevel = engine::LogLevelNamed(v)).has_value(); }},
        {"--log-file",
         [&](const std::string& v) {
             line.logFile = v;
             return !v.empty();
         }},
    };
    // Plain switches point straight at their fields, and two spellings may share one, as --help
    // and -h do. Finding --help does not end the parse, so a bad argument after it is still an
    // error.
    const std::map<std::string, bool*> flags = {
        {"--headless", &line.headless}, {"--developer", &line.developer},
        {"--help", &line.help},         {"-h", &line.help},
        {"--version", &line.version},
    };

    // The index also moves inside the loop body when a value is taken from the next word, so this
    // cannot become a range-based for.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const engine::OptionArgument option = engine::SplitOptionArgument(arguments[i]);
        const std::string argument(option.name);
        if (auto flag = flags.find(argument); flag != flags.end()) {
            // A flag's presence is its whole meaning, so "--headless=1" is refused rather than
            // having its value ignored.
            if (option.value) {
                result.error = argument + " takes no value";
                return result;
            }
            *flag->second = true;
        } else if (auto it = withValue.find(argument); it != withValue.end()) {
            // Only a value written after '=' can serve the last argument; this test also keeps the
            // ++i below within the vector.
            if (!option.value && i + 1 >= arguments.size()) {
                result.error = argument + " needs a value";
                return result;
            }
            // "--seed=7" carries its value along, while "--seed" "7" takes the next word and steps
            // past it. That word is taken whatever it looks like: "--display-text --help" shows
            // the text "--help" and does not ask for help.
            const std::string value = option.value ? std::string(*option.value) : arguments[++i];
            if (!it->second(value)) {
                result.error = "bad value for " + argument + ": '" + value + "'";
                return result;
            }
        } else {
            result.error = "unknown argument: '" + arguments[i] + "'";
            return result;
        }
    }
    // Combinations are checked after the loop so that the order of the switches does not matter.
    // The window test compares with the defaults, so --headless --render-scale 1 passes, while
    // --headless --msaa 0 is refused because samples was filled. Testing the width is enough,
    // since ParseSize sets both sides or neither.
    if (line.headless && !line.screenshotFile.empty()) {
        // A screenshot is a picture of the window; a headless run has none to take.
        result.error = "--screenshot needs the window; leave out --headless (xvfb-run -a gives a display)";
    } else if (line.headless && (line.windowWidth > 0 || line.renderScale != 1.0f || line.samples)) {
        result.error = "--window, --render-scale and --msaa shape the window; a headless run has none";
    }
    return result;
}

// A string literal, so the caller must not free it. It is kept in step with the option tables by
// hand: a new option needs an entry there, here and in CommandLineHelp.
const char* CommandLineUsage() {
    return "usage: zelbar [--headless] [--data-dir DIR] [--assets-dir DIR] [--lang fa|en]\n"
           "              [--settings FILE] [--cache-dir DIR]\n"
           "              [--market GooglePlay|CafeBazaar|Myket|AppleStore]\n"
           "              [--script FILE] [--seed N] [--autoplay N] [--screenshot FILE [--frames N]]\n"
           "              [--window WxH] [--render-scale F] [--msaa 0|2|4|8] [--developer]\n"
           "              [--log-level debug|info|warning|error] [--log-file FILE]\n"
           "       zelbar --display-text TEXT --lang fa|en [--width PIXELS] [--font-size N]\n"
           "       zelbar --help (-h) | --version\n";
}

// A given folder is used exactly as written, with no "/zelbar" added; only the fallback appends
// the game's name.
std::string ResolveDataDir(const std::string& dataDir) {
    return !dataDir.empty() ? dataDir : PlayerDir("XDG_DATA_HOME", ".local/share", "zelbar-data");
}

std::string ResolveCacheDir(const std::string& cacheDir, const std::string& settingsCacheDir) {
    // The command line is asked before the settings file, so one run can use another cache without
    // editing the settings.
    if (!cacheDir.empty()) {
        return cacheDir;
    }
    return !settingsCacheDir.empty() ? settingsCacheDir
                                     : PlayerDir("XDG_CACHE_HOME", ".cache", "zelbar-cache");
}

// The defaults quoted in this text, such as 120 frames and font size 32, are typed out and not
// read from CommandLine, so changing a default there means changing it here too.
std::string CommandLineHelp() {
    return std::string(CommandLineUsage()) +
           "\n"
           "Zelbar, the parking puzzle: in a window, or with --headless on a virtual clock without one.\n"
           "\n"
           "  --headless              play without a window, on a virtual clock\n"
           "  --data-dir DIR          where progress is kept (default $XDG_DATA_HOME/zelbar,\n"
           "                          else ~/.local/share/zelbar)\n"
           "  --assets-dir DIR        the game's assets: levels, sounds, fonts, interface\n"
           "  --settings FILE         server addresses and ad keys laid over assets/config/settings.json\n"
           "  --cache-dir DIR         the downloads' cache (default the settings' cacheDir, else\n"
           "                          $XDG_CACHE_HOME/zelbar, else ~/.cache/zelbar)\n"
           "  --lang fa|en            the interface's language (default the saved choice)\n"
           "  --market NAME           the store the build targets: GooglePlay, CafeBazaar, Myket or\n"
           "                          AppleStore (default the settings')\n"
           "  --script FILE           play the scripted input of FILE (docs/scripting.md)\n"
           "  --seed N                the random seed, so a run can be played again alike\n"
           "  --autoplay N            the built-in solver plays N levels and prints each result\n"
           "  --screenshot FILE       save the window as a PNG picture after --frames and exit\n"
           "  --frames N              frames before the screenshot (default 120: past the logo)\n"
           "  --window WxH            the window's size in points (default 540x960)\n"
           "  --render-scale F        draw F times the window's pixels, as a high-DPI screen does\n"
           "  --msaa N                smooth edges with N samples a pixel: 0, 2, 4 or 8 (default 4 on\n"
           "                          a GPU, 0 on a software renderer; 4 for --screenshot)\n"
           "  --developer             open the developer panel (level jumps) on every start\n"
           "  --display-text TEXT     print the code points a label draws for the stored text TEXT\n"
           "  --width PIXELS          with --display-text: the label's width (default 0, no wrapping)\n"
           "  --font-size N           with --display-text: the font size (default 32)\n"
           "  --log-level LEVEL       debug, info, warning or error: the least important lines kept\n"
           "                          (default $ZELBAR_LOG_LEVEL, else info)\n"
           "  --log-file FILE         the log file (default $XDG_STATE_HOME/zelbar/zelbar.log, else\n"
           "                          ~/.local/state/zelbar/zelbar.log)\n"
           "  --help, -h              this text\n"
           "  --version               the program's version\n"
           "\n"
           "An option's value may follow it as the next word or after '=' (--seed=7).\n"
           "Without a display, run it under xvfb-run (xvfb-run -a zelbar ...) or with --headless.\n";
}

std::string CommandLineVersion() {
    // Ends in a newline, as the help does, so the caller can print it unchanged.
    return std::string("zelbar ") + ZELBAR_VERSION + "\n";
}

std::string ResolveLogFile(const std::string& logFile) {
    // The file name is added to the fallback folder only, because + binds tighter than the
    // conditional: a given logFile is already a full file path. With XDG_STATE_HOME=/s the result
    // is /s/zelbar/zelbar.log.
    return !logFile.empty() ? logFile
                            : PlayerDir("XDG_STATE_HOME", ".local/state", "zelbar-state") + "/zelbar.log";
}

}  // namespace app
