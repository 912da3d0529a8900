#include "services/TestCertificate.h"

#include <cstdio>

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace services {

namespace {

void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    ASSERT_NE(extension, nullptr) << "extension " << value;
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

}  // namespace

TestCertificate::TestCertificate(const std::filesystem::path& pemFile) {
    key_ = EVP_EC_gen("P-256");
    certificate_ = X509_new();
    if (key_ == nullptr || certificate_ == nullptr) {
        ADD_FAILURE() << "no key or certificate could be made";
        return;
    }
    X509_set_version(certificate_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate_), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate_), 24 * 60 * 60);
    X509_set_pubkey(certificate_, key_);
    X509_NAME* name = X509_get_subject_name(certificate_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate_, name);
    AddExtension(certificate_, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate_, NID_key_usage, "critical,keyCertSign,digitalSignature");
    AddExtension(certificate_, NID_subject_alt_name, "IP:127.0.0.1");
    AddExtension(certificate_, NID_subject_key_identifier, "hash");
    if (X509_sign(certificate_, key_, EVP_sha256()) <= 0) {
        ADD_FAILURE() << "the certificate could not be signed";
        return;
    }

    FILE* out = std::fopen(pemFile.c_str(), "w");
    if (out == nullptr) {
        ADD_FAILURE() << "cannot write " << pemFile;
        return;
    }
    PEM_write_X509(out, certificate_);
    std::fclose(out);
}

TestCertificate::~TestCertificate() {
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

}  // namespace services
