#include "server/backend/PostgresCluster.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace server::backend {

namespace {

namespace fs = std::filesystem;

const fs::path kBin = "/usr/lib/postgresql/15/bin";

PostgresCluster* const cluster =
    static_cast<PostgresCluster*>(::testing::AddGlobalTestEnvironment(new PostgresCluster));

bool RunningAsRoot() {
    return geteuid() == 0;
}

// Runs a PostgreSQL program (as `postgres` when root) with its output appended to `log`; true
// when it exits 0. The arguments go straight to exec, never through a shell.
bool RunPostgresProgram(const std::string& program, std::vector<std::string> arguments, const fs::path& log) {
    std::vector<std::string> command;
    if (RunningAsRoot()) {
        // By its full path where Debian keeps it: a CI environment's PATH may lack /usr/sbin.
        command = {fs::exists("/usr/sbin/runuser") ? "/usr/sbin/runuser" : "runuser", "-u", "postgres", "--"};
    }
    command.push_back((kBin / program).string());
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Tail(const fs::path& log) {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

void StopAndRemove(const std::string& folder) {
    const fs::path data = fs::path(folder) / "data";
    if (fs::exists(data / "postmaster.pid")) {
        RunPostgresProgram("pg_ctl", {"-D", data.string(), "-m", "immediate", "-w", "stop"},
                           fs::path(folder) / "stop.log");
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// The watchdog's whole life: wait until the test process closes its end of the pipe, by
// TearDown or by dying, then stop the cluster and remove its folder. In a session of its own,
// so that a signal to the test's process group does not take it down first.
[[noreturn]] void Watch(int pipeEnd, const std::string& folder) {
    setsid();
    char byte = 0;
    while (read(pipeEnd, &byte, 1) < 0 && errno == EINTR) {
    }
    StopAndRemove(folder);
    _exit(0);
}

}  // namespace

void PostgresCluster::SetUp() {
    problem_ = Start();
    if (!problem_.empty()) {
        // The tests on PostgreSQL fail with this; the SQLite ones still run.
        std::fprintf(stderr, "PostgreSQL cluster: %s\n", problem_.c_str());
    }
}

void PostgresCluster::TearDown() {
    if (watchdog_ > 0) {
        close(watchdogPipe_);
        waitpid(watchdog_, nullptr, 0);
        watchdog_ = -1;
    } else if (!folder_.empty()) {
        StopAndRemove(folder_);
    }
    problem_ = "the PostgreSQL cluster was stopped";
}

std::string PostgresCluster::Address(const std::string& database) const {
    return "postgresql:///" + database + "?host=" + folder_ + "&user=postgres";
}

std::string PostgresCluster::Start() {
    if (!fs::exists(kBin / "initdb") || !fs::exists(kBin / "pg_ctl")) {
        return "PostgreSQL 15 is not installed (no " + (kBin / "initdb").string() +
               "): scripts/install-deps.sh installs postgresql-15; the backend's tests run on SQLite and "
               "PostgreSQL both";
    }
    const passwd* postgres = RunningAsRoot() ? getpwnam("postgres") : nullptr;
    if (RunningAsRoot() && postgres == nullptr) {
        return "running as root, but there is no postgres user to run the PostgreSQL programs as";
    }
    // Always under /tmp, whatever TMPDIR says: the postgres user must reach the folder, and a
    // Unix socket's path may not be longer than about a hundred bytes.
    std::string pattern = "/tmp/zelbar-pg-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        return "cannot make a folder for the cluster";
    }
    folder_ = pattern;
    if (postgres != nullptr && chown(folder_.c_str(), postgres->pw_uid, postgres->pw_gid) != 0) {
        return "cannot give the cluster's folder to the postgres user";
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return "cannot make the watchdog's pipe";
    }
    watchdog_ = fork();
    if (watchdog_ == 0) {
        close(ends[1]);
        Watch(ends[0], folder_);
    }
    close(ends[0]);
    watchdogPipe_ = ends[1];
    if (watchdog_ < 0) {
        close(watchdogPipe_);
        return "cannot start the cluster's watchdog";
    }

    const fs::path folder(folder_);
    const fs::path data = folder / "data";
    const fs::path log = folder / "setup.log";
    if (!RunPostgresProgram("initdb",
                            {"-D", data.string(), "-U", "postgres", "-A", "trust", "-E", "UTF8", "--locale=C",
                             "--no-sync", "--no-instructions"},
                            log)) {
        return "initdb failed:\n" + Tail(log);
    }
    // No TCP at all: the socket in the cluster's own folder is the only way in.
    std::ofstream(data / "postgresql.conf", std::ios::app)
        << "\nlisten_addresses = ''\nunix_socket_directories = '" << folder_
        << "'\nfsync = off\nfull_page_writes = off\nmax_connections = 200\n";
    if (!RunPostgresProgram(
            "pg_ctl",
            {"-D", data.string(), "-l", (folder / "server.log").string(), "-w", "-t", "60", "start"}, log)) {
        return "pg_ctl could not start the cluster:\n" + Tail(log) + Tail(folder / "server.log");
    }
    return std::string();
}

const PostgresCluster& ThePostgresCluster() {
    return *cluster;
}

}  // namespace server::backend
