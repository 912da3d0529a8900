#pragma once
// A PostgreSQL 15 cluster of a benchmark's own, in a fresh folder under /tmp that goes with it:
// reachable only through a Unix socket in that folder, with the durability settings a deployment
// keeps (fsync and synchronous commit on), so that its figures compare with a SQLite file's at
// synchronous=FULL. As root, the PostgreSQL programs run as `postgres` (initdb refuses root).

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

class PostgresScratchCluster {
public:
    static constexpr const char* kBin = "/usr/lib/postgresql/15/bin";

    static bool Installed() { return std::filesystem::exists(std::filesystem::path(kBin) / "pg_ctl"); }

    PostgresScratchCluster() { problem_ = Start(); }
    ~PostgresScratchCluster() {
        if (started_) {
            Run("pg_ctl", {"-D", Data(), "-m", "fast", "-w", "stop"});
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    PostgresScratchCluster(const PostgresScratchCluster&) = delete;
    PostgresScratchCluster& operator=(const PostgresScratchCluster&) = delete;

    // Empty while it runs, else why it does not (the tail of the programs' log).
    const std::string& Problem() const { return problem_; }

    // Makes an empty database and gives the address zelbar-server takes for it, or "" on failure.
    std::string NewDatabase(const std::string& name) {
        if (!Run("createdb", {"-h", folder_, "-U", "postgres", name})) {
            return {};
        }
        return "postgresql:///" + name + "?host=" + folder_ + "&user=postgres";
    }

    // The postmaster's process id (the first line of postmaster.pid), or -1.
    pid_t Postmaster() const {
        std::ifstream file(std::filesystem::path(Data()) / "postmaster.pid");
        long pid = -1;
        file >> pid;
        return static_cast<pid_t>(pid);
    }

private:
    std::string Data() const { return folder_ + "/data"; }

    std::string Start() {
        if (!Installed()) {
            return std::string("PostgreSQL 15 is not installed (no ") + kBin + "/pg_ctl)";
        }
        // Under /tmp whatever TMPDIR says: the socket's path must stay short, and `postgres` reach it.
        std::string pattern = "/tmp/zelbar-bench-pg-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            return "cannot make the cluster's folder";
        }
        folder_ = pattern;
        if (geteuid() == 0) {
            const passwd* postgres = getpwnam("postgres");
            if (postgres == nullptr || chown(folder_.c_str(), postgres->pw_uid, postgres->pw_gid) != 0) {
                return "running as root, and the folder cannot be given to a postgres user";
            }
        }
        if (!Run("initdb", {"-D", Data(), "-U", "postgres", "-A", "trust", "-E", "UTF8", "--locale=C",
                            "--no-instructions"})) {
            return "initdb failed: " + LogTail();
        }
        std::ofstream(Data() + "/postgresql.conf", std::ios::app)
            << "\nlisten_addresses = ''\nunix_socket_directories = '" << folder_ << "'\n";
        if (!Run("pg_ctl", {"-D", Data(), "-l", folder_ + "/server.log", "-w", "-t", "60", "start"})) {
            return "pg_ctl could not start it: " + LogTail();
        }
        started_ = true;
        return {};
    }

    // Runs one of PostgreSQL's programs, its output into the folder's log; true when it exits 0.
    // The words go straight to exec, never through a shell.
    bool Run(const std::string& program, const std::vector<std::string>& arguments) const {
        std::vector<std::string> words;
        if (geteuid() == 0) {
            words = {"/usr/sbin/runuser", "-u", "postgres", "--"};
        }
        words.push_back(std::string(kBin) + "/" + program);
        words.insert(words.end(), arguments.begin(), arguments.end());
        const std::string log = folder_ + "/programs.log";
        const pid_t child = fork();
        if (child == 0) {
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            std::vector<char*> argv;
            for (std::string& word : words) {
                argv.push_back(word.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    std::string LogTail() const {
        std::ifstream in(folder_ + "/programs.log");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > 1500 ? text.substr(text.size() - 1500) : text;
    }

    std::string folder_;
    std::string problem_;
    bool started_ = false;
};
