/*
 * Checks that settings load from the shipped file, that faulty text yields no settings but an
 * error naming the file and member, and that an unreadable file falls back to built-in values.
 * LoadFile and LoadText return either settings or an error for the caller to inspect, while
 * LoadFileOrBuiltIn returns usable settings and puts the error in the log.
 */
#include "kit/GameConfigurationsLoader.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace kit {
namespace {

TEST(GameConfigurationsLoader, TheShippedAssetLoadsThreeBumpStages) {
    const GameConfigurationsLoadResult result =
        GameConfigurationsLoader::LoadFile(ZELBAR_ASSETS_DIR "/config/game_configurations.json");
    // Stops here on a failed load, since the next line dereferences the result.
    ASSERT_TRUE(result.configurations) << result.error;
    const GameConfigurations& config = *result.configurations;
    EXPECT_FLOAT_EQ(config.MaxSpeed(), 18.0f);
    EXPECT_FLOAT_EQ(config.Acceleration(), 60.0f);
    ASSERT_EQ(config.CollisionData().size(), 3u);
    EXPECT_EQ(config.CollisionData()[2].EaseFunction(), engine::Ease::OutBack);
    EXPECT_FLOAT_EQ(config.CollisionData()[0].Duration(), 0.08f);
    EXPECT_FLOAT_EQ(config.CollisionData()[1].Offset(), -4.0f);
}

TEST(GameConfigurationsLoader, BadSettingsNameTheFileAndMember) {
    // Several texts also have an empty collisionData, which is refused on its own, so they pin
    // that maxSpeed and acceleration are reported before it. The two huge numbers fail at
    // different stages: 1e400 does not fit a double and is refused as malformed JSON, while 1e300
    // parses and is then found out of range for its member.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "acceleration": 60, "collisionData": [] })", "maxSpeed: missing"},
        {R"({ "maxSpeed": 0, "acceleration": 60, "collisionData": [] })", "maxSpeed: must be above 0"},
        // A car as fast as this would never stop on the lot.
        {R"({ "maxSpeed": 1e38, "acceleration": 60, "collisionData": [] })",
         "maxSpeed: must be above 0 and at most 100"},
        {R"({ "maxSpeed": 18, "acceleration": 1e300, "collisionData": [] })",
         "acceleration: number out of range"},
        {R"({ "maxSpeed": 1e400, "acceleration": 60, "collisionData": [] })", "malformed JSON"},
        {R"({ "maxSpeed": 18, "acceleration": 60, "collisionData": [ { "easeFunction": "Linear", "duration": 1, "offset": 720 } ] })",
         "collisionData[0].offset: must be from -90 to 90"},
        {R"({ "maxSpeed": 18, "acceleration": "fast", "collisionData": [] })",
         "acceleration: must be a number"},
        {R"({ "maxSpeed": 18, "acceleration": 60, "collisionData": [] })",
         "collisionData: needs at least one"},
        {R"({ "maxSpeed": 18, "acceleration": 60, "collisionData": [ { "easeFunction": "Wobble", "duration": 1, "offset": 2 } ] })",
         "collisionData[0].easeFunction: unknown curve"},
        {R"({ "maxSpeed": 18, "acceleration": 60, "collisionData": [ { "easeFunction": "Linear", "duration": -1, "offset": 2 } ] })",
         "collisionData[0].duration"},
        {R"({ "maxSpeed": 18, "acceleration": 60, "collisionData": [ { "easeFunction": "Linear", "duration": 3e9, "offset": 2 } ] })",
         "collisionData[0].duration: must be from 0 to 5"},
        {R"({ "maxSpeed": 18, "acceleration": 60, "collisionData": [ { "easeFunction": "Linear", "duration": 1 } ] })",
         "collisionData[0].offset: missing"},
        {R"({ "maxSpeed": 18, )", "malformed JSON"},
    };
    for (const auto& [json, fragment] : cases) {
        const GameConfigurationsLoadResult result = GameConfigurationsLoader::LoadText(json, "cfg.json");
        EXPECT_FALSE(result.configurations) << fragment;
        // The file name is joined directly to the fragment, so the member must follow it at once,
        // as in "cfg.json: maxSpeed: missing".
        EXPECT_NE(result.error.find(std::string("cfg.json: ") + fragment), std::string::npos) << result.error;
    }
}

TEST(GameConfigurationsLoader, AnUnreadableAssetIsLoggedAndTheBuiltInSettingsAreUsed) {
    // Must exist before the load, as the error is written during that call.
    engine::CaptureLog log;
    const GameConfigurations config = GameConfigurationsLoader::LoadFileOrBuiltIn("/nonexistent/cfg.json");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/cfg.json: cannot be opened"));
    // The same top speed and number of stages as the shipped asset, so a lost file leaves these
    // values unchanged.
    EXPECT_FLOAT_EQ(config.MaxSpeed(), 18.0f);
    EXPECT_EQ(config.CollisionData().size(), 3u);
}

}  // namespace
}  // namespace kit
