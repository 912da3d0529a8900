/*
 * Stands between the program's log and the sink it replaced: a line at or above the run's level is
 * masked, passed to that sink, then appended to the file with its time and process id. Write works
 * on file_ and fileBytes_ under the writing_ lock, and when the count reaches the bound it closes
 * the file and has OpenFile begin the next. A failed open or write ends in DropFile, which leaves
 * file_ null, and nothing opens it again.
 */
#include "app/ProgramLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/MaskedAddress.h"

namespace app {
namespace {

constexpr const char* kSource = "ProgramLog";

bool IsSchemeCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

bool EndsAddress(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '"' || c == '\'' || c == '<' || c == '>';
}

// "2026-12-25 18:40:40.123", in UTC.
std::string UtcTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    // The milliseconds come from the same clock reading as the seconds, so the two halves cannot
    // disagree; the text takes 23 characters of the 40.
    std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(millis));
    return text;
}

}  // namespace

ProgramLog::ProgramLog(std::string path, engine::LogLevel least, std::uintmax_t maxFileBytes)
    : path_(std::move(path)),
      least_(least),
      maxFileBytes_(maxFileBytes),
      console_(engine::Log::SetSink(this)) {
    OpenFile();
}

ProgramLog::~ProgramLog() {
    // The old sink goes back before the file closes, so it must outlive this object.
    engine::Log::SetSink(console_);
    CloseFile();
}

void ProgramLog::Write(const engine::LogLine& line) {
    if (line.level < least_) {
        return;
    }
    const std::lock_guard<std::mutex> lock(writing_);
    const engine::LogLine masked{line.level, line.source, MaskedAddressesIn(line.text)};
    console_->Write(masked);
    if (file_ == nullptr) {
        return;
    }
    const std::string text = UtcTime() + " " + std::to_string(getpid()) + " [" +
                             engine::ToString(line.level) + "] " + masked.source + ": " + masked.text + "\n";
    // Flushing after each line puts it in the file at once and lets a full disk show up here, on
    // the line that met it.
    if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        DropFile(std::strerror(errno));
        return;
    }
    fileBytes_ += text.size();
    // The line that crosses the bound stays whole in the old file: with 1048500 bytes counted, a
    // line of 100 makes 1048600, over 1048576, and the file is changed after it.
    if (fileBytes_ >= maxFileBytes_) {
        CloseFile();
        OpenFile();
    }
}

void ProgramLog::OpenFile() {
    const std::filesystem::path path(path_);
    std::error_code error;
    // create_directories is true only when it made a folder, so the permissions of one that was
    // already there are left alone.
    if (path.has_parent_path() && std::filesystem::create_directories(path.parent_path(), error)) {
        // A folder of the player's own, as the state folder should be.
        std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    }
    struct stat status {};
    // The size is read from the disk, not from fileBytes_: if another run sharing the file has
    // just moved it aside, the small new one is kept. lstat does not follow a link, so a link is
    // not renamed here, and O_NOFOLLOW below refuses to open it.
    if (lstat(path_.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uintmax_t>(status.st_size) >= maxFileBytes_) {
        std::filesystem::rename(path, path_ + ".1", error);
    }
    const int descriptor = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        DropFile(std::strerror(errno));
        return;
    }
    file_ = fdopen(descriptor, "a");
    if (file_ == nullptr) {
        close(descriptor);
        DropFile(std::strerror(errno));
        return;
    }
    fileBytes_ = fstat(descriptor, &status) == 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
}

void ProgramLog::CloseFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void ProgramLog::DropFile(const std::string& why) {
    CloseFile();
    // Goes straight to the console sink, because Write may be holding writing_ here and a line
    // sent through the log would come back to Write and wait on the same lock.
    console_->Write(engine::LogLine{
        engine::LogLevel::Warning, kSource,
        "the log file " + path_ + " cannot be written (" + why + "): the log goes to the console only"});
}

engine::LogLevel ChosenLogLevel(const std::optional<engine::LogLevel>& commandLine) {
    if (commandLine) {
        return *commandLine;
    }
    const char* variable = std::getenv("ZELBAR_LOG_LEVEL");
    if (variable == nullptr || *variable == '\0') {
        return engine::LogLevel::Info;
    }
    if (const std::optional<engine::LogLevel> named = engine::LogLevelNamed(variable)) {
        return *named;
    }
    engine::Log::Warning(kSource, std::string("ZELBAR_LOG_LEVEL=") + variable +
                                      " names no level (debug, info, warning or error): info is kept");
    return engine::LogLevel::Info;
}

std::string MaskedAddressesIn(const std::string& text) {
    std::string masked;
    std::size_t copied = 0;
    std::size_t separator = text.find("://");
    while (separator != std::string::npos) {
        std::size_t start = separator;
        while (start > copied && IsSchemeCharacter(text[start - 1])) {
            --start;
        }
        std::size_t end = separator + 3;
        while (end < text.size() && !EndsAddress(text[end])) {
            ++end;
        }
        // Punctuation that closes a sentence or a bracket belongs to the line, not the address.
        while (end > separator + 3 &&
               std::string_view(".,;:)]").find(text[end - 1]) != std::string_view::npos) {
            --end;
        }
        // A "://" with no scheme before it is not taken as an address; copied stays put, so the
        // text goes out unchanged with the next piece.
        if (start < separator) {
            masked.append(text, copied, start - copied);
            masked += platform::MaskedAddress(std::string_view(text).substr(start, end - start));
            copied = end;
        }
        separator = text.find("://", std::max(end, separator + 3));
    }
    masked.append(text, copied, std::string::npos);
    return masked;
}

}  // namespace app
