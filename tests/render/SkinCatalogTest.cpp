// Skin files are data the store and the renderer share: a broken one must be logged and left
// out without taking the good ones with it, and the lot must stay drawable whatever happens.

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "render/skins/SkinCatalog.h"

namespace render {
namespace {

// Runs skin JSON through kit::SkinFiles and SkinCatalog, first from strings and then from files in
// a temporary folder. AddFromJson takes the text and a name to use in the log, and returns false
// with a logged error when it refuses the text. Accepted skins gather in the SkinFiles, which is
// moved into a catalog to be looked up by id. The good samples are shared by several tests, and
// the reading test repeats their values, so the two must change together.
constexpr const char* kGoodCar = R"({"type": "car", "id": 7, "name": "Test", "price": 120,
  "models": [{"style": "pickup", "footprint": [1, 3], "body": ["#ff0000", "#00FF80"], "glass": "#000000"}]})";

// Leaves out the price and names a single colour, so the reading test can check what missing
// entries become.
constexpr const char* kGoodEnvironment = R"({"type": "environment", "id": 4, "name": "Test lot",
  "colors": {"lot": "#102030"}, "props": "pines",
  "obstacles": [{"kind": "walker", "footprint": [1, 1]}, {"kind": "barrier", "footprint": [2, 1]}]})";

TEST(SkinCatalogTest, ReadsBothKindsOfSkin) {
    kit::SkinFiles files;
    ASSERT_TRUE(files.AddFromJson(kGoodCar, "car"));
    ASSERT_TRUE(files.AddFromJson(kGoodEnvironment, "environment"));
    // The skins are moved out of files here, so the checks from this point on go through the
    // catalog.
    const SkinCatalog catalog(std::move(files));

    const CarSkin* car = catalog.FindCarSkin(7);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name, "Test");
    EXPECT_EQ(car->price, 120);
    ASSERT_EQ(car->models.size(), 1u);
    EXPECT_EQ(car->models[0].style, CarStyle::Pickup);
    EXPECT_EQ(car->models[0].footprint, glm::ivec2(1, 3));
    ASSERT_EQ(car->models[0].body.size(), 2u);
    // The sample mixes lower and upper case hex digits, and both must be read. #00FF80 is 0, 255
    // and 128, which over 255 gives 0, 1 and about 0.502.
    EXPECT_EQ(car->models[0].body[1], glm::vec3(0.0f, 1.0f, 128.0f / 255.0f));
    EXPECT_EQ(car->models[0].glass, glm::vec3(0.0f));

    const EnvironmentSkin* environment = catalog.FindEnvironmentSkin(4);
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->price, 0);  // no price: free
    EXPECT_EQ(environment->props, PropKind::Pines);
    // The bytes of #102030 are 16, 32 and 48 in decimal, scaled to the range 0 to 1.
    EXPECT_EQ(environment->colors.lot, glm::vec3(16.0f, 32.0f, 48.0f) / 255.0f);
    EXPECT_EQ(environment->colors.road, EnvironmentColors{}.road);  // unnamed colours keep their default
    ASSERT_EQ(environment->obstacles.size(), 2u);
    EXPECT_EQ(environment->obstacles[0].kind, ObstacleKind::Walker);
    EXPECT_EQ(environment->obstacles[1].footprint, glm::ivec2(2, 1));
    // Id 4 is in the catalog, but as an environment. Cars and environments are looked up
    // separately, so an id of one kind must not find the other.
    EXPECT_EQ(catalog.FindCarSkin(4), nullptr);
}

TEST(SkinCatalogTest, RejectsUnusableFilesWithAReason) {
    // The reason is a fragment to look for in the log, not the whole message. Most begin with the
    // path of the offending entry, counted from zero, so models[0].body[0] is the first body
    // colour of the first model.
    struct Case {
        const char* json;
        const char* reason;
    };
    // Some entries have more than one thing wrong: the car with id -1 has no models either. The
    // test asks only that the expected reason is among the logged errors, so when adding a case,
    // keep the rest of the skin valid if the reason must stand alone.
    const Case cases[] = {
        {"{not json", "malformed JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"type": "boat", "id": 1, "name": "x"})",
         "type: must be \"car\" or \"environment\", not \"boat\""},
        {R"({"type": 3, "id": 1, "name": "x"})", "type: must be a string"},
        {R"({"type": "car", "name": "x", "models": []})", "id: missing"},
        {R"({"type": "car", "id": -1, "name": "x"})", "id: must not be negative"},
        {R"({"type": "car", "id": 1, "name": ""})", "name: must not be empty"},
        {R"({"type": "car", "id": 1, "name": "x", "price": -5})", "price: must not be negative"},
        {R"({"type": "car", "id": 1, "name": "x", "price": "5"})", "price: must be an integer"},
        {R"({"type": "car", "id": 1, "name": "x", "models": []})", "models: needs at least one entry"},
        {R"({"type": "car", "id": 1, "name": "x", "models": [{"style": "tank", "footprint": [1, 2], "body": ["#000000"]}]})",
         "models[0].style: \"tank\" is not one of sedan"},
        {R"({"type": "car", "id": 1, "name": "x", "models": [{"style": 5, "footprint": [1, 2], "body": ["#000000"]}]})",
         "models[0].style: must be a string"},
        {R"({"type": "car", "id": 1, "name": "x", "models": [{"style": "van", "footprint": [0, 2], "body": ["#000000"]}]})",
         "models[0].footprint: must be [across, along]"},
        {R"({"type": "car", "id": 1, "name": "x", "models": [{"style": "van", "footprint": [1], "body": ["#000000"]}]})",
         "models[0].footprint: must be an array of two"},
        {R"({"type": "car", "id": 1, "name": "x", "models": [{"style": "van", "footprint": [1, 2], "body": []}]})",
         "models[0].body: needs at least one entry"},
        {R"({"type": "car", "id": 1, "name": "x", "models": [{"style": "van", "footprint": [1, 2], "body": ["red"]}]})",
         "models[0].body[0]: \"red\" is not a #rrggbb colour"},
        {R"({"type": "car", "id": 1, "name": "x", "models": [{"style": "van", "footprint": [1, 2], "body": ["#00000g"]}]})",
         "is not a #rrggbb"},
        {R"({"type": "car", "id": 1, "name": "x", "models": [{"style": "van", "footprint": [1, 2], "body": ["#000000"], "trim": 3}]})",
         "models[0].trim: must be a \"#rrggbb\" colour"},
        {R"({"type": "environment", "id": 1, "name": "x", "obstacles": []})",
         "obstacles: needs at least one entry"},
        {R"({"type": "environment", "id": 1, "name": "x", "colors": [], "obstacles": [{"kind": "cone", "footprint": [1, 1]}]})",
         "colors: must be an object"},
        {R"({"type": "environment", "id": 1, "name": "x", "props": "cacti", "obstacles": [{"kind": "cone", "footprint": [1, 1]}]})",
         "props: \"cacti\" is not one of"},
        {R"({"type": "environment", "id": 1, "name": "x", "obstacles": [{"kind": "wall", "footprint": [1, 1]}]})",
         "obstacles[0].kind: \"wall\" is not one of"},
    };
    for (const Case& c : cases) {
        // A new log and a new set of files for each case keep an earlier message from satisfying a
        // later check, and let the two emptiness checks speak for this text alone.
        engine::CaptureLog log;
        kit::SkinFiles files;
        EXPECT_FALSE(files.AddFromJson(c.json, "skin.json")) << c.json;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason)) << c.json;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "skin.json")) << c.json;
        // A refused text must leave nothing half read behind, in the list of its own kind or in
        // the other.
        EXPECT_TRUE(files.carSkins.empty());
        EXPECT_TRUE(files.environmentSkins.empty());
    }
}

TEST(SkinCatalogTest, SecondSkinWithTheSameIdIsLeftOut) {
    engine::CaptureLog log;
    kit::SkinFiles files;
    ASSERT_TRUE(files.AddFromJson(kGoodCar, "first.json"));
    // The text is the same and only the file name differs, so the id is what gets the second one
    // refused. The skin that came first stays.
    EXPECT_FALSE(files.AddFromJson(kGoodCar, "second.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "id 7 is used twice"));
    EXPECT_EQ(files.carSkins.size(), 1u);
}

// Gives each test a folder of its own under the system's temporary directory, made before the test
// and removed with its contents afterwards. The test's name is part of the folder's name, which
// keeps the tests of this fixture out of each other's files.
class SkinFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("zelbar-skins-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // The stream is a temporary that closes at the end of the statement, so the text is on file
    // before LoadFolder reads it. Writing to a name again replaces the earlier text.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }

    std::filesystem::path folder_;
};

TEST_F(SkinFolderTest, BrokenFileIsSkippedAndTheRestLoads) {
    Write("a-car.json", kGoodCar);
    // The text stops in the middle of the object. By name the file falls between the two good
    // ones, so a loader going in that order and giving up at the first failure would miss the
    // environment.
    Write("b-broken.json", "{\"type\": \"car\", ");
    Write("c-environment.json", kGoodEnvironment);
    Write("notes.txt", "not a skin");
    engine::CaptureLog log;
    const SkinCatalog catalog = SkinCatalog::LoadFolder(folder_.string());
    EXPECT_EQ(catalog.CarSkins().size(), 1u);
    EXPECT_EQ(catalog.EnvironmentSkins().size(), 1u);
    // Exactly one error also means that notes.txt, which is no skin, is passed over without an
    // error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "b-broken.json"));
}

TEST_F(SkinFolderTest, MissingOrEmptyFolderFallsBackToBuiltInSkins) {
    // The first folder exists but is empty, and the second was never created. Both must lead to
    // the same result.
    for (const std::string& folder : {folder_.string(), (folder_ / "absent").string()}) {
        engine::CaptureLog log;
        const SkinCatalog catalog = SkinCatalog::LoadFolder(folder);
        ASSERT_EQ(catalog.CarSkins().size(), 1u);
        ASSERT_EQ(catalog.EnvironmentSkins().size(), 1u);
        // The fallback must be usable and not just present: a car with at least one model, and an
        // environment with at least one obstacle.
        EXPECT_FALSE(catalog.CarSkins()[0].models.empty());
        EXPECT_FALSE(catalog.EnvironmentSkins()[0].obstacles.empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "built-in"));
    }
}

}  // namespace
}  // namespace render
