#pragma once
// A TCP server on 127.0.0.1 that takes connections and then fails the client in one chosen way,
// on its own thread until the object goes. What an HTTP library's own server will not do.

#include <atomic>
#include <string>
#include <thread>

namespace services {

class MisbehavingServer {
public:
    enum class Fault {
        NeverAnswers,  // reads the request, then holds the connection open in silence
        Trickles,      // answers 200 with a 1000-byte body, one byte every 20 ms
        Resets,        // reads the request, then resets the connection
    };

    explicit MisbehavingServer(Fault fault);
    ~MisbehavingServer();
    MisbehavingServer(const MisbehavingServer&) = delete;
    MisbehavingServer& operator=(const MisbehavingServer&) = delete;

    std::string Address(const std::string& path) const;

private:
    void Serve();
    void Misbehave(int connection);
    // Waits up to `milliseconds` for `socket` to be readable; false when stopping or timed out.
    bool WaitReadable(int socket, int milliseconds) const;

    Fault fault_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace services
