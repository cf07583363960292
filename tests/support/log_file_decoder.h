// Reads encrypted log files back for tests, with the openssl command-line tool
// as an independent decoder, and makes the RSA key pair they are written for
// (once per process, at run time: no key is kept in the tree). Test thread only.
#pragma once

#include <string>
#include <vector>

namespace pilotdeck::test {

struct TestRsaKeyPair {
    std::string privateKeyPath;
    std::string publicKeyPem;
};

// 4096 bits; generated on first use and removed at exit.
const TestRsaKeyPair& testRsaKeyPair();

struct DecodedLogFile {
    bool ok = false;
    std::string fileKey;              // the 16 characters from the header
    std::vector<std::string> blocks;  // each 256 plain bytes, padding included
    std::string text;                 // the blocks without their zero padding
};

DecodedLogFile decodeLogFile(const std::string& path, const std::string& privateKeyPath,
                             std::size_t headerLength = 512);

} // namespace pilotdeck::test
