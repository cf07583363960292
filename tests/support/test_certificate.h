// Test certificates made with the openssl command into a folder of their own
// and removed with it: a self-signed one for 127.0.0.1, or a test CA and a leaf
// it signed for chosen names and addresses. For TLS tests and benchmarks; test thread only.
#pragma once

#include "support/temp_folder.h"

#include <string>
#include <vector>

namespace pilotdeck::test {

class TestCertificate {
public:
    // Self-signed for 127.0.0.1. Throws std::runtime_error when the openssl command fails.
    TestCertificate();
    // A test CA and a leaf for these subject alternative names ("DNS:bucket.test",
    // "IP:127.0.0.1"); the first names the subject. Throws as above.
    explicit TestCertificate(const std::vector<std::string>& alternativeNames);

    // PEM files of the server's certificate and private key.
    std::string certificateFile() const { return folder_.file("certificate.pem"); }
    std::string keyFile() const { return folder_.file("key.pem"); }
    // The CA file a client trusts the certificate by (the certificate itself when self-signed).
    std::string caFile() const { return folder_.file(signed_ ? "ca.pem" : "certificate.pem"); }
    // libcurl's pinned-key form of the certificate's public key: "sha256//<base64>".
    std::string publicKeyPin() const;

private:
    TempFolder folder_;
    bool signed_ = false;
};

} // namespace pilotdeck::test
