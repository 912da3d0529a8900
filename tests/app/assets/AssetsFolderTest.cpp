// Where the programs find their assets: the order of the places tried, what makes a folder
// count, and the error when none does. The last test plays an installed-looking copy of the
// real program, whose assets lie only under its prefix.

#include "app/assets/AssetsFolder.h"

#include "services/TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace app {
namespace {

namespace fs = std::filesystem;

// A folder holding every required file (the shipped ones, linked), which a case may then break.
void MakeAssets(const fs::path& folder) {
    for (const std::string& file : RequiredAssetFiles()) {
        fs::create_directories((folder / file).parent_path());
        fs::create_symlink(fs::path(ZELBAR_ASSETS_DIR) / file, folder / file);
    }
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program installed under <root>/bin, whose prefix holds <root>/share/zelbar.
class AssetsFolderTest : public testing::Test {
protected:
    fs::path Root() const { return root_.Path(); }
    fs::path Bin() const { return Root() / "bin"; }
    fs::path Beside() const { return Bin() / "assets"; }
    fs::path Prefix() const { return Root() / "share" / "zelbar"; }

    AssetsFolderTest() { fs::create_directories(Bin()); }

private:
    services::TempDirectory root_;
};

TEST_F(AssetsFolderTest, TakesTheFirstCompleteFolderInOrder) {
    const fs::path given = Root() / "given";
    struct Case {
        const char* name;
        bool given, beside, prefix;
        fs::path expected;
    };
    const Case cases[] = {
        {"the given folder wins over both", true, true, true, given},
        {"beside the program wins over the prefix", false, true, true, Beside()},
        {"the prefix when nothing lies beside", false, false, true, Prefix()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& folder : {given, Beside(), Prefix()}) {
            fs::remove_all(folder);
        }
        if (c.given) {
            MakeAssets(given);
        }
        if (c.beside) {
            MakeAssets(Beside());
        }
        if (c.prefix) {
            MakeAssets(Prefix());
        }
        const AssetsFolder found = FindAssetsFolder(c.given ? given.string() : "", Bin());
        EXPECT_EQ(found.path, c.expected.string());
        EXPECT_EQ(found.error, "");
    }
}

TEST_F(AssetsFolderTest, AFolderMissingAFontIsPassedOverAndNamedInTheError) {
    MakeAssets(Beside());
    // The font package removed under the game's links: the folder is there, its text is not.
    fs::remove(Beside() / "fonts" / "DejaVuSans.ttf");
    fs::create_symlink(Root() / "removed" / "DejaVuSans.ttf", Beside() / "fonts" / "DejaVuSans.ttf");
    MakeAssets(Prefix());
    EXPECT_EQ(FindAssetsFolder("", Bin()).path, Prefix().string());

    fs::remove_all(Prefix());
    fs::create_directories(Prefix());
    std::ofstream(Prefix() / "levels.json");  // at the wrong place, and nothing else
    const AssetsFolder none = FindAssetsFolder("", Bin());
    EXPECT_EQ(none.path, "");
    EXPECT_NE(none.error.find(Beside().string() + ": cannot read fonts/DejaVuSans.ttf"), std::string::npos)
        << none.error;
    EXPECT_NE(none.error.find(Prefix().string() + ": cannot read config/settings.json"), std::string::npos)
        << none.error;
    EXPECT_NE(none.error.find("--assets-dir DIR"), std::string::npos) << none.error;
}

TEST_F(AssetsFolderTest, AGivenFolderIsTheOnlyOneTried) {
    MakeAssets(Beside());
    MakeAssets(Prefix());
    const fs::path empty = Root() / "empty";
    fs::create_directories(empty);
    for (const fs::path& given : {Root() / "nowhere", empty}) {
        SCOPED_TRACE(given);
        const AssetsFolder found = FindAssetsFolder(given.string(), Bin());
        EXPECT_EQ(found.path, "");
        EXPECT_NE(found.error.find(given.string() + ": "), std::string::npos) << found.error;
        EXPECT_EQ(found.error.find(Beside().string()), std::string::npos) << found.error;
    }
    EXPECT_NE(FindAssetsFolder((Root() / "nowhere").string(), Bin()).error.find("no such folder"),
              std::string::npos);
    // Without the program's own folder there is nowhere to look but a given folder.
    EXPECT_NE(FindAssetsFolder("", {}).error.find("the program's own folder is unknown"), std::string::npos);
}

// The real program, as `cmake --install` lays it out (a hard link of the built file, so
// /proc/self/exe names the copy), played from a working folder holding no assets.
TEST_F(AssetsFolderTest, TheInstalledProgramPlaysFromItsPrefixAndStopsWithoutIt) {
    std::error_code linked;
    fs::create_hard_link(ZELBAR_PROGRAM, Bin() / "zelbar", linked);
    if (linked) {
        fs::copy_file(ZELBAR_PROGRAM, Bin() / "zelbar");
    }
    const auto run = [this](const std::string& arguments) {
        const std::string command =
            "cd '" + Root().string() + "' && bin/zelbar --headless " + arguments + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    fs::create_directories(Prefix().parent_path());
    fs::create_directory_symlink(ZELBAR_ASSETS_DIR, Prefix());
    EXPECT_EQ(run("--data-dir played --seed 7 --autoplay 1"), 0) << ReadAll(Root() / "err.txt");
    EXPECT_NE(ReadAll(Root() / "out.txt").find("1 of 1 levels won"), std::string::npos)
        << ReadAll(Root() / "out.txt");

    fs::remove(Prefix());
    EXPECT_EQ(run("--data-dir unplayed --autoplay 1"), 1);
    const std::string error = ReadAll(Root() / "err.txt");
    EXPECT_NE(error.find("zelbar: no usable assets folder ("), std::string::npos) << error;
    EXPECT_NE(error.find(Prefix().string() + ": no such folder"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(Root() / "unplayed")) << "nothing may start without the assets";

    EXPECT_EQ(run("--data-dir unplayed --autoplay 1 --assets-dir nowhere"), 1);
    EXPECT_NE(ReadAll(Root() / "err.txt").find("nowhere: no such folder"), std::string::npos);
}

}  // namespace
}  // namespace app
