/*
 * Feeds small JSON descriptions of canvases, panels and texts to the readers, builds scenes from
 * some of them, and checks the results together with the lines logged on the way. The reading
 * tests call the parsers directly and inspect what they return. The UiBuilderTest cases go a step
 * further: Build parses a description, joins it with two texts in a library, and lets a registered
 * scene build canvas C from it. Log lines count as results here, so a test that expects one opens
 * its CaptureLog before the call that writes it.
 */
#include "scene/UiDescriptionReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/StaticResets.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MirelText.h"
#include "scene/BuiltInUi.h"
#include "scene/UiBuilder.h"
#include "scene/UiHandlers.h"
#include "scene/UiLibrary.h"
#include "scene/UiTexts.h"

namespace scene {
namespace {

// One panel on one canvas, with the element under test as its only element.
std::string PanelWith(const std::string& element) {
    // The element lands at index 0, which is why the expected lines say elements[0]. The label
    // Kept follows it and is found only if reading goes on past a faulty element.
    return R"({"canvases": [{"name": "C", "sortingOrder": 3}],
               "panels": [{"name": "P", "canvas": "C", "size": [400, 300], "title": "t.title",
                           "elements": [)" +
           element + R"(, {"type": "label", "name": "Kept", "size": [10, 10]}]}]})";
}

// Accepts either level, so these tests pin the wording of a complaint but not its severity. A
// fragment is enough; the rest of the line may differ.
bool Logged(const engine::CaptureLog& log, const std::string& fragment) {
    return log.Contains(engine::LogLevel::Error, fragment) ||
           log.Contains(engine::LogLevel::Warning, fragment);
}

// A faulty element is left out with one line naming the file, the element's path and the
// member; the rest of the panel is read.
TEST(UiDescriptions, AFaultyElementIsLoggedWithFileAndMemberAndLeftOut) {
    // Two of the numbers are valid JSON but too large: 4294967296 is 2^32, one more than 32 bits
    // can hold, and 1e300 is far beyond a float. They must be refused by name, not cut down to
    // some other value.
    const struct {
        const char* element;
        const char* logged;
    } cases[] = {
        {R"({"type": "button", "name": "B", "handler": "h"})",
         R"(ui.json: panels[0] (P).elements[0] (B): member "size" is missing; left out)"},
        {R"({"type": "button", "name": "B", "size": [1, 2]})", R"((B): member "handler" is missing)"},
        {R"({"type": "icon", "name": "I", "size": [1, 2]})", R"((I): member "icon" is missing)"},
        {R"({"type": "knob", "name": "K", "size": [1, 2]})", R"((K): member "type" is "knob")"},
        {R"({"type": "label", "size": [1, 2]})", R"(elements[0]: member "name" is missing)"},
        {R"({"type": "label", "name": "L", "size": [1]})", R"(member "size" must be two numbers)"},
        {R"({"type": "label", "name": "L", "size": [1, 2], "fontSize": "big"})",
         R"("fontSize" must be a whole)"},
        {R"({"type": "label", "name": "L", "size": [1, 2], "fontSize": 4294967296})",
         R"((L): member "fontSize" is out of range)"},
        {R"({"type": "label", "name": "L", "size": [1e300, 2]})", R"((L): member "size" is out of range)"},
        {R"({"type": "group", "name": "G", "size": [1, 2], "children": [{"type": "label", "name": "X"}]})",
         R"((G).children[0] (X): member "size" is missing)"},
        {R"({"type": "group", "name": "G", "size": [1, 2], "anchorMax": 1})",
         R"((G): member "anchorMax" must be two numbers)"},
        {R"({"type": "group", "name": "G", "size": [1, 2], "pivot": [0, "top"]})",
         R"((G): member "pivot" must be two numbers)"},
        {R"({"type": "group", "name": "G", "size": [1, 2], "wide": [0, 1]})",
         R"((G): member "wide" must be an object)"},
        {R"({"type": "group", "name": "G", "size": [1, 2], "wide": {"anchor": [0, 1]}})",
         R"((G): member "position" is missing)"},
        {R"(7)", R"(elements[0]: must be an object)"},
    };
    for (const auto& c : cases) {
        // A fresh log for each case, so a line written for an earlier element cannot satisfy a
        // later check.
        engine::CaptureLog log;
        const std::optional<UiDescriptions> read = ParseUiDescriptions(PanelWith(c.element), "ui.json");
        ASSERT_TRUE(read.has_value()) << c.element;
        EXPECT_TRUE(Logged(log, c.logged)) << c.element;
        const std::vector<UiElement>& elements = read->panels.at(0).elements;
        // Stops the test here on an empty list, because back() below needs at least one element.
        ASSERT_FALSE(elements.empty()) << c.element;
        // Kept must be last in every case. The count after it is 1 when the faulty element was
        // dropped whole, and 2 for the one case with children, where group G stays beside Kept and
        // loses only its child X.
        EXPECT_EQ(elements.back().name, "Kept") << c.element;
        // A faulty child is left out alone: its group stands.
        EXPECT_EQ(elements.size(), std::string(c.element).find("children") != std::string::npos ? 2u : 1u);
    }
}

TEST(UiDescriptions, AFaultyPanelIsLeftOutAndAMisspeltMemberIsNamed) {
    engine::CaptureLog log;
    // Five panels, each with its own fate: NoSize has a canvas but no size, ByCode has only a
    // name, Typo has one unknown member, Asks has an answer without "en", and Lost points to
    // canvas D, which the file does not define.
    const std::optional<UiDescriptions> read = ParseUiDescriptions(
        R"({"canvases": [{"name": "C"}],
            "panels": [{"name": "NoSize", "canvas": "C"}, {"name": "ByCode"},
                       {"name": "Typo", "canvas": "C", "size": [1, 2], "titel": "x"},
                       {"name": "Asks", "answer": {"fa": "a"}},
                       {"name": "Lost", "canvas": "D", "size": [1, 2]}]})",
        "ui.json");
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(Logged(log, R"(ui.json: panels[0] (NoSize): member "size" is missing; left out)"));
    EXPECT_TRUE(Logged(log, R"(ui.json: panels[2] (Typo): unknown member "titel")"));
    EXPECT_TRUE(Logged(log, R"(panels[3] (Asks): member "en" is missing)"));
    EXPECT_TRUE(
        Logged(log, R"(panels[4] (Lost): member "canvas" names no canvas of the file ("D"); left out)"));
    // An unknown member is only reported, so Typo stays, while the other three complaints cost the
    // panel its place. The survivors keep the order of the file.
    EXPECT_EQ(read->PanelNames(), (std::vector<std::string>{"ByCode", "Typo"}));
    // Index 0 is now ByCode, although it was panels[1] in the file: logged indexes count positions
    // in the file, not in the result. A panel given by name alone is kept but reports itself as
    // not described.
    EXPECT_FALSE(read->panels[0].described());
}

// A file that is missing or no description at all leaves the game the copy built into it.
TEST(UiDescriptions, ABadFileFallsBackToTheBuiltInCopy) {
    // The expected names come from the built-in copy itself, so adding a panel needs no change
    // here as long as the shipped file gets it too.
    const std::vector<std::string> builtIn =
        ParseUiDescriptions(BuiltInUiDescriptions(), "built-in")->PanelNames();
    // Without a lower bound, two empty lists would compare equal and the checks below would prove
    // nothing.
    ASSERT_GE(builtIn.size(), 20u);
    {
        // The block ends this log before the bad files are read, so the count of zero lines covers
        // just the two shipped files.
        engine::CaptureLog shipped;
        EXPECT_EQ(ReadUiDescriptions(ZELBAR_ASSETS_DIR "/ui/game.json").PanelNames(), builtIn);
        EXPECT_TRUE(UiTexts::Read(ZELBAR_ASSETS_DIR "/ui/texts.json").Has("exit.title"));
        EXPECT_EQ(shipped.Lines().size(), 0u) << "the shipped files read without a fault";
    }
    // Three ways to be no description: broken JSON, a list at the top level, and an object without
    // panels. Each gives no value at all rather than an empty description.
    for (const char* bad : {"{not json", R"(["panels"])", R"({"canvases": []})"}) {
        engine::CaptureLog log;
        EXPECT_FALSE(ParseUiDescriptions(bad, "ui.json").has_value()) << bad;
        EXPECT_TRUE(Logged(log, "ui.json: ")) << bad;
    }
    engine::CaptureLog log;
    // Unlike the parser, this call returns a description directly, so a file that cannot be read
    // has to yield the built-in panels.
    EXPECT_EQ(ReadUiDescriptions("/nonexistent/game.json").PanelNames(), builtIn);
    EXPECT_TRUE(Logged(log, "/nonexistent/game.json: cannot be read"));
    // Two lines are expected for one unreadable file: the reason, and a warning that the built-in
    // copy is used in its place.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "built into the program stands in for /nonexistent"));

    const UiTexts texts = UiTexts::Read("/nonexistent/texts.json");
    EXPECT_TRUE(texts.Has("exit.title"));
}

TEST(UiTexts, AnEntryThatIsNoTextAndAnUnknownIdAreLogged) {
    engine::CaptureLog log;
    // One good entry and one number. The number is dropped alone, and the table still comes back
    // with "a" in it.
    const std::optional<UiTexts> texts = UiTexts::Parse(R"({"a": "الف|A", "n": 3})", "texts.json");
    ASSERT_TRUE(texts.has_value());
    EXPECT_TRUE(Logged(log, R"(texts.json: member "n" must be a text; left out)"));
    // The stored text comes back whole, with both languages and the bar between them; no language
    // has been chosen at this point.
    EXPECT_EQ(texts->Text("a", "here"), "الف|A");
    EXPECT_FALSE(texts->Has("n"));
    // An unknown id is returned as its own text, so something readable can still be shown. The
    // second argument names the place that asked and opens the logged line.
    EXPECT_EQ(texts->Text("missing", "game.json: panels[1]"), "missing");
    EXPECT_TRUE(Logged(log, R"(game.json: panels[1]: unknown text id "missing")"));
    EXPECT_FALSE(UiTexts::Parse("[1]", "texts.json").has_value());
}

// The builder on a scene of its own: the handlers a button names run with the button's panel,
// a handler nobody registered is logged with the file and member, and Persian mirrors the
// elements that ask for it.
class UiBuilderTest : public ::testing::Test {
protected:
    // The scene is shut down by hand because members are destroyed in reverse order: left to that,
    // builder_ and library_ would be gone before runtime_ and the objects in its scene. The static
    // state is reset last.
    ~UiBuilderTest() override {
        runtime_.scenes().Shutdown();
        engine::StaticResets::RunAll();
    }

    // Takes one or more elements, separated by commas, as the content of panel P. The returned
    // reference points into builder_, so it is good only until the next call replaces the builder.
    UiBuilder& Build(const std::string& elements, bool persian) {
        std::optional<UiDescriptions> descriptions = ParseUiDescriptions(
            R"({"canvases": [{"name": "C", "sortingOrder": 3}],
                "panels": [{"name": "P", "canvas": "C", "size": [400, 300], "title": "t.title",
                            "elements": [)" +
                elements + "]}]}",
            "ui.json");
        library_.emplace(*std::move(descriptions),
                         UiTexts({{"t.title", "عنوان|Title"}, {"t.ok", "باشه|OK"}}));
        // The scene function is stored and run when the scene loads, so it takes persian by value
        // and reaches everything else through the fixture.
        runtime_.scenes().Register("T", [this, persian](engine::Scene& scene) {
            builder_.emplace(scene, *library_, handlers_, persian);
            builder_->BuildCanvas("C");
        });
        runtime_.scenes().LoadScene("T");
        // Runs one frame after the load; builder_ must be filled by then, as the next line
        // dereferences it.
        runtime_.advance(runtime_.frameTime());
        return *builder_;
    }

    engine::Runtime runtime_;
    UiHandlers handlers_;
    // Both are optional because they can only be made once Build has its description.
    std::optional<UiLibrary> library_;
    std::optional<UiBuilder> builder_;
};

TEST_F(UiBuilderTest, ButtonsCallTheHandlerTheyNameWithTheirPanel) {
    std::vector<std::string> pressed;
    handlers_.Add("P.ok", [&pressed](engine::GameObject& panel) { pressed.push_back(panel.name()); });
    engine::CaptureLog log;
    UiBuilder& builder = Build(
        R"({"type": "group", "name": "Row", "size": [300, 80], "children": [
              {"type": "button", "name": "onOk", "size": [100, 60], "color": "green", "text": "t.ok",
               "handler": "P.ok"}]},
           {"type": "button", "name": "onLost", "size": [100, 60], "color": "blue", "handler": "P.lost"})",
        false);
    ASSERT_NE(builder.Panel("P"), nullptr);
    // A built panel starts hidden, and the test has to switch it on itself before pressing.
    EXPECT_FALSE(builder.Panel("P")->activeSelf());
    // The path is relative to the panel and steps through groups with a slash.
    engine::GameObject* ok = builder.Child("P", "Row/onOk");
    ASSERT_NE(ok, nullptr);
    // The builder was made for English, yet the text still holds both languages: it hands the
    // stored text on and leaves the choice to the text component.
    EXPECT_EQ(ok->GetComponentInChildren<game::MirelText>(true)->storedText(), "باشه|OK");
    // Title is not among the elements passed in; it is made from the panel's own "title" member.
    EXPECT_EQ(builder.Panel("P")
                  ->transform()
                  .Find("Title")
                  ->gameObject()
                  .GetComponent<game::MirelText>()
                  ->storedText(),
              "عنوان|Title");
    builder.Panel("P")->SetActive(true);
    ok->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(pressed, (std::vector<std::string>{"P"}));

    // The index is 1 because the group Row counts as elements[0]; its child onOk does not take a
    // place in the outer list.
    EXPECT_TRUE(Logged(log, R"(ui.json: panels[0] (P).elements[1] (onLost): unknown handler "P.lost")"));
    engine::GameObject* lost = builder.Child("P", "onLost");
    ASSERT_NE(lost, nullptr);
    lost->GetComponent<engine::Button>()->Press();  // does nothing, and does not crash
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(UiBuilderTest, PersianMirrorsOnlyTheElementsThatAskForIt) {
    // Two icons alike but for name and "mirror", so a difference between them can only come from
    // that member.
    const char* elements =
        R"({"type": "icon", "name": "Yes", "anchor": [0, 0.5], "position": [40, 5], "size": [10, 10],
                                "icon": "star", "mirror": true},
                               {"type": "icon", "name": "Same", "anchor": [0, 0.5], "position": [40, 5],
                                "size": [10, 10], "icon": "star"})";
    UiBuilder& builder = Build(elements, true);
    const engine::RectTransform& yes = *builder.Child("P", "Yes")->GetComponent<engine::RectTransform>();
    const engine::RectTransform& same = *builder.Child("P", "Same")->GetComponent<engine::RectTransform>();
    // Mirroring turns an anchor x of 0 into 1 and a position x of 40 into -40. The y of 5 is left
    // alone.
    EXPECT_EQ(yes.anchorMin().x, 1.0f);
    EXPECT_EQ(yes.anchoredPosition().x, -40.0f);
    EXPECT_EQ(yes.anchoredPosition().y, 5.0f);
    EXPECT_EQ(same.anchorMin().x, 0.0f);
    EXPECT_EQ(same.anchoredPosition().x, 40.0f);
}

// A band along the start edge: its anchors, pivot and position all swap sides in Persian, so
// it covers the same strip of the other edge.
TEST_F(UiBuilderTest, AStretchedElementSpansItsParentAndMirrorsWhole) {
    const char* elements =
        R"({"type": "group", "name": "Band", "anchor": [0, 0], "anchorMax": [0.25, 1], "pivot": [0, 0.5],
            "position": [10, 0], "size": [-20, -40], "mirror": true})";
    for (const bool persian : {false, true}) {
        UiBuilder& builder = Build(elements, persian);
        const engine::RectTransform& band =
            *builder.Child("P", "Band")->GetComponent<engine::RectTransform>();
        // With stretched anchors the size is added to the span between them. On the 400 x 300
        // panel that gives 0.25 * 400 - 20 = 80 wide and 300 - 40 = 260 high, the same in both
        // languages.
        EXPECT_EQ(band.size(), engine::Vector2(80.0f, 260.0f)) << persian;
        const engine::Rect rect = band.CanvasRect();
        const engine::Rect card = builder.Panel("P")->GetComponent<engine::RectTransform>()->CanvasRect();
        // In English the band covers x 10 to 90 of the panel; in Persian it covers 310 to 390.
        // Both leave 10 units at the edge where reading starts.
        const float fromStart = persian ? card.max().x - rect.max().x : rect.min.x - card.min.x;
        EXPECT_FLOAT_EQ(fromStart, 10.0f) << persian;
        // Ends this round's scene before the next Build replaces the library and the builder it
        // was made from.
        runtime_.scenes().Shutdown();
    }
}

TEST_F(UiBuilderTest, AMissingCanvasPanelOrColourIsLoggedNotACrash) {
    engine::CaptureLog log;
    UiBuilder& builder = Build(R"({"type": "label", "name": "L", "size": [1, 1], "color": "mauve"})", false);
    EXPECT_TRUE(Logged(log, R"(ui.json: panels[0] (P).elements[0] (L): unknown colour "mauve")"));
    // Each failed lookup returns null and also logs what was asked for. An unknown colour is only
    // logged, and the build carries on.
    EXPECT_EQ(builder.BuildCanvas("Nowhere"), nullptr);
    EXPECT_EQ(builder.Panel("Q"), nullptr);
    EXPECT_EQ(builder.Child("P", "Missing"), nullptr);
    EXPECT_TRUE(Logged(log, R"(no canvas "Nowhere")"));
    EXPECT_TRUE(Logged(log, R"(the panel "Q" was not built)"));
    EXPECT_TRUE(Logged(log, R"(the panel "P" has no "Missing")"));
}

}  // namespace
}  // namespace scene
