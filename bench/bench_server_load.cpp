// The load zelbar-server's backend takes: account creations, logins, inventory reads and currency
// additions from many concurrent keep-alive clients, against one and then two server processes
// on one database, all on loopback. For each operation it reports requests a second, requests a
// second per server core (the servers' own CPU time from /proc, so an idle core waiting on the
// disk counts for nothing), mean and p99 latency, and what the second process added.
//
// Not a Google Benchmark program: each phase is bounded by a request count and a time instead
// (`--requests`, `--seconds`). Of the flags scripts/bench.sh gives every benchmark it reads only
// --benchmark_out=FILE, and writes its figures there in Google Benchmark's JSON shape.
//
//   bench_server_load [--store sqlite|postgresql] [--clients N] [--seconds S] [--requests N]
//                     [--server-threads N] [--server-cores N] [--client-cores N] [--json FILE]
//
// Both stores by default: a SQLite file, and a PostgreSQL cluster of the benchmark's own when
// PostgreSQL 15 is installed. On PostgreSQL the database's own processes' CPU time is reported
// beside the servers' ("db cores"): it is the part of the work a deployment moves elsewhere.
//
// Clients, servers and database run on one machine, so by default each gets cores of its own out
// of those the benchmark may use (its affinity, e.g. under taskset): the clients --client-cores
// (3), each server process --server-cores (1, as a one-vCPU machine; room is kept for two, so
// the one-server run leaves the second's idle), the database the rest. Two servers then have
// twice the cores of one, as two machines behind a load balancer would, and the clients' own
// work takes none from them. --server-cores 0 lets every process use every core.
//
// [SECTION] Options
// [SECTION] Cores for the clients, the servers and the database
// [SECTION] Server processes and their CPU time
// [SECTION] One phase: many clients, one operation
// [SECTION] Report
// [SECTION] Main

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "PostgresScratchCluster.h"
#include "ScratchDirectory.h"
#include "server/core/ServerProcess.h"

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* kTitleId = "L0AD5";

// Ctrl-C or SIGTERM ends the phase under way and skips the rest, so that the servers and the
// PostgreSQL cluster are still stopped and their folders removed.
std::atomic<bool> interrupted{false};

void Interrupt(int) {
    interrupted = true;
}

// [SECTION] Options

struct LoadOptions {
    int clients = 64;
    double seconds = 3.0;   // per phase, at most
    int requests = 20000;   // per phase, at most
    int serverThreads = 0;  // 0: the server's own default
    int serverCores = 1;    // per server process; 0: no pinning at all
    int clientCores = 3;
    std::string jsonFile;      // also write the figures there as JSON
    std::string benchmarkOut;  // the figures in Google Benchmark's shape, for scripts/bench.sh
    std::string store;         // "sqlite" or "postgresql"; empty: both (SQLite alone without PostgreSQL)
};

bool ParseLoadOptions(int argc, char** argv, LoadOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag.rfind("--benchmark_out=", 0) == 0) {
            options.benchmarkOut = flag.substr(flag.find('=') + 1);
            continue;
        }
        if (flag.rfind("--benchmark_", 0) == 0) {
            continue;  // scripts/bench.sh's other flags for the Google Benchmark programs
        }
        if (i + 1 >= argc) {
            std::cerr << "bench_server_load: " << flag << " needs a value\n";
            return false;
        }
        const std::string value = argv[++i];
        try {
            if (flag == "--clients") {
                options.clients = std::max(1, std::stoi(value));
            } else if (flag == "--seconds") {
                options.seconds = std::max(0.1, std::stod(value));
            } else if (flag == "--requests") {
                options.requests = std::max(1, std::stoi(value));
            } else if (flag == "--server-threads") {
                options.serverThreads = std::max(0, std::stoi(value));
            } else if (flag == "--server-cores") {
                options.serverCores = std::max(0, std::stoi(value));
            } else if (flag == "--client-cores") {
                options.clientCores = std::max(1, std::stoi(value));
            } else if (flag == "--json") {
                options.jsonFile = value;
            } else if (flag == "--store" && (value == "sqlite" || value == "postgresql")) {
                options.store = value;
            } else {
                std::cerr << "bench_server_load: unknown flag " << flag << "\n";
                return false;
            }
        } catch (const std::exception&) {
            std::cerr << "bench_server_load: " << flag << " takes a number, not " << value << "\n";
            return false;
        }
    }
    return true;
}

// [SECTION] Cores for the clients, the servers and the database

using Cores = std::vector<int>;

Cores AllowedCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    Cores cores;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int core = 0; core < CPU_SETSIZE; ++core) {
            if (CPU_ISSET(core, &set)) {
                cores.push_back(core);
            }
        }
    }
    return cores;
}

std::string CoreList(const Cores& cores) {
    std::string text;
    for (const int core : cores) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(core);
    }
    return text.empty() ? "any" : text;
}

// Which cores each part of the run may use; all empty when nothing is pinned.
struct CorePlan {
    Cores clients;
    std::vector<Cores> servers;  // one set per server process, for two
    Cores database;

    static CorePlan Of(const LoadOptions& options) {
        const Cores allowed = AllowedCores();
        CorePlan plan;
        const std::size_t perServer = static_cast<std::size_t>(options.serverCores);
        const std::size_t forClients = static_cast<std::size_t>(options.clientCores);
        // The database needs at least one core of its own.
        if (perServer == 0 || allowed.size() < forClients + 2 * perServer + 1) {
            if (perServer > 0) {
                std::printf("only %zu cores allowed: nothing is pinned\n", allowed.size());
            }
            plan.servers.resize(2);
            return plan;
        }
        auto next = allowed.begin();
        plan.clients.assign(next, next + static_cast<std::ptrdiff_t>(forClients));
        next += static_cast<std::ptrdiff_t>(forClients);
        for (int i = 0; i < 2; ++i) {
            plan.servers.emplace_back(next, next + static_cast<std::ptrdiff_t>(perServer));
            next += static_cast<std::ptrdiff_t>(perServer);
        }
        plan.database.assign(next, allowed.end());
        return plan;
    }

    std::string Describe() const {
        return "clients on cores " + CoreList(clients) + ", servers on " + CoreList(servers[0]) + " and " +
               CoreList(servers[1]) + ", the database on " + CoreList(database);
    }
};

// Holds the calling thread to `cores` while it lives (nothing when empty), then gives back its
// former set. What the thread starts meanwhile, processes included, inherits the set.
class RunOnCores {
public:
    explicit RunOnCores(const Cores& cores) {
        CPU_ZERO(&before_);
        if (cores.empty() || sched_getaffinity(0, sizeof before_, &before_) != 0) {
            return;
        }
        cpu_set_t set;
        CPU_ZERO(&set);
        for (const int core : cores) {
            CPU_SET(core, &set);
        }
        pinned_ = sched_setaffinity(0, sizeof set, &set) == 0;
    }
    ~RunOnCores() {
        if (pinned_) {
            sched_setaffinity(0, sizeof before_, &before_);
        }
    }
    RunOnCores(const RunOnCores&) = delete;
    RunOnCores& operator=(const RunOnCores&) = delete;

private:
    cpu_set_t before_;
    bool pinned_ = false;
};

// [SECTION] Server processes and their CPU time

// User plus system time of a live process, in seconds (fields 14 and 15 of /proc/PID/stat,
// counted after the parenthesised command name, which may itself hold spaces).
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t afterName = line.rfind(')');
    if (afterName == std::string::npos) {
        return 0.0;
    }
    std::istringstream fields(line.substr(afterName + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    // After the name: state is field 3, utime field 14, stime field 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) {
            user = std::stoull(field);
        } else if (index == 15) {
            system = std::stoull(field);
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Seconds the threads of a live process spent ready to run but waiting for a core (the second
// figure of each thread's schedstat, in nanoseconds; threads that ended are not counted). On a
// machine shared with other work this is the time taken from a request by someone else's.
double RunQueueWaitSeconds(pid_t pid) {
    double total = 0.0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        unsigned long long running = 0;
        unsigned long long waiting = 0;
        if (schedstat >> running >> waiting) {
            total += static_cast<double>(waiting) / 1e9;
        }
    }
    return total;
}

// The postmaster and every process it started (one per connection, and its helpers).
double ProcessTreeCpuSeconds(pid_t parent) {
    if (parent <= 0) {
        return 0.0;
    }
    double total = CpuSeconds(parent);
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream status(entry.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("PPid:", 0) == 0) {
                if (std::stol(line.substr(5)) == parent) {
                    total += CpuSeconds(static_cast<pid_t>(std::stol(name)));
                }
                break;
            }
        }
    }
    return total;
}

// K zelbar-server processes on one database, each in a folder of its own for its logs.
class ServerGroup {
public:
    ServerGroup(int count, const std::string& database, const LoadOptions& options, const CorePlan& cores,
                const std::filesystem::path& scratch) {
        for (int i = 0; i < count; ++i) {
            const RunOnCores pinned(cores.servers[static_cast<std::size_t>(i)]);
            const std::filesystem::path folder = scratch / ("server-" + std::to_string(i));
            std::filesystem::create_directories(folder);
            // Every client comes from 127.0.0.1: a per-address rate limit would measure itself.
            std::vector<std::string> arguments = {"--content",    std::string(ZELBAR_ASSETS_DIR) + "/server",
                                                  "--listen",     "127.0.0.1:0",
                                                  "--database",   database,
                                                  "--rate-limit", "0",
                                                  "--title-id",   kTitleId};
            if (options.serverThreads > 0) {
                arguments.push_back("--threads");
                arguments.push_back(std::to_string(options.serverThreads));
            }
            processes_.push_back(std::make_unique<server::ServerProcess>(arguments, folder));
            if (processes_.back()->Port() == 0) {
                error_ = "server " + std::to_string(i) + " did not start: " + processes_.back()->Errors();
                return;
            }
        }
    }

    const std::string& Error() const { return error_; }
    int Count() const { return static_cast<int>(processes_.size()); }
    int Port(int i) const { return processes_[static_cast<std::size_t>(i)]->Port(); }

    double CpuSeconds() const {
        double total = 0.0;
        for (const auto& process : processes_) {
            total += ::CpuSeconds(process->Pid());
        }
        return total;
    }

    double RunQueueWaitSeconds() const {
        double total = 0.0;
        for (const auto& process : processes_) {
            total += ::RunQueueWaitSeconds(process->Pid());
        }
        return total;
    }

private:
    std::vector<std::unique_ptr<server::ServerProcess>> processes_;
    std::string error_;
};

// [SECTION] One phase: many clients, one operation

enum class Operation { Create, Login, Inventory, AddCurrency };

const char* OperationName(Operation operation) {
    switch (operation) {
        case Operation::Create:
            return "create account";
        case Operation::Login:
            return "login";
        case Operation::Inventory:
            return "inventory";
        case Operation::AddCurrency:
            return "add currency";
    }
    return "?";
}

std::string RandomHex(std::mt19937_64& random, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (char& c : text) {
        c = kDigits[random() & 0x0f];
    }
    return text;
}

// One simulated player device: its own keep-alive connection to one server, the accounts it
// made and the ticket of its last login.
struct LoadClient {
    LoadClient(int port, std::uint64_t seed) : http("127.0.0.1", port), random(seed) {
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);
        http.set_connection_timeout(5);
        http.set_read_timeout(10);
    }

    httplib::Client http;
    std::mt19937_64 random;
    std::vector<std::string> customIds;
    std::size_t nextLogin = 0;
    httplib::Headers ticket;
    std::vector<double> latencies;  // milliseconds, this phase
    int errors = 0;
    std::string firstError;
};

// What went wrong with an answer, for the report: the status or the connection's error.
std::string Failure(const httplib::Result& answer) {
    return answer ? "status " + std::to_string(answer->status) + " " + answer->body
                  : "no answer: " + httplib::to_string(answer.error());
}

// Makes one request of the operation; empty when the server answered as it should, else why not.
std::string Request(LoadClient& client, Operation operation) {
    constexpr const char* kJson = "application/json";
    switch (operation) {
        case Operation::Create: {
            const std::string customId = "load-" + RandomHex(client.random, 24);
            const auto answer = client.http.Post(
                "/client/login-custom-id",
                Json{{"titleId", kTitleId}, {"customId", customId}, {"createAccount", true}}.dump(), kJson);
            if (!answer || answer->status != 200) {
                return Failure(answer);
            }
            if (!Json::parse(answer->body, nullptr, false).value("newlyCreated", false)) {
                return "a new custom id signed in to an account that was there: " + answer->body;
            }
            client.customIds.push_back(customId);
            return {};
        }
        case Operation::Login: {
            if (client.customIds.empty()) {
                return "this client made no account to log in to (give it more --requests)";
            }
            const std::string& customId = client.customIds[client.nextLogin++ % client.customIds.size()];
            const auto answer = client.http.Post(
                "/client/login-custom-id",
                Json{{"titleId", kTitleId}, {"customId", customId}, {"createAccount", true}}.dump(), kJson);
            if (!answer || answer->status != 200) {
                return Failure(answer);
            }
            const Json body = Json::parse(answer->body, nullptr, false);
            if (body.value("newlyCreated", true)) {
                return "a known custom id made a new account: " + answer->body;
            }
            client.ticket = {{"X-Session-Ticket", body.value("sessionTicket", std::string())}};
            return {};
        }
        case Operation::Inventory: {
            const auto answer = client.http.Post("/client/inventory", client.ticket, "{}", kJson);
            return answer && answer->status == 200 ? std::string() : Failure(answer);
        }
        case Operation::AddCurrency: {
            const Json addition{
                {"requestId", RandomHex(client.random, 32)}, {"currency", "CN"}, {"amount", 1}};
            const auto answer =
                client.http.Post("/client/add-currency", client.ticket, addition.dump(), kJson);
            return answer && answer->status == 200 ? std::string() : Failure(answer);
        }
    }
    return "unknown operation";
}

struct PhaseResult {
    Operation operation = Operation::Create;
    int servers = 0;
    std::size_t requests = 0;
    int errors = 0;
    double wallSeconds = 0.0;
    double serverCpuSeconds = 0.0;
    double databaseCpuSeconds = 0.0;  // PostgreSQL's own processes; 0 for SQLite (inside the server)
    double clientCpuSeconds = 0.0;    // this program's, nearly all of it the clients' threads
    double serverWaitSeconds = 0.0;   // the servers' threads' time ready to run without a core
    double meanMs = 0.0;
    double p99Ms = 0.0;
    std::string firstError;

    double PerSecond() const { return wallSeconds > 0 ? static_cast<double>(requests) / wallSeconds : 0.0; }
    double ServerCores() const { return wallSeconds > 0 ? serverCpuSeconds / wallSeconds : 0.0; }
    double DatabaseCores() const { return wallSeconds > 0 ? databaseCpuSeconds / wallSeconds : 0.0; }
    double ClientCores() const { return wallSeconds > 0 ? clientCpuSeconds / wallSeconds : 0.0; }
    // Milliseconds a request spent, on average, with a server thread of its waiting for a core.
    double ServerWaitMs() const {
        return requests > 0 ? serverWaitSeconds * 1000.0 / static_cast<double>(requests) : 0.0;
    }
    double PerCore() const {
        return serverCpuSeconds > 0 ? static_cast<double>(requests) / serverCpuSeconds : 0.0;
    }
};

PhaseResult RunPhase(Operation operation, std::vector<std::unique_ptr<LoadClient>>& clients,
                     const ServerGroup& servers, pid_t database, const LoadOptions& options) {
    std::atomic<int> issued{0};
    const double cpuBefore = servers.CpuSeconds();
    const double databaseBefore = ProcessTreeCpuSeconds(database);
    const double clientsBefore = CpuSeconds(getpid());
    const double waitBefore = servers.RunQueueWaitSeconds();
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    std::vector<std::thread> threads;
    for (auto& client : clients) {
        threads.emplace_back([&, raw = client.get()] {
            raw->latencies.clear();
            raw->errors = 0;
            raw->firstError.clear();
            while (issued.fetch_add(1) < options.requests && Clock::now() < deadline && !interrupted) {
                const Clock::time_point sent = Clock::now();
                const std::string failure = Request(*raw, operation);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                raw->latencies.push_back(ms);
                if (!failure.empty()) {
                    raw->errors += 1;
                    if (raw->firstError.empty()) {
                        raw->firstError =
                            failure + " (after " + std::to_string(static_cast<int>(ms)) + " ms)";
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    PhaseResult result;
    result.operation = operation;
    result.servers = servers.Count();
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.serverCpuSeconds = servers.CpuSeconds() - cpuBefore;
    result.databaseCpuSeconds = ProcessTreeCpuSeconds(database) - databaseBefore;
    result.clientCpuSeconds = CpuSeconds(getpid()) - clientsBefore;
    result.serverWaitSeconds = servers.RunQueueWaitSeconds() - waitBefore;
    std::vector<double> all;
    for (const auto& client : clients) {
        all.insert(all.end(), client->latencies.begin(), client->latencies.end());
        result.errors += client->errors;
        if (result.firstError.empty()) {
            result.firstError = client->firstError;
        }
    }
    result.requests = all.size();
    if (!all.empty()) {
        double sum = 0.0;
        for (const double ms : all) {
            sum += ms;
        }
        result.meanMs = sum / static_cast<double>(all.size());
        // Nearest rank: the smallest latency at least 99 % of the requests did not exceed.
        const std::size_t rank = (all.size() * 99 + 99) / 100 - 1;
        std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(rank), all.end());
        result.p99Ms = all[rank];
    }
    return result;
}

// Every operation in turn against a fresh group of `count` servers on the fresh database
// `database` (whose postmaster is `postmaster`, or -1 for a SQLite file).
std::vector<PhaseResult> RunGroup(int count, const std::string& database, pid_t postmaster,
                                  const LoadOptions& options, const CorePlan& cores, std::string& error) {
    ScratchDirectory scratch;
    const ServerGroup servers(count, database, options, cores, scratch.Path());
    if (!servers.Error().empty()) {
        error = servers.Error();
        return {};
    }
    std::vector<std::unique_ptr<LoadClient>> clients;
    std::random_device seeds;
    for (int i = 0; i < options.clients; ++i) {
        clients.push_back(
            std::make_unique<LoadClient>(servers.Port(i % count), (std::uint64_t{seeds()} << 32) | seeds()));
    }
    // The client threads each phase starts inherit the set.
    const RunOnCores pinned(cores.clients);
    std::vector<PhaseResult> results;
    for (const Operation operation :
         {Operation::Create, Operation::Login, Operation::Inventory, Operation::AddCurrency}) {
        results.push_back(RunPhase(operation, clients, servers, postmaster, options));
    }
    return results;
}

// [SECTION] Report

// The processor's name and the load average the machine had before the run: figures from a busy
// machine are not those of an idle one.
std::string MachineLine() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    std::string model = "unknown processor";
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) == 0 && line.find(':') != std::string::npos) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    }
    std::ifstream loadavg("/proc/loadavg");
    std::string load;
    loadavg >> load;
    return model + ", " + std::to_string(std::thread::hardware_concurrency()) + " cores, load average " +
           load;
}

void PrintResults(const std::vector<PhaseResult>& results) {
    std::printf("%-7s %-14s %9s %6s %9s %8s %10s %8s %8s %8s %8s %8s\n", "servers", "operation", "requests",
                "errors", "req/s", "cores", "req/s/core", "mean ms", "p99 ms", "db cores", "clients",
                "wait ms");
    for (const PhaseResult& result : results) {
        std::printf("%-7d %-14s %9zu %6d %9.0f %8.2f %10.0f %8.2f %8.2f %8.2f %8.2f %8.2f\n", result.servers,
                    OperationName(result.operation), result.requests, result.errors, result.PerSecond(),
                    result.ServerCores(), result.PerCore(), result.meanMs, result.p99Ms,
                    result.DatabaseCores(), result.ClientCores(), result.ServerWaitMs());
        if (!result.firstError.empty()) {
            std::printf("        first failure: %s\n", result.firstError.substr(0, 200).c_str());
        }
    }
}

Json ResultJson(const PhaseResult& result) {
    return Json{{"servers", result.servers},
                {"operation", OperationName(result.operation)},
                {"requests", result.requests},
                {"errors", result.errors},
                {"seconds", result.wallSeconds},
                {"requestsPerSecond", result.PerSecond()},
                {"serverCores", result.ServerCores()},
                {"databaseCores", result.DatabaseCores()},
                {"clientCores", result.ClientCores()},
                {"serverWaitMsPerRequest", result.ServerWaitMs()},
                {"requestsPerSecondPerCore", result.PerCore()},
                {"meanMs", result.meanMs},
                {"p99Ms", result.p99Ms}};
}

// The report as Google Benchmark writes its own, which scripts/bench.sh reads: per store, server
// count and operation, the p99 latency as the "real" time, the CPU time per request of the
// servers and the database together as the "cpu" time (a statement that costs the database more
// shows there), and (as x_ figures, which only ever should grow) requests a second, requests a
// second per server core and what the second server added.
Json BenchmarkJson(const Json& report, const std::string& executable) {
    Json benchmarks = Json::array();
    for (const Json& line : report["results"]) {
        const double requests = std::max(1.0, line["requests"].get<double>());
        benchmarks.push_back(
            {{"name", line["store"].get<std::string>() +
                          "/servers:" + std::to_string(line["servers"].get<int>()) + "/" +
                          line["operation"].get<std::string>()},
             {"run_type", "iteration"},
             {"time_unit", "ms"},
             {"real_time", line["p99Ms"]},
             {"cpu_time", (line["serverCores"].get<double>() + line["databaseCores"].get<double>()) *
                              line["seconds"].get<double>() * 1000.0 / requests},
             {"x_requests_per_second", line["requestsPerSecond"]},
             {"x_requests_per_server_core", line["requestsPerSecondPerCore"]}});
    }
    if (report.contains("twoOverOne")) {
        for (const auto& [store, ratios] : report["twoOverOne"].items()) {
            for (const auto& [operation, ratio] : ratios.items()) {
                benchmarks.push_back({{"name", store + "/two servers over one/" + operation},
                                      {"run_type", "iteration"},
                                      {"time_unit", "ms"},
                                      {"real_time", 0},
                                      {"cpu_time", 0},
                                      {"x_ratio", ratio}});
            }
        }
    }
    return Json{{"context", {{"executable", executable}}}, {"benchmarks", benchmarks}};
}

// One store: a group of one server and then one of two, each on a fresh database. Adds the
// figures to `report`; false when a server or the database could not start.
bool RunStore(const std::string& store, const LoadOptions& options, const CorePlan& cores, Json& report,
              int& errors) {
    std::optional<PostgresScratchCluster> cluster;
    if (store == "postgresql") {
        // The postmaster, and so every connection's process it starts, keeps these cores.
        const RunOnCores pinned(cores.database);
        cluster.emplace();
        if (!cluster->Problem().empty()) {
            std::cerr << "bench_server_load: no PostgreSQL cluster: " << cluster->Problem() << "\n";
            return false;
        }
    }
    std::printf("\n%s store, %d clients, %.1f s or %d requests per phase\n",
                store == "postgresql" ? "PostgreSQL" : "SQLite", options.clients, options.seconds,
                options.requests);
    std::vector<std::vector<PhaseResult>> groups;
    for (const int count : {1, 2}) {
        if (interrupted) {
            std::cerr << "bench_server_load: interrupted\n";
            return false;
        }
        ScratchDirectory scratch;
        const std::string database = cluster ? cluster->NewDatabase("load" + std::to_string(count))
                                             : (scratch.Path() / "backend.sqlite").string();
        std::string error = database.empty() ? "createdb failed" : "";
        if (error.empty()) {
            groups.push_back(
                RunGroup(count, database, cluster ? cluster->Postmaster() : -1, options, cores, error));
        }
        if (!error.empty()) {
            std::cerr << "bench_server_load: " << error << "\n";
            return false;
        }
        PrintResults(groups.back());
        for (const PhaseResult& result : groups.back()) {
            Json line = ResultJson(result);
            line["store"] = store;
            report["results"].push_back(line);
            errors += result.errors;
        }
    }
    std::printf("two servers / one:");
    for (std::size_t i = 0; i < groups[0].size(); ++i) {
        const double ratio =
            groups[0][i].PerSecond() > 0 ? groups[1][i].PerSecond() / groups[0][i].PerSecond() : 0;
        std::printf("  %s %.2fx", OperationName(groups[0][i].operation), ratio);
        report["twoOverOne"][store][OperationName(groups[0][i].operation)] = ratio;
    }
    std::printf("\n");
    return true;
}

}  // namespace

// [SECTION] Main

int main(int argc, char** argv) {
    LoadOptions options;
    if (!ParseLoadOptions(argc, argv, options)) {
        return 2;
    }
    std::vector<std::string> stores = {options.store};
    if (options.store.empty()) {
        stores = {"sqlite"};
        if (PostgresScratchCluster::Installed()) {
            stores.push_back("postgresql");
        } else {
            std::printf("PostgreSQL 15 is not installed: SQLite only\n");
        }
    }
    std::signal(SIGINT, Interrupt);
    std::signal(SIGTERM, Interrupt);
    const std::string machine = MachineLine();
    const CorePlan cores = CorePlan::Of(options);
    std::printf("zelbar-server load on loopback; machine: %s\n%s\n", machine.c_str(),
                cores.Describe().c_str());
    Json report{{"clients", options.clients},
                {"machine", machine},
                {"cores", cores.Describe()},
                {"results", Json::array()}};
    int errors = 0;
    for (const std::string& store : stores) {
        if (!RunStore(store, options, cores, report, errors)) {
            return 1;
        }
    }
    if (!options.jsonFile.empty()) {
        std::ofstream(options.jsonFile) << report.dump(2) << "\n";
    }
    if (!options.benchmarkOut.empty()) {
        std::ofstream(options.benchmarkOut) << BenchmarkJson(report, argv[0]).dump(2) << "\n";
    }
    return errors == 0 ? 0 : 1;
}
