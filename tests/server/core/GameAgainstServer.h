#pragma once
// What the tests that put the real game against the real server share: a copy of the sample
// content whose catalogue names the test server's pictures, a key file for the server's https,
// and the headless game played by a script, with its state lines read back.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {
class TestCertificate;
}

namespace server {

// Copies assets/server/ to `to`.
void CopySampleContent(const std::filesystem::path& to);
// The sample catalogue names its pictures on the development port; a test server has its own.
void PointCatalogueAt(const std::filesystem::path& content, const std::string& baseAddress);

// Writes the certificate's private key as PEM, for the server's --tls-key.
void WriteKeyFile(const services::TestCertificate& certificate, const std::filesystem::path& file);

struct ScriptedGame {
    int exitStatus = -1;
    std::string output;                  // standard output, then standard error
    std::vector<nlohmann::json> states;  // the state lines, in order (discarded values if garbled)
};

// Runs `zelbar --headless` with these arguments (paths without spaces) to its end.
ScriptedGame RunScriptedGame(const std::vector<std::string>& arguments);

}  // namespace server
