/*
 * Checks how a bilingual label turns its stored "Persian|English" string into what is drawn: one
 * half is picked by the game's language, Persian is shaped, and lines wrap to the rectangle. The
 * stored string stays as assigned while the displayed one is worked out from the current language
 * and width, so the tests change those and read again without assigning. The fixture registers the
 * display-text service before it creates the label; a separate test leaves the service out.
 */
#include "game/ui/MirelText.h"

#include "engine/Log.h"
#include "engine/text/Utf8.h"
#include "engine/ui/UITestScene.h"
#include "game/core/GameController.h"
#include "game/ui/DisplayTextCache.h"
#include "game/ui/MirelNumText.h"
#include "kit/PrefsSettings.h"
#include "services/FriBidiTextShaper.h"
#include "services/SqliteDatabase.h"
#include "services/SqlitePreferencesStore.h"
#include "services/SqliteSaveDataStore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game {
namespace {

using platform::LanguageType;

// Glyphs in left-to-right drawing order, so the word's last letter comes first. Its four letters
// give three code points because lam and alef join into one ligature.
const std::string kSalamUtf8 = "\uFEE1\uFEFC\uFEB3";  // سلام as drawn

// A canvas with the display-text service, and a label on it.
class MirelTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.runtime.services().Emplace<DisplayTextCache>(shaper);
        label = &scene.Element("Label", &scene.root(), {540.0f, 960.0f}, {600.0f, 200.0f})
                     .gameObject()
                     .AddComponent<MirelText>();
        label->SetFontSize(48);
    }

    services::FriBidiTextShaper shaper;
    engine::testing::UITestScene scene;
    MirelText* label = nullptr;
};

TEST_F(MirelTextTest, StoresAsAssignedAndReadsAsDisplayed) {
    label->SetText("سلام|Hello");
    EXPECT_EQ(label->storedText(), "سلام|Hello");
    EXPECT_EQ(label->text(), kSalamUtf8) << "no game controller: Persian";
    EXPECT_EQ(label->Layout().text, engine::DecodeUtf8(kSalamUtf8))
        << "the renderer draws the displayed text";

    MirelNumText& number = label->gameObject().AddComponent<MirelNumText>();
    number.SetText("12");
    // The Latin digits 1 and 2 come out as Arabic-Indic digits in the same order.
    EXPECT_EQ(number.text(), "\u0661\u0662");
}

TEST_F(MirelTextTest, ANarrowerRectangleRewrapsWithoutReassigning) {
    label->SetText("سلام سلام|Hi");
    EXPECT_EQ(label->text().find('\n'), std::string::npos);
    // The width drops from 600 to 200, too narrow for both words at size 48.
    label->rectTransform()->SetSizeDelta({200.0f, 200.0f});
    // The space at the break belongs to the first line. In drawing order a right-to-left line ends
    // at its left, so the space leads the string.
    EXPECT_EQ(label->text(), " " + kSalamUtf8 + "\n" + kSalamUtf8);
}

TEST_F(MirelTextTest, FollowsTheGameControllersLanguage) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zelbar-mireltext-test";
    // Clears what an interrupted earlier run may have left, so saved values cannot change the
    // starting language.
    std::filesystem::remove_all(folder);
    {
        // The inner block closes the database before its folder is deleted below.
        services::SqliteDatabase database(folder);
        services::SqlitePreferencesStore preferences(database);
        services::SqliteSaveDataStore saveData(database);
        kit::PrefsSettings settings(preferences, kit::PrefsSettings::BuiltInInitialValues());
        GameController::UseServices(GameServices{preferences, saveData, settings});
        GameController& controller = scene.root().AddComponent<GameController>();

        label->SetText("سلام|Hello");
        EXPECT_EQ(label->text(), kSalamUtf8);
        // No SetText follows the switch: the next read alone must give the other half.
        controller.SetLanguage(LanguageType::English);
        EXPECT_EQ(label->text(), "Hello");
        controller.SetLanguage(LanguageType::Persian);
        EXPECT_EQ(label->text(), kSalamUtf8);
    }
    std::filesystem::remove_all(folder);
}

TEST(MirelTextWithoutService, ShowsTheStoredTextAndSaysSoOnce) {
    // Capturing starts before the label exists, so an error from any later step is counted.
    engine::CaptureLog log;
    engine::testing::UITestScene scene;
    MirelText& label = scene.root().AddComponent<MirelText>();
    label.SetText("سلام|Hello");
    EXPECT_EQ(label.text(), "سلام|Hello");
    EXPECT_EQ(label.text(), "سلام|Hello");
    // Two reads, one error: the report is not repeated for each read.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace game
