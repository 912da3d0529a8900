// zelbar-server: the studio's side of every remote service the game calls.

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Server.h"
#include "server/ServerOptions.h"
#include "server/backend/BackendOptions.h"
#include "server/backend/BackendRoutes.h"
#include "server/backend/OpenBackendStore.h"
#include "server/backend/PostgresConnection.h"
#include "server/backend/PrizeRoutes.h"

namespace {

// Connections to a PostgreSQL database a process uses at most for its requests.
constexpr int kDatabaseConnections = 32;

// Blocks SIGTERM and SIGINT in every thread (the workers inherit the mask), so that only the
// waiting thread below receives them, and outside any handler: it may then stop the server.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

}  // namespace

int main(int argc, char** argv) {
    const server::ParsedCommandLine parsed =
        server::ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.outcome == server::ParsedCommandLine::Outcome::PrintAndExit) {
        std::cout << parsed.text;
        return 0;
    }
    if (parsed.outcome == server::ParsedCommandLine::Outcome::Error) {
        std::cerr << "zelbar-server: " << parsed.text << "\n";
        return 2;
    }
    const server::ServerOptions& options = parsed.options;
    // A client that goes away mid-answer must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    const sigset_t stopSignals = BlockStopSignals();

    server::Server server(options);
    if (!server.Valid()) {
        std::cerr << "zelbar-server: " << server.Error() << "\n";
        return 1;
    }

    // The backend's accounts and the prize requests, on their store (which outlives the server).
    // A request holds a database connection only for its store call, so a few serve many request
    // threads (most of which wait on kept-alive clients), and one more is for the hourly
    // clean-up below; several processes then stay within the database's default connection limit.
    std::unique_ptr<server::backend::BackendStore> store;
    try {
        store = server::backend::OpenBackendStore(options.database,
                                                  std::min(options.threads, kDatabaseConnections) + 1);
    } catch (const server::backend::StoreError& error) {
        std::cerr << "zelbar-server: " << error.what() << "\n";
        return 1;
    }
    server::backend::BackendOptions backend;
    backend.phoneRetentionSeconds = std::int64_t{options.phoneRetentionDays} * 24 * 3600;
    backend.titleId = options.titleId;
    server::backend::RegisterBackendRoutes(server.routes(), *store, backend);
    server::backend::RegisterPrizeRoutes(server.routes(), *store, backend);

    const int port = server.Bind();
    if (port < 0) {
        std::cerr << "zelbar-server: cannot listen on " << options.host << ":" << options.port << "\n";
        return 1;
    }
    std::fprintf(stderr, "zelbar-server: listening on %s://%s:%d\n", options.UsesTls() ? "https" : "http",
                 options.host.c_str(), port);
    // The address may hold a password: only its host, port, database and user are printed.
    const std::string database =
        server::backend::IsPostgresAddress(options.database)
            ? "PostgreSQL " + server::backend::DescribePostgresAddress(options.database)
            : "SQLite " + options.database;
    std::fprintf(stderr, "zelbar-server: backend store on %s\n", database.c_str());

    std::thread stopper([&server, stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        std::fprintf(stderr, "zelbar-server: %s, finishing the requests in progress\n",
                     received == SIGTERM ? "SIGTERM" : "SIGINT");
        server.Stop();
    });
    // A server with no prize traffic must still forget phone numbers past their retention.
    std::mutex forgetting;
    std::condition_variable stopForgetting;
    bool stopped = false;
    std::thread forgetter([&] {
        std::unique_lock<std::mutex> lock(forgetting);
        while (!stopForgetting.wait_for(lock, std::chrono::hours(1), [&stopped] { return stopped; })) {
            server::backend::ForgetExpiredPhones(*store, backend);
        }
    });
    const bool listened = server.Listen();
    // Listen() also ends when the socket fails; the waiting thread is then woken to go.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    {
        const std::lock_guard<std::mutex> lock(forgetting);
        stopped = true;
    }
    stopForgetting.notify_one();
    forgetter.join();
    std::fprintf(stderr, "zelbar-server: stopped\n");
    return listened ? 0 : 1;
}
