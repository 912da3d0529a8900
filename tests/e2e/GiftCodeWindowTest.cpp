// A gift code typed on the real keyboard into the window's code field (SDL's text input, through
// X key events) and submitted with the mouse, in both languages: the coins arrive once and the
// code is then redeemed on this device. The configuration with the codes comes from a loopback
// server, as it would from the studio's.

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "XSession.h"
#include "services/LoopbackHttpServer.h"
#include "support/RequiredInCi.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct LanguageCase {
    const char* name;
    const char* choice;  // the language popup's button
};

class GiftCodeWindow : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        if (const std::string missing = e2e::MissingXTools(); !missing.empty()) {
            SKIP_OR_FAIL_IN_CI(missing);
        }
        dir_ =
            fs::temp_directory_path() / ("zelbar-gift-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        server_.server().Get("/download/config_parking.json",
                             [](const httplib::Request&, httplib::Response& res) {
                                 res.set_content(R"({"giftcode": {"WINTER100": 100}})", "application/json");
                             });
        server_.Start();
        std::ofstream(dir_ / "settings.json")
            << Json{{"servers", {{"configuration", server_.Address("/")}}}}.dump();
        std::string why;
        display_ = e2e::VirtualDisplay::Start(1366, 768, why);
        if (!display_) {
            SKIP_OR_FAIL_IN_CI(why);
        }
    }
    void TearDown() override {
        game_.reset();
        display_.reset();
        if (!dir_.empty()) {
            fs::remove_all(dir_);
        }
    }

    std::string Log() const {
        std::ifstream file(dir_ / "log.txt");
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    fs::path dir_;
    services::LoopbackHttpServer server_;
    std::unique_ptr<e2e::VirtualDisplay> display_;
    std::unique_ptr<e2e::WindowGame> game_;
};

// How long a wait on the window may take: a loaded machine draws slowly under the software
// renderer, and a wait ends as soon as its condition holds.
constexpr double kPatience = 15.0;

// The centre of the shown button `name`, in window units; nothing when it is not shown.
std::optional<e2e::WindowPoint> ButtonCentre(const Json& state, const std::string& name) {
    for (const Json& button : state["buttons"]) {
        if (button["name"] == name) {
            const Json& rect = button["windowRect"];
            return e2e::WindowPoint{rect[0].get<double>() + rect[2].get<double>() / 2,
                                    rect[1].get<double>() + rect[3].get<double>() / 2};
        }
    }
    return std::nullopt;
}

// The bytes in the gift popup's code field; -1 when it is not shown.
int CodeLength(const Json& state) {
    for (const Json& popup : state["popups"]) {
        for (const Json& field : popup["fields"]) {
            if (field["name"] == "CodeField") {
                return field["length"].get<int>();
            }
        }
    }
    return -1;
}

TEST_P(GiftCodeWindow, ACodeTypedOnTheKeyboardPaysOnce) {
    // The popup opened and its field selected on undrawn frames; the keyboard and mouse do the rest.
    std::ofstream(dir_ / "prelude.txt") << "advance 0.5\nclick " << GetParam().choice
                                        << "\nadvance 1\nclick onClickCloseTutorial\nadvance 2\n"
                                           "click GiftButton\nadvance 0.5\nclick CodeField\nadvance 0.1\n";
    std::string why;
    game_ = e2e::WindowGame::Start(
        *display_,
        {"--data-dir", (dir_ / "data").string(), "--cache-dir", (dir_ / "cache").string(), "--settings",
         (dir_ / "settings.json").string(), "--seed", "7", "--script", (dir_ / "prelude.txt").string()},
        (dir_ / "log.txt").string(), why);
    ASSERT_TRUE(game_) << why << "\n" << Log();
    const std::optional<Json> before = game_->State();
    ASSERT_TRUE(before) << "the window printed no state for F9\n" << Log();
    const int coins = (*before)["coins"].get<int>();
    const std::optional<e2e::WindowPoint> submit = ButtonCentre(*before, "onSubmitClick");
    ASSERT_TRUE(submit) << "the gift popup is not open: " << (*before)["open"];

    // The letters reach the field before the press that submits them, or the test says so.
    ASSERT_TRUE(game_->Type("WINTER100"));
    const Json typed = game_->StateWhen(kPatience, [](const Json& state) { return CodeLength(state) == 9; });
    ASSERT_EQ(CodeLength(typed), 9) << "the typed letters did not all reach the code field: "
                                    << typed["popups"] << "\n"
                                    << Log();
    game_->Click(*submit);
    const Json paid = game_->StateWhen(
        kPatience, [](const Json& state) { return !state["giftCodes"]["redeemed"].empty(); });
    EXPECT_EQ(paid["giftCodes"]["redeemed"], Json::array({"WINTER100"}))
        << Log() << "\nlast clicked " << paid["lastClicked"] << ", open " << paid["open"] << ", requests "
        << paid["requests"] << ", before " << (*before)["requests"];
    EXPECT_EQ(paid["coins"].get<int>(), coins + 100);

    game_->Click(*submit);
    const std::optional<Json> again = game_->State();
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)["coins"].get<int>(), coins + 100) << "a redeemed code pays nothing more";
}

INSTANTIATE_TEST_SUITE_P(Languages, GiftCodeWindow,
                         ::testing::Values(LanguageCase{"en", "onEnClick"}, LanguageCase{"fa", "onFaClick"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& param) {
                             return param.param.name;
                         });

}  // namespace
