#pragma once
// A level file of the test's own, laid into an asset folder that is otherwise the shipped one, for
// tests that need a board of a given shape rather than whatever the shipped levels hold.

#include <filesystem>
#include <fstream>
#include <string>

#include "services/TempDirectory.h"

namespace app::testing {

// The shipped catalogue of pieces with the levels given.
inline std::string LevelFile(const std::string& levels) {
    return R"({
  "obstacles": [{"size": [1, 1]}, {"size": [1, 2]}],
  "movableObjects": [{"index": 0, "size": [1, 2]}, {"index": 1, "size": [1, 3]}],
  "levels": [)" +
           levels + "]}";
}

// Level 1 of the shipped set, two moves: the filler that follows a level under test.
inline constexpr const char* kEasyLevel = R"({"size": [3, 4], "obstacles": [[0, 1, 3, 0]],
    "movableObjects": [[0, 1, 1, 0], [0, 2, 0, 90]]})";

// 4 x 5: car 0 stands upright in column 1 (rows 2-3) with car 2 lying across row 4 right behind it;
// car 1 stands in column 3 (rows 0-2, nose down) above an obstacle in row 3; cars 0 and 1 both
// leave by the top road. Cleared by car 2 right, car 1 up, car 0 up.
inline constexpr const char* kTwoRoadLevel = R"({"size": [4, 5], "obstacles": [[1, 3, 3, 90]],
    "movableObjects": [[0, 1, 2, 0], [1, 3, 2, 180], [0, 2, 4, 90]]})";

// An asset folder that is the shipped one but for its levels: sounds, fonts, skins and settings
// are copied in (the game refuses assets reached through a link that leaves its folder), the level
// file is the test's and there are no tutorials.
class FixtureAssets {
public:
    explicit FixtureAssets(const std::string& levelFile) {
        const std::filesystem::path shipped = ZELBAR_ASSETS_DIR;
        for (const char* folder : {"audio", "config", "fonts", "skins"}) {
            std::filesystem::copy(shipped / folder, directory_.Path() / folder,
                                  std::filesystem::copy_options::recursive);
        }
        std::filesystem::create_directory(directory_.Path() / "levels");
        std::ofstream(directory_.Path() / "levels" / "levels.json") << levelFile;
        std::ofstream(directory_.Path() / "levels" / "tutorials.json") << R"({"tutorials": []})";
    }
    std::string Path() const { return directory_.Path().string(); }

private:
    services::TempDirectory directory_;
};

// The two-road board first, the easy level after it.
inline std::string TwoRoadLevelFile() {
    return LevelFile(std::string(kTwoRoadLevel) + ", " + kEasyLevel);
}

}  // namespace app::testing
