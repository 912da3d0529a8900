/*
 * Checks what a RecordingStoreLauncher does with store intents: it keeps a list of those it was
 * given and, when handed a browser, opens the https page of the package named in a store address.
 * The tests read back both the launcher's list and the addresses that reached the browser double.
 * The last test covers the application id settled at construction.
 */
#include "services/RecordingStoreLauncher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/RecordingUrlOpener.h"
#include "engine/Log.h"

namespace services {
namespace {

using RecordingBrowser = doubles::RecordingUrlOpener;

TEST(RecordingStoreLauncher, RecordsEveryIntentAsGivenAndOpensNothingWithoutABrowser) {
    RecordingStoreLauncher stores("ir.example.parking");
    const platform::StoreIntent intent{platform::kIntentActionEdit, "bazaar://details?id=ir.example.parking",
                                       "com.farsitel.bazaar"};
    EXPECT_TRUE(stores.Launch(intent));
    EXPECT_EQ(stores.launched(), std::vector<platform::StoreIntent>{intent});
}

TEST(RecordingStoreLauncher, WithABrowserOpensTheStoresWebPageOfTheGame) {
    const struct {
        const char* data;
        const char* page;
    } cases[] = {
        {"bazaar://details?id=ir.example.parking", "https://cafebazaar.ir/app/ir.example.parking"},
        {"myket://comment?id=ir.example.parking", "https://myket.ir/app/ir.example.parking"},
        {"market://details?id=ir.example.parking",
         "https://play.google.com/store/apps/details?id=ir.example.parking"},
    };
    for (const auto& c : cases) {
        RecordingBrowser browser;
        RecordingStoreLauncher stores("ir.example.parking", &browser);
        // Action and package are left empty, so the page must come from the address alone; myket's
        // comment address leads to the app page too.
        EXPECT_TRUE(stores.Launch({"", c.data, ""}));
        EXPECT_EQ(browser.opened, std::vector<std::string>{c.page}) << c.data;
    }
}

// Nothing but a package name ever becomes part of an address the browser is given.
TEST(RecordingStoreLauncher, AnAddressThatIsNoStorePageOfAPackageOpensNothing) {
    engine::CaptureLog log;
    RecordingBrowser browser;
    RecordingStoreLauncher stores("ir.example.parking", &browser);
    for (const char* data :
         {"bazaar://details?id=ir.example&x=1", "bazaar://details?id=", "https://evil.test/",
          "market://details?id=ir..parking", "myket://comment?id=1ir.parking"}) {
        // In turn: a second parameter after the id, an empty id, a scheme of no store, an empty
        // segment between two dots, and a segment that begins with a digit.
        EXPECT_FALSE(stores.Launch({"", data, ""})) << data;
    }
    EXPECT_TRUE(browser.opened.empty());
    // Refused intents are recorded as well.
    EXPECT_EQ(stores.launched().size(), 5u);
}

TEST(RecordingStoreLauncher, AnApplicationIdThatIsNoPackageNameIsReplacedByTheBuiltInOne) {
    engine::CaptureLog log;
    for (const char* id : {"", "parking", "ir.example/../x", "ir.example parking", "ir.9lives.game"}) {
        EXPECT_EQ(RecordingStoreLauncher(id).ApplicationId(), RecordingStoreLauncher::kBuiltInApplicationId)
            << id;
    }
    // Capitals, underscores and a digit later in a segment are allowed.
    EXPECT_EQ(RecordingStoreLauncher("com.Example_Studio.parking2").ApplicationId(),
              "com.Example_Studio.parking2");
}

}  // namespace
}  // namespace services
