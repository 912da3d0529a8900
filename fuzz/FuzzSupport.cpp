/*
 * Gives the fuzz programs a silent log, a private temporary folder and file helpers. The sink and
 * the folder are function-local statics, so each is set up at first use and shared by later inputs
 * in the process.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/Log.h"

namespace fuzz {

namespace {

struct Scratch {
    std::string path;

    Scratch() {
        // mkdtemp overwrites the six X characters in place, so the string must be writable and
        // afterwards holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "zelbar-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder under " + pattern);
        }
        path = pattern;
    }
    ~Scratch() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

struct DiscardingSink final : engine::LogSink {
    void Write(const engine::LogLine&) override {}
};

}  // namespace

void SilenceLog() {
    static DiscardingSink sink;
    static const bool installed = (engine::Log::SetSink(&sink), true);
    (void)installed;
}

const std::string& ScratchFolder() {
    static const Scratch scratch;
    return scratch.path;
}

std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchFolder() + "/" + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

std::string ReadAsset(const std::string& relativePath) {
    std::ifstream file(std::string(ZELBAR_ASSETS_DIR) + "/" + relativePath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace fuzz
