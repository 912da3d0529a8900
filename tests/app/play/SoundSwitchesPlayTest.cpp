// The settings drawer's sound switches in a played game: the first level won in Persian (where
// the last car's exit line is heard) with one switch off, then the game started again on the same
// data folder. A switch silences what it names and nothing else, and stays off after the restart;
// the voices' lines keep their turn while they are silent.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "PlayedGame.h"
#include "game/core/SaveKeys.h"
#include "platform/SaveDataStore.h"
#include "services/TempDirectory.h"

namespace app {
namespace {

using testing::ScriptedGame;

// The first level's two moves, from the first tap to the win screen.
constexpr const char* kWinFirstLevel =
    "down 270 300\nup 270 300\nadvance 2.5\nswipe-car 1 right\nadvance 3\nswipe-car 0 up\nadvance 4\nstate\n";

struct Heard {
    bool music = false;
    bool effects = false;
    bool voices = false;
};

Heard Clips(const nlohmann::json& state) {
    Heard heard;
    for (const nlohmann::json& play : state["clips"]) {
        const std::string clip = play["clip"];
        heard.music = heard.music || clip.rfind("music.", 0) == 0;
        heard.effects = heard.effects || clip.rfind("effect.", 0) == 0;
        heard.voices = heard.voices || clip.rfind("voice.", 0) == 0;
    }
    return heard;
}

nlohmann::json Played(ScriptedGame& game, const std::string& script) {
    const testing::ScriptResult result = game.Play(script);
    EXPECT_EQ(result.code, ScriptRunner::kDone) << result.error;
    return result.states.empty() ? nlohmann::json::object() : result.states.back();
}

TEST(SoundSwitchesPlay, ASwitchSilencesWhatItNamesAndStaysOffAfterARestart) {
    for (const std::string name : {"", "music", "effects", "voices", "vibration"}) {
        SCOPED_TRACE(name.empty() ? "all on" : name + " off");
        const services::TempDirectory folder;
        {
            ScriptedGame game(7u, "", "", folder.Path().string());
            Played(game, std::string(testing::kPersianFirstLaunchOpening) +
                             (name.empty() ? std::string() : "sound " + name + " off\n") + "state\n");
            const nlohmann::json won = Played(game, kWinFirstLevel);
            ASSERT_EQ(won["WinStage"], true);
            const Heard heard = Clips(won);
            EXPECT_EQ(heard.effects, name != "effects") << won["clips"];
            EXPECT_EQ(heard.voices, name != "voices") << won["clips"];
            EXPECT_EQ(won["sound"]["vibrations"].get<int>() > 0, name != "vibration") << won["sound"];
            EXPECT_EQ(game.session().services().saveData.Load(game::SaveKeys::kOnExt), 1)
                << "the exit line took its turn, heard or not";
        }
        ScriptedGame again(7u, "", "", folder.Path().string());
        const nlohmann::json restarted = Played(again, "advance 1\nstate\n");
        for (const char* which : {"music", "effects", "voices", "vibration"}) {
            EXPECT_EQ(restarted["sound"][which], name != which) << which;
        }
        EXPECT_EQ(Clips(restarted).music, name != "music") << restarted["clips"];
    }
}

}  // namespace
}  // namespace app
