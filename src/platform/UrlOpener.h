#pragma once
// Opens a web page in the device's browser. The program that hosts the game adds one to the
// runtime's services; the game looks it up when a button asks for a page:
//
//     if (auto* opener = runtime().services().Get<platform::UrlOpener>()) opener->Open(url);
//
// An implementation opens only http and https addresses and never passes the address through a
// shell.

#include <string>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // False when the page could not be handed to a browser (or the address was refused).
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace platform
