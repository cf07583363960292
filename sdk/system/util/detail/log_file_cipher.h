// The cipher of one encrypted log file: a fresh 16-character file key wrapped
// for the header with raw RSA, and AES-256-CBC over 256-byte blocks with the IV
// reset to zero for every block. The key fills the cipher key and the start of
// the RSA block; the rest of both is zero. Owned by a file appender on the log
// worker thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct evp_cipher_ctx_st;

namespace vemo::system::util::detail {

class LogFileCipher {
public:
    static constexpr std::size_t blockLength = 256;
    static constexpr std::size_t fileKeyLength = 16;

    // Null when the key cannot be drawn, the public key cannot be read or the
    // RSA step fails; otherwise header holds the RSA block (the modulus size).
    static std::unique_ptr<LogFileCipher> create(const std::string& publicKeyPem, std::string& header);
    ~LogFileCipher();
    LogFileCipher(const LogFileCipher&) = delete;
    LogFileCipher& operator=(const LogFileCipher&) = delete;

    // blockLength bytes in, blockLength bytes out; false when the cipher fails.
    bool encryptBlock(const unsigned char* plain, unsigned char* encrypted);

private:
    explicit LogFileCipher(evp_cipher_ctx_st* context);

    evp_cipher_ctx_st* context_;
};

} // namespace vemo::system::util::detail
