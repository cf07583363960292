// A self-signed certificate for 127.0.0.1 and its private key, made with the
// openssl command into a folder of its own and removed with it. For TLS tests
// and benchmarks; test thread only.
#pragma once

#include "support/temp_folder.h"

#include <string>

namespace pilotdeck::test {

class TestCertificate {
public:
    // Throws std::runtime_error when the openssl command fails.
    TestCertificate();

    // PEM files; the certificate is also the CA file a client trusts it by.
    std::string certificateFile() const { return folder_.file("certificate.pem"); }
    std::string keyFile() const { return folder_.file("key.pem"); }

private:
    TempFolder folder_;
};

} // namespace pilotdeck::test
