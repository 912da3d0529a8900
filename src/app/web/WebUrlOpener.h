#pragma once
// Web pages from the browser build: opened in a new tab with window.open, without giving that page
// a handle on the game's (noopener). Only plain http and https addresses go
// (platform/OpenableAddress.h); anything else is refused with a warning.
//
// The browser decides whether the tab opens: a page may open one only shortly after a tap, click
// or key (Chrome and Firefox give it a few seconds, which the frame that handles the tap is well
// inside); a blocked one is the browser's to report. With noopener the page learns nothing of
// the new tab, so Open is true once the address was handed over.

#include <string>

#include "platform/UrlOpener.h"

namespace app {

class WebUrlOpener final : public platform::UrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace app
