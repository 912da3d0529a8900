/*
 * Prepares the files a test server needs and plays the headless game as a child process against
 * it. The sample content is copied first, since the catalogue rewrite edits that copy in place.
 * The game runs through a shell to its end, its output is gathered line by line, and lines that
 * open with a brace are parsed as states. A failure to write the key or to make the error file
 * throws, while a failed launch returns the default result, whose exit status is -1.
 */
#include "server/core/GameAgainstServer.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include <openssl/pem.h>

#include "services/TestCertificate.h"

namespace server {

namespace {

constexpr const char* kSampleAddress = "http://127.0.0.1:8642";
constexpr const char* kCatalogue = "public/mirel/wall/InternalAds.json";

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void CopySampleContent(const std::filesystem::path& to) {
    std::filesystem::copy(std::filesystem::path(ZELBAR_ASSETS_DIR) / "server", to,
                          std::filesystem::copy_options::recursive);
}

void PointCatalogueAt(const std::filesystem::path& content, const std::string& baseAddress) {
    std::string catalogue = ReadAll(content / kCatalogue);
    // Each pass searches from the front again, so baseAddress must not contain the sample address
    // itself, or the loop would not end.
    for (std::size_t at; (at = catalogue.find(kSampleAddress)) != std::string::npos;) {
        catalogue.replace(at, std::string(kSampleAddress).size(), baseAddress);
    }
    std::ofstream(content / kCatalogue, std::ios::binary) << catalogue;
}

void WriteKeyFile(const services::TestCertificate& certificate, const std::filesystem::path& file) {
    const std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "w"), &std::fclose);
    // The null cipher leaves the key unencrypted, so reading it needs no passphrase.
    if (out == nullptr ||
        PEM_write_PrivateKey(out.get(), certificate.Key(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        throw std::runtime_error("cannot write the key to " + file.string());
    }
}

ScriptedGame RunScriptedGame(const std::vector<std::string>& arguments) {
    std::string command = std::string(ZELBAR_PROGRAM) + " --headless";
    for (const std::string& argument : arguments) {
        command += " " + argument;
    }
    // Standard error goes to a file of its own: unbuffered, it would land inside a state line.
    std::string errors = (std::filesystem::temp_directory_path() / "zelbar-game-errors-XXXXXX").string();
    // mkstemp replaces the Xs in place, so errors holds the real name from here on.
    const int errorsFd = mkstemp(errors.data());
    if (errorsFd < 0) {
        throw std::runtime_error("cannot make a file for the game's standard error");
    }
    close(errorsFd);
    command += " 2>" + errors;
    ScriptedGame run;
    FILE* game = popen(command.c_str(), "r");
    if (game == nullptr) {
        std::filesystem::remove(errors);
        return run;
    }
    // A state line runs to several kilobytes; one read gives at most a piece of it.
    std::string line;
    char buffer[1 << 16];
    while (std::fgets(buffer, sizeof buffer, game) != nullptr) {
        line += buffer;
        if (line.back() != '\n') {
            continue;
        }
        run.output += line;
        if (line.front() == '{') {
            run.states.push_back(nlohmann::json::parse(line, nullptr, false));
        }
        line.clear();
    }
    // pclose waits for the child to end, so the error file is complete before it is read below.
    const int status = pclose(game);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output += ReadAll(errors);
    std::filesystem::remove(errors);
    return run;
}

}  // namespace server
