/*
 * Checks how tutorial JSON becomes a database tied to the levels it is loaded against. Levels()
 * builds two small levels from inline JSON, and each test passes them to the tutorial loader,
 * which resolves level and car ids against them. LoadText hands back either a database or an error
 * text, while LoadFileOrEmpty logs the error and returns an empty database. Steps are also tried
 * out on the level, so a tutorial that parses can still be refused.
 */
#include "kit/TutorialDatabaseLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "kit/LevelDatabaseLoader.h"

namespace kit {
namespace {

// Level 0 has two cars, level 1 one car.
LevelDatabase Levels() {
    // Both levels put car 0 in the same place. The second car of level 0 stands in its way to the
    // Top, so the same swipe is blocked on level 0 and takes the car off the lot on level 1.
    LevelDatabaseLoadResult result = LevelDatabaseLoader::LoadText(R"({
      "obstacles": [],
      "movableObjects": [ { "index": 0, "size": [1, 2] } ],
      "levels": [
        { "size": [3, 4], "movableObjects": [[0, 1, 1, 0], [0, 2, 0, 90]] },
        { "size": [3, 4], "movableObjects": [[0, 1, 1, 0]] }
      ]
    })",
                                                                   "levels.json");
    EXPECT_TRUE(result.database) << result.error;
    return std::move(*result.database);
}

TEST(TutorialDatabase, FindsEachLevelsStepsByTheLevelItself) {
    const LevelDatabase levels = Levels();
    // The order of the steps matters: car 0 cannot go Top until car 1 has moved out of its way, so
    // the same two steps swapped would be refused as blocked.
    const TutorialDatabaseLoadResult result = TutorialDatabaseLoader::LoadText(R"({ "tutorials": [
        { "level": 0, "steps": [ { "carId": 1, "direction": "Right" }, { "carId": 0, "direction": "Top" } ] }
    ] })",
                                                                               "tutorials.json", levels);
    ASSERT_TRUE(result.database) << result.error;
    const TutorialInfo* tutorial = result.database->GetTutorial(*levels.GetLevel(0));
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->LevelId(), 0);
    ASSERT_EQ(tutorial->StepsCount(), 2);
    EXPECT_EQ(tutorial->GetStep(0), (TutorialInfo::TutorialStep{1, SwipeDirection::Right}));
    EXPECT_EQ(tutorial->GetStep(1), (TutorialInfo::TutorialStep{0, SwipeDirection::Top}));
    // A level without a tutorial is a normal answer, given as null and not as an error.
    EXPECT_EQ(result.database->GetTutorial(*levels.GetLevel(1)), nullptr);

    // A copy of a level is another level: tutorials belong to the database's own levels.
    const Level copy = *levels.GetLevel(0);
    EXPECT_EQ(result.database->GetTutorial(copy), nullptr);
}

TEST(TutorialDatabaseLoader, RejectsBadEntriesNamingTheEntryAndMember) {
    const LevelDatabase levels = Levels();
    // Steps are checked one after another on the board the earlier ones left: on level 1 Top takes
    // car 0 away, so the Down in steps[1] finds no car. The number 1e400 does not fit a double, so
    // the text fails while it is parsed, and the message names the file but no entry.
    const struct {
        const char* text;
        // Searched for anywhere in the error, so an entry may hold just the beginning of a longer
        // message.
        const char* message;
    } cases[] = {
        {R"({ "tutorials": [ { "level": 0, "steps": [ { "carId": 0, "direction": "Top" } ] }, )",
         "tutorials.json: malformed JSON"},
        {R"({ "lessons": [] })", "tutorials.json: tutorials: missing required member"},
        {R"({ "tutorials": [ { "level": 2, "steps": [ { "carId": 0, "direction": "Top" } ] } ] })",
         "tutorials.json: tutorial 0: level: no level 2"},
        {R"({ "tutorials": [ { "level": 1, "steps": [] } ] })",
         "tutorials.json: tutorial 0: steps: a tutorial needs at least one step"},
        {R"({ "tutorials": [ { "level": 1, "steps": [ { "carId": 1, "direction": "Top" } ] } ] })",
         "tutorials.json: tutorial 0: steps[0].carId: no car 1"},
        {R"({ "tutorials": [ { "level": 0, "steps": [ { "carId": 0, "direction": "Up" } ] } ] })",
         "tutorials.json: tutorial 0: steps[0].direction: \"Up\" is none of"},
        {R"({ "tutorials": [ { "level": 0, "steps": [ { "carId": 0 } ] } ] })",
         "tutorials.json: tutorial 0: steps[0].direction: missing required member"},
        {R"({ "tutorials": [ { "level": 1, "steps": [ { "carId": 0, "direction": "Top" } ] },
                             { "level": 1, "steps": [ { "carId": 0, "direction": "Down" } ] } ] })",
         "tutorials.json: tutorial 1: level: level 1 already has a tutorial"},
        {R"({ "tutorials": [ { "level": 0, "steps": [ { "carId": 0, "direction": 1e400 } ] } ] })",
         "tutorials.json: malformed JSON"},
        // Steps the player could never make, so the tutorial would wait for them for good.
        {R"({ "tutorials": [ { "level": 0, "steps": [ { "carId": 0, "direction": "Top" } ] } ] })",
         "tutorials.json: tutorial 0: steps[0]: car 0 Top: the car is blocked"},
        {R"({ "tutorials": [ { "level": 0, "steps": [ { "carId": 0, "direction": "Left" } ] } ] })",
         "tutorials.json: tutorial 0: steps[0]: car 0 Left: the car has left the lot or does not drive"},
        {R"({ "tutorials": [ { "level": 1, "steps": [ { "carId": 0, "direction": "Top" },
                                                       { "carId": 0, "direction": "Down" } ] } ] })",
         "tutorials.json: tutorial 0: steps[1]: car 0 Down: the car has left the lot"},
    };
    for (const auto& c : cases) {
        const TutorialDatabaseLoadResult result =
            TutorialDatabaseLoader::LoadText(c.text, "tutorials.json", levels);
        // The text is printed on failure because the loop sets no trace that would tell which case
        // went wrong.
        EXPECT_FALSE(result.database) << c.text;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
}

TEST(TutorialDatabaseLoader, ABadFileIsLoggedAndTheGameGoesOnWithoutTutorials) {
    const LevelDatabase levels = Levels();
    // Has to exist before the load, since the errors are logged during that call.
    engine::CaptureLog log;
    const TutorialDatabase db =
        TutorialDatabaseLoader::LoadFileOrEmpty("/nonexistent/tutorials.json", levels);
    EXPECT_TRUE(db.tutorials().empty());
    // Two things must reach the log: the path with the cause, and what it means for the game.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/tutorials.json: cannot be opened"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "playing without tutorials"));
}

}  // namespace
}  // namespace kit
