#include "app/CommandLine.h"

#include "game/ads/IabHelper.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace app {

namespace {

bool ParseInt(const std::string& text, long min, long max, long& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

// "540x960": both sides from 1 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    long w = 0;
    long h = 0;
    if (x == std::string::npos || !ParseInt(text.substr(0, x), 1, 16384, w) ||
        !ParseInt(text.substr(x + 1), 1, 16384, h)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ParseFloat(const std::string& text, float min, float max, float& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (*end != '\0' || !(value >= min && value <= max)) {
        return false;
    }
    out = value;
    return true;
}

// The game's folder under the base directory that `xdgVariable` names, else under
// $HOME/`homeFallback` (the XDG default), else `lastResort` in the working directory.
std::string PlayerDir(const char* xdgVariable, const char* homeFallback, const char* lastResort) {
    if (const char* xdg = std::getenv(xdgVariable); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/zelbar";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/" + homeFallback + "/zelbar";
    }
    return lastResort;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    CommandLine& line = result.line;

    using Setter = std::function<bool(const std::string&)>;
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
             return true;
         }},
        {"--frames",
         [&](const std::string& v) {
             long n = 0;
             return ParseInt(v, 1, 1000000, n) && ((line.frames = static_cast<int>(n)), true);
         }},
        {"--autoplay",
         [&](const std::string& v) {
             long n = 0;
             return ParseInt(v, 1, 1000000, n) && ((line.autoplayLevels = static_cast<int>(n)), true);
         }},
        {"--seed",
         [&](const std::string& v) {
             long n = 0;
             return ParseInt(v, 0, 4294967295L, n) && ((line.seed = static_cast<unsigned>(n)), true);
         }},
        {"--window", [&](const std::string& v) { return ParseSize(v, line.windowWidth, line.windowHeight); }},
        {"--render-scale",
         [&](const std::string& v) { return ParseFloat(v, 0.25f, 8.0f, line.renderScale); }},
        {"--width",
         [&](const std::string& v) {
             long n = 0;
             return ParseInt(v, 0, 100000, n) && ((line.width = static_cast<float>(n)), true);
         }},
        {"--font-size",
         [&](const std::string& v) {
             long n = 0;
             return ParseInt(v, 1, 1000, n) && ((line.fontSize = static_cast<int>(n)), true);
         }},
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            line.headless = true;
        } else if (argument == "--developer") {
            line.developer = true;
        } else if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (auto it = withValue.find(argument); it != withValue.end()) {
            if (i + 1 >= arguments.size()) {
                result.error = argument + " needs a value";
                return result;
            }
            const std::string& value = arguments[++i];
            if (!it->second(value)) {
                result.error = "bad value for " + argument + ": '" + value + "'";
                return result;
            }
        } else {
            result.error = "unknown argument: '" + argument + "'";
            return result;
        }
    }
    if (line.headless && !line.screenshotFile.empty()) {
        // A screenshot is a picture of the window; a headless run has none to take.
        result.error = "--screenshot needs the window; leave out --headless (xvfb-run -a gives a display)";
    } else if (line.headless && (line.windowWidth > 0 || line.renderScale != 1.0f)) {
        result.error = "--window and --render-scale shape the window; a headless run has none";
    }
    return result;
}

const char* CommandLineUsage() {
    return "usage: zelbar [--headless] [--data-dir DIR] [--assets-dir DIR] [--lang fa|en]\n"
           "              [--settings FILE] [--cache-dir DIR]\n"
           "              [--market GooglePlay|CafeBazaar|Myket|AppleStore]\n"
           "              [--script FILE] [--seed N] [--autoplay N] [--screenshot FILE [--frames N]]\n"
           "              [--window WxH] [--render-scale F] [--developer]\n"
           "       zelbar --display-text TEXT --lang fa|en [--width PIXELS] [--font-size N]\n";
}

std::string ResolveDataDir(const std::string& dataDir) {
    return !dataDir.empty() ? dataDir : PlayerDir("XDG_DATA_HOME", ".local/share", "zelbar-data");
}

std::string ResolveCacheDir(const std::string& cacheDir, const std::string& settingsCacheDir) {
    if (!cacheDir.empty()) {
        return cacheDir;
    }
    return !settingsCacheDir.empty() ? settingsCacheDir
                                     : PlayerDir("XDG_CACHE_HOME", ".cache", "zelbar-cache");
}

}  // namespace app
