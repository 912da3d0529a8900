// The layer rule, checked on the sources themselves: a file of one layer includes only headers of
// the layers below it (the table in docs/ARCHITECTURE.md), and the layers that must run headless
// include no window, GL, network, database or shaping library. An upward include compiles (every
// layer shares the src/ include root), so this test is what stops it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Which project layers each layer may include, itself always allowed.
const std::map<std::string, std::set<std::string>>& Allowed() {
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"solver", {}},
        {"engine", {}},
        {"platform", {"engine"}},
        {"services", {"platform", "engine"}},
        {"kit", {"platform", "engine", "solver"}},
        {"game", {"kit", "platform", "engine", "solver"}},
        {"scene", {"game", "kit", "platform", "engine", "solver"}},
        {"render", {"kit", "engine", "solver"}},
        {"app", {"scene", "game", "kit", "render", "services", "platform", "engine", "solver"}},
        {"server", {"services", "platform", "engine"}},
    };
    return allowed;
}

// System headers (the desktop's and the browser's) that only render/, services/ and app/ may pull in.
const std::regex kPlatformLibrary(R"(^(SDL|GL/|GLES3/|glad/|AL/|emscripten|curl/|sqlite3|fribidi|httplib))");
const std::set<std::string> kHeadlessLayers = {"solver", "engine", "platform", "kit", "game", "scene"};

fs::path SourceRoot() {
    return fs::path(ZELBAR_TEST_DATA_DIR).parent_path().parent_path() / "src";
}

struct Include {
    std::string file;
    int line;
    std::string header;
    bool quoted;
};

std::vector<Include> IncludesOf(const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, include)) {
            found.push_back({file.string(), line, match[2].str(), match[1].str() == "\""});
        }
    }
    return found;
}

TEST(LayerRule, NoLayerIncludesALayerAboveItOrALibraryItMustNotUse) {
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::is_directory(root)) << root;
    int files = 0;
    for (const auto& [layer, allowed] : Allowed()) {
        if (!fs::is_directory(root / layer)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() ||
                (extension != ".h" && extension != ".cpp" && extension != ".in")) {
                continue;
            }
            ++files;
            for (const Include& include : IncludesOf(entry.path())) {
                const std::string where =
                    include.file + ":" + std::to_string(include.line) + " includes " + include.header;
                if (include.quoted) {
                    const std::string target = include.header.substr(0, include.header.find('/'));
                    const bool projectHeader =
                        include.header.find('/') != std::string::npos && Allowed().count(target) != 0;
                    EXPECT_TRUE(!projectHeader || target == layer || allowed.count(target) != 0)
                        << where << ": " << layer << " may not use " << target;
                }
                EXPECT_FALSE(kHeadlessLayers.count(layer) != 0 &&
                             std::regex_search(include.header, kPlatformLibrary))
                    << where << ": " << layer << " must build without that library";
            }
        }
    }
    EXPECT_GT(files, 100) << "the source tree was not found where the test looked";
}

}  // namespace
