#pragma once
// The country check: the studio's web server answers, as plain text, the name of the country the
// device's address belongs to. The game only asks whether that is Iran, and remembers a yes for
// the rest of the run (a no is asked again next time). Nothing is saved and nothing is shown.

#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"

namespace engine {
class Component;
class Runtime;
}  // namespace engine
namespace platform {
class HttpRequest;
}

namespace game {

class IPAddressRange {
public:
    // True once a check has answered "Iran"; never false again in the run.
    static bool isInIran;

    // The country-check address: the build's web server and its country-check path; empty
    // (a request that fails at once) when the build names no web server.
    static std::string IPGEOUrl(engine::Runtime& runtime);

    // Calls `callback` with whether the device is in Iran: at once after an earlier yes, else when
    // the server has answered on `component`'s routines (its end means no callback). The answer
    // must be "Iran" in any letter case and nothing more.
    static void IsInIran(engine::Component& component, std::function<void(bool)> callback);
    // Asks the server on `component`'s routines; the callback gets the answer, or "" on a failure.
    static void GetUserCountry(engine::Component& component,
                               std::function<void(const std::string&)> callback);
    // Waits for the country `request`: its body on success; "" and an error line on a failure.
    static engine::Routine ReqIPCheck(std::shared_ptr<platform::HttpRequest> request,
                                      std::function<void(const std::string&)> callback);
};

}  // namespace game
