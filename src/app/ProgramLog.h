#pragma once
// The game program's log: the lines at or above the run's level go to the console (the sink it
// replaces, standard error) and to a log file a player can attach to a bug report, each there
// with its UTC time and the process id, since two runs may share the file.
//
// The file is bounded: one over kMaxFileBytes at the start, or grown past it during the run, is
// moved aside to FILE.1 (replacing the one before) and started afresh, so the two never hold
// much more than twice the bound. It is made readable by its owner only, in a folder made the
// same way, and never through a symbolic link. Every web address in a line is written masked
// (platform::MaskedAddress), whatever the place that wrote it, so no query value (a phone number,
// a ticket) and no password reaches either output. Without a writable file the log keeps to the
// console, and says so once.

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Log.h"

namespace app {

class ProgramLog final : public engine::LogSink {
public:
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;

    // Installs itself as the log's sink until it is destroyed.
    ProgramLog(std::string path, engine::LogLevel least, std::uintmax_t maxFileBytes = kMaxFileBytes);
    ~ProgramLog() override;
    ProgramLog(const ProgramLog&) = delete;
    ProgramLog& operator=(const ProgramLog&) = delete;

    void Write(const engine::LogLine& line) override;

    bool HasFile() const { return file_ != nullptr; }

private:
    // Opens the file for appending, moving it aside first when it is at the bound.
    void OpenFile();
    void CloseFile();
    void DropFile(const std::string& why);

    std::string path_;
    engine::LogLevel least_;
    std::uintmax_t maxFileBytes_;
    std::FILE* file_ = nullptr;
    std::uintmax_t fileBytes_ = 0;
    engine::LogSink* console_;
    // Lines come from the main thread and from the threads that read the game data and open the
    // audio device at start-up.
    std::mutex writing_;
};

// The level of a run: the command line's, else $ZELBAR_LOG_LEVEL's, else info. A word the
// variable holds that names no level is logged and passed over.
engine::LogLevel ChosenLogLevel(const std::optional<engine::LogLevel>& commandLine);

// `text` with every "scheme://..." address in it masked; the rest as it was.
std::string MaskedAddressesIn(const std::string& text);

}  // namespace app
