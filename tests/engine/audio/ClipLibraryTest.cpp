/*
 * Loads clip lists from JSON and checks which entries become clips, what length and path they get,
 * and what is logged for the rest. The shipped list is read from the assets folder, while the
 * faulty ones are written to a temporary folder that also serves as the root their clip paths are
 * resolved against. A bad list or entry shows up as log lines and a smaller library, not as an
 * exception, so a log capture is set up before the call under test.
 */
#include "engine/audio/ClipLibrary.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/audio/OggVorbisLength.h"
#include "services/TempDirectory.h"

namespace engine {
namespace {

// The two parts join as adjacent string literals, so the macro has to expand to a quoted string.
const std::string kShippedList = ZELBAR_ASSETS_DIR "/audio/clips.json";

TEST(ClipLibrary, LoadsTheShippedClipsWithTheirLengths) {
    CaptureLog log;
    const ClipLibrary library = ClipLibrary::Load(kShippedList);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(library.Count(), 33);

    // Lengths as the audio checker measured them (docs/audio.md).
    const std::pair<const char*, double> lengths[] = {{"voice.fa.welcome", 6.32},
                                                      {"effect.bounce", 0.11},
                                                      {"music.main", 24.38},
                                                      {"voice.en.exit.3", 2.61}};
    for (const auto& [name, seconds] : lengths) {
        const AudioClipPtr clip = library.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        // The expected values have two decimals, which can be off by 0.005 from rounding alone;
        // the tolerance leaves just a little more.
        EXPECT_NEAR(clip->length(), seconds, 0.006) << name;
        EXPECT_TRUE(std::ifstream(clip->path()).good()) << clip->path();
    }

    const auto crashLines = library.GetNumbered("voice.fa.crash.");
    // Numbering starts at 0, so four clips end with the one numbered 3, at index 3.
    ASSERT_EQ(crashLines.size(), 4u);
    EXPECT_EQ(crashLines[3]->name(), "voice.fa.crash.3");
    EXPECT_TRUE(library.GetNumbered("voice.fa.nothing.").empty());
}

TEST(ClipLibrary, AMissingNameWarnsAndGivesANullClip) {
    const ClipLibrary library = ClipLibrary::Load(kShippedList);
    // Capturing starts after the load, so the warning found below can only come from the lookup.
    CaptureLog log;
    EXPECT_EQ(library.Get("voice.fa.nothing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "voice.fa.nothing"));
    EXPECT_FALSE(library.Contains("voice.fa.nothing"));
}

class ClipListFile : public ::testing::Test {
protected:
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned. Each call overwrites the same clips.json.
    std::string Write(const std::string& text) {
        const std::string path = (folder_.Path() / "clips.json").string();
        std::ofstream(path) << text;
        return path;
    }

    services::TempDirectory folder_;
};

TEST_F(ClipListFile, AnUnreadableListLogsAnErrorAndGivesAnEmptyLibrary) {
    // The first text breaks off in the middle of an object; the other two are valid JSON whose top
    // level is not an object.
    const std::pair<const char*, const char*> cases[] = {
        {"not JSON", "{\"effect.coin\": "},
        {"an array", "[\"effects/coin.ogg\"]"},
        {"a string", "\"effects/coin.ogg\""},
    };
    for (const auto& [what, text] : cases) {
        // A fresh capture for each case keeps the count at one error per list.
        CaptureLog log;
        EXPECT_EQ(ClipLibrary::Load(Write(text)).Count(), 0) << what;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << what;
    }
    CaptureLog log;
    EXPECT_EQ(ClipLibrary::Load((folder_.Path() / "absent.json").string()).Count(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open"));
}

TEST_F(ClipListFile, EntriesThatLeaveTheFolderOrAreNotPathsAreSkipped) {
    CaptureLog log;
    const ClipLibrary library = ClipLibrary::Load(
        Write(R"({"up": "../secret.ogg", "rooted": "/etc/passwd", "number": 4, "ok": "fine.ogg"})"));
    EXPECT_EQ(library.Count(), 1);
    EXPECT_TRUE(library.Contains("ok"));
    // One error each for the path that climbs out, the absolute path and the number.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // fine.ogg does not exist: listed all the same (the backend will say it cannot load it),
    // with a warning now and no length.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "fine.ogg"));
    EXPECT_EQ(library.Get("ok")->length(), 0.0);
    EXPECT_EQ(library.Get("ok")->path(), (folder_.Path() / "fine.ogg").string());
}

// A link in the audio folder is followed only as far as the folder goes.
TEST_F(ClipListFile, AClipReachedThroughALinkThatLeavesTheFolderIsSkipped) {
    services::TempDirectory elsewhere;
    std::ofstream(elsewhere.Path() / "secret.ogg") << "not for the game";
    std::ofstream(folder_.Path() / "inside.ogg") << "ours";
    // Read as text, effects/secret.ogg stays inside the folder; only resolving the link shows that
    // it ends elsewhere. The alias is a link too, but its target is inside, so links as such are
    // not refused.
    std::filesystem::create_directory_symlink(elsewhere.Path(), folder_.Path() / "effects");
    std::filesystem::create_symlink(folder_.Path() / "inside.ogg", folder_.Path() / "alias.ogg");
    CaptureLog log;
    const ClipLibrary library =
        ClipLibrary::Load(Write(R"({"out": "effects/secret.ogg", "alias": "alias.ogg"})"));
    EXPECT_FALSE(library.Contains("out"));
    EXPECT_TRUE(library.Contains("alias"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "effects/secret.ogg: refused: it leads outside the folder"));
}

TEST_F(ClipListFile, TheLengthReaderRejectsFilesThatAreNotOggVorbis) {
    // The text begins with the four letters that open an Ogg page, so a reader that looked no
    // further would accept it.
    const std::string notOgg = Write("OggS but not really a page");
    EXPECT_FALSE(OggVorbisLength(notOgg).has_value());
    EXPECT_FALSE(OggVorbisLength((folder_.Path() / "absent.ogg").string()).has_value());
}

}  // namespace
}  // namespace engine
