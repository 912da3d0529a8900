/*
 * Runs the level tool's command line. RunLevelTool splits the words into a uniform argument list,
 * answers help and version itself, and hands the rest to one command function. Validate, solve and
 * stats load a level database first and work on its levels; generate needs no file and writes new
 * levels as JSON. Results go to `out` and complaints about arguments or files to `err`. The
 * commands share their exit codes: 0 for success, 1 when the work fails or finds a failure, 2 when
 * the command line cannot be read.
 */
#include "app/levels/LevelTool.h"

#include "app/levels/LevelJson.h"
#include "app/levels/LevelSummary.h"
#include "app/levels/LevelValidator.h"
#include "engine/OptionArgument.h"
#include "kit/LevelBoard.h"
#include "kit/LevelDatabaseLoader.h"
#include "kit/TutorialDatabaseLoader.h"
#include "solver/Canonical.h"
#include "solver/Difficulty.h"
#include "solver/LevelGenerator.h"
#include "solver/Solver.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>

namespace levels {

namespace {

// Printed on `err` for a bad command line, and on `out` ahead of kHelp when help is asked for.
constexpr const char* kUsage =
    "usage: zelbar-levels validate [FILE] [--tutorials FILE]\n"
    "       zelbar-levels solve FILE LEVEL\n"
    "       zelbar-levels stats [FILE] [--summary]\n"
    "       zelbar-levels generate --seed N [--count K] [--width W] [--height H] [--cars C]\n"
    "                              [--obstacles O] [--stop [--rings R]] [--min-waves W] [--min-order K]\n"
    "                              [--min-score S] [--max-score S]\n"
    "       zelbar-levels --help (-h) | --version\n";

// The limit of 15 cells and the default count of 1 named here are written again in
// GenerateCommand, so change both places together.
constexpr const char* kHelp =
    "\n"
    "Checks, solves, measures and makes the levels of Zelbar's level database.\n"
    "\n"
    "  validate [FILE] [--tutorials FILE]\n"
    "      every level solvable, its stored optimum and solution right, a limit that leaves room\n"
    "      for the optimum, no two levels alike, each tutorial step on an optimal path;\n"
    "      exit 1 when one fails\n"
    "  solve FILE LEVEL\n"
    "      a shortest solution of level LEVEL (counted from 0), one move a line\n"
    "  stats [FILE] [--summary]\n"
    "      size, pieces, optimum, states and difficulty of each level; with --summary the\n"
    "      measures over the whole set and the targets they are held to\n"
    "  generate --seed N [options]\n"
    "      new levels as JSON, one a line, the same for the same seed:\n"
    "        --seed N          the generator's seed (required)\n"
    "        --count K         how many levels (default 1)\n"
    "        --width W         the lot's width in cells, at most 15 (default 6)\n"
    "        --height H        the lot's height in cells, at most 15 (default 6)\n"
    "        --cars C          cars on the lot (default 6)\n"
    "        --obstacles O     obstacles on the lot (default 0)\n"
    "        --stop            the best solution must leave some car on the lot part-way\n"
    "        --rings R         with --stop: how many stops (default 1)\n"
    "        --min-waves W     exit waves the level has at least (default 0)\n"
    "        --min-order K     forced order of exits it has at least (default 0)\n"
    "        --min-score S     the lowest difficulty score kept (default 0)\n"
    "        --max-score S     the highest difficulty score kept (default none)\n"
    "\n"
    "FILE defaults to the shipped levels.json; the tutorials default to tutorials.json beside it.\n"
    "An option's value may follow it as the next word or after '=' (--seed=7).\n"
    "  --help, -h    this text\n"
    "  --version     the program's version\n";

// The whole text must be a number that fits an int. from_chars stops at the first character it
// cannot use, so "12x" ends early and is refused, as are an empty text, "+5" and a number too
// large.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// stod throws on text that is no number or is out of range, and the catch turns that into nullopt.
// It also accepts a number with a tail, so `used` is compared with the length: "2.5x" uses 3 of 4
// characters and is refused.
std::optional<double> ParseNumber(const std::string& text) {
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        return used == text.size() ? std::optional<double>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Fixed(7.26, 1) gives "7.3". snprintf cuts the text at 31 characters rather than overrun the
// buffer.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// An empty database means Load has already written the reason to `err`, so callers only return 1.
struct Loaded {
    std::optional<kit::LevelDatabase> database;
    std::string file;
};

Loaded Load(const std::string& file, std::ostream& err) {
    kit::LevelDatabaseLoadResult result = kit::LevelDatabaseLoader::LoadFile(file);
    if (!result.database) {
        err << result.error << "\n";
    }
    return Loaded{std::move(result.database), file};
}

// Reads a command's `[FILE] [options]`: FILE may only come first; `option(i)` takes the option at
// `i` (moving `i` past a value it reads) and says whether it knew it. False on anything unknown.
bool ReadFileAndOptions(const std::vector<std::string>& args, std::string& file,
                        const std::function<bool(size_t&)>& option) {
    // args[0] is the command itself, so reading starts at 1. In "validate a.json --tutorials
    // b.json" the file is taken at 1, the option at 2 moves `i` to 3, and the loop then ends.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) != 0 && i == 1) {
            file = args[i];
        } else if (!option(i)) {
            return false;
        }
    }
    return true;
}

int ValidateCommand(const std::vector<std::string>& args, const std::string& assetsDir, std::ostream& out,
                    std::ostream& err) {
    std::string file = assetsDir + "/levels/levels.json";
    std::optional<std::string> tutorialsFile;
    const bool known = ReadFileAndOptions(args, file, [&](size_t& i) {
        // A --tutorials at the very end has no value to read and counts as unknown, which leads to
        // the usage text.
        if (args[i] != "--tutorials" || i + 1 >= args.size()) {
            return false;
        }
        tutorialsFile = args[++i];
        return true;
    });
    if (!known) {
        err << kUsage;
        return 2;
    }
    const Loaded loaded = Load(file, err);
    if (!loaded.database) {
        return 1;
    }
    // Tutorials beside the level file are checked when they are there; a named file must be there.
    if (!tutorialsFile) {
        // For a bare file name the parent path is empty, so the tutorials are looked for in the
        // working directory.
        const std::filesystem::path beside = std::filesystem::path(file).parent_path() / "tutorials.json";
        if (std::filesystem::exists(beside)) {
            tutorialsFile = beside.string();
        }
    }
    std::optional<kit::TutorialDatabase> tutorials;
    if (tutorialsFile) {
        // The tutorial loader takes the level database as well, so the levels have to be loaded
        // before this point.
        kit::TutorialDatabaseLoadResult result =
            kit::TutorialDatabaseLoader::LoadFile(*tutorialsFile, *loaded.database);
        if (!result.database) {
            err << result.error << "\n";
            return 1;
        }
        tutorials = std::move(result.database);
    }
    // A null pointer tells Validate that there are no tutorials to check.
    const ValidationReport report = Validate(*loaded.database, tutorials ? &*tutorials : nullptr);
    // Only levels with problems get a line, with their problems joined by semicolons; the closing
    // counts cover the whole report.
    for (const LevelCheck& check : report.levels) {
        if (check.problems.empty()) {
            continue;
        }
        out << "level " << check.level << ":";
        for (size_t i = 0; i < check.problems.size(); ++i) {
            out << (i == 0 ? " " : "; ") << check.problems[i];
        }
        out << "\n";
    }
    out << report.levels.size() << " levels, " << report.Solvable() << " solvable, " << report.Failing()
        << " failing\n";
    return report.Failing() == 0 ? 0 : 1;
}

int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Exactly a command, a file and a level number are accepted; a missing or extra word gives the
    // usage just as a bad number does.
    const std::optional<int> id = args.size() == 3 ? ParseInt(args[2]) : std::nullopt;
    if (!id) {
        err << kUsage;
        return 2;
    }
    const Loaded loaded = Load(args[1], err);
    if (!loaded.database) {
        return 1;
    }
    const kit::Level* level = loaded.database->GetLevel(*id);
    if (level == nullptr) {
        err << args[1] << ": no level " << *id << " (the database has " << loaded.database->LevelsCount()
            << ")\n";
        return 1;
    }
    // Not const, because the moves are played on this board while they are printed.
    solver::Board board = kit::BoardOf(*level);
    const solver::SolveResult result = solver::Solve(board);
    if (!result.Solved()) {
        out << "level " << *id << ": " << solver::ToString(result.status) << "\n";
        return 1;
    }
    for (const solver::Move& move : result.moves) {
        // SwipeOf reads the board as it stands before this move. ApplyMove follows, so that the
        // next move is described on the position it starts from.
        out << "car " << move.carIndex << " "
            << (move.direction == solver::Direction::Forward ? "forward" : "backward") << " ("
            << kit::ToString(kit::SwipeOf(board, move)) << ")\n";
        solver::ApplyMove(board, move);
    }
    out << result.OptimalMoves() << " moves, " << result.statesExplored << " states explored\n";
    return 0;
}

// Sizes 3 and 2 become "3,2". An empty list becomes "-", so the space-separated row keeps its
// number of columns.
std::string Joined(const std::vector<int>& values) {
    std::string text;
    for (int value : values) {
        text += (text.empty() ? "" : ",") + std::to_string(value);
    }
    return text.empty() ? "-" : text;
}

int StatsCommand(const std::vector<std::string>& args, const std::string& assetsDir, std::ostream& out,
                 std::ostream& err) {
    std::string file = assetsDir + "/levels/levels.json";
    bool summary = false;
    const bool known = ReadFileAndOptions(args, file, [&](size_t& i) {
        summary = summary || args[i] == "--summary";
        return args[i] == "--summary";
    });
    if (!known) {
        err << kUsage;
        return 2;
    }
    const Loaded loaded = Load(file, err);
    if (!loaded.database) {
        return 1;
    }
    // These column names follow the order of the values written in the loop below, so a new column
    // has to go into both at the same place.
    if (!summary) {
        out << "level size cars obstacles optimal states stops waves order groups forced wasteful reachable "
               "difficulty limit\n";
    }
    std::vector<LevelFigures> figures;
    int failing = 0;
    // Level ids run from 0 without gaps here: GetLevel is dereferenced for each one without a null
    // check.
    for (int id = 0; id < loaded.database->LevelsCount(); ++id) {
        const kit::Level& level = *loaded.database->GetLevel(id);
        const solver::Board board = kit::BoardOf(level);
        const solver::SolveResult solved = solver::Solve(board);
        // Takes the result of the solve above, so the optimum and the measures of a row rest on
        // the same search.
        const solver::Difficulty d = solver::MeasureDifficulty(board, solved);
        failing += solved.Solved() ? 0 : 1;
        // The count is passed on only when the move limit is switched on; otherwise 0 stands for
        // no limit, as WriteSummary expects.
        figures.push_back(LevelFigures{level.Size().x, level.Size().y, d, solved.Solved(),
                                       level.MoveLimit ? level.CountMoveLimit : 0});
        if (summary) {
            continue;
        }
        // A move limit wins over a timer: 14 moves print as "14m", 90 seconds as "90s", and a
        // level with both shows only the moves.
        const std::string limit = level.MoveLimit    ? std::to_string(level.CountMoveLimit) + "m"
                                  : level.TimerLimit ? std::to_string(level.LimitTimeSecound) + "s"
                                                     : "-";
        // An unsolved level shows the solver's status in place of its optimum. A "+" behind the
        // reachable states marks a level whose graphCapped is set.
        out << id << " " << level.Size().x << "x" << level.Size().y << " " << d.cars << " " << d.obstacles
            << " "
            << (solved.Solved() ? std::to_string(d.optimalMoves)
                                : std::string(solver::ToString(solved.status)))
            << " " << solved.statesExplored << " " << d.stopMoves << " " << d.exitWaves << " "
            << d.forcedOrder << " " << Joined(d.stuckGroups) << " " << d.forcedMoves << " " << d.wastefulMoves
            << " " << d.reachableStates << (d.graphCapped ? "+" : "") << " " << Fixed(d.score, 1) << " "
            << limit << "\n";
    }
    // With --summary a missed target alone is enough for exit code 1, even when every level is
    // solved.
    if (summary && !WriteSummary(figures, out)) {
        return 1;
    }
    return failing == 0 ? 0 : 1;
}

int GenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    solver::GeneratorTarget target;
    target.carModels = {solver::PieceModel{0, 1, 2}, solver::PieceModel{1, 1, 3}};
    target.obstacleModels = {solver::PieceModel{0, 1, 1}, solver::PieceModel{1, 1, 2}};
    std::optional<int> seed;
    int count = 1;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Handled before a value is looked for, since --stop has none and would otherwise swallow
        // the next word.
        if (name == "--stop") {
            target.needStop = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            err << kUsage;
            return 2;
        }
        const std::string& text = args[++i];
        // The text is read both ways before the option is known. An integer option given "2.5" has
        // no `value`, matches no branch and ends in the final else as a bad option.
        const std::optional<int> value = ParseInt(text);
        const std::optional<double> number = ParseNumber(text);
        bool ok = value.has_value();
        if (name == "--seed" && value) {
            seed = *value;
        } else if (name == "--count" && value) {
            count = *value;
        } else if (name == "--width" && value) {
            target.width = *value;
        } else if (name == "--height" && value) {
            target.height = *value;
        } else if (name == "--cars" && value) {
            target.cars = *value;
        } else if (name == "--obstacles" && value) {
            target.obstacles = *value;
        } else if (name == "--rings" && value) {
            target.rings = *value;
        } else if (name == "--min-waves" && value) {
            target.minWaves = *value;
        } else if (name == "--min-order" && value) {
            target.minOrder = *value;
        } else if ((name == "--min-score" || name == "--max-score") && number) {
            (name == "--min-score" ? target.minScore : target.maxScore) = *number;
            // A score such as 2.5 is not an integer, so `ok` started as false and must be set
            // here.
            ok = true;
        } else {
            ok = false;
        }
        if (!ok) {
            err << "zelbar-levels generate: bad option " << name << " " << text << "\n" << kUsage;
            return 2;
        }
    }
    // Checked after the loop, so the options may come in any order. No level has been written yet
    // when this refuses.
    if (!seed || count < 1 || target.width < 1 || target.width > 15 || target.height < 1 ||
        target.height > 15) {
        err << "zelbar-levels generate: needs --seed, a count of at least 1 and a lot of at most 15 x 15\n"
            << kUsage;
        return 2;
    }
    // One generator for the whole run, so the levels of one call differ and the run is reproducible.
    solver::LevelGenerator generator(static_cast<uint32_t>(*seed));
    // The canonical forms of the boards already written, used to drop repeats within this run.
    std::set<std::string> boards;
    int made = 0;
    // Failed and repeated attempts use up tries too, so a target that is hard to meet cannot loop
    // forever: a count of 3 allows at most 12 tries.
    for (int tries = 0; made < count && tries < count * 4; ++tries) {
        const std::optional<solver::GeneratedLevel> level = generator.Generate(target);
        // The null test comes first, so the board is read only when a level was made. insert
        // reports false in `second` when the form is already in the set.
        if (!level || !boards.insert(solver::CanonicalForm(level->board)).second) {
            continue;
        }
        out << GeneratedLevelJson(*level) << "\n";
        ++made;
    }
    // The levels made so far are already on `out`; exit code 1 tells the caller that the run fell
    // short.
    if (made < count) {
        err << "zelbar-levels generate: made " << made << " of " << count << " levels for this target\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunLevelTool(const std::vector<std::string>& words, const std::string& assetsDir, std::ostream& out,
                 std::ostream& err) {
    // "--seed=7" becomes the two entries "--seed" and "7", so the commands only have to handle
    // values that follow as the next word.
    std::vector<std::string> args;
    for (const std::string& word : words) {
        const engine::OptionArgument option = engine::SplitOptionArgument(word);
        args.emplace_back(option.name);
        if (option.value) {
            args.emplace_back(*option.value);
        }
    }
    // Help is looked for in every position and before any command runs, so "generate --help"
    // prints the text instead of reporting a bad option.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kUsage << kHelp;
            return 0;
        }
    }
    // Accepted only as the sole argument; next to other words it is left to the command to refuse.
    if (args.size() == 1 && args[0] == "--version") {
        out << "zelbar-levels " << ZELBAR_VERSION << "\n";
        return 0;
    }
    // With no arguments the command is empty, matches nothing below and ends in the usage with
    // exit code 2.
    const std::string command = args.empty() ? "" : args[0];
    if (command == "validate") {
        return ValidateCommand(args, assetsDir, out, err);
    }
    if (command == "solve") {
        return SolveCommand(args, out, err);
    }
    if (command == "stats") {
        return StatsCommand(args, assetsDir, out, err);
    }
    if (command == "generate") {
        return GenerateCommand(args, out, err);
    }
    err << kUsage;
    return 2;
}

}  // namespace levels
