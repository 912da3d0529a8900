#pragma once
// The backend's routes in a server process of their own (a fork of the test), on a store it opens
// on `database` itself, as another zelbar-server process would: what it answers went through its
// own connections, and a kill of it takes nothing of the test's with it.

#include <string>

#include <sys/types.h>

namespace server::backend {

class ForkedBackendServer {
public:
    explicit ForkedBackendServer(const std::string& database);
    // Kills it, if still running.
    ~ForkedBackendServer();
    ForkedBackendServer(const ForkedBackendServer&) = delete;
    ForkedBackendServer& operator=(const ForkedBackendServer&) = delete;

    // The loopback port it listens on; 0 when it did not start.
    int Port() const { return port_; }
    // Kills it outright (SIGKILL); true when it died of that signal.
    bool Kill();

private:
    pid_t child_ = -1;
    int port_ = 0;
};

}  // namespace server::backend
