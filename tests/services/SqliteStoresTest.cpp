#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "services/SqliteDatabase.h"
#include "services/SqlitePreferencesStore.h"
#include "services/SqliteSaveDataStore.h"
#include "services/TempDirectory.h"

namespace services {
namespace {

using engine::CaptureLog;
using engine::LogLevel;
using platform::LanguageType;
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(fs::exists(path) ? fs::file_size(path) : 0, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs PRAGMA quick_check on the file with a connection of its own.
std::string QuickCheck(const fs::path& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// The moved-aside copy of the database in `directory`, or an empty path.
fs::path FindAside(const fs::path& directory) {
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with(std::string(SqliteDatabase::kFileName) + ".corrupt-") && !companion) {
            return entry.path();
        }
    }
    return {};
}

// A database of ours holding many rows, closed (so fully written into the one file).
std::string BuildFilledDatabase(const fs::path& directory) {
    {
        SqliteDatabase db(directory);
        SqliteSaveDataStore store(db);
        for (int i = 0; i < 400; ++i) {
            store.SaveString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
        }
    }
    return ReadBytes(directory / SqliteDatabase::kFileName);
}

TEST(SqliteStores, ValuesSurviveClosingAndReopening) {
    TempDirectory dir;
    const fs::path dataDir = dir.Path() / "player" / "data";  // parents are created
    const std::string hostileKey = "x'); DROP TABLE save_data; --";
    {
        SqliteDatabase db(dataDir);
        ASSERT_FALSE(db.InMemory());
        SqliteSaveDataStore save(db);
        SqlitePreferencesStore prefs(db);
        save.SaveBool("Rated", true);
        save.SaveInt("SpinnerCount", 5);
        save.SaveInt("SpinnerCount", -3);  // replaces
        save.SaveFloat("progressAmount", 0.1f);
        save.SaveString("IAds", "[{\"Name\":\"پارکینگ\"}]");
        save.SaveString("empty", "");
        save.SaveLanguage("Language", LanguageType::Persian);
        save.SaveRecordJson("ConfSetting", "{\"spinnercycle\":30}");
        save.SaveInt(hostileKey, 1);
        prefs.SetInt("settings_CoinsCountID", 250);
        prefs.SetFloat("settings_Volume", -2.5f);
        prefs.SetString("device_id", "3f1c");
        prefs.SetInt("Language", 99);  // the two stores have separate key spaces
    }
    SqliteDatabase db(dataDir);
    SqliteSaveDataStore save(db);
    SqlitePreferencesStore prefs(db);
    EXPECT_TRUE(save.LoadBool("Rated", false));
    EXPECT_EQ(save.LoadInt("SpinnerCount", 0), -3);
    EXPECT_EQ(save.LoadFloat("progressAmount", 0.0f), 0.1f);
    EXPECT_EQ(save.LoadString("IAds", ""), "[{\"Name\":\"پارکینگ\"}]");
    EXPECT_TRUE(save.HasKey("empty"));
    EXPECT_EQ(save.LoadString("empty", "default"), "");
    EXPECT_EQ(save.LoadLanguage("Language", LanguageType::English), LanguageType::Persian);
    EXPECT_EQ(save.LoadRecordJson("ConfSetting", "{}"), "{\"spinnercycle\":30}");
    EXPECT_EQ(save.LoadInt(hostileKey, 0), 1);
    EXPECT_EQ(prefs.GetInt("settings_CoinsCountID", 0), 250);
    EXPECT_EQ(prefs.GetFloat("settings_Volume", 0.0f), -2.5f);
    EXPECT_EQ(prefs.GetString("device_id", ""), "3f1c");
    EXPECT_EQ(prefs.GetInt("Language", 0), 99);
    EXPECT_FALSE(prefs.HasKey("Rated"));
}

TEST(SqliteStores, AbsentKeysGiveTheNamedDefaultQuietly) {
    TempDirectory dir;
    CaptureLog log;
    SqliteDatabase db(dir.Path());
    SqliteSaveDataStore save(db);
    SqlitePreferencesStore prefs(db);
    EXPECT_FALSE(save.HasKey("FirstLunch"));
    EXPECT_TRUE(save.LoadBool("FirstLunch", true));
    EXPECT_EQ(save.LoadInt("UnlockSpinner", 7), 7);
    EXPECT_EQ(save.LoadFloat("progressAmount", 0.5f), 0.5f);
    EXPECT_EQ(save.LoadString("IAds", "none"), "none");
    EXPECT_EQ(save.LoadLanguage("Language", LanguageType::Persian), LanguageType::Persian);
    EXPECT_EQ(save.LoadRecordJson("ConfSetting", "{}"), "{}");
    EXPECT_EQ(prefs.GetInt("remove_ads", 0), 0);
    EXPECT_EQ(prefs.GetFloat("volume", 1.0f), 1.0f);
    EXPECT_EQ(prefs.GetString("device_id", "unset"), "unset");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SqliteStores, AValueLoadedAsAnotherTypeGivesTheDefaultWithAWarning) {
    TempDirectory dir;
    SqliteDatabase db(dir.Path());
    SqliteSaveDataStore save(db);
    SqlitePreferencesStore prefs(db);
    save.SaveInt("int", 1);
    save.SaveBool("bool", true);
    save.SaveString("string", "1");
    save.SaveRecordJson("record", "{}");
    save.SaveLanguage("language", LanguageType::English);
    prefs.SetInt("int", 1);
    prefs.SetString("string", "2.5");

    struct Case {
        const char* what;
        std::function<bool()> givesDefault;
    };
    const std::vector<Case> cases = {
        {"int as bool", [&] { return save.LoadBool("int", false) == false; }},
        {"bool as int", [&] { return save.LoadInt("bool", 42) == 42; }},
        {"string as int", [&] { return save.LoadInt("string", 42) == 42; }},
        {"int as float", [&] { return save.LoadFloat("int", 4.5f) == 4.5f; }},
        {"string as record", [&] { return save.LoadRecordJson("string", "{}") == "{}"; }},
        {"record as string", [&] { return save.LoadString("record", "d") == "d"; }},
        {"int as language",
         [&] { return save.LoadLanguage("int", LanguageType::Persian) == LanguageType::Persian; }},
        {"language as int", [&] { return save.LoadInt("language", 42) == 42; }},
        {"preference int as string", [&] { return prefs.GetString("int", "d") == "d"; }},
        {"preference string as float", [&] { return prefs.GetFloat("string", 4.5f) == 4.5f; }},
    };
    for (const Case& c : cases) {
        CaptureLog log;
        EXPECT_TRUE(c.givesDefault()) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.what;
    }
    EXPECT_TRUE(save.HasKey("int"));  // a mismatch never removes the value
    EXPECT_EQ(save.LoadInt("int", 0), 1);
}

// What another program (or a damaged file) may have left under our own type codes.
TEST(SqliteStores, AStoredValueOutsideItsTypeGivesTheDefaultWithAWarning) {
    TempDirectory dir;
    SqliteDatabase db(dir.Path());
    SqliteSaveDataStore save(db);
    SqlitePreferencesStore prefs(db);
    const std::string rows =
        std::string("INSERT INTO ") + SqliteDatabase::kSaveDataTable +
        " (key, kind, value) VALUES ('above', 1, 2147483648), ('below', 1, -2147483649), ('real', 1, 9e99),"
        " ('text', 1, 'seven'), ('blob', 4, x'01'), ('huge', 2, 1e300), ('number', 3, 5);" +
        "INSERT INTO " + SqliteDatabase::kPreferencesTable +
        " (key, kind, value) VALUES ('settings_CoinsCountID', 1, 2147483648), ('text', 1, '12');";
    ASSERT_EQ(sqlite3_exec(db.Handle(), rows.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);

    struct Case {
        const char* what;
        std::function<bool()> givesDefault;
    };
    const std::vector<Case> cases = {
        {"2^31 as an int", [&] { return save.LoadInt("above", 42) == 42; }},
        {"below -2^31 as an int", [&] { return save.LoadInt("below", 42) == 42; }},
        {"a real under an int", [&] { return save.LoadInt("real", 42) == 42; }},
        {"a text under an int", [&] { return save.LoadInt("text", 42) == 42; }},
        {"a blob under a bool", [&] { return save.LoadBool("blob", false) == false; }},
        {"1e300 as a float", [&] { return save.LoadFloat("huge", 4.5f) == 4.5f; }},
        {"a number under a string", [&] { return save.LoadString("number", "d") == "d"; }},
        {"2^31 coins", [&] { return prefs.GetInt("settings_CoinsCountID", 100) == 100; }},
        {"a text under a preference int", [&] { return prefs.GetInt("text", 42) == 42; }},
    };
    for (const Case& c : cases) {
        CaptureLog log;
        EXPECT_TRUE(c.givesDefault()) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.what;
    }
}

// The child saves keys 0, 1, 2, ... and reports each index once SaveInt has returned; it is killed
// in the middle of the stream. Whatever it reported must be in the file.
TEST(SqliteStores, EverySetThatReturnedSurvivesSigkill) {
    TempDirectory dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        SqliteDatabase db(dir.Path());
        SqliteSaveDataStore store(db);
        for (std::int32_t i = 0; i < 1000000; ++i) {
            store.SaveInt("key" + std::to_string(i), i);
            if (write(fds[1], &i, sizeof i) != sizeof i) {
                _exit(2);
            }
        }
        _exit(0);
    }
    close(fds[1]);
    std::vector<std::int32_t> returned;
    std::int32_t index = 0;
    while (returned.size() < 200 && read(fds[0], &index, sizeof index) == sizeof index) {
        returned.push_back(index);
    }
    kill(child, SIGKILL);
    // Reports already in the pipe belong to sets that returned before the kill.
    while (read(fds[0], &index, sizeof index) == sizeof index) {
        returned.push_back(index);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before the kill";
    ASSERT_GE(returned.size(), 200u);

    EXPECT_EQ(QuickCheck(dir.Path() / SqliteDatabase::kFileName), "ok");
    CaptureLog log;
    SqliteDatabase db(dir.Path());
    SqliteSaveDataStore store(db);
    int lost = 0;
    for (std::size_t i = 0; i < returned.size(); ++i) {
        EXPECT_EQ(returned[i], static_cast<std::int32_t>(i));
        lost += store.LoadInt("key" + std::to_string(returned[i]), -1) == returned[i] ? 0 : 1;
    }
    EXPECT_EQ(lost, 0) << "of " << returned.size() << " sets that had returned";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(SqliteStores, AnUnreadableDatabaseIsMovedAsideAndANewOneStarted) {
    struct Case {
        const char* what;
        std::function<std::string(const fs::path& scratch)> bytes;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const fs::path&) {
             std::string bytes;
             for (int i = 0; i < 300; ++i) {
                 bytes += "not a database \x01\xfe ";
             }
             return bytes;
         }},
        {"truncated file",
         [](const fs::path& scratch) {
             const std::string full = BuildFilledDatabase(scratch);
             return full.substr(0, full.size() / 2);
         }},
        {"damaged pages",
         [](const fs::path& scratch) {
             std::string bytes = BuildFilledDatabase(scratch);
             for (std::size_t i = 4096; i < bytes.size(); i += 7) {
                 bytes[i] = static_cast<char>(0xA5);
             }
             return bytes;
         }},
        {"another program's database",
         [](const fs::path& scratch) {
             const fs::path path = scratch / "other.db";
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('hi');", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
             return ReadBytes(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        TempDirectory scratch;
        const fs::path file = dir.Path() / SqliteDatabase::kFileName;
        const std::string original = c.bytes(scratch.Path());
        const std::string originalLog = "an old log, kept with its database";
        WriteBytes(file, original);
        WriteBytes(file.string() + "-wal", originalLog);
        {
            CaptureLog log;
            SqliteDatabase db(dir.Path());
            SqliteSaveDataStore store(db);
            EXPECT_FALSE(db.InMemory());

            const fs::path aside = FindAside(dir.Path());
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(ReadBytes(aside), original);
            EXPECT_EQ(ReadBytes(aside.string() + "-wal"), originalLog);
            EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + " cannot be read"));
            EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it aside to " + aside.string()));

            EXPECT_FALSE(store.HasKey("key1"));
            EXPECT_EQ(store.LoadInt("CoinsCountID", 7), 7);
            store.SaveInt("CoinsCountID", 12);
        }
        CaptureLog log;
        SqliteDatabase db(dir.Path());
        EXPECT_EQ(SqliteSaveDataStore(db).LoadInt("CoinsCountID", 7), 12);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

void ExpectRunsOnMemory(const fs::path& dataDirectory) {
    CaptureLog log;
    SqliteDatabase db(dataDirectory);
    SqliteSaveDataStore store(db);
    EXPECT_TRUE(db.InMemory());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "running on a database in memory"));
    store.SaveInt("CoinsCountID", 40);
    EXPECT_EQ(store.LoadInt("CoinsCountID", 0), 40);
    std::error_code ec;
    EXPECT_FALSE(fs::exists(dataDirectory / SqliteDatabase::kFileName, ec));
}

TEST(SqliteStores, WhenTheDataDirectoryCannotBeMadeTheGameRunsOnMemory) {
    TempDirectory dir;
    WriteBytes(dir.Path() / "file", "x");
    ExpectRunsOnMemory(dir.Path() / "file" / "data");
}

// Runs `check` in a child process, as the unprivileged user "nobody" when the tests run as root
// (whom file permissions do not stop), and returns what it found wrong ("" for nothing).
std::string InUnprivilegedChild(const std::function<std::string()>& check) {
    int fds[2];
    if (pipe(fds) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child < 0) {
        return "no fork";
    }
    if (child == 0) {
        close(fds[0]);
        std::string problems;
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (nobody == nullptr || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
                setuid(nobody->pw_uid) != 0) {
                problems = "cannot become the user nobody";
            }
        }
        if (problems.empty()) {
            problems = check();
        }
        const ssize_t written = write(fds[1], problems.data(), problems.size());
        _exit(written == static_cast<ssize_t>(problems.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string problems;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        problems.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        problems += " (the child failed)";
    }
    return problems;
}

constexpr fs::perms kReadOnlyForAll = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kReadOnlyFolder =
    kReadOnlyForAll | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

TEST(SqliteStores, InAReadOnlyDirectoryTheGameRunsOnMemory) {
    TempDirectory dir;
    const fs::path readOnly = dir.Path() / "read-only";
    fs::create_directory(readOnly);
    fs::permissions(dir.Path(), kReadOnlyFolder);
    fs::permissions(readOnly, kReadOnlyFolder);
    const std::string problems = InUnprivilegedChild([&readOnly] {
        CaptureLog log;
        SqliteDatabase db(readOnly);
        SqliteSaveDataStore store(db);
        store.SaveInt("CoinsCountID", 40);
        std::string found;
        found += db.InMemory() ? "" : "not in memory; ";
        found += log.Contains(LogLevel::Error, "running on a database in memory") ? "" : "not said; ";
        found += store.LoadInt("CoinsCountID", 0) == 40 ? "" : "a set is not kept for the run; ";
        found += fs::exists(readOnly / SqliteDatabase::kFileName) ? "a file was made; " : "";
        return found;
    });
    EXPECT_EQ(problems, "");
    fs::permissions(readOnly, fs::perms::owner_all);
}

// A store the player cannot write to (a read-only file, or folder) still holds their progress:
// the game plays from it, says once that nothing will be saved, and never touches the file.
TEST(SqliteStores, AStoreThatCannotBeWrittenIsPlayedFromItsSavedProgress) {
    struct Case {
        const char* what;
        fs::perms file;
        fs::perms folder;
    };
    const Case cases[] = {
        {"read-only file", kReadOnlyForAll, fs::perms::all},
        {"read-only file in a read-only folder", kReadOnlyForAll, kReadOnlyFolder},
        {"writable file in a read-only folder", fs::perms::all, kReadOnlyFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory dir;
        const fs::path data = dir.Path() / "data";
        {
            SqliteDatabase db(data);
            SqlitePreferencesStore(db).SetInt("settings_ActualLevelID", 7);
            SqliteSaveDataStore(db).SaveInt("SpinnerCount", 2);
        }
        const fs::path file = data / SqliteDatabase::kFileName;
        const std::string saved = ReadBytes(file);
        fs::permissions(file, c.file);
        fs::permissions(data, c.folder);
        fs::permissions(dir.Path(), kReadOnlyFolder);
        const std::string problems = InUnprivilegedChild([&data] {
            CaptureLog log;
            SqliteDatabase db(data);
            SqlitePreferencesStore prefs(db);
            SqliteSaveDataStore save(db);
            std::string found;
            found += prefs.GetInt("settings_ActualLevelID", 0) == 7 ? "" : "the level is not the saved one; ";
            found += save.LoadInt("SpinnerCount", 0) == 2 ? "" : "the spins are not the saved ones; ";
            prefs.SetInt("settings_ActualLevelID", 8);
            found += prefs.GetInt("settings_ActualLevelID", 0) == 8 ? "" : "a set is not kept for the run; ";
            found += log.Count(LogLevel::Error) == 1 && log.Contains(LogLevel::Error, "nothing will be saved")
                         ? ""
                         : "not said exactly once; ";
            return found;
        });
        EXPECT_EQ(problems, "");
        fs::permissions(data, fs::perms::owner_all);
        EXPECT_EQ(ReadBytes(file), saved) << "the file is never written";
        // A reader in a writable folder may make an empty log beside the file; nothing goes in it.
        EXPECT_EQ(ReadBytes(file.string() + "-wal"), "");
    }
}

}  // namespace
}  // namespace services
