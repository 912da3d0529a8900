/*
 * Checks how skin files become the products on sale. AddFromJson accepts or refuses one file at a
 * time into a SkinFiles, SkinProducts::From turns the accepted ones into lists, and LoadFolder
 * does this for a directory and fills an empty kind with a built-in skin. The tests run this on
 * the shipped folder, on a table of unusable texts, on names in one or two languages, and on a
 * folder where nothing can be used. A refusal must leave a log entry that names the file.
 */
#include "kit/SkinProducts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"

namespace kit {
namespace {

TEST(StoreSkinProducts, TheShippedSkinsAreAllOnSaleWithTheMeshesThePoolsCopy) {
    engine::CaptureLog log;
    const SkinProducts products = SkinProducts::LoadFolder(ZELBAR_ASSETS_DIR "/skins");
    // On failure the first logged line goes into the message; the check for empty keeps front()
    // from being called on an empty list.
    EXPECT_EQ(log.Lines().size(), 0u) << (log.Lines().empty() ? "" : log.Lines().front().text);
    // ASSERT for both counts, since the lines below index into the lists.
    ASSERT_EQ(products.carSkins.size(), 4u);
    ASSERT_EQ(products.environmentSkins.size(), 3u);
    for (std::size_t i = 1; i < products.carSkins.size(); ++i) {
        // Strictly less, so two skins with the same id fail as well.
        EXPECT_LT(products.carSkins[i - 1].id, products.carSkins[i].id) << "sorted by id";
    }

    const CarSkinProduct& classic = products.carSkins.front();
    EXPECT_EQ(classic.id, 0);
    EXPECT_EQ(classic.price, 0);
    ASSERT_EQ(classic.movableGameObjects.size(), 2u);
    // A mesh id is made of the kind, the skin's id and the model's index: the second model of skin
    // 0 is car:0:1.
    EXPECT_EQ(classic.movableGameObjects[1].meshId, "car:0:1");
    EXPECT_EQ(classic.movableGameObjects[0].colorVariants, 6) << "one variant per body colour";

    for (const CarSkinProduct& car : products.carSkins) {
        EXPECT_NE(car.name.find('|'), std::string::npos) << car.name << ": named in both languages";
    }
    for (const EnvironmentSkinProduct& environment : products.environmentSkins) {
        EXPECT_NE(environment.name.find('|'), std::string::npos)
            << environment.name << ": named in both languages";
    }
    const EnvironmentSkinProduct& seaside = products.environmentSkins[1];
    EXPECT_EQ(seaside.name, "کنار دریا|Seaside");
    EXPECT_EQ(seaside.price, 300);
    ASSERT_EQ(seaside.obstacleModels.size(), 6u);
    // The same pattern for obstacles: environment 1, model 5.
    EXPECT_EQ(seaside.obstacleModels[5].ObstaclePrefab(), "obstacle:1:5");
    // MotionOf takes the obstacle's index in the model list, so reordering the obstacles in the
    // shipped file changes these answers.
    EXPECT_EQ(seaside.MotionOf(0), ObstacleMotion::None);
    EXPECT_EQ(seaside.MotionOf(4), ObstacleMotion::Pace);  // walker
    EXPECT_EQ(seaside.MotionOf(5), ObstacleMotion::Spin);  // rotating barrier
}

// A car model that passes every check, with style, footprint and a body colour in the long form.
// Tests wrap it where the model is not what they examine.
constexpr const char* kSedan = R"({"style": "sedan", "footprint": [1, 2], "body": ["#ffffff"]})";

// Builds the text of a car file. Name and models are pasted in unescaped, so both must already be
// valid JSON, and models may be empty or a comma-separated list. The price is left out, which a
// file may do.
std::string CarFile(int id, const std::string& name, const std::string& models) {
    return R"({"type": "car", "id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "models": [)" +
           models + "]}";
}

TEST(StoreSkinProducts, AnUnusableFileIsLoggedAndLeftOutWhileTheOthersStayOnSale) {
    // Uses id 3 while the broken texts use 1 or -1, so only the case that repeats this very text
    // can fail for a clashing id.
    const std::string good =
        R"({"type": "car", "id": 3, "name": "Good", "price": 10, "models": [)" + std::string(kSedan) + "]}";
    // The last field is a piece of the expected error, which shows that the text was refused for
    // the intended reason and not for some other one.
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"not JSON", "{ nope", "bad.json"},
        {"a number beyond a double", R"({"type": "car", "id": 1, "name": "N", "price": 1e400})",
         "malformed JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"unknown type", R"({"type": "boat", "id": 1, "name": "B"})", "boat"},
        {"no name", R"({"type": "car", "id": 1, "models": [{"body": ["#fff"]}]})", "name"},
        {"negative price",
         R"({"type": "car", "id": 1, "name": "N", "price": -5, "models": [{"body": ["#fff"]}]})", "price"},
        {"price past the bound",
         R"({"type": "car", "id": 1, "name": "N", "price": 2147483647, "models": [{"body": ["#fff"]}]})",
         "price: must be at most 1000000"},
        {"negative id", R"({"type": "environment", "id": -1, "name": "N", "obstacles": [{"kind": "cone"}]})",
         "id"},
        {"no models", R"({"type": "car", "id": 1, "name": "N", "models": []})", "models"},
        {"model without colours", CarFile(1, "N", R"({"style": "van", "footprint": [1, 2], "body": []})"),
         "body"},
        {"obstacle without kind", R"({"type": "environment", "id": 1, "name": "N", "obstacles": [{}]})",
         "kind"},
        {"id used twice", good, "used twice"},
        // What the lot could not draw is not sold either.
        {"unknown style", CarFile(1, "N", R"({"style": "tank", "footprint": [1, 2], "body": ["#ffffff"]})"),
         "style"},
        {"short colour", CarFile(1, "N", R"({"style": "van", "footprint": [1, 2], "body": ["#fff"]})"),
         "#rrggbb"},
        {"no footprint", CarFile(1, "N", R"({"style": "van", "body": ["#ffffff"]})"), "footprint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkinFiles files;
        // Added before the log capture starts, so what is captured concerns the bad file alone.
        ASSERT_TRUE(files.AddFromJson(good, "good.json"));
        engine::CaptureLog log;
        EXPECT_FALSE(files.AddFromJson(c.text, "bad.json"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad.json")) << "names the file";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        const SkinProducts products = SkinProducts::From(files);
        ASSERT_EQ(products.carSkins.size(), 1u);
        EXPECT_EQ(products.carSkins.front().name, "Good");
        // From adds no built-in skins, unlike LoadFolder, so a kind without files stays empty
        // here.
        EXPECT_TRUE(products.environmentSkins.empty());
    }
}

TEST(StoreSkinProducts, ANameWithOneLanguageLeftEmptyShowsTheOtherInBoth) {
    // The name is split at the bar and each side trimmed. When one side is blank, the other is
    // kept alone and a warning names the file: " |Taxi" becomes "Taxi". A name without a bar is
    // kept as it is, without a warning.
    const struct {
        const char* stored;
        const char* kept;
        bool warned;
    } cases[] = {
        {"تاکسی|Taxi", "تاکسی|Taxi", false},
        {"Taxi", "Taxi", false},  // a plain name reads the same in both languages
        {" |Taxi", "Taxi", true},
        {"تاکسی | ", "تاکسی", true},
        {"تاکسی||Taxi", "تاکسی", true},  // the English part ends at a second bar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SkinFiles files;
        engine::CaptureLog log;
        ASSERT_TRUE(files.AddFromJson(CarFile(2, c.stored, kSedan), "taxi.json"));
        EXPECT_EQ(SkinProducts::From(files).carSkins.front().name, c.kept);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "taxi.json"), c.warned);
    }
    SkinFiles files;
    engine::CaptureLog log;
    // With both sides blank there is nothing to show, so the file is refused instead of warned
    // about.
    EXPECT_FALSE(files.AddFromJson(CarFile(2, " | ", kSedan), "blank.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "name"));
}

// Covers a file that does not parse and a link that is refused, which together leave nothing to
// sell. The folder must then still yield one free skin of each kind with something to draw.
TEST(StoreSkinProducts, AFolderWithoutUsableSkinsStillSellsAFreeBuiltInOfEachKind) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zelbar-kit-no-skins";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "broken.json") << "{";
    // A good skin file, but reached through a link that leaves the folder.
    const std::filesystem::path elsewhere =
        std::filesystem::temp_directory_path() / "zelbar-kit-elsewhere.json";
    // The content would be accepted if read directly, so its absence from the products is due to
    // the link alone.
    std::ofstream(elsewhere) << R"({"type": "car", "id": 3, "name": "Far", "models": [)" << kSedan << "]}";
    // Creating a link throws if the name is taken, so one left by an interrupted run is removed
    // first.
    std::filesystem::remove(folder / "linked.json");
    std::filesystem::create_symlink(elsewhere, folder / "linked.json");
    engine::CaptureLog log;
    const SkinProducts products = SkinProducts::LoadFolder(folder.string());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "linked.json: refused: it leads outside the folder"));
    ASSERT_EQ(products.carSkins.size(), 1u);
    ASSERT_EQ(products.environmentSkins.size(), 1u);
    // The linked file has id 3; id 0 shows that this car is the built-in one.
    EXPECT_EQ(products.carSkins.front().id, 0);
    EXPECT_EQ(products.carSkins.front().price, 0);
    EXPECT_FALSE(products.carSkins.front().movableGameObjects.empty());
    EXPECT_FALSE(products.environmentSkins.front().obstacleModels.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "built-in"));
    // Removing the folder deletes the link but not the file it points to, which is why that file
    // is deleted separately.
    std::filesystem::remove_all(folder);
    std::filesystem::remove(elsewhere);
}

}  // namespace
}  // namespace kit
