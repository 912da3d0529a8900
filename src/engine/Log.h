#pragma once
// Diagnostic log: debug, info, warning and error lines, each with the place it comes from.
//
// Lines go to one sink at a time. The default sink writes to standard error; the game program
// installs its own (the console and a log file, filtered by level); tests install a CaptureLog,
// which keeps the lines for assertions and keeps provoked errors off the console. Debug lines are
// the program's own detail beyond the game's fixed texts, for a player's bug report.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// In rising order of importance: a level filter keeps a level and the ones after it.
enum class LogLevel { Debug, Info, Warning, Error };

const char* ToString(LogLevel level);
// The level that ToString names ("debug", "info", "warning", "error"); nothing for another word.
std::optional<LogLevel> LogLevelNamed(std::string_view name);

struct LogLine {
    LogLevel level;
    std::string source;  // the class or subsystem that wrote the line
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

class Log {
public:
    static void Debug(std::string_view source, std::string_view text);
    static void Info(std::string_view source, std::string_view text);
    static void Warning(std::string_view source, std::string_view text);
    static void Error(std::string_view source, std::string_view text);
    static void Write(LogLevel level, std::string_view source, std::string_view text);

    // Installs a sink and returns the one it replaces; nullptr restores the standard-error sink.
    static LogSink* SetSink(LogSink* sink);
};

// Collects every line written while it lives, then restores the previous sink.
class CaptureLog : public LogSink {
public:
    CaptureLog();
    ~CaptureLog() override;
    CaptureLog(const CaptureLog&) = delete;
    CaptureLog& operator=(const CaptureLog&) = delete;

    void Write(const LogLine& line) override;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // True when some line of this level has `fragment` in its text.
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    LogSink* previous_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
