/*
 * Builds real folders and symbolic links in a temporary directory and checks which paths the
 * engine accepts as lying inside an asset folder. StaysInside is asked about file and folder
 * pairs; AssetPathInside joins a folder and a name and gives the path back, or an empty string and
 * a logged error when a link leads out.
 */
#include "engine/AssetPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "services/TempDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(AssetPath, AFileStaysInsideItsFolderOnlyWithEveryLinkFollowed) {
    services::TempDirectory root;
    const fs::path assets = root.Path() / "assets";
    const fs::path outside = root.Path() / "outside";
    fs::create_directories(assets / "levels");
    // Shares its first letters with "assets", so comparing the paths as plain text would wrongly
    // take assets-old/x.json for a file inside.
    fs::create_directories(root.Path() / "assets-old");
    fs::create_directories(outside);
    std::ofstream(assets / "levels" / "levels.json") << "{}";
    std::ofstream(outside / "passwd") << "x";
    fs::create_symlink(outside / "passwd", assets / "levels" / "stolen.json");
    fs::create_directory_symlink(outside, assets / "skins");
    fs::create_symlink(assets / "levels" / "levels.json", assets / "levels" / "alias.json");
    fs::create_directory_symlink(assets, root.Path() / "linked-assets");

    // A file that does not exist yet still counts as inside, the folder may itself be reached
    // through a link and end in a slash, and an empty folder contains nothing.
    const struct {
        fs::path file;
        fs::path folder;
        bool inside;
    } cases[] = {
        {assets / "levels" / "levels.json", assets, true},
        {assets / "levels" / "alias.json", assets, true},
        {assets / "levels" / "not-yet.json", assets, true},
        {assets / "levels" / "levels.json", root.Path() / "linked-assets" / "", true},
        {assets / "levels" / "stolen.json", assets, false},
        {assets / "skins" / "passwd", assets, false},
        {assets / "levels" / ".." / ".." / "outside" / "passwd", assets, false},
        {root.Path() / "assets-old" / "x.json", assets, false},
        {assets / "levels" / "levels.json", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StaysInside(c.file, c.folder), c.inside) << c.file << " in " << c.folder;
    }
}

TEST(AssetPath, AFolderLinkedFromOutsideGivesNoPath) {
    services::TempDirectory root;
    fs::create_directories(root.Path() / "assets");
    fs::create_directories(root.Path() / "elsewhere");
    fs::create_directory_symlink(root.Path() / "elsewhere", root.Path() / "assets" / "fonts");
    const std::string assets = (root.Path() / "assets").string();
    CaptureLog log;
    EXPECT_EQ(AssetPathInside(assets, "fonts", "Test"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, assets + "/fonts: refused"));
    // "ui" does not exist at this point: a missing folder still gets its path.
    EXPECT_EQ(AssetPathInside(assets, "ui", "Test"), assets + "/ui");
    // A link placed after the folder was first asked about is seen all the same.
    fs::create_directory_symlink(root.Path() / "elsewhere", root.Path() / "assets" / "ui");
    EXPECT_EQ(AssetPathInside(assets, "ui", "Test"), "");
}

}  // namespace
}  // namespace engine
