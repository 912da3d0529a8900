/*
 * Turns a JSON document into a level database, refusing the whole document at the first problem.
 * Reader fills the plain vectors of Contents, models first and then the levels that refer to them,
 * and LevelDatabaseLoader::Read moves them into the database once nothing has failed. Parsing,
 * Reader and the final check share one JsonFieldReader, whose stored error stops the loops. The
 * built-in levels take the same path as a file, so they are held to the same rules.
 */
#include "kit/LevelDatabaseLoader.h"

#include "engine/Log.h"
#include "kit/JsonFieldReader.h"
#include "kit/LevelBounds.h"
#include "solver/Footprint.h"

#include <nlohmann/json.hpp>

#include <cassert>
#include <utility>
#include <vector>

namespace kit {

namespace {

using nlohmann::json;

constexpr std::string_view kLogSource = "LevelDatabaseLoader";
// The built-in database below holds exactly this many, so raising the number means adding levels
// there too.
constexpr int kMinimumLevels = 2;

// Must satisfy the checks in this file, since BuiltIn has nothing further to fall back on. In both
// levels the car's reference cell is (1, 1) on a grid of 3 columns and 4 rows. The second adds a 1
// x 1 obstacle at (1, 0), and its solution drives backward instead of forward.
constexpr std::string_view kBuiltInDatabase = R"({
  "obstacles": [ { "size": [1, 1] } ],
  "movableObjects": [ { "index": 0, "size": [1, 2] } ],
  "levels": [
    { "size": [3, 4], "movableObjects": [[0, 1, 1, 0]], "optimalMoves": 1, "solution": [[0, "forward"]] },
    { "size": [3, 4], "obstacles": [[0, 1, 0, 0]], "movableObjects": [[0, 1, 1, 0]],
      "optimalMoves": 1, "solution": [[0, "backward"]] }
  ]
})";

// A piece as the grid sees it, to find the pieces that leave the grid or overlap.
struct PlacedPiece {
    // The piece's path, such as "obstacles[0]", kept so that a later piece overlapping it can name
    // it.
    std::string field;
    solver::CellRect cells;
};

// The bounds are inclusive: a piece on the single cell (1, 0) reads "columns 1..1, rows 0..0".
std::string Describe(const solver::CellRect& r) {
    return "columns " + std::to_string(r.minX) + ".." + std::to_string(r.maxX) + ", rows " +
           std::to_string(r.minY) + ".." + std::to_string(r.maxY);
}

// The model arrays are filled before any level points into them and never grow afterwards; moving
// them into the database keeps their storage, so the levels' pointers stay good.
struct Contents {
    std::vector<Level> levels;
    std::vector<Obstacle> obstacles;
    std::vector<MovableObject> movableObjects;
};

// Walks the document and checks it while filling a Contents. After a failure the contents may be
// partial or hold default values, so they may be used only when the JsonFieldReader is still Ok.
// It refers to that reader without owning it.
class Reader {
public:
    explicit Reader(JsonFieldReader& fields) : fields_(fields) {}

    void Read(const json& root, Contents& database) {
        // Models come first because a placement is checked against the size of the model array,
        // and the level records point to its elements. If a model fails, the level loop below does
        // not run and the model's error is the one kept.
        ReadModels(root, database);
        const json* levelArray = fields_.Array(root, "", "levels", Presence::Required);
        if (levelArray == nullptr) {
            return;
        }
        if (levelArray->size() < static_cast<std::size_t>(kMinimumLevels)) {
            fields_.Fail("levels", "holds " + std::to_string(levelArray->size()) + " level(s), at least " +
                                       std::to_string(kMinimumLevels) + " are needed");
            return;
        }
        if (levelArray->size() > static_cast<std::size_t>(bounds::kMaxLevels)) {
            fields_.Fail("levels", "holds " + std::to_string(levelArray->size()) + " levels, at most " +
                                       std::to_string(bounds::kMaxLevels) + " are allowed");
            return;
        }
        for (std::size_t i = 0; i < levelArray->size() && fields_.Ok(); ++i) {
            fields_.SetScope("level " + std::to_string(i));
            // `levels` may reallocate as it grows. That is harmless, because the records point
            // into the model arrays and not into this one.
            database.levels.push_back(ReadLevel((*levelArray)[i], database));
        }
        // Clears the scope so that a later failure would not be blamed on the last level. An error
        // already stored keeps its level number.
        fields_.SetScope("");
    }

private:
    void ReadModels(const json& root, Contents& database) {
        if (const json* models = fields_.Array(root, "", "obstacles", Presence::Required);
            models != nullptr && WithinModelBound(*models, "obstacles")) {
            for (std::size_t i = 0; i < models->size() && fields_.Ok(); ++i) {
                const std::string base = JsonFieldReader::Index("obstacles", i);
                Obstacle model;
                ReadModelSize((*models)[i], base, model.size);
                ReadEditorTexture((*models)[i], base, model.editorTexture);
                // Growing the array may move its elements, which is allowed only here, before any
                // level refers to them.
                database.obstacles.push_back(model);
            }
        }
        if (const json* models = fields_.Array(root, "", "movableObjects", Presence::Required);
            models != nullptr && WithinModelBound(*models, "movableObjects")) {
            for (std::size_t i = 0; i < models->size() && fields_.Ok(); ++i) {
                const std::string base = JsonFieldReader::Index("movableObjects", i);
                MovableObject model;
                // `index` is only stored and checked for its sign. A placement picks its model by
                // position in this array, not by this number.
                if (fields_.Int((*models)[i], base, "index", Presence::Required, model.index) &&
                    model.index < 0) {
                    fields_.Fail(JsonFieldReader::Join(base, "index"), "must not be negative");
                }
                ReadModelSize((*models)[i], base, model.size);
                ReadEditorTexture((*models)[i], base, model.editorTexture);
                database.movableObjects.push_back(model);
            }
            // Only the car models must not be empty: a level needs a car, while its obstacles are
            // optional.
            if (fields_.Ok() && models->empty()) {
                fields_.Fail("movableObjects", "the database needs at least one car model");
            }
        }
    }

    // Called before the models are read, so an oversized array is refused without copying it.
    bool WithinModelBound(const json& models, const char* field) {
        if (models.size() > static_cast<std::size_t>(bounds::kMaxModels)) {
            fields_.Fail(field, "holds " + std::to_string(models.size()) + " models, at most " +
                                    std::to_string(bounds::kMaxModels) + " are allowed");
            return false;
        }
        return true;
    }

    void ReadModelSize(const json& model, const std::string& base, Vector2Int& size) {
        // The sides are compared only after both were read. A side below 1 would give a piece that
        // covers no cell, and Place relies on each piece covering at least one.
        if (fields_.IntPair(model, base, "size", Presence::Required, size.x, size.y) &&
            (size.x < 1 || size.y < 1 || size.x > bounds::kMaxGridSide || size.y > bounds::kMaxGridSide)) {
            fields_.Fail(JsonFieldReader::Join(base, "size"),
                         "both sides must be from 1 to " + std::to_string(bounds::kMaxGridSide) + " cells");
        }
    }

    void ReadEditorTexture(const json& model, const std::string& base, EditorTexture& texture) {
        // A nullptr means either no such member, which leaves the defaults, or one of the wrong
        // type, which has already been recorded. The members inside are optional one by one as
        // well.
        const json* editor = fields_.Object(model, base, "editorTexture", Presence::Optional);
        if (editor == nullptr) {
            return;
        }
        const std::string at = JsonFieldReader::Join(base, "editorTexture");
        fields_.String(*editor, at, "texture", Presence::Optional, texture.texture);
        fields_.Number(*editor, at, "horizontalOffset", Presence::Optional, texture.horizontalOffset);
        fields_.Number(*editor, at, "verticalOffset", Presence::Optional, texture.verticalOffset);
    }

    // Reads in an order the checks depend on: the grid size before the pieces that must fit it,
    // and the cars before the solution that refers to them. Names inside a level carry no level
    // number, because the scope set by Read supplies it.
    Level ReadLevel(const json& entry, const Contents& database) {
        Vector2Int size;
        if (fields_.IntPair(entry, "", "size", Presence::Required, size.x, size.y) &&
            (size.x < 1 || size.y < 1 || size.x > bounds::kMaxGridSide || size.y > bounds::kMaxGridSide)) {
            fields_.Fail("size", std::to_string(size.x) + " x " + std::to_string(size.y) +
                                     ": the grid must have from 1 to " +
                                     std::to_string(bounds::kMaxGridSide) + " columns and rows");
        }

        // Shared by both loops below, so a car is tested against the obstacles as well as against
        // the cars before it.
        std::vector<PlacedPiece> placed;
        std::vector<ObstacleData> obstacles;
        if (const json* pieces = fields_.Array(entry, "", "obstacles", Presence::Optional)) {
            for (std::size_t i = 0; i < pieces->size() && fields_.Ok(); ++i) {
                const std::string field = JsonFieldReader::Index("obstacles", i);
                const Placement p = ReadPlacement((*pieces)[i], field, database.obstacles.size());
                // ReadPlacement returns a default placement on failure. Its model 0 looks valid
                // but may not exist, as in an empty obstacle array, so the index may be used only
                // after this test.
                if (fields_.Ok()) {
                    // Must stay a reference to the array element: the record built from it points
                    // to the model, and a local copy would be gone after this iteration.
                    const Obstacle& model = database.obstacles[p.model];
                    Place(field, model.size, p, size, placed);
                    obstacles.emplace_back(model, p.cell, p.angle);
                }
            }
        }
        std::vector<MovableObjectData> cars;
        // Required here, while a level without an "obstacles" member simply has none.
        if (const json* pieces = fields_.Array(entry, "", "movableObjects", Presence::Required)) {
            for (std::size_t i = 0; i < pieces->size() && fields_.Ok(); ++i) {
                const std::string field = JsonFieldReader::Index("movableObjects", i);
                const Placement p = ReadPlacement((*pieces)[i], field, database.movableObjects.size());
                if (fields_.Ok()) {
                    const MovableObject& model = database.movableObjects[p.model];
                    Place(field, model.size, p, size, placed);
                    cars.emplace_back(model, p.cell, p.angle);
                }
            }
            if (fields_.Ok() && cars.empty()) {
                fields_.Fail("movableObjects", "a level needs at least one car");
            }
        }

        // `obstacles` and `cars` are moved from here on, so the later steps must ask `level` for
        // them. ReadToolData does so for the number of cars.
        Level level(size, std::move(obstacles), std::move(cars));
        ReadLimits(entry, level);
        ReadToolData(entry, level);
        return level;
    }

    struct Placement {
        // Position in the model array of the piece's own kind; obstacles and cars are counted
        // separately.
        std::size_t model = 0;
        Vector2Int cell;
        std::int32_t angle = 0;
    };

    // A piece is written [model, x, y, angle] or {"model": m, "at": [x, y], "angle": a}; both read
    // to the same placement.
    Placement ReadPlacement(const json& piece, const std::string& field, std::size_t modelCount) {
        Placement p;
        // Read as a signed number so that a negative model can be seen and reported before the
        // conversion to an unsigned index.
        std::int32_t model = 0;
        const bool read = piece.is_object() ? ReadNamedPlacement(piece, field, model, p)
                                            : ReadPositionalPlacement(piece, field, model, p);
        if (!read) {
            return p;
        }
        // With two models in the array, 0 and 1 are accepted while -1 and 2 are refused.
        if (model < 0 || static_cast<std::size_t>(model) >= modelCount) {
            fields_.Fail(JsonFieldReader::Join(field, "model"), "unknown model " + std::to_string(model) +
                                                                    " (the database has " +
                                                                    std::to_string(modelCount) + ")");
            return p;
        }
        // Only whether the angle is a quarter turn matters here; the normalized value is not kept.
        // Place relies on this test when it takes the footprint without checking.
        if (!solver::NormalizeQuarterTurn(p.angle)) {
            fields_.Fail(JsonFieldReader::Join(field, "angle"),
                         std::to_string(p.angle) + " is not a multiple of 90");
            return p;
        }
        p.model = static_cast<std::size_t>(model);
        return p;
    }

    // Stops at the first element that is not an integer. Errors use a name instead of a position,
    // so a bad second element is reported as "movableObjects[2].x" and both written forms give the
    // same kind of path.
    bool ReadPositionalPlacement(const json& piece, const std::string& field, std::int32_t& model,
                                 Placement& p) {
        if (!piece.is_array() || piece.size() != 4) {
            fields_.Fail(field,
                         "must be an array [model, x, y, angle] or an object with model, at and angle");
            return false;
        }
        return fields_.Int(piece[0], JsonFieldReader::Join(field, "model"), model) &&
               fields_.Int(piece[1], JsonFieldReader::Join(field, "x"), p.cell.x) &&
               fields_.Int(piece[2], JsonFieldReader::Join(field, "y"), p.cell.y) &&
               fields_.Int(piece[3], JsonFieldReader::Join(field, "angle"), p.angle);
    }

    // A member this reader does not know is refused rather than skipped: it would be a field of a
    // newer format (a locked car, say), and playing the level without it would be another level.
    bool ReadNamedPlacement(const json& piece, const std::string& field, std::int32_t& model, Placement& p) {
        // Runs before the known members are read, so an unknown one is what gets reported even
        // when a required one is missing too. For instance, {"model": 0, "at": [1, 1], "angle": 0,
        // "locked": true} fails at "movableObjects[0].locked".
        for (const auto& member : piece.items()) {
            if (member.key() != "model" && member.key() != "at" && member.key() != "angle") {
                fields_.Fail(JsonFieldReader::Join(field, member.key()),
                             "unknown member of a placement (it has model, at and angle)");
                return false;
            }
        }
        return fields_.Int(piece, field, "model", Presence::Required, model) &&
               fields_.IntPair(piece, field, "at", Presence::Required, p.cell.x, p.cell.y) &&
               fields_.Int(piece, field, "angle", Presence::Required, p.angle);
    }

    // Checks one piece against the grid and the pieces before it, and adds it to `placed` only
    // when it passes. The pieces in `placed` therefore stay inside the grid and apart from each
    // other, so there are never more of them than the grid has cells, which also bounds the
    // overlap search.
    void Place(const std::string& field, Vector2Int modelSize, const Placement& p, Vector2Int grid,
               std::vector<PlacedPiece>& placed) {
        // A reference cell on the lot keeps the footprint's sums far from overflowing, and lies
        // inside the footprint whatever the angle, so no piece that fits is refused here.
        if (p.cell.x < 0 || p.cell.y < 0 || p.cell.x >= grid.x || p.cell.y >= grid.y) {
            fields_.Fail(field, "stands at (" + std::to_string(p.cell.x) + ", " + std::to_string(p.cell.y) +
                                    "), outside the " + std::to_string(grid.x) + " x " +
                                    std::to_string(grid.y) + " grid");
            return;
        }
        // The angle has been checked, so the footprint exists.
        const solver::CellRect cells =
            *solver::Footprint(modelSize.x, modelSize.y, solver::Cell{p.cell.x, p.cell.y}, p.angle);
        // Bounds are inclusive, hence the -1: a grid of 3 columns and 4 rows spans columns 0..2
        // and rows 0..3. Two opposite corners are enough to test because a footprint is a
        // rectangle.
        const solver::CellRect lot{0, 0, grid.x - 1, grid.y - 1};
        if (!lot.Contains({cells.minX, cells.minY}) || !lot.Contains({cells.maxX, cells.maxY})) {
            fields_.Fail(field, "covers " + Describe(cells) + ", outside the " + std::to_string(grid.x) +
                                    " x " + std::to_string(grid.y) + " grid");
            return;
        }
        // Pieces are compared in the order they were placed, so the message names the earliest one
        // that overlaps, with obstacles ahead of cars.
        for (const PlacedPiece& other : placed) {
            if (other.cells.Overlaps(cells)) {
                fields_.Fail(field, "covers " + Describe(cells) + ", overlapping " + other.field);
                return;
            }
        }
        placed.push_back({field, cells});
    }

    // Members that are absent keep the defaults of Level, which mean no limit and no tutorial. The
    // rules that compare members wait until all of them have been read with the right type.
    void ReadLimits(const json& entry, Level& level) {
        fields_.Bool(entry, "", "TimerLimit", Presence::Optional, level.TimerLimit);
        fields_.Int(entry, "", "LimitTimeSecound", Presence::Optional, level.LimitTimeSecound);
        fields_.Bool(entry, "", "ShowTimeTutorial", Presence::Optional, level.ShowTimeTutorial);
        fields_.Bool(entry, "", "MoveLimit", Presence::Optional, level.MoveLimit);
        fields_.Int(entry, "", "CountMoveLimit", Presence::Optional, level.CountMoveLimit);
        fields_.Bool(entry, "", "ShowMoveTutorial", Presence::Optional, level.ShowMoveTutorial);
        if (!fields_.Ok()) {
            return;
        }
        // The game's parts read the two flags in different orders, so a level with both would
        // behave differently depending on who asks.
        if (level.TimerLimit && level.MoveLimit) {
            fields_.Fail("TimerLimit", "a level sets at most one of TimerLimit and MoveLimit");
        } else if (level.TimerLimit && level.LimitTimeSecound <= 0) {
            fields_.Fail("LimitTimeSecound", "a time-limited level needs a positive number of seconds");
        } else if (level.MoveLimit && level.CountMoveLimit <= 0) {
            fields_.Fail("CountMoveLimit", "a move-limited level needs a positive number of moves");
        } else if (level.LimitTimeSecound > bounds::kMaxTimeLimitSeconds) {
            fields_.Fail("LimitTimeSecound",
                         "must be at most " + std::to_string(bounds::kMaxTimeLimitSeconds) + " seconds");
        } else if (level.CountMoveLimit > bounds::kMaxMoveLimit) {
            fields_.Fail("CountMoveLimit",
                         "must be at most " + std::to_string(bounds::kMaxMoveLimit) + " moves");
        }
    }

    // Reads what the level tool stored. Only the form is checked, meaning counts, car numbers and
    // direction words; the moves are not played out.
    void ReadToolData(const json& entry, Level& level) {
        // An absent member leaves the default -1. Writing -1 is accepted as the same statement,
        // while -2 is refused.
        if (fields_.Int(entry, "", "optimalMoves", Presence::Optional, level.optimalMoves) &&
            (level.optimalMoves < -1 || level.optimalMoves > bounds::kMaxSolutionMoves)) {
            fields_.Fail("optimalMoves", "must be a move count up to " +
                                             std::to_string(bounds::kMaxSolutionMoves) +
                                             ", or -1 when unknown");
        }
        const json* moves = fields_.Array(entry, "", "solution", Presence::Optional);
        if (moves == nullptr) {
            return;
        }
        if (moves->size() > static_cast<std::size_t>(bounds::kMaxSolutionMoves)) {
            fields_.Fail("solution", "holds " + std::to_string(moves->size()) + " moves, at most " +
                                         std::to_string(bounds::kMaxSolutionMoves) + " are allowed");
            return;
        }
        // Taken from the finished level, since a solution names a car by its position among the
        // cars of this level, not by its model.
        const std::size_t carCount = level.MovableObjects().size();
        for (std::size_t i = 0; i < moves->size() && fields_.Ok(); ++i) {
            const std::string field = JsonFieldReader::Index("solution", i);
            const json& move = (*moves)[i];
            // The size is tested before the elements are touched, and the string test keeps the
            // conversion of move[1] below from throwing.
            if (!move.is_array() || move.size() != 2 || !move[1].is_string()) {
                fields_.Fail(field, "must be an array [car, \"forward\" or \"backward\"]");
                return;
            }
            SolutionMove step;
            if (!fields_.Int(move[0], JsonFieldReader::Join(field, "car"), step.car)) {
                return;
            }
            // On a level with one car only 0 is accepted.
            if (step.car < 0 || static_cast<std::size_t>(step.car) >= carCount) {
                fields_.Fail(JsonFieldReader::Join(field, "car"),
                             "no car " + std::to_string(step.car) + " on this level");
                return;
            }
            const std::string direction = move[1].get<std::string>();
            // The comparison is exact, so "Forward" is refused like any other word.
            if (direction == "forward") {
                step.direction = MoveDirection::Forward;
            } else if (direction == "backward") {
                step.direction = MoveDirection::Backward;
            } else {
                fields_.Fail(JsonFieldReader::Join(field, "direction"),
                             "\"" + direction + "\" is neither \"forward\" nor \"backward\"");
                return;
            }
            level.solution.push_back(step);
        }
    }

    // Owned by the caller, which reads the error from it afterwards.
    JsonFieldReader& fields_;
};

}  // namespace

LevelDatabaseLoadResult LevelDatabaseLoader::LoadFile(const std::string& path) {
    JsonFieldReader fields(path);
    json root;
    // The result is not checked here: a file that cannot be opened or parsed leaves its error in
    // `fields`, and Read returns it.
    fields.ParseFile(root);
    return Read(fields, root);
}

// `file` is used only as the name at the start of error messages.
LevelDatabaseLoadResult LevelDatabaseLoader::LoadText(std::string_view text, const std::string& file) {
    JsonFieldReader fields(file);
    json root;
    fields.Parse(text, root);
    return Read(fields, root);
}

LevelDatabase LevelDatabaseLoader::LoadFileOrBuiltIn(const std::string& path) {
    LevelDatabaseLoadResult result = LoadFile(path);
    if (result.database) {
        // The database cannot be copied, so it is moved out of the result.
        return std::move(*result.database);
    }
    engine::Log::Error(kLogSource, result.error + "; playing the built-in levels instead");
    return BuiltIn();
}

// Goes through LoadText, so an edit to the built-in text that breaks a rule of the loader trips
// the assert. With NDEBUG the assert is gone and the next line simply relies on the text being
// valid.
LevelDatabase LevelDatabaseLoader::BuiltIn() {
    LevelDatabaseLoadResult result = LoadText(kBuiltInDatabase, "built-in levels");
    assert(result.database && "the built-in level database must load");
    return std::move(*result.database);
}

// The common end of both load functions. It has to be a member of LevelDatabaseLoader, because the
// vectors of LevelDatabase are private and open only to this friend class; Reader fills a Contents
// instead.
LevelDatabaseLoadResult LevelDatabaseLoader::Read(JsonFieldReader& fields, const nlohmann::json& root) {
    Contents contents;
    // After a failed parse `root` is a null value, so it is not walked and the parse error is
    // returned as it stands.
    if (fields.Ok()) {
        Reader(fields).Read(root, contents);
    }
    if (!fields.Ok()) {
        return {std::nullopt, fields.Error()};
    }
    LevelDatabase database;
    // These have to be moves. A copy would put the models at new addresses, and the level records
    // would point into the arrays of `contents`, which end with this function.
    database.levels_ = std::move(contents.levels);
    database.obstacles_ = std::move(contents.obstacles);
    database.movableObjects_ = std::move(contents.movableObjects);
    // The database is moved into the result for the same reason, and an empty error string marks
    // success.
    return {std::move(database), ""};
}

}  // namespace kit
