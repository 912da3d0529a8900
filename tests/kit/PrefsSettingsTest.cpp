/*
 * Checks how settings start from initial values, are overlaid with what a preferences store
 * already holds, and are then read from memory while each change is written through to the store.
 * Most tests put PrefsSettings over an in-memory store that counts its writes; the reload test
 * uses a real SQLite file so that a second set of objects can read what the first one left. The
 * last test feeds LoadInitialValues broken assets and checks both the fallback values and the log.
 * Values is indexed by a key's number, so the order of the keys matters throughout.
 */
#include "kit/PrefsSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "doubles/InMemoryPreferencesStore.h"
#include "engine/Log.h"
#include "services/SqliteDatabase.h"
#include "services/SqlitePreferencesStore.h"

namespace kit {
namespace {

using Key = PrefsSettings::Key;

// Puts a throwaway asset in the temp folder and returns its full path. The unnamed stream is
// destroyed at the end of its statement, so the text is flushed and the file closed before the
// caller loads it. Using a name again overwrites the earlier file.
std::string WriteAsset(const std::string& name, const std::string& text) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("zelbar-kit-" + name);
    std::ofstream(path) << text;
    return path.string();
}

TEST(PrefsSettings, KeysKeepTheirNumbersAndStoreNames) {
    // The rows stand in the order of the enum, because the loop below compares each key's number
    // with its row index. A key added to the enum needs its row at the same position here.
    const std::pair<Key, const char*> table[] = {
        {Key::Vibration, "settings_Vibration"},
        {Key::Volume, "settings_Volume"},
        {Key::CurrentLevelID, "settings_CurrentLevelID"},
        {Key::ActualLevelID, "settings_ActualLevelID"},
        {Key::CarSkinID, "settings_CarSkinID"},
        {Key::EnvironmentSkinID, "settings_EnvironmentSkinID"},
        {Key::CoinsCountID, "settings_CoinsCountID"},
        {Key::KeysCountID, "settings_KeysCountID"},
        {Key::LastKeyPickedLevelID, "settings_LastKeyPickedLevelID"},
    };
    // The bound is kKeyCount rather than the table's length, which ties the table to the class's
    // own count of keys.
    for (int i = 0; i < PrefsSettings::kKeyCount; ++i) {
        EXPECT_EQ(static_cast<int>(table[i].first), i);
        EXPECT_EQ(PrefsSettings::StoreName(table[i].first), table[i].second);
    }
}

TEST(PrefsSettings, FirstLaunchServesTheShippedAssetsValuesWithoutWritingThem) {
    engine::CaptureLog log;
    // The macro is glued to the literal after it by the compiler, so it must itself expand to a
    // string literal.
    const PrefsSettings::Values initial =
        PrefsSettings::LoadInitialValues(ZELBAR_ASSETS_DIR "/config/kit_settings.json");
    // A missing member gives a warning and a bad one an error, so an empty log means the asset
    // names every member with a usable value.
    EXPECT_EQ(log.Lines().size(), 0u);
    doubles::InMemoryPreferencesStore store;
    const PrefsSettings settings(store, initial);
    EXPECT_EQ(settings.GetInt(Key::CurrentLevelID), 0);
    EXPECT_EQ(settings.GetInt(Key::ActualLevelID), 0);
    EXPECT_EQ(settings.GetInt(Key::CarSkinID), 0);
    EXPECT_EQ(settings.GetInt(Key::EnvironmentSkinID), 0);
    EXPECT_EQ(settings.GetInt(Key::CoinsCountID), 100);
    EXPECT_EQ(settings.GetInt(Key::Vibration), 1);
    EXPECT_FLOAT_EQ(settings.GetFloat(Key::Volume), 1.0f);
    // Initial values live in memory only; a store on which nothing was ever set stays empty.
    EXPECT_EQ(store.writes, 0);
}

TEST(PrefsSettings, EveryChangeIsWrittenThroughUnderItsStoreName) {
    doubles::InMemoryPreferencesStore store;
    PrefsSettings settings(store, PrefsSettings::BuiltInInitialValues());
    settings.SetInt(Key::CoinsCountID, 130);
    // The fallback of -1 differs from the value set, so a change stored under another name, or not
    // stored at all, would show here.
    EXPECT_EQ(store.GetInt("settings_CoinsCountID", -1), 130);
    settings.SetFloat(Key::Volume, 0.25f);
    EXPECT_FLOAT_EQ(store.GetFloat("settings_Volume", -1.0f), 0.25f);
    settings.SetInt(Key::ActualLevelID, 7);
    EXPECT_EQ(store.GetInt("settings_ActualLevelID", -1), 7);
    // Three setters, three writes: each change reaches the store once, and the reads in between
    // add nothing to the count.
    EXPECT_EQ(store.writes, 3);
}

// Reads come from memory: a value changed behind the settings' back shows only after a reload.
TEST(PrefsSettings, ReadsAreServedFromWhatWasLoaded) {
    doubles::InMemoryPreferencesStore store;
    // Seeded before the settings are built, because construction is when the stored value replaces
    // the initial one.
    store.SetInt("settings_CoinsCountID", 5);
    const PrefsSettings settings(store, PrefsSettings::BuiltInInitialValues());
    store.SetInt("settings_CoinsCountID", 9);
    EXPECT_EQ(settings.GetInt(Key::CoinsCountID), 5);
    // A second object over the same store loads afresh and sees 9, while the first still answers
    // 5.
    EXPECT_EQ(PrefsSettings(store, PrefsSettings::BuiltInInitialValues()).GetInt(Key::CoinsCountID), 9);
}

TEST(PrefsSettings, ValuesSurviveAReloadFromTheSameDatabaseFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zelbar-kit-prefs-reload";
    // Clears what an interrupted run may have left, so that the values read back can only come
    // from this run.
    std::filesystem::remove_all(dir);
    {
        // The inner scope ends before the file is opened again. Locals go in reverse order, so the
        // settings and the store are gone before the database they use.
        services::SqliteDatabase database(dir);
        services::SqlitePreferencesStore store(database);
        PrefsSettings settings(store, PrefsSettings::BuiltInInitialValues());
        settings.SetInt(Key::CoinsCountID, 42);
        settings.SetInt(Key::CurrentLevelID, 12);
        settings.SetFloat(Key::Volume, 0.5f);
    }
    services::SqliteDatabase database(dir);
    services::SqlitePreferencesStore store(database);
    const PrefsSettings settings(store, PrefsSettings::BuiltInInitialValues());
    EXPECT_EQ(settings.GetInt(Key::CoinsCountID), 42);
    EXPECT_EQ(settings.GetInt(Key::CurrentLevelID), 12);
    EXPECT_FLOAT_EQ(settings.GetFloat(Key::Volume), 0.5f);
    // This key was never set, so the built-in value answers for it even though the database holds
    // other keys.
    EXPECT_EQ(settings.GetInt(Key::CarSkinID), 0);
    std::filesystem::remove_all(dir);
}

TEST(PrefsSettings, ABadAssetIsLoggedAndAnsweredWithBuiltInValues) {
    const PrefsSettings::Values builtIn = PrefsSettings::BuiltInInitialValues();
    {
        engine::CaptureLog log;
        // The coin count can be read before the text breaks off, yet nothing is taken from it: a
        // file that does not parse is refused as a whole.
        EXPECT_EQ(PrefsSettings::LoadInitialValues(WriteAsset("corrupt.json", "{ \"CoinsCountID\": 5,")),
                  builtIn);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "zelbar-kit-corrupt.json: malformed JSON"));
    }
    {
        engine::CaptureLog log;
        EXPECT_EQ(PrefsSettings::LoadInitialValues("/nonexistent/kit_settings.json"), builtIn);
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, "/nonexistent/kit_settings.json: cannot be opened"));
    }
    {
        // One bad member costs only that member; the others are still the asset's.
        engine::CaptureLog log;
        // The coin count has the wrong type and 2.5 is refused rather than rounded, so both fall
        // back to built-in values. A member that is present but wrong is an error; one that is
        // absent is only a warning.
        const PrefsSettings::Values values = PrefsSettings::LoadInitialValues(
            WriteAsset("partly.json", R"({ "CoinsCountID": "lots", "CarSkinID": 2.5, "Volume": 0.5 })"));
        EXPECT_EQ(values[static_cast<int>(Key::CoinsCountID)], 100);
        EXPECT_EQ(values[static_cast<int>(Key::CarSkinID)], 0);
        EXPECT_EQ(values[static_cast<int>(Key::Volume)], 0.5);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CoinsCountID: must be an integer"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CarSkinID: must be an integer"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "EnvironmentSkinID: missing"));
    }
    {
        // Numbers past what the game can hold: a whole file beyond a double, or members past
        // their own range, each answered with the built-in value.
        engine::CaptureLog log;
        // The largest double is about 1.8e308, so 1e400 fails while the text is parsed and the
        // whole file counts as malformed.
        EXPECT_EQ(PrefsSettings::LoadInitialValues(WriteAsset("huge.json", R"({ "CoinsCountID": 1e400 })")),
                  builtIn);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "zelbar-kit-huge.json: malformed JSON"));
        // All three numbers parse, so each is judged by itself: 2147483647 fits an int but is over
        // the limit of 1000000, -1 is below 0, and 1e300 is a valid double but no valid volume.
        const PrefsSettings::Values values = PrefsSettings::LoadInitialValues(WriteAsset(
            "ranges.json", R"({ "CoinsCountID": 2147483647, "ActualLevelID": -1, "Volume": 1e300 })"));
        EXPECT_EQ(values[static_cast<int>(Key::CoinsCountID)], 100);
        EXPECT_EQ(values[static_cast<int>(Key::ActualLevelID)], 0);
        EXPECT_EQ(values[static_cast<int>(Key::Volume)], 1);
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, "CoinsCountID: must be an integer from 0 to 1000000"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ActualLevelID: must be an integer from 0"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Volume: must be a number"));
    }
}

}  // namespace
}  // namespace kit
