/*
 * Forks a child that serves the backend's routes on the given database and sends its port back
 * through a pipe. The constructor blocks in read until the port arrives or the pipe closes, so
 * Port() is settled once it returns. Kill ends and reaps the child, and the destructor relies on
 * it.
 */
#include "server/backend/ForkedBackendServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <memory>

#include <httplib.h>

#include "server/backend/BackendOptions.h"
#include "server/backend/BackendRoutes.h"
#include "server/backend/OpenBackendStore.h"

namespace server::backend {

namespace {

// The child's whole life: serve the database on a loopback port and tell the parent which (0 when
// it cannot), until killed.
[[noreturn]] void Serve(const std::string& database, int portPipe) {
    int port = 0;
    try {
        const std::unique_ptr<BackendStore> store = OpenBackendStore(database, 4);
        BackendOptions options;
        options.log = [](const std::string&) {};
        httplib::Server server;
        RegisterBackendRoutes(server, *store, options);
        port = server.bind_to_any_port("127.0.0.1");
        const bool told = write(portPipe, &port, sizeof port) == static_cast<ssize_t>(sizeof port);
        if (told && port > 0) {
            server.listen_after_bind();
        }
    } catch (const std::exception&) {
        port = 0;
        [[maybe_unused]] const ssize_t told = write(portPipe, &port, sizeof port);
    }
    // _exit skips the exit handlers and static destructors inherited from the test process.
    _exit(1);
}

}  // namespace

ForkedBackendServer::ForkedBackendServer(const std::string& database) {
    int ends[2];
    if (pipe(ends) != 0) {
        return;
    }
    child_ = fork();
    if (child_ == 0) {
        close(ends[0]);
        Serve(database, ends[1]);
    }
    // While the parent held a write end, read could not see end of file if the child died without
    // reporting.
    close(ends[1]);
    int port = 0;
    if (child_ > 0 && read(ends[0], &port, sizeof port) == static_cast<ssize_t>(sizeof port)) {
        port_ = port;
    }
    close(ends[0]);
}

ForkedBackendServer::~ForkedBackendServer() {
    Kill();
}

bool ForkedBackendServer::Kill() {
    if (child_ <= 0) {
        return false;
    }
    kill(child_, SIGKILL);
    int status = 0;
    waitpid(child_, &status, 0);
    // Makes a second Kill, such as the destructor's, return false instead of signalling a reaped
    // pid.
    child_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace server::backend
