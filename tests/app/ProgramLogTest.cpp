// The game program's log: the level filter, the file beside the console, its bound, its
// permissions, the masking of addresses, a file that cannot be written, and lines from several
// threads at once.

#include "app/ProgramLog.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "services/TempDirectory.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, just like an empty file, so callers that
// index into the result check its size first or use at(). Line ends are dropped.
std::vector<std::string> LinesOf(const fs::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ProgramLog, KeepsTheChosenLevelAndAboveOnTheConsoleAndInTheFile) {
    services::TempDirectory directory;
    const fs::path path = directory.Path() / "state" / "zelbar" / "zelbar.log";
    // Declared outside the inner blocks so that it outlives each ProgramLog and still collects
    // what is logged after one is gone.
    engine::CaptureLog console;
    {
        // The block ends the log's life before the file is read back.
        const ProgramLog log(path.string(), engine::LogLevel::Warning);
        ASSERT_TRUE(log.HasFile());
        engine::Log::Debug("Mixer", "pitch made");
        engine::Log::Info("GameSession", "data in /tmp");
        engine::Log::Warning("Window", "no vsync");
        engine::Log::Error("RemoteData", "Cant read json config file");
    }
    // Four lines were sent; Debug and Info lie below Warning, so two remain.
    ASSERT_EQ(console.Lines().size(), 2u);
    EXPECT_EQ(console.Lines()[0].text, "no vsync");
    const std::vector<std::string> lines = LinesOf(path);
    ASSERT_EQ(lines.size(), 2u);
    // Date, time to the millisecond, a number, the level, then the tag and text. The console entry
    // above holds the bare text alone. regex_match needs the whole line to fit, so anything extra
    // at either end fails.
    const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \d+ \[warning\] Window: no vsync)");
    EXPECT_TRUE(std::regex_match(lines[0], stamp)) << lines[0];
    EXPECT_NE(lines[1].find("[error] RemoteData: Cant read json config file"), std::string::npos);

    // The player's own: a new folder and the file are closed to everyone else.
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // st_mode also carries the file type; the mask leaves just the permission bits to compare.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(path.parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // The next run adds to the file; the console sink is back as it was.
    {
        const ProgramLog log(path.string(), engine::LogLevel::Debug);
        engine::Log::Debug("Mixer", "pitch made");
    }
    // Two lines from the first run plus one from this run. Truncating on opening would leave 1.
    EXPECT_EQ(LinesOf(path).size(), 3u);
    engine::Log::Info("After", "to the console only");
    // Two from the first run, one from the second, and this last one.
    EXPECT_EQ(console.Lines().size(), 4u);
}

TEST(ProgramLog, StaysWithinItsBoundByMovingTheFileAside) {
    services::TempDirectory directory;
    const fs::path path = directory.Path() / "zelbar.log";
    const fs::path aside = directory.Path() / "zelbar.log.1";
    // 301 bytes with the line feed, over the bound of 256 used below. The unnamed stream closes at
    // the end of this statement, so the bytes are on disk before the log opens the file.
    std::ofstream(path) << std::string(300, 'x') << "\n";
    engine::CaptureLog console;
    {
        // A file already over the bound is moved aside at the start.
        const ProgramLog log(path.string(), engine::LogLevel::Info, 256);
        EXPECT_TRUE(fs::exists(aside));
        // file_size throws when the file is missing, so this also proves that a fresh file was
        // opened after the move.
        EXPECT_EQ(fs::file_size(path), 0u);
        // And again whenever the run fills it.
        for (int i = 0; i < 40; ++i) {
            // A line takes about 60 bytes, so 40 of them come to some 2400 and fill the file
            // several times over.
            engine::Log::Info("Loop", "line " + std::to_string(i) + " of a long run");
            EXPECT_LT(fs::file_size(path), 256u);
            // The file moved aside may pass the bound by the one line that filled it, hence the 80
            // spare bytes. The starting file of 301 bytes fits under 336 too.
            EXPECT_LT(fs::file_size(aside), 256u + 80u);
        }
    }
    // The newest lines are kept: the last one closes the file, or the one moved aside just now.
    std::vector<std::string> lines = LinesOf(aside);
    // The older file is read first, so back() is the newest line even when the last move left the
    // current file empty.
    for (const std::string& line : LinesOf(path)) {
        lines.push_back(line);
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("line 39 of a long run"), std::string::npos);
    // Two entries after several moves: each move replaces the same ".1" file instead of adding
    // another.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.Path()), fs::directory_iterator()), 2);
}

// The window's start-up logs from the main thread, the thread reading the game data and the one
// opening the audio device at the same time.
TEST(ProgramLog, LinesFromSeveralThreadsAtOnceAreEachWrittenWhole) {
    services::TempDirectory directory;
    const fs::path path = directory.Path() / "zelbar.log";
    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    engine::CaptureLog console;
    {
        const ProgramLog log(path.string(), engine::LogLevel::Info, 4096);  // moved aside again and again
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t) {
            // t is captured by value because the loop changes it while the threads run.
            writers.emplace_back([t] {
                for (int i = 0; i < kLines; ++i) {
                    engine::Log::Info("Thread" + std::to_string(t), "line " + std::to_string(i) + " end");
                }
            });
        }
        for (std::thread& writer : writers) {
            // Joining inside the block keeps the log alive until the last writer is done;
            // destroying an unjoined thread would also end the program.
            writer.join();
        }
    }
    // The bound applies to the file alone, so all 1200 lines can be counted here, while the two
    // files hold just the latest.
    EXPECT_EQ(console.Lines().size(), static_cast<std::size_t>(kThreads * kLines));
    std::vector<std::string> lines = LinesOf(directory.Path() / "zelbar.log.1");
    for (const std::string& line : LinesOf(path)) {
        lines.push_back(line);
    }
    ASSERT_FALSE(lines.empty());
    const std::regex whole(R"(\S+ \S+ \d+ \[info\] Thread\d: line \d+ end)");
    // The order between threads is not fixed, so the shape of each line is checked instead. Two
    // lines run together, or one split between the files, would not match.
    for (const std::string& line : lines) {
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
    }
    EXPECT_LT(fs::file_size(path), 4096u);
}

TEST(ProgramLog, AFileItCannotWriteLeavesTheConsoleAndSaysSoOnce) {
    services::TempDirectory directory;
    const fs::path target = directory.Path() / "elsewhere.txt";
    std::ofstream(target) << "not a log\n";
    fs::create_symlink(target, directory.Path() / "linked.log");
    std::ofstream(directory.Path() / "a-file") << "";
    // Two ways to fail: the path is itself a symbolic link, or its parent is a plain file and so
    // cannot be a folder.
    for (const fs::path& path :
         {directory.Path() / "linked.log", directory.Path() / "a-file" / "zelbar.log"}) {
        SCOPED_TRACE(path.string());
        engine::CaptureLog console;
        {
            const ProgramLog log(path.string(), engine::LogLevel::Info);
            EXPECT_FALSE(log.HasFile());
            engine::Log::Info("Game", "still heard");
            engine::Log::Info("Game", "and again");
        }
        EXPECT_TRUE(console.Contains(engine::LogLevel::Info, "still heard"));
        // Two lines were logged, yet one warning is expected: it comes once per log, not once per
        // line. The console is new for each path, so the counts don't add up.
        EXPECT_EQ(console.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(console.Contains(engine::LogLevel::Warning, "the log goes to the console only"));
    }
    EXPECT_EQ(LinesOf(target), std::vector<std::string>{"not a log"});  // a link is never followed
}

TEST(ProgramLog, MasksEveryAddressInALine) {
    // Names before "@" and query values become ***, while host, path and parameter names stay. A
    // value ends before a closing quote, a colon or the final full stop, and masking a masked line
    // changes nothing.
    const struct {
        const char* text;
        const char* masked;
    } cases[] = {
        {"GET https://a:b@h.example/spinner/Spin.php?phone=0912&gift=3: timed out",
         "GET https://***@h.example/spinner/Spin.php?phone=***&gift=***: timed out"},
        {"the page could not be opened: \"http://x/p?t=secret\", nor ftp://y/q?k=1.",
         "the page could not be opened: \"http://x/p?t=***\", nor ftp://y/q?k=***."},
        {"already masked https://h/p?a=***", "already masked https://h/p?a=***"},
        {"no address here, only ://", "no address here, only ://"},
        {"data in /tmp/zelbar.db", "data in /tmp/zelbar.db"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaskedAddressesIn(c.text), c.masked);
    }
    services::TempDirectory directory;
    const fs::path path = directory.Path() / "zelbar.log";
    engine::CaptureLog console;
    {
        const ProgramLog log(path.string(), engine::LogLevel::Info);
        // The rows above test the function alone; this sends the first one through the log to show
        // that both outputs get the masked text.
        engine::Log::Warning("HttpClient", cases[0].text);
    }
    EXPECT_EQ(console.Lines().at(0).text, cases[0].masked);
    EXPECT_EQ(LinesOf(path).at(0).find("0912"), std::string::npos);
}

TEST(ChosenLogLevel, TakesTheCommandLineThenTheEnvironmentThenInfo) {
    const struct {
        std::optional<engine::LogLevel> commandLine;
        const char* variable;  // nullptr: unset
        engine::LogLevel chosen;
        bool warned;
    } cases[] = {
        {engine::LogLevel::Error, "debug", engine::LogLevel::Error, false},
        {std::nullopt, "debug", engine::LogLevel::Debug, false},
        {std::nullopt, nullptr, engine::LogLevel::Info, false},
        {std::nullopt, "", engine::LogLevel::Info, false},
        {std::nullopt, "loud", engine::LogLevel::Info, true},
    };
    for (const auto& c : cases) {
        // The environment outlasts a row, so each pass must set or clear the variable. The 1 makes
        // setenv replace the previous row's value.
        if (c.variable != nullptr) {
            setenv("ZELBAR_LOG_LEVEL", c.variable, 1);
        } else {
            unsetenv("ZELBAR_LOG_LEVEL");
        }
        engine::CaptureLog log;
        EXPECT_EQ(ChosenLogLevel(c.commandLine), c.chosen);
        // Compared with the flag both ways, so a needless warning fails as well as a missing one.
        // "loud" falls back to Info and warns; an unset variable gives Info quietly.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "ZELBAR_LOG_LEVEL=loud names no level"), c.warned);
    }
    // The variable belongs to the whole process and would otherwise reach tests that run later.
    unsetenv("ZELBAR_LOG_LEVEL");
}

}  // namespace
}  // namespace app
