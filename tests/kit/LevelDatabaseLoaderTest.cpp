/*
 * Checks how level text becomes a database: what a good text yields, which texts are refused and
 * with what message, and that pieces refer to the database's own models. Most tests put a second
 * level into a small valid database and load it as text, so a fault can only come from that level.
 * Others read the shipped levels, or use the fallback for a file that cannot be opened. A load
 * gives either a database or an error, so tests assert the database before dereferencing it.
 */
#include "kit/LevelDatabaseLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/Log.h"

namespace kit {
namespace {

// Two models of each kind and two levels; `second` replaces the second level so each case below
// shows only the data at fault.
std::string Database(const std::string& second) {
    // The argument lands after a valid first level, so it is always level 1, counted from 0. Car
    // model 0 covers 1 by 2 cells and model 1 covers 1 by 3; obstacle model 0 covers one cell and
    // model 1 covers 1 by 2. The cases below rely on these sizes, so changing one can make a
    // faulty level valid or move its fault elsewhere.
    return R"({
      "obstacles": [ { "size": [1, 1] }, { "size": [1, 2], "editorTexture": { "texture": "planter" } } ],
      "movableObjects": [ { "index": 0, "size": [1, 2] }, { "index": 1, "size": [1, 3] } ],
      "levels": [
        { "size": [3, 4], "movableObjects": [[0, 1, 1, 0]] },
        )" +
           second + R"(
      ]
    })";
}

TEST(LevelDatabaseLoader, ReadsModelsPlacementsLimitsAndToolData) {
    // A placement reads model, x, y, angle, so [1, 4, 5, 180] is model 1 at (4, 5) turned by 180.
    // The extra member "note" does not stop the level from loading, whereas an unknown member
    // inside an object placement is refused.
    const LevelDatabaseLoadResult result = LevelDatabaseLoader::LoadText(
        Database(
            R"({ "size": [5, 6], "obstacles": [[1, 4, 5, 180]], "movableObjects": [[1, 2, 2, 90], [0, 0, 0, -90]],
                      "TimerLimit": true, "LimitTimeSecound": 40, "ShowTimeTutorial": true,
                      "optimalMoves": 2, "solution": [[1, "forward"], [0, "backward"]], "note": "kept out" })"),
        "test.json");
    ASSERT_TRUE(result.database) << result.error;
    const LevelDatabase& db = *result.database;
    ASSERT_EQ(db.LevelsCount(), 2);
    const Level& level = *db.GetLevel(1);
    EXPECT_EQ(level.Size(), (Vector2Int{5, 6}));
    ASSERT_EQ(level.ObstaclesCount(), 1);
    // Compares addresses, not contents: the piece must refer to the database's model 1 itself, and
    // an equal copy would fail.
    EXPECT_EQ(&level.GetObstacle(0).Obstacle(), db.GetObstacle(1));
    EXPECT_EQ(level.GetObstacle(0).Position(), (Vector2Int{4, 5}));
    EXPECT_EQ(level.GetObstacle(0).Angle(), 180);
    ASSERT_EQ(level.MovableObjects().size(), 2u);
    EXPECT_EQ(&level.MovableObjects()[0].MovableObject(), db.GetMovableObject(1));
    // A negative angle is kept as written and not turned into 270.
    EXPECT_EQ(level.MovableObjects()[1].Angle(), -90);
    EXPECT_TRUE(level.TimerLimit);
    EXPECT_EQ(level.LimitTimeSecound, 40);
    EXPECT_TRUE(level.ShowTimeTutorial);
    // The text has no MoveLimit, and a missing flag reads as false.
    EXPECT_FALSE(level.MoveLimit);
    EXPECT_EQ(level.optimalMoves, 2);
    // The number in each move is the car's index in this level's list, so 1 and 0 are the two cars
    // above.
    EXPECT_EQ(level.solution,
              (std::vector<SolutionMove>{{1, MoveDirection::Forward}, {0, MoveDirection::Backward}}));
    EXPECT_EQ(db.GetObstacle(1)->editorTexture.texture, "planter");
    EXPECT_EQ(db.GetMovableObject(1)->Size(), (Vector2Int{1, 3}));

    // A level without the tool's members knows no solution.
    EXPECT_EQ(db.GetLevel(0)->optimalMoves, -1);
    EXPECT_TRUE(db.GetLevel(0)->solution.empty());
}

// Every piece of every level as one line: kind, model number, cell and angle.
std::string PlacementsOf(const LevelDatabase& db) {
    // For the first level of Database this gives "0 car 0 1,1 0": level 0, car model 0, cell (1,
    // 1), angle 0.
    std::ostringstream out;
    for (int id = 0; id < db.LevelsCount(); ++id) {
        const Level& level = *db.GetLevel(id);
        for (int i = 0; i < level.ObstaclesCount(); ++i) {
            const ObstacleData piece = level.GetObstacle(i);
            // Subtracting the address of the first model gives the model's number. This works only
            // while the models lie side by side in one array and the piece refers to this same
            // database.
            out << id << " obstacle " << &piece.Obstacle() - db.GetObstacle(0) << " " << piece.Position().x
                << "," << piece.Position().y << " " << piece.Angle() << "\n";
        }
        for (const MovableObjectData& piece : level.MovableObjects()) {
            out << id << " car " << &piece.MovableObject() - db.GetMovableObject(0) << " "
                << piece.Position().x << "," << piece.Position().y << " " << piece.Angle() << "\n";
        }
    }
    return out.str();
}

// The shipped levels rewritten with every other piece as an object read to the same levels, so
// either form (or both in one level) can be used.
TEST(LevelDatabaseLoader, ObjectPlacementsReadAsTheirPositionalForm) {
    const std::string path = ZELBAR_ASSETS_DIR "/levels/levels.json";
    std::ifstream in(path);
    nlohmann::json root = nlohmann::json::parse(in);
    // Counts the pieces visited, whether or not they are rewritten. It runs on across kinds and
    // levels, so both forms can end up in one list.
    int rewritten = 0;
    for (nlohmann::json& level : root["levels"]) {
        for (const char* kind : {"obstacles", "movableObjects"}) {
            // Indexing a missing key would insert a null member into the level, so a level without
            // this list is skipped.
            if (!level.contains(kind)) {
                continue;
            }
            for (nlohmann::json& piece : level[kind]) {
                // The count is tested before it is raised, so pieces 0, 2, 4 and so on become
                // objects and the odd ones stay arrays.
                if (rewritten++ % 2 == 0) {
                    // [1, 4, 5, 180] becomes model 1, at [4, 5], angle 180. The inner braces hold
                    // two numbers and so make an array, while the outer pairs start with strings
                    // and make an object. The right side is built in full before it replaces the
                    // piece it reads from.
                    piece = {{"model", piece[0]}, {"at", {piece[1], piece[2]}}, {"angle", piece[3]}};
                }
            }
        }
    }
    const LevelDatabaseLoadResult shipped = LevelDatabaseLoader::LoadFile(path);
    const LevelDatabaseLoadResult mixed = LevelDatabaseLoader::LoadText(root.dump(), "mixed.json");
    ASSERT_TRUE(shipped.database) << shipped.error;
    ASSERT_TRUE(mixed.database) << mixed.error;
    // More than 1000 visited pieces means at least 501 were rewritten, so the comparison below
    // cannot pass on empty or nearly empty data.
    EXPECT_GT(rewritten, 1000);
    EXPECT_EQ(PlacementsOf(*mixed.database), PlacementsOf(*shipped.database));
}

// The records keep pointing at the database's models after the database has been moved.
TEST(LevelDatabaseLoader, ModelReferencesSurviveMovingTheDatabase) {
    // The load result is a temporary that ends with this statement, so the database must carry its
    // models and levels along with it.
    LevelDatabase moved =
        std::move(*LevelDatabaseLoader::LoadText(
                       Database(R"({ "size": [3, 4], "movableObjects": [[1, 0, 0, 0]] })"), "t")
                       .database);
    LevelDatabase target;
    // The first move constructed a database; this one assigns over an existing, empty one, so both
    // kinds of move are covered.
    target = std::move(moved);
    // The addresses must match in the final database. A piece still pointing into an earlier one
    // would fail here even if the sizes agreed.
    EXPECT_EQ(&target.GetLevel(1)->MovableObjects()[0].MovableObject(), target.GetMovableObject(1));
}

TEST(LevelDatabaseLoader, EachKindOfBadLevelIsNamedByFileLevelAndField) {
    // The label appears only in failure output, where it tells which case of the loop went wrong.
    struct Case {
        const char* what;
        std::string level;  // the second level's JSON
        const char* field;  // must appear in the message
    };
    // Pieces reach from their cell by their length. Car model 1 at (0, 2) with angle 0 covers rows
    // 2, 3 and 4, but a grid of 4 rows ends at 3. Angle 90 runs towards lower x, so obstacle model
    // 1 at (0, 0) reaches x = -1. In the overlap case the first car covers (1, 0) and (1, 1), and
    // the second, from (2, 1), covers (1, 1) too; the later car is the one named. Limits are
    // tested one past their bound: 31 for 30, 1000 for 999, 3601 for 3600.
    const Case cases[] = {
        {"both limits",
         R"({ "size": [3, 4], "movableObjects": [[0, 1, 1, 0]], "TimerLimit": true, "LimitTimeSecound": 9, "MoveLimit": true, "CountMoveLimit": 3 })",
         "TimerLimit"},
        {"no seconds", R"({ "size": [3, 4], "movableObjects": [[0, 1, 1, 0]], "TimerLimit": true })",
         "LimitTimeSecound"},
        {"no moves",
         R"({ "size": [3, 4], "movableObjects": [[0, 1, 1, 0]], "MoveLimit": true, "CountMoveLimit": -2 })",
         "CountMoveLimit"},
        {"car off the grid", R"({ "size": [3, 4], "movableObjects": [[1, 0, 2, 0]] })", "movableObjects[0]"},
        {"obstacle off the grid",
         R"({ "size": [3, 4], "obstacles": [[1, 0, 0, 90]], "movableObjects": [[0, 2, 2, 0]] })",
         "obstacles[0]"},
        {"cars overlap", R"({ "size": [3, 4], "movableObjects": [[0, 1, 0, 0], [1, 2, 1, 90]] })",
         "movableObjects[1]"},
        {"car on an obstacle",
         R"({ "size": [3, 4], "obstacles": [[0, 1, 2, 0]], "movableObjects": [[1, 1, 0, 0]] })",
         "overlapping obstacles[0]"},
        {"unknown car model", R"({ "size": [3, 4], "movableObjects": [[2, 1, 1, 0]] })",
         "movableObjects[0].model"},
        {"unknown obstacle model",
         R"({ "size": [3, 4], "obstacles": [[-1, 0, 0, 0]], "movableObjects": [[0, 1, 1, 0]] })",
         "obstacles[0].model"},
        {"angle", R"({ "size": [3, 4], "movableObjects": [[0, 1, 1, 45]] })", "movableObjects[0].angle"},
        {"missing size", R"({ "movableObjects": [[0, 1, 1, 0]] })", "size"},
        {"missing cars", R"({ "size": [3, 4] })", "movableObjects"},
        {"no cars", R"({ "size": [3, 4], "movableObjects": [] })", "movableObjects"},
        {"flag of the wrong type", R"({ "size": [3, 4], "movableObjects": [[0, 1, 1, 0]], "MoveLimit": 1 })",
         "MoveLimit"},
        {"coordinate of the wrong type", R"({ "size": [3, 4], "movableObjects": [[0, "1", 1, 0]] })",
         "movableObjects[0].x"},
        {"short placement", R"({ "size": [3, 4], "movableObjects": [[0, 1, 1]] })", "movableObjects[0]"},
        {"placement neither array nor object", R"({ "size": [3, 4], "movableObjects": [7] })",
         "movableObjects[0]: must be an array [model, x, y, angle] or an object"},
        {"object without a cell", R"({ "size": [3, 4], "movableObjects": [{ "model": 0, "angle": 0 }] })",
         "movableObjects[0].at: missing"},
        {"object cell of the wrong type",
         R"({ "size": [3, 4], "movableObjects": [{ "model": 0, "at": [1, "1"], "angle": 0 }] })",
         "movableObjects[0].at[1]"},
        {"object with a member the game does not know",
         R"({ "size": [3, 4], "movableObjects": [{ "model": 0, "at": [1, 1], "angle": 0, "locked": true }] })",
         "movableObjects[0].locked: unknown member"},
        {"object on an unknown model",
         R"({ "size": [3, 4], "obstacles": [{ "model": 5, "at": [0, 0], "angle": 0 }], "movableObjects": [[0, 1, 1, 0]] })",
         "obstacles[0].model"},
        {"object angle",
         R"({ "size": [3, 4], "movableObjects": [{ "model": 0, "at": [1, 1], "angle": 30 }] })",
         "movableObjects[0].angle"},
        {"object off the grid",
         R"({ "size": [3, 4], "movableObjects": [{ "model": 1, "at": [0, 2], "angle": 0 }] })",
         "movableObjects[0]: covers"},
        {"empty grid", R"({ "size": [0, 4], "movableObjects": [[0, 1, 1, 0]] })", "size"},
        {"solution names no car",
         R"({ "size": [3, 4], "movableObjects": [[0, 1, 1, 0]], "solution": [[1, "forward"]] })",
         "solution[0].car"},
        {"solution direction",
         R"({ "size": [3, 4], "movableObjects": [[0, 1, 1, 0]], "solution": [[0, "left"]] })",
         "solution[0].direction"},
        // Numbers the game relies on, past their bounds: each would freeze or overflow the game.
        {"grid wider than the bound", R"({ "size": [31, 4], "movableObjects": [[0, 1, 1, 0]] })",
         "size: 31 x 4: the grid must have from 1 to 30"},
        {"huge grid", R"({ "size": [100000, 100000], "movableObjects": [[0, 1, 1, 0]] })", "size"},
        {"INT_MAX grid", R"({ "size": [2147483647, 2147483647], "movableObjects": [[0, 1, 1, 0]] })", "size"},
        {"car at INT_MAX", R"({ "size": [3, 4], "movableObjects": [[0, 2147483647, 2147483647, 180]] })",
         "movableObjects[0]: stands at (2147483647, 2147483647), outside the 3 x 4 grid"},
        {"obstacle at INT_MIN",
         R"({ "size": [3, 4], "obstacles": [[0, -2147483648, 0, 0]], "movableObjects": [[0, 1, 1, 0]] })",
         "obstacles[0]: stands at"},
        {"move limit",
         R"({ "size": [3, 4], "movableObjects": [[0, 1, 1, 0]], "MoveLimit": true, "CountMoveLimit": 1000 })",
         "CountMoveLimit: must be at most 999"},
        {"time limit",
         R"({ "size": [3, 4], "movableObjects": [[0, 1, 1, 0]], "TimerLimit": true, "LimitTimeSecound": 3601 })",
         "LimitTimeSecound: must be at most 3600"},
        {"optimal moves",
         R"({ "size": [3, 4], "movableObjects": [[0, 1, 1, 0]], "optimalMoves": 2147483647 })",
         "optimalMoves"},
    };
    for (const Case& c : cases) {
        const LevelDatabaseLoadResult result = LevelDatabaseLoader::LoadText(Database(c.level), "bad.json");
        EXPECT_FALSE(result.database) << c.what;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // check. The level number must be 1, because level 0 is the valid one from Database.
        EXPECT_EQ(result.error.rfind("bad.json: level 1: ", 0), 0u) << c.what << ": " << result.error;
        // Only part of the message is required, so the wording around the field may change without
        // breaking the case.
        EXPECT_NE(result.error.find(c.field), std::string::npos) << c.what << ": " << result.error;
    }
}

TEST(LevelDatabaseLoader, BadDatabaseShapesAreNamedByFileAndField) {
    // These faults lie outside a single level or stop the text from parsing, so no level number is
    // expected. Several texts leave "levels" empty and still expect a model's fault, which pins
    // that models are reported before the level list. A database of one level is refused although
    // that level is valid.
    const std::map<std::string, std::string> cases = {
        {R"({ "obstacles": [], "movableObjects": [ { "index": 0, "size": [1, 2] } ], "levels": [ { "size": [3, 4], "movableObjects": [[0, 1, 1, 0]] } ] })",
         "levels: holds 1 level"},
        {R"({ "obstacles": [], "movableObjects": [ { "index": 0, "size": [1, 2] } ], "levels": [ { "size": [3, 4], "movableObjects": [[0, 1, 1, 0]] }, )",
         "malformed JSON"},
        {R"({ "obstacles": [], "movableObjects": [ { "index": 0 } ], "levels": [] })",
         "movableObjects[0].size: missing"},
        {R"({ "obstacles": [ { "size": [1, 0] } ], "movableObjects": [], "levels": [] })",
         "obstacles[0].size"},
        {R"({ "obstacles": {}, "movableObjects": [], "levels": [] })", "obstacles: must be an array"},
        {R"([1, 2])", "must be an object"},
        // Beyond a double: the JSON library's range error, reported as any other fault of the text.
        {Database(R"({ "size": [3, 4], "movableObjects": [[0, 1, 1, 0]], "LimitTimeSecound": 1e400 })"),
         "malformed JSON"},
        {R"({ "obstacles": [], "movableObjects": [ { "index": 0, "size": [1, 31] } ], "levels": [] })",
         "movableObjects[0].size: both sides must be from 1 to 30"},
    };
    for (const auto& [json, fragment] : cases) {
        const LevelDatabaseLoadResult result = LevelDatabaseLoader::LoadText(json, "db.json");
        EXPECT_FALSE(result.database) << fragment;
        // Even a parse failure must begin with the name passed to LoadText, since the text itself
        // carries no file name.
        EXPECT_EQ(result.error.rfind("db.json: ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(fragment), std::string::npos) << result.error;
    }
}

TEST(LevelDatabaseLoader, AnUnreadableAssetIsLoggedAndTheBuiltInLevelsArePlayed) {
    // Starts capturing before the load, which reports the failure to the log and not to the
    // caller.
    engine::CaptureLog log;
    const LevelDatabase db = LevelDatabaseLoader::LoadFileOrBuiltIn("/nonexistent/levels.json");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/levels.json: cannot be opened"));
    // The built-in set meets the same minimum of two levels that the loader demands of a text.
    EXPECT_GE(db.LevelsCount(), 2);
}

// Ids run from 0 to the count minus 1. With two levels, 0 and 1 are found while -1 and 2 give a
// null pointer, so callers can test the result without checking the range first. Obstacle models
// are checked just past the end and car models just below 0.
TEST(LevelDatabase, GetLevelOutsideTheDatabaseIsNothing) {
    const LevelDatabase db = LevelDatabaseLoader::BuiltIn();
    EXPECT_EQ(db.GetLevel(-1), nullptr);
    EXPECT_EQ(db.GetLevel(db.LevelsCount()), nullptr);
    EXPECT_NE(db.GetLevel(db.LevelsCount() - 1), nullptr);
    EXPECT_EQ(db.GetObstacle(static_cast<int>(db.obstacles().size())), nullptr);
    EXPECT_EQ(db.GetMovableObject(-1), nullptr);
}

}  // namespace
}  // namespace kit
