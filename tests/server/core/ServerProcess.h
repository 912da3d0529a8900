#pragma once
// The real zelbar-server program, started by a test with the arguments it gives and stopped with
// SIGTERM. Its standard output (the access log) and standard error go to files the test reads.

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace server {

class ServerProcess {
public:
    // Starts the program; when it listens, Port() is the port it printed (else 0).
    ServerProcess(const std::vector<std::string>& arguments, const std::filesystem::path& outputDir);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    // The process id while it runs (for reading its use of the machine from /proc), else -1.
    pid_t Pid() const { return pid_; }
    // "http://127.0.0.1:<port><path>" ("https" for a server started with a certificate).
    std::string Address(const std::string& path) const;

    // Sends SIGTERM and waits (a few seconds at most); the exit status, or -1 when it had to be killed.
    int Terminate();
    // Waits for an exit the program makes by itself (or made already).
    int Wait();

    std::string Output() const;  // standard output so far
    std::string Errors() const;  // standard error so far

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string scheme_ = "http";
    int exitStatus_ = -1;
    std::filesystem::path stdout_;
    std::filesystem::path stderr_;
};

}  // namespace server
