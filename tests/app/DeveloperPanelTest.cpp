// The developer panel opens from the command line on every load of "Game" (a language change
// reloads it) and stays closed once its own button closes it, until the next load.

#include <gtest/gtest.h>

#include <algorithm>

#include "ScriptedGameFixture.h"
#include "app/DeveloperPanel.h"

namespace {

bool Open(const nlohmann::json& state) {
    const auto& open = state["open"];
    return std::find(open.begin(), open.end(), "devPanel") != open.end();
}

TEST(DeveloperPanel, OpensOnEveryLoadAndClosesByItsButtonOrTheKey) {
    app::testing::ScriptedGame game(7u, "en");
    app::OpenDeveloperPanelOnEveryLoad(game.session().runtime());
    const app::testing::ScriptResult run = game.Play(
        "advance 0.5\nlang en\nadvance 1\nclick onClickCloseTutorial\nadvance 1\nstate\nclick "
        "HideButton\nadvance 0.5\nstate\nlang fa\nadvance 1\nstate\n");
    ASSERT_EQ(run.code, 0) << run.error;
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_TRUE(Open(run.states[0]));
    EXPECT_FALSE(Open(run.states[1]));
    EXPECT_TRUE(Open(run.states[2])) << "not open again after the reload";

    // The window's key toggles it.
    EXPECT_TRUE(app::ToggleDeveloperPanel());
    EXPECT_FALSE(Open(game.Play("advance 0.1\nstate\n").states.at(0)));
    EXPECT_TRUE(app::ToggleDeveloperPanel());
    EXPECT_TRUE(Open(game.Play("advance 0.1\nstate\n").states.at(0)));
}

}  // namespace
