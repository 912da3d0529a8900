/*
 * Pins down how argument words become either a filled `line` or one exact error text, then checks
 * the help, usage, version and cache folder helpers beside the parser. The parse tests hand
 * ParseCommandLine a word list without the program's name and read `error`, which is empty on
 * success, before they trust the fields. The help test goes round in a circle: OptionsIn pulls
 * option words out of the help text, the parser must know them, and the usage text and README must
 * name the same set. The cache folder test changes the process environment and puts it back at its
 * end.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ParseCommandLine, ReadsTheScriptedRunSwitches) {
    const ParseResult parsed = ParseCommandLine({"--headless", "--script", "win.txt", "--seed", "42",
                                                 "--data-dir", "/tmp/d", "--lang", "en", "--market", "Myket",
                                                 "--settings", "loopback.json", "--cache-dir", "/tmp/c"});
    // Stops the test on a failed parse, so the report shows the parser's own message instead of a
    // row of field mismatches.
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.line.headless);
    EXPECT_EQ(parsed.line.scriptFile, "win.txt");
    EXPECT_EQ(parsed.line.seed, 42u);
    EXPECT_EQ(parsed.line.dataDir, "/tmp/d");
    EXPECT_EQ(parsed.line.lang, "en");
    EXPECT_EQ(parsed.line.market, "Myket");
    EXPECT_EQ(parsed.line.settingsFile, "loopback.json");
    EXPECT_EQ(parsed.line.cacheDir, "/tmp/c");
}

TEST(ParseCommandLine, ReadsTheWindowSwitches) {
    const ParseResult parsed =
        ParseCommandLine({"--window", "960x540", "--render-scale", "1.5", "--developer", "--msaa", "0"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.line.windowWidth, 960);
    EXPECT_EQ(parsed.line.windowHeight, 540);
    EXPECT_FLOAT_EQ(parsed.line.renderScale, 1.5f);
    EXPECT_TRUE(parsed.line.developer);
    EXPECT_EQ(parsed.line.samples, 0);  // asked for none, not left to the driver
    // Zero is a real choice here, so an absent switch needs a state of its own; a plain int
    // starting at 0 could not tell the two apart.
    EXPECT_FALSE(ParseCommandLine({}).line.samples.has_value());
}

TEST(ParseCommandLine, RejectsBadValues) {
    // Each row's message must match in full, quotes included. 4294967296 is 2^32, one more than 32
    // unsigned bits hold, so it must be refused and not wrapped to 0. "nan" compares false with
    // every bound, so a check for values of zero or less would not catch it by itself. In the
    // --headless rows each value is good alone and the combination is what fails.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--script"}, "--script needs a value"},
        {{"--seed", "-1"}, "bad value for --seed: '-1'"},
        {{"--seed", "4294967296"}, "bad value for --seed: '4294967296'"},
        {{"--lang", "de"}, "bad value for --lang: 'de'"},
        {{"--market", "Bazaar"}, "bad value for --market: 'Bazaar'"},
        {{"--scripts", "a"}, "unknown argument: '--scripts'"},
        {{"--settings", ""}, "bad value for --settings: ''"},
        {{"--cache-dir"}, "--cache-dir needs a value"},
        {{"--headless", "--screenshot", "a.png"},
         "--screenshot needs the window; leave out --headless (xvfb-run -a gives a display)"},
        {{"--window", "540"}, "bad value for --window: '540'"},
        {{"--window", "0x960"}, "bad value for --window: '0x960'"},
        {{"--window", "540x960x2"}, "bad value for --window: '540x960x2'"},
        {{"--render-scale", "0"}, "bad value for --render-scale: '0'"},
        {{"--render-scale", "nan"}, "bad value for --render-scale: 'nan'"},
        {{"--render-scale", "2x"}, "bad value for --render-scale: '2x'"},
        {{"--msaa", "3"}, "bad value for --msaa: '3'"},
        {{"--msaa", "16"}, "bad value for --msaa: '16'"},
        {{"--headless", "--window", "960x540"},
         "--window, --render-scale and --msaa shape the window; a headless run has none"},
        {{"--headless", "--msaa", "4"},
         "--window, --render-scale and --msaa shape the window; a headless run has none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error);
    }
}

TEST(ParseCommandLine, TakesAValueAfterAnEqualsSignAsWellAsInTheNextWord) {
    const ParseResult parsed =
        ParseCommandLine({"--seed=7", "--data-dir=/tmp/a=b", "--display-text=", "--log-level=debug",
                          "--log-file", "/tmp/z.log", "--window=960x540", "--script", "--x=y"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.line.seed, 7u);
    EXPECT_EQ(parsed.line.dataDir, "/tmp/a=b");  // only the first '=' splits
    // An empty value after the sign still counts as given, and the option decides whether it will
    // do: the display text accepts it, while "--seed=" below is refused with '' as the bad value.
    EXPECT_EQ(parsed.line.displayText, "");
    EXPECT_EQ(parsed.line.logLevel, engine::LogLevel::Debug);
    EXPECT_EQ(parsed.line.logFile, "/tmp/z.log");
    EXPECT_EQ(parsed.line.windowWidth, 960);
    EXPECT_EQ(parsed.line.scriptFile, "--x=y");  // a value in the next word is taken whole

    // A known option is named without its value, as in "--headless takes no value", but an unknown
    // word is quoted whole, so '--scripts=a' keeps its "=a". A single dash does not introduce a
    // long option.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--seed="}, "bad value for --seed: ''"},
        {{"--lang=de"}, "bad value for --lang: 'de'"},
        {{"--log-level=verbose"}, "bad value for --log-level: 'verbose'"},
        {{"--log-level"}, "--log-level needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--scripts=a"}, "unknown argument: '--scripts=a'"},
        {{"-seed=1"}, "unknown argument: '-seed=1'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error);
    }
}

// Every option word ("--name" or "-h") in `text`.
std::set<std::string> OptionsIn(const std::string& text) {
    std::set<std::string> options;
    // Group 1 demands the start of the text or a delimiter before the dashes, so a hyphen inside a
    // word such as "xvfb-run" is passed over. Group 2 is the option alone: "(--headless)" gives
    // "(" and "--headless". The closing word boundary keeps "-h" from matching the front of
    // "-help".
    const std::regex option(R"((^|[\s\[|,`(])(--[a-z][a-z-]*|-h)\b)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator();
         ++it) {
        // Storing the whole match would keep its delimiter and make " --seed" and "|--seed" two
        // different entries.
        options.insert((*it)[2]);
    }
    return options;
}

TEST(CommandLineHelp, DescribesEveryOptionTheProgramTakesAndTheReadmeLists) {
    const std::string help = CommandLineHelp();
    // Only the text from the first blank line on counts as description. Without a blank line, find
    // returns npos and substr throws, which fails the test.
    const std::set<std::string> described = OptionsIn(help.substr(help.find("\n\n")));
    // Guards the checks below: if the pattern stopped matching, the loop would have nothing to
    // check and empty sets would compare equal.
    ASSERT_GT(described.size(), 20u);
    for (const std::string& option : described) {
        // Each is understood: a flag alone, a value option with a value it refuses, never as unknown.
        const std::string error = ParseCommandLine({option, "?"}).error;
        // The closing quote is left out of the search so that the option is found with or without
        // "=value" behind it. A complaint about "?" itself is allowed.
        EXPECT_EQ(error.find("unknown argument: '" + option), std::string::npos) << option;
    }
    // The short usage names the same options, and so does the README's list.
    EXPECT_EQ(OptionsIn(CommandLineUsage()), described);
    std::ifstream readme(std::string(ZELBAR_TEST_DATA_DIR) + "/../../README.md");
    std::stringstream text;
    text << readme.rdbuf();
    const std::string all = text.str();
    const std::size_t start = all.find("## Command line");
    ASSERT_NE(start, std::string::npos);
    // If this is the README's last section, end is npos; the length is then still more than what
    // remains, and substr stops at the end of the text.
    const std::size_t end = all.find("\n## ", start + 1);
    EXPECT_EQ(OptionsIn(all.substr(start, end - start)), described);
}

TEST(CommandLineVersion, NamesTheProgramAndItsVersion) {
    // regex_match has to cover the whole string, so the final newline is part of what is checked.
    EXPECT_TRUE(std::regex_match(CommandLineVersion(), std::regex("zelbar [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << CommandLineVersion();
    const ParseResult parsed = ParseCommandLine({"--version"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.line.version);
}

TEST(ResolveCacheDir, TakesTheCommandLineThenTheSettingsThenXdgThenHome) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // Copied before setenv, which may change the memory the getenv pointer refers to; afterwards
    // that pointer is only compared with null.
    const std::string savedXdg = xdg != nullptr ? xdg : "";
    setenv("XDG_CACHE_HOME", "/xdg/cache", 1);
    EXPECT_EQ(ResolveCacheDir("/cli", "/settings"), "/cli");
    EXPECT_EQ(ResolveCacheDir("", "/settings"), "/settings");
    // The program's own folder name is added below the XDG and home folders, while a path from the
    // command line or settings is used as given.
    EXPECT_EQ(ResolveCacheDir("", ""), "/xdg/cache/zelbar");
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(ResolveCacheDir("", ""), std::string(std::getenv("HOME")) + "/.cache/zelbar");
    // If the variable was unset at the start, the unsetenv above has already restored that state.
    if (xdg != nullptr) {
        setenv("XDG_CACHE_HOME", savedXdg.c_str(), 1);
    }
}

}  // namespace
}  // namespace app
