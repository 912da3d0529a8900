#pragma once
// The store apps of a computer, which has none: every intent the game starts is recorded exactly
// as given (action, data address, package) and logged, and, when the host has a browser (a URL
// opener: the desktop window), the store's own web page for the game is opened in it instead.
// Headless there is no opener and the intent is only recorded.
//
// The game's id comes from the build; one that is not a package name (letters, digits and '_'
// in two or more parts joined by '.') is logged and the built-in one is used, so no address is
// ever built from something else.

#include "platform/StoreLauncher.h"

#include <string>
#include <vector>

namespace platform {
class UrlOpener;
}

namespace services {

class RecordingStoreLauncher final : public platform::StoreLauncher {
public:
    static constexpr const char* kBuiltInApplicationId = "ir.mirelgames.zelbar";

    // `browser` may be null (record only); it must outlive the launcher.
    explicit RecordingStoreLauncher(const std::string& applicationId, platform::UrlOpener* browser = nullptr);

    const std::string& ApplicationId() const override { return applicationId_; }
    // True when recorded and, with a browser, the store's web page was opened.
    bool Launch(const platform::StoreIntent& intent) override;

    const std::vector<platform::StoreIntent>& launched() const { return launched_; }

    static bool IsPackageName(const std::string& name);
    // The https page of the store a data address names ("bazaar://details?id=X" is Cafe Bazaar's
    // page of X); empty for any other address.
    static std::string WebPageOf(const std::string& data);

private:
    std::string applicationId_;
    platform::UrlOpener* browser_;
    std::vector<platform::StoreIntent> launched_;
};

}  // namespace services
