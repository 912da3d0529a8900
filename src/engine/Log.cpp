/*
 * Log's per-level functions all end in Log::Write, which copies both texts into a LogLine and
 * hands it to the one current sink. CaptureLog makes itself that sink for its lifetime and answers
 * queries from the lines it kept. The current sink is shared by the whole program, so swapping it
 * redirects every later line, whoever writes it.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

namespace {

class StandardErrorSink : public LogSink {
public:
    void Write(const LogLine& line) override {
        std::fprintf(stderr, "[%s] %s: %s\n", ToString(line.level), line.source.c_str(), line.text.c_str());
    }
};

StandardErrorSink standardErrorSink;
// Never null, since SetSink swaps nullptr for the default sink; Write relies on this. The sink is
// not owned and must outlive its time as the current one.
LogSink* currentSink = &standardErrorSink;

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

std::optional<LogLevel> LogLevelNamed(std::string_view name) {
    // Comparing with ToString keeps the names in one place. The match is exact, so "Error" gives
    // nothing.
    for (const LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (name == ToString(level)) {
            return level;
        }
    }
    return std::nullopt;
}

void Log::Debug(std::string_view source, std::string_view text) {
    Write(LogLevel::Debug, source, text);
}

void Log::Info(std::string_view source, std::string_view text) {
    Write(LogLevel::Info, source, text);
}

void Log::Warning(std::string_view source, std::string_view text) {
    Write(LogLevel::Warning, source, text);
}

void Log::Error(std::string_view source, std::string_view text) {
    Write(LogLevel::Error, source, text);
}

void Log::Write(LogLevel level, std::string_view source, std::string_view text) {
    currentSink->Write(LogLine{level, std::string(source), std::string(text)});
}

LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = currentSink;
    currentSink = sink != nullptr ? sink : &standardErrorSink;
    return previous;
}

CaptureLog::CaptureLog() : previous_(Log::SetSink(this)) {}

// Nested captures must end in reverse order of creation: if the outer one died first, the inner
// one would later reinstall a pointer to a destroyed sink.
CaptureLog::~CaptureLog() {
    Log::SetSink(previous_);
}

void CaptureLog::Write(const LogLine& line) {
    lines_.push_back(line);
}

bool CaptureLog::Contains(LogLevel level, std::string_view fragment) const {
    for (const LogLine& line : lines_) {
        // An empty fragment is found in any text, so it matches the first line of this level.
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int CaptureLog::Count(LogLevel level) const {
    int count = 0;
    for (const LogLine& line : lines_) {
        count += line.level == level ? 1 : 0;
    }
    return count;
}

}  // namespace engine
