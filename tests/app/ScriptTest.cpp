#include "app/Script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

namespace app {
namespace {

TEST(ParseScript, ReadsEveryCommandWithItsLine) {
    const ScriptParse parsed = ParseScript(
        "# a comment\n"
        "advance 1.5\n"
        "\n"
        "down 10 20.5\n"
        "drag 10 100\n"
        "up -3 1e2\n"
        "swipe-car 2 left\n"
        "click InstaPopUp/onClose   # the follow popup's close\n"
        "  back  \n"
        "pause\nresume\nlang en\nstate");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 11u);
    const ScriptCommand& advance = parsed.commands[0];
    EXPECT_EQ(advance.verb, ScriptVerb::Advance);
    EXPECT_EQ(advance.line, 2);
    EXPECT_DOUBLE_EQ(advance.seconds, 1.5);
    EXPECT_EQ(parsed.commands[1].verb, ScriptVerb::Down);
    EXPECT_EQ(parsed.commands[1].line, 4);
    EXPECT_EQ(parsed.commands[1].point, engine::Vector2(10.0f, 20.5f));
    EXPECT_EQ(parsed.commands[2].verb, ScriptVerb::Drag);
    EXPECT_EQ(parsed.commands[3].point, engine::Vector2(-3.0f, 100.0f));
    const ScriptCommand& swipe = parsed.commands[4];
    EXPECT_EQ(swipe.verb, ScriptVerb::SwipeCar);
    EXPECT_EQ(swipe.carIndex, 2);
    EXPECT_EQ(swipe.direction, engine::Vector2(-1.0f, 0.0f));
    EXPECT_EQ(parsed.commands[5].argument, "InstaPopUp/onClose");
    EXPECT_EQ(parsed.commands[6].verb, ScriptVerb::Back);
    EXPECT_EQ(parsed.commands[7].verb, ScriptVerb::Pause);
    EXPECT_EQ(parsed.commands[8].verb, ScriptVerb::Resume);
    EXPECT_EQ(parsed.commands[9].argument, "en");
    EXPECT_EQ(parsed.commands[10].verb, ScriptVerb::State);
    EXPECT_EQ(parsed.commands[10].line, 13);
}

TEST(ParseScript, TypeKeepsTheRestOfTheLineAsTyped) {
    const ScriptParse parsed =
        ParseScript("  type  Gift Code 1 # the code\ntype \u0633\u0644\u0627\u0645\r\n");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].verb, ScriptVerb::Type);
    EXPECT_EQ(parsed.commands[0].argument, " Gift Code 1 ") << "after one space, every space counts";
    EXPECT_EQ(parsed.commands[1].argument, "\u0633\u0644\u0627\u0645");
}

TEST(ParseScript, KeysAreTheKeysOfKeyboardPlay) {
    const ScriptParse parsed = ParseScript("key shift-tab\nkey escape\nkey space\nundo");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.commands.size(), 4u);
    EXPECT_EQ(parsed.commands[0].key, engine::Key::BackTab);
    EXPECT_EQ(parsed.commands[1].key, engine::Key::Back);
    EXPECT_EQ(parsed.commands[2].key, engine::Key::Space);
    EXPECT_EQ(parsed.commands[3].verb, ScriptVerb::Undo);
}

TEST(ParseScript, SwipeDirectionsAreScreenSteps) {
    const ScriptParse parsed = ParseScript("swipe-car 0 up\nswipe-car 0 down\nswipe-car 0 right");
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.commands[0].direction, engine::Vector2(0.0f, 1.0f));
    EXPECT_EQ(parsed.commands[1].direction, engine::Vector2(0.0f, -1.0f));
    EXPECT_EQ(parsed.commands[2].direction, engine::Vector2(1.0f, 0.0f));
}

// Each bad line stops the parse with a message that names it and says what is wrong; nothing
// of the script is kept, so a run never starts on half a script.
TEST(ParseScript, RejectsBadLinesNamingThem) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"jump 3", "line 1: unknown command 'jump'"},
        {"state\n\nAdvance 1", "line 3: unknown command 'Advance'"},
        {"advance", "line 1: advance takes 1 argument, got 0"},
        {"advance 1 2", "line 1: advance takes 1 argument, got 2"},
        {"advance 0", "line 1: bad SECONDS '0'"},
        {"advance -1", "line 1: bad SECONDS '-1'"},
        {"advance 1s", "line 1: bad SECONDS '1s'"},
        {"advance nan", "line 1: bad SECONDS 'nan'"},
        {"advance 3601", "line 1: bad SECONDS '3601'"},
        {"down 10", "line 1: down takes 2 arguments, got 1"},
        {"drag 10 y", "line 1: bad position '10 y'"},
        {"up inf 3", "line 1: bad position 'inf 3'"},
        // Numbers are decimals that a float holds: no hexadecimal, nothing past a float's range.
        {"down 1e40 1e40", "line 1: bad position '1e40 1e40'"},
        {"down 1 -4e38", "line 1: bad position '1 -4e38'"},
        {"advance 0x10", "line 1: bad SECONDS '0x10'"},
        {"advance 1e400", "line 1: bad SECONDS '1e400'"},
        {"drag .5 1", "line 1: bad position '.5 1'"},
        {"up 5. 1", "line 1: bad position '5. 1'"},
        {"up 1 --2", "line 1: bad position '1 --2'"},
        {"up 1 2e", "line 1: bad position '1 2e'"},
        {"swipe-car -1 left", "line 1: bad INDEX '-1'"},
        {"swipe-car one left", "line 1: bad INDEX 'one'"},
        {"swipe-car 0 forward", "line 1: bad direction 'forward'"},
        {"swipe-car 0", "line 1: swipe-car takes 2 arguments, got 1"},
        {"click", "line 1: click takes 1 argument, got 0"},
        {"click Skip Button", "line 1: click takes 1 argument, got 2"},
        {"lang de", "line 1: bad language 'de'"},
        {"state now", "line 1: state takes 0 arguments, got 1"},
        {"back 1", "line 1: back takes 0 arguments, got 1"},
        {"type", "line 1: type takes the text to type"},
        {"type ", "line 1: type takes the text to type"},
        {"ads fill", "line 1: ads takes 2 arguments, got 1"},
        {"ads fill maybe", "line 1: bad value 'maybe' for fill"},
        {"ads close later", "line 1: bad value 'later' for close"},
        {"ads volume up", "line 1: bad setting 'volume'"},
        {"ads press open", "line 1: bad value 'open' for press"},
        {"key", "line 1: key takes 1 argument, got 0"},
        {"key Tab", "line 1: bad key 'Tab'"},
        {"key shift tab", "line 1: key takes 1 argument, got 2"},
        {"undo 2", "line 1: undo takes 0 arguments, got 1"},
        {"sound music", "line 1: sound takes 2 arguments, got 1"},
        {"sound volume off", "line 1: bad switch 'volume'"},
        {"sound voices 0", "line 1: bad value '0' for voices"},
    };
    for (const auto& c : cases) {
        const ScriptParse parsed = ParseScript(c.script);
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << c.script << " gave: " << parsed.error;
        EXPECT_TRUE(parsed.commands.empty()) << c.script;
    }
}

TEST(ReadScriptFile, RefusesWhatIsNotAScriptFileOfASaneSize) {
    const std::string big = ::testing::TempDir() + "/big-script.txt";
    {
        std::ofstream out(big, std::ios::binary);
        const std::string line(1023, ' ');
        for (size_t written = 0; written <= kMaxScriptBytes; written += 1024) {
            out << line << '\n';
        }
    }
    const std::pair<std::string, std::string> cases[] = {
        {::testing::TempDir(), "is a folder, not a file"},
        {"/dev/urandom", "is larger than 4 MiB"},
        {big, "is larger than 4 MiB"},
        {"/nonexistent/script.txt", "cannot read the script /nonexistent/script.txt"},
    };
    for (const auto& [path, error] : cases) {
        const ScriptParse parsed = ReadScriptFile(path);
        EXPECT_NE(parsed.error.find(error), std::string::npos) << path << " gave: " << parsed.error;
        EXPECT_TRUE(parsed.commands.empty()) << path;
    }
}

TEST(ParseScript, EmptyScriptIsGood) {
    for (const char* script : {"", "\n\n", "# only a comment\n   \n"}) {
        const ScriptParse parsed = ParseScript(script);
        EXPECT_EQ(parsed.error, "") << script;
        EXPECT_TRUE(parsed.commands.empty()) << script;
    }
}

}  // namespace
}  // namespace app
