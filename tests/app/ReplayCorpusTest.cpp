// Every file of tests/data/replays is one test: a script played on the real "Game" scene from a
// fresh data folder, whose `# expect: {...}` comment lines give the members of a state line that
// matter. Each expectation checks the state line of the nearest `state` command above it. Objects
// match on the members named (nested objects too), arrays and plain values match whole. A
// `# seed: N` line replaces the seed 7; `# developer: true` opens the developer panel on every
// load, as --developer does. The files are scripts as the program reads them, so
// `zelbar --headless --script FILE` replays one by hand; a new file is a new test case.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScriptedGameFixture.h"
#include "app/DeveloperPanel.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/Runtime.h"

namespace app {
namespace {

constexpr unsigned kDefaultSeed = 7u;

struct Expectation {
    int line = 0;      // the `# expect:` line, for the failure message
    size_t state = 0;  // which printed state line it checks (0-based)
    nlohmann::json members;
};

struct Replay {
    std::string script;
    unsigned seed = kDefaultSeed;
    bool developer = false;
    std::vector<Expectation> expectations;
    std::string error;  // "line N: ..." when the file's own lines are malformed
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The text after `# KEY:` on a comment line, trimmed, or nothing.
std::optional<std::string> Directive(const std::string& line, const std::string& key) {
    constexpr const char* kBlanks = " \t\r";
    const size_t start = line.find_first_not_of(kBlanks);
    const std::string prefix = "# " + key + ":";
    if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const size_t first = line.find_first_not_of(kBlanks, start + prefix.size());
    return first == std::string::npos ? std::string()
                                      : line.substr(first, line.find_last_not_of(kBlanks) + 1 - first);
}

Replay ParseReplay(std::string script) {
    Replay replay;
    replay.script = std::move(script);
    const ScriptParse parsed = ParseScript(replay.script);
    if (!parsed.error.empty()) {
        replay.error = parsed.error;
        return replay;
    }
    std::vector<int> stateLines;
    for (const ScriptCommand& command : parsed.commands) {
        if (command.verb == ScriptVerb::State) {
            stateLines.push_back(command.line);
        }
    }
    std::istringstream lines(replay.script);
    std::string text;
    for (int number = 1; std::getline(lines, text); ++number) {
        const std::string where = "line " + std::to_string(number) + ": ";
        // After a command the comment would be skipped as a plain one, and the check with it.
        const size_t expectAt = text.find("# expect:");
        if (expectAt != std::string::npos && text.find_first_not_of(" \t") != expectAt) {
            replay.error = where + "`# expect:` must stand on a line of its own";
            return replay;
        }
        if (const std::optional<std::string> seed = Directive(text, "seed")) {
            if (seed->empty() || seed->size() > 9 ||
                seed->find_first_not_of("0123456789") != std::string::npos) {
                replay.error = where + "bad seed '" + *seed + "'";
                return replay;
            }
            replay.seed = static_cast<unsigned>(std::stoul(*seed));
        } else if (const std::optional<std::string> developer = Directive(text, "developer")) {
            if (*developer != "true" && *developer != "false") {
                replay.error = where + "developer: true or false, not '" + *developer + "'";
                return replay;
            }
            replay.developer = *developer == "true";
        } else if (const std::optional<std::string> members = Directive(text, "expect")) {
            const auto before = std::lower_bound(stateLines.begin(), stateLines.end(), number);
            if (before == stateLines.begin()) {
                replay.error = where + "an expectation with no `state` command above it";
                return replay;
            }
            nlohmann::json expected = nlohmann::json::parse(*members, nullptr, false);
            if (!expected.is_object()) {
                replay.error = where + "an expectation must be a JSON object";
                return replay;
            }
            replay.expectations.push_back(
                {number, static_cast<size_t>(before - stateLines.begin() - 1), std::move(expected)});
        }
    }
    if (replay.expectations.empty()) {
        replay.error = "no `# expect:` line: a replay must check something";
    }
    return replay;
}

// Where `actual` differs from the members `expected` names, one line per difference.
void CollectMismatches(const nlohmann::json& expected, const nlohmann::json& actual, const std::string& path,
                       std::vector<std::string>& mismatches) {
    if (expected.is_object() && actual.is_object()) {
        for (const auto& [name, value] : expected.items()) {
            const std::string member = path.empty() ? name : path + "." + name;
            if (!actual.contains(name)) {
                mismatches.push_back(member + ": missing from the state line");
            } else {
                CollectMismatches(value, actual[name], member, mismatches);
            }
        }
    } else if (expected != actual) {
        mismatches.push_back(path + ": expected " + expected.dump() + ", got " + actual.dump());
    }
}

std::vector<std::filesystem::path> ReplayFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ZELBAR_TEST_DATA_DIR "/replays", error)) {
        if (entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Each expectation goes with the state line it follows; a file that would check nothing, or not
// what it seems to, is refused.
TEST(ReplayFile, PairsExpectationsWithTheirStateLinesAndRefusesWhatChecksNothing) {
    const Replay good = ParseReplay(
        "# seed: 3\n# developer: true\nstate\nadvance 1\n# expect: {\"a\":1}\nstate\n"
        "# expect: {\"b\":2}\n# expect: {\"c\":3}\n");
    ASSERT_EQ(good.error, "");
    EXPECT_EQ(good.seed, 3u);
    EXPECT_TRUE(good.developer);
    ASSERT_EQ(good.expectations.size(), 3u);
    EXPECT_EQ(good.expectations[0].state, 0u);
    EXPECT_EQ(good.expectations[1].state, 1u);
    EXPECT_EQ(good.expectations[2].state, 1u);
    EXPECT_EQ(good.expectations[2].members, nlohmann::json::parse(R"({"c":3})"));

    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"state\n", "no `# expect:` line: a replay must check something"},
        {"# expect: {\"a\":1}\nstate\n", "line 1: an expectation with no `state` command above it"},
        {"state  # expect: {\"a\":1}\n", "line 1: `# expect:` must stand on a line of its own"},
        {"state\n# expect: [1]\n", "line 2: an expectation must be a JSON object"},
        {"state\n# expect: {\"a\":\n", "line 2: an expectation must be a JSON object"},
        {"# seed: -1\nstate\n# expect: {}\n", "line 1: bad seed '-1'"},
        {"# developer: yes\nstate\n# expect: {}\n", "line 1: developer: true or false, not 'yes'"},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(ParseReplay(c.text).error, c.error) << c.text;
    }
}

// The corpus is only as strict as this match: a member it failed to compare would pass every
// replay that names it.
TEST(ReplayMatch, NamedMembersNestedObjectsAndWholeArrays) {
    const nlohmann::json state = nlohmann::json::parse(
        R"({"coins":106,"level":{"MoveCount":3,"finished":true},"open":["ExitPopUp","StartPanel"]})");
    const struct {
        const char* expected;
        std::vector<std::string> mismatches;
    } cases[] = {
        {R"({"coins":106,"level":{"finished":true}})", {}},
        {R"({"coins":107})", {"coins: expected 107, got 106"}},
        {R"({"level":{"MoveCount":2}})", {"level.MoveCount: expected 2, got 3"}},
        {R"({"level":{"size":[3,4]}})", {"level.size: missing from the state line"}},
        {R"({"open":["StartPanel"]})", {R"(open: expected ["StartPanel"], got ["ExitPopUp","StartPanel"])"}},
        {R"({"level":true})", {R"(level: expected true, got {"MoveCount":3,"finished":true})"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> mismatches;
        CollectMismatches(nlohmann::json::parse(c.expected), state, "", mismatches);
        EXPECT_EQ(mismatches, c.mismatches) << c.expected;
    }
}

class ReplayCorpus : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ReplayCorpus, EndsAsExpected) {
    const Replay replay = ParseReplay(ReadAll(GetParam()));
    ASSERT_EQ(replay.error, "") << GetParam();
    testing::ScriptedGame game(replay.seed);
    // The replay is pinned to the runtime's own frame time, whatever a window would pace.
    game.session().runtime().SetFrameTime(engine::Runtime::kDefaultFrameTime);
    if (replay.developer) {
        OpenDeveloperPanelOnEveryLoad(game.session().runtime());
    }
    const testing::ScriptResult result = game.Play(replay.script);
    ASSERT_EQ(result.code, ScriptRunner::kDone) << result.error;
    for (const Expectation& expectation : replay.expectations) {
        SCOPED_TRACE("expectation at line " + std::to_string(expectation.line));
        ASSERT_LT(expectation.state, result.states.size())
            << "its state line was never printed (the game quit?)";
        std::vector<std::string> mismatches;
        CollectMismatches(expectation.members, result.states[expectation.state], "", mismatches);
        for (const std::string& mismatch : mismatches) {
            ADD_FAILURE() << mismatch;
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
    std::string name = info.param.stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; },
        '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Replays, ReplayCorpus, ::testing::ValuesIn(ReplayFiles()), CaseName);

}  // namespace
}  // namespace app
