/*
 * Runs the level tool inside the test process and checks its exit code and the text it writes to
 * each stream. Most cases build a small level database as JSON text, with a tutorial where needed,
 * write it to the temporary folder and pass its path as a command-line argument. Exit code 0 means
 * success, 1 means that the levels, the file or the targets failed, and 2 means that the command
 * line itself was wrong. Many expected texts follow from the two small boards below, so changing a
 * board means working those texts out again.
 */
#include "app/levels/LevelTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace levels {
namespace {

struct ToolRun {
    int code = 0;
    std::string out;
    std::string err;

    // Trailing newlines are skipped first, then the text after the newline before them is taken:
    // "a\nb\n" gives end 2 and start 1, so "b". With no earlier newline the line starts at 0.
    // Empty output gives an empty line, because the length wraps round to 0.
    std::string LastLine() const {
        const size_t end = out.find_last_not_of('\n');
        const size_t start = out.rfind('\n', end);
        return out.substr(start == std::string::npos ? 0 : start + 1,
                          end - (start == std::string::npos ? 0 : start + 1) + 1);
    }
};

// The arguments start at the command, without a program name. The assets folder is passed
// separately, which lets a call without a file work on the shipped levels.
ToolRun Tool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.code = RunLevelTool(args, ZELBAR_ASSETS_DIR, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The unnamed stream closes at the end of its statement, so the text is on disk before the tool
// opens the path. An existing file of the same name is overwritten.
std::string Write(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// Level 0: the blocker leaves first. Level 1 (replaced per case): three cars that leave in order
// car 1 down, car 0 left, car 2 left.
constexpr const char* kGoodSecond =
    R"({ "size": [4, 4], "obstacles": [[1, 3, 2, 0]], "movableObjects": [[0, 2, 3, 90], [0, 0, 2, 0], [1, 0, 1, 270]],
         "optimalMoves": 3, "solution": [[1, "backward"], [0, "backward"], [2, "forward"]])";

// Puts `second` in as level 1, after a fixed level 0. It must be a complete JSON object, and
// kGoodSecond is left without its closing brace so that a case can append more fields; the caller
// adds the brace.
std::string Database(const std::string& second) {
    return R"({
      "obstacles": [ { "size": [1, 1] }, { "size": [1, 2] } ],
      "movableObjects": [ { "index": 0, "size": [1, 2] }, { "index": 1, "size": [1, 3] } ],
      "levels": [
        { "size": [3, 4], "obstacles": [[0, 1, 3, 0]], "movableObjects": [[0, 1, 1, 0], [0, 2, 0, 90]],
          "optimalMoves": 2, "solution": [[1, "forward"], [0, "forward"]] },
        )" +
           second + R"(
      ]
    })";
}

// The tutorial is always for level 1, the one the cases replace. `steps` is a whole JSON array.
std::string Tutorial(const std::string& steps) {
    return R"({ "tutorials": [ { "level": 1, "steps": )" + steps + " } ] }";
}

// Only two of the level's three moves: a tutorial may stop before the lot is clear, as long as its
// steps begin a shortest solution.
constexpr const char* kGoodSteps =
    R"([ { "carId": 1, "direction": "Down" }, { "carId": 0, "direction": "Left" } ])";

// The summary is the entire output, so a passing level prints no line of its own.
TEST(LevelToolValidate, PassesAGoodDatabaseWithItsTutorial) {
    const std::string levels = Write("good.json", Database(std::string(kGoodSecond) + " }"));
    const std::string tutorials = Write("good-tutorials.json", Tutorial(kGoodSteps));
    const ToolRun run = Tool({"validate", levels, "--tutorials", tutorials});
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "2 levels, 2 solvable, 0 failing\n");
}

// Each case spoils one thing in level 1 and leaves level 0 good. In the repeated board the cars
// are listed in the other order and one is turned by 180 degrees with its reference cell at the
// other end, yet the same cells are covered, so neither order nor facing makes a board new.
TEST(LevelToolValidate, NamesTheFailingLevelAndWhatIsWrong) {
    const std::string good = kGoodSecond;
    const struct {
        const char* name;
        std::string second;
        std::string steps;
        const char* line;
        // Counted apart from failing: a level with a wrong stored value can still be solved, so
        // only the unsolvable case lowers this to 1.
        int solvable;
    } cases[] = {
        {"wrong optimum",
         R"({ "size": [4, 4], "obstacles": [[1, 3, 2, 0]], "movableObjects": [[0, 2, 3, 90], [0, 0, 2, 0], [1, 0, 1, 270]],
            "optimalMoves": 4, "solution": [[1, "backward"], [0, "backward"], [2, "forward"]] })",
         kGoodSteps, "level 1: stores optimalMoves 4, the optimum is 3", 2},
        {"solution that does not clear",
         R"({ "size": [4, 4], "obstacles": [[1, 3, 2, 0]], "movableObjects": [[0, 2, 3, 90], [0, 0, 2, 0], [1, 0, 1, 270]],
            "optimalMoves": 3, "solution": [[1, "backward"], [0, "backward"]] })",
         kGoodSteps, "level 1: the stored solution is not a shortest one that clears the lot", 2},
        {"move limit under the optimum", good + R"(, "MoveLimit": true, "CountMoveLimit": 2 })", kGoodSteps,
         "level 1: allows 2 moves, the optimum is 3", 2},
        {"time limit too short", good + R"(, "TimerLimit": true, "LimitTimeSecound": 10 })", kGoodSteps,
         "level 1: allows 10 seconds, fewer than the 18 that 3 moves need", 2},
        {"unsolvable",
         R"({ "size": [5, 1], "obstacles": [[0, 0, 0, 0], [0, 4, 0, 0]], "movableObjects": [[0, 1, 0, 270]] })",
         "", "level 1: unsolvable", 1},
        {"the same board again",
         R"({ "size": [3, 4], "obstacles": [[0, 1, 3, 0]], "movableObjects": [[0, 2, 0, 90], [0, 1, 2, 180]],
            "optimalMoves": 2, "solution": [[0, "forward"], [1, "backward"]] })",
         "", "level 1: the same board as level 0", 2},
        // The car slides up to the obstacle instead of leaving the other way.
        {"tutorial swipe off the best path",
         R"({ "size": [5, 1], "obstacles": [[0, 4, 0, 0]], "movableObjects": [[0, 2, 0, 90]],
            "optimalMoves": 1, "solution": [[0, "backward"]] })",
         R"([ { "carId": 0, "direction": "Right" } ])",
         "level 1: tutorial step 0 (car 0 Right) is not a move of a shortest solution", 2},
    };
    for (const auto& c : cases) {
        const std::string levels = Write("case.json", Database(c.second));
        std::vector<std::string> args = {"validate", levels};
        // Empty steps leave the option out, so the level is judged without a tutorial.
        if (!c.steps.empty()) {
            args.push_back("--tutorials");
            args.push_back(Write("case-tutorials.json", Tutorial(c.steps)));
        }
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.code, 1) << c.name;
        // The whole output is compared, so a second complaint about the same level would fail the
        // case as well.
        EXPECT_EQ(run.out, std::string(c.line) + "\n2 levels, " + std::to_string(c.solvable) +
                               " solvable, 1 failing\n")
            << c.name << "\n"
            << run.err;
    }
}

// The game's own loader refuses these as it loads, so the tool names them the way the game's log
// does.
TEST(LevelToolValidate, TutorialStepsThatCannotMoveTheirCarAreRefusedByTheLoader) {
    const std::string levels = Write("steps.json", Database(std::string(kGoodSecond) + " }"));
    // Car 0 lies in columns 1..2 of the bottom row with car 1 in column 0 beside it, so it cannot
    // go left first. Car 1 stands upright and cannot drive sideways. In the last case the first
    // step is fine and takes car 1 off, so the error names steps[1].
    const std::pair<const char*, const char*> cases[] = {
        {R"([ { "carId": 0, "direction": "Left" } ])", "steps[0]: car 0 Left: the car is blocked"},
        {R"([ { "carId": 1, "direction": "Left" } ])",
         "steps[0]: car 1 Left: the car has left the lot or does not drive"},
        {R"([ { "carId": 1, "direction": "Down" }, { "carId": 1, "direction": "Down" } ])",
         "steps[1]: car 1 Down: the car has left the lot"},
    };
    for (const auto& [steps, message] : cases) {
        const ToolRun run =
            Tool({"validate", levels, "--tutorials", Write("steps-tutorials.json", Tutorial(steps))});
        EXPECT_EQ(run.code, 1) << steps;
        // Searched for rather than compared, since the loader's message comes with the path of the
        // file in front. It arrives on the error stream, unlike the validation findings.
        EXPECT_NE(run.err.find(std::string("steps-tutorials.json: tutorial 0: ") + message),
                  std::string::npos)
            << run.err;
    }
}

TEST(LevelToolValidate, AFileTheLoaderRejectsFailsWithItsMessage) {
    const std::string levels = Write("broken.json", Database(R"({ "size": [4, 4], "movableObjects": [] })"));
    const ToolRun run = Tool({"validate", levels});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("broken.json: level 1: movableObjects: a level needs at least one car"),
              std::string::npos)
        << run.err;

    // A number beyond a double is the JSON library's range error, not a parse error.
    const ToolRun huge = Tool({"validate", Write("huge.json", Database(R"({ "size": [1e400, 4] })"))});
    EXPECT_EQ(huge.code, 1);
    EXPECT_NE(huge.err.find("huge.json: malformed JSON"), std::string::npos) << huge.err;

    // The levels are good here, so the failure can come only from the tutorial with no steps.
    const std::string good = Write("good2.json", Database(std::string(kGoodSecond) + " }"));
    const ToolRun badTutorials =
        Tool({"validate", good, "--tutorials", Write("bad-tutorials.json", Tutorial("[]"))});
    EXPECT_EQ(badTutorials.code, 1);
    EXPECT_NE(badTutorials.err.find("a tutorial needs at least one step"), std::string::npos)
        << badTutorials.err;
}

TEST(LevelToolValidate, TheShippedLevelsAndTutorialsPass) {
    const ToolRun run = Tool({"validate"});
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    // The trailing space matters: findings begin with "level 1:" and the like, while the summary
    // says "levels," and does not match.
    EXPECT_EQ(run.out.find("level "), std::string::npos) << run.out;
    // The number of levels is left open, so adding shipped levels does not break this test.
    EXPECT_NE(run.LastLine().find("solvable, 0 failing"), std::string::npos) << run.out;
}

TEST(LevelToolStats, ASummaryShowsTheMeasuresAndTheTargetsASmallSetMisses) {
    const ToolRun run =
        Tool({"stats", Write("small.json", Database(std::string(kGoodSecond) + "}")), "--summary"});
    // The code is 1 although the file is valid, because a set of two levels misses the targets.
    EXPECT_EQ(run.code, 1) << run.err;
    // Pairs read as measure:levels. Both levels need exactly one move per car, 2 for 2 and 3 for
    // 3, so both have 0 stops. In level 1 cars 1 and 2 can leave at once and car 0 only after car
    // 1, which makes two waves, as in level 0.
    EXPECT_NE(run.out.find("stops per level (stops:levels) 0:2\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("exit waves per level (waves:levels) 2:2\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[missed] levels (at least 200): 2\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[missed] different stuck group sizes (at least 3): 0\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(Tool({"stats", "--summary", "--unknown"}).code, 2);
}

TEST(LevelTool, SolvePrintsTheMovesAsSwipes) {
    const std::string levels = Write("solve.json", Database(std::string(kGoodSecond) + " }"));
    const ToolRun run = Tool({"solve", levels, "1"});
    EXPECT_EQ(run.code, 0) << run.err;
    // Car 0 leaves last here but second in the stored solution. Both orders take three moves,
    // which is why validate accepts any shortest solution and not just the solver's own. The swipe
    // in brackets depends on the facing: backward is Down for car 1 and Left for car 0.
    EXPECT_EQ(run.out.substr(0, run.out.find("3 moves")),
              "car 1 backward (Down)\ncar 2 forward (Left)\ncar 0 backward (Left)\n");

    // Levels count from 0, so 2 is past the end and fails with 1, while a missing level number or
    // an unknown command is a usage error.
    EXPECT_EQ(Tool({"solve", levels, "2"}).code, 1);
    EXPECT_EQ(Tool({"solve", levels}).code, 2);
    EXPECT_EQ(Tool({"unknown"}).code, 2);
}

TEST(LevelTool, GenerateIsReproducibleAndItsLevelsValidate) {
    const std::vector<std::string> args = {"generate", "--seed",      "9",        "--count", "3",
                                           "--width",  "6",           "--height", "6",       "--cars",
                                           "6",        "--obstacles", "4",        "--stop"};
    const ToolRun first = Tool(args);
    ASSERT_EQ(first.code, 0) << first.err;
    // The same again, with the values after '='.
    EXPECT_EQ(Tool({"generate", "--seed=9", "--count=3", "--width=6", "--height", "6", "--cars=6",
                    "--obstacles=4", "--stop"})
                  .out,
              first.out);

    // Each output line is one level object, so joining the lines with commas gives the contents of
    // a levels array.
    std::string levels;
    std::istringstream lines(first.out);
    for (std::string line; std::getline(lines, line);) {
        levels += (levels.empty() ? "" : ",") + line;
    }
    // The generated levels refer to pieces by index, so this database has to list the same models
    // in the same order as the ones they were made for.
    const std::string file = Write("generated.json", R"({
      "obstacles": [ { "size": [1, 1] }, { "size": [1, 2] } ],
      "movableObjects": [ { "index": 0, "size": [1, 2] }, { "index": 1, "size": [1, 3] } ],
      "levels": [ )" + levels + "] }");
    const ToolRun run = Tool({"validate", file});
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    // Passing also means that the stored optima and solutions hold and that no two of the three
    // boards are the same.
    EXPECT_EQ(run.out, "3 levels, 3 solvable, 0 failing\n");

    EXPECT_EQ(Tool({"generate", "--count", "2"}).code, 2);  // no seed
    EXPECT_EQ(Tool({"generate", "--seed", "1", "--width", "16"}).code, 2);
}

TEST(LevelTool, HelpDescribesEveryCommandAndOptionOnStandardOutput) {
    // The first element spells out its type so that the type of the braced list can be deduced.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"generate", "-h"}}) {
        const ToolRun help = Tool(args);
        EXPECT_EQ(help.code, 0);
        EXPECT_EQ(help.err, "");
        // Every command and option the usage names is described below it.
        const std::string usage = Tool({}).err;
        // Help is the usage text followed by the descriptions. Cutting the usage off keeps a word
        // that appears only there from counting as described.
        const std::string described = help.out.substr(usage.size());
        ASSERT_EQ(help.out.substr(0, usage.size()), usage);
        // The list is kept by hand, so a new command or option is checked only once it is added
        // here.
        for (const char* word : {"validate",    "solve",       "stats",       "generate", "--tutorials",
                                 "--summary",   "--seed",      "--count",     "--width",  "--height",
                                 "--cars",      "--obstacles", "--stop",      "--rings",  "--min-waves",
                                 "--min-order", "--min-score", "--max-score", "--help",   "--version"}) {
            EXPECT_NE(described.find(word), std::string::npos) << word;
            EXPECT_NE(usage.find(word), std::string::npos) << word;
        }
    }
    const ToolRun version = Tool({"--version"});
    EXPECT_EQ(version.code, 0);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the version number open.
    EXPECT_EQ(version.out.rfind("zelbar-levels ", 0), 0u) << version.out;
}

}  // namespace
}  // namespace levels
