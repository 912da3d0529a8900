/*
 * Turns tutorial JSON into a TutorialDatabase and checks it against the levels while reading. Each
 * public loader parses into a JsonFieldReader and passes it to Finish, which lets Reader walk the
 * entries and then returns either the database or the error. The field reader carries the error
 * state for all of them: the loops stop when Ok turns false, and partial results are dropped at
 * the end. Loading is therefore all or nothing, and one bad step rejects the whole document.
 */
#include "kit/TutorialDatabaseLoader.h"

#include "engine/Log.h"
#include "kit/JsonFieldReader.h"
#include "kit/LevelBoard.h"
#include "kit/LevelBounds.h"
#include "solver/Move.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kit {

namespace {

using nlohmann::json;

constexpr std::string_view kLogSource = "TutorialDatabaseLoader";

// Compares with the exact ToString names, case included, and leaves out untouched when none
// matches.
bool ParseDirection(const std::string& name, SwipeDirection& out) {
    for (SwipeDirection direction :
         {SwipeDirection::Left, SwipeDirection::Top, SwipeDirection::Right, SwipeDirection::Down}) {
        if (name == ToString(direction)) {
            out = direction;
            return true;
        }
    }
    return false;
}

class Reader {
public:
    Reader(JsonFieldReader& fields, const LevelDatabase& levels) : fields_(fields), levels_(levels) {}

    std::vector<TutorialInfo> Read(const json& root) {
        std::vector<TutorialInfo> tutorials;
        const json* entries = fields_.Array(root, "", "tutorials", Presence::Required);
        if (entries == nullptr) {
            return tutorials;
        }
        // Level ids seen so far. GetTutorial returns the first match, so a second tutorial for the
        // same level could not be reached and is refused.
        std::set<int> taught;
        for (std::size_t i = 0; i < entries->size() && fields_.Ok(); ++i) {
            // Names the entry for errors raised while it is read; the scope is cleared again after
            // the loop.
            fields_.SetScope("tutorial " + std::to_string(i));
            const json& entry = (*entries)[i];
            std::int32_t levelId = 0;
            if (!fields_.Int(entry, "", "level", Presence::Required, levelId)) {
                break;
            }
            const Level* level = levels_.GetLevel(levelId);
            if (level == nullptr) {
                fields_.Fail("level", "no level " + std::to_string(levelId) + " (the level database has " +
                                          std::to_string(levels_.LevelsCount()) + ")");
                break;
            }
            if (!taught.insert(levelId).second) {
                fields_.Fail("level", "level " + std::to_string(levelId) + " already has a tutorial");
                break;
            }
            std::vector<TutorialInfo::TutorialStep> steps = ReadSteps(entry, *level);
            // ReadSteps hands back the steps it managed before an error, so its result counts only
            // while Ok holds. The level passed on is the database's own object, which the lookup
            // by address depends on.
            if (fields_.Ok()) {
                tutorials.emplace_back(*level, levelId, std::move(steps));
            }
        }
        fields_.SetScope("");
        return tutorials;
    }

private:
    std::vector<TutorialInfo::TutorialStep> ReadSteps(const json& entry, const Level& level) {
        std::vector<TutorialInfo::TutorialStep> steps;
        const json* list = fields_.Array(entry, "", "steps", Presence::Required);
        if (list == nullptr) {
            return steps;
        }
        if (list->empty()) {
            fields_.Fail("steps", "a tutorial needs at least one step");
            return steps;
        }
        // Tested before the board is built or any step is played.
        if (list->size() > static_cast<std::size_t>(bounds::kMaxTutorialSteps)) {
            fields_.Fail("steps", "holds " + std::to_string(list->size()) + " steps, at most " +
                                      std::to_string(bounds::kMaxTutorialSteps) + " are allowed");
            return steps;
        }
        // The steps are played on the level's board as they are read: the tutorial waits for
        // each one's swipe, so a step that cannot move its car would hold the player for good.
        solver::Board board = BoardOf(level);
        const int cars = static_cast<int>(level.MovableObjects().size());
        for (std::size_t i = 0; i < list->size() && fields_.Ok(); ++i) {
            const std::string base = JsonFieldReader::Index("steps", i);
            const json& item = (*list)[i];
            TutorialInfo::TutorialStep step;
            std::string direction;
            if (!fields_.Int(item, base, "carId", Presence::Required, step.carId) ||
                !fields_.String(item, base, "direction", Presence::Required, direction)) {
                break;
            }
            // Car ids are indices from 0 into the level's movable objects: with 3 cars, 0 to 2 are
            // valid.
            if (step.carId < 0 || step.carId >= cars) {
                fields_.Fail(JsonFieldReader::Join(base, "carId"), "no car " + std::to_string(step.carId) +
                                                                       " on a level of " +
                                                                       std::to_string(cars) + " car(s)");
                break;
            }
            if (!ParseDirection(direction, step.direction)) {
                fields_.Fail(JsonFieldReader::Join(base, "direction"),
                             "\"" + direction + "\" is none of \"Left\", \"Top\", \"Right\", \"Down\"");
                break;
            }
            // Leaves the move on the board, so the next step is judged from the position this one
            // creates. A car that is blocked at the start may be used once an earlier step has
            // cleared its way.
            if (!PlayStep(board, step, base)) {
                break;
            }
            steps.push_back(step);
        }
        return steps;
    }

    bool PlayStep(solver::Board& board, const TutorialInfo::TutorialStep& step, const std::string& base) {
        const std::string what =
            "car " + std::to_string(step.carId) + " " + std::string(ToString(step.direction));
        // Empty when the swipe means no move for this car, for instance when an earlier step
        // already drove it off the lot.
        const std::optional<solver::Move> move = MoveOfSwipe(board, step);
        if (!move) {
            fields_.Fail(base, what + ": the car has left the lot or does not drive that way");
            return false;
        }
        const solver::MoveOutcome outcome = solver::ApplyMove(board, *move);
        // Sliding along and leaving the lot both count as movement; any other outcome would leave
        // the tutorial waiting for a swipe that does nothing.
        if (outcome != solver::MoveOutcome::Slid && outcome != solver::MoveOutcome::Left) {
            fields_.Fail(base, what + ": the car is blocked and cannot move");
            return false;
        }
        return true;
    }

    JsonFieldReader& fields_;
    const LevelDatabase& levels_;
};

TutorialDatabaseLoadResult Finish(JsonFieldReader& fields, const json& root, const LevelDatabase& levels) {
    std::vector<TutorialInfo> tutorials;
    // After a failed parse there is no usable root, so reading is skipped and the parse error is
    // the one returned.
    if (fields.Ok()) {
        tutorials = Reader(fields, levels).Read(root);
    }
    if (!fields.Ok()) {
        return {std::nullopt, fields.Error()};
    }
    // An empty error string goes with a present database; on failure it is the other way round.
    return {TutorialDatabase(std::move(tutorials)), ""};
}

}  // namespace

TutorialDatabaseLoadResult TutorialDatabaseLoader::LoadFile(const std::string& path,
                                                            const LevelDatabase& levels) {
    JsonFieldReader fields(path);
    json root;
    fields.ParseFile(root);
    return Finish(fields, root, levels);
}

TutorialDatabaseLoadResult TutorialDatabaseLoader::LoadText(std::string_view text, const std::string& file,
                                                            const LevelDatabase& levels) {
    // The text comes from the argument; file is only handed to the field reader and is not opened
    // here.
    JsonFieldReader fields(file);
    json root;
    fields.Parse(text, root);
    return Finish(fields, root, levels);
}

TutorialDatabase TutorialDatabaseLoader::LoadFileOrEmpty(const std::string& path,
                                                         const LevelDatabase& levels) {
    TutorialDatabaseLoadResult result = LoadFile(path, levels);
    // Any error in the file means no database at all, so the game then runs without a single
    // tutorial rather than with the entries before the error.
    if (result.database) {
        return std::move(*result.database);
    }
    engine::Log::Error(kLogSource, result.error + "; playing without tutorials");
    return TutorialDatabase();
}

}  // namespace kit
