#pragma once
// A self-signed certificate for 127.0.0.1, made fresh for a test (so it never expires in the
// repository), with its key. It is its own authority: a client that trusts its PEM file verifies
// a loopback https server that presents it, name included.

#include <filesystem>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace services {

class TestCertificate {
public:
    // Writes the certificate as PEM to `pemFile`.
    explicit TestCertificate(const std::filesystem::path& pemFile);
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    X509* Certificate() const { return certificate_; }
    EVP_PKEY* Key() const { return key_; }

private:
    X509* certificate_ = nullptr;
    EVP_PKEY* key_ = nullptr;
};

}  // namespace services
