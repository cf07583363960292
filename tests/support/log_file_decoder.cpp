/*
 * Runs the openssl tool over files in a temporary folder to turn a log file back into text. The
 * RSA private key opens the header, whose first 16 bytes become the file key; that key opens the
 * body, which is then cut into 256-byte blocks. A failed step returns early with ok still false,
 * though fileKey may already be filled.
 */
#include "support/log_file_decoder.h"

#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace pilotdeck::test {

namespace {

constexpr std::size_t blockLength = 256;
constexpr std::size_t subBlock = 16;

bool succeeds(const std::string& command)
{
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace

const TestRsaKeyPair& testRsaKeyPair()
{
    // Declared before the pair, whose initializer writes into this folder; if that throws, the
    // next call tries again.
    static TempFolder folder;
    static const TestRsaKeyPair pair = [] {
        TestRsaKeyPair made;
        made.privateKeyPath = folder.file("private.pem");
        const std::string publicPath = folder.file("public.pem");
        if (!succeeds("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:4096 -out " + made.privateKeyPath) ||
            !succeeds("openssl pkey -in " + made.privateKeyPath + " -pubout -out " + publicPath))
            throw std::runtime_error("openssl could not make a key pair");
        made.publicKeyPem = readFileBytes(publicPath);
        return made;
    }();
    return pair;
}

DecodedLogFile decodeLogFile(const std::string& path, const std::string& privateKeyPath, std::size_t headerLength)
{
    DecodedLogFile decoded;
    const std::string content = readFileBytes(path);
    // The length test comes first because the unsigned subtraction would wrap on a shorter file.
    // With a 512-byte header, 1024 bytes pass as two blocks and 1000 are refused.
    if (content.size() < headerLength || (content.size() - headerLength) % blockLength != 0)
        return decoded;
    TempFolder work;
    writeFileBytes(work.file("header"), content.substr(0, headerLength));
    if (!succeeds("openssl pkeyutl -decrypt -inkey " + privateKeyPath + " -pkeyopt rsa_padding_mode:none -in " +
             work.file("header") + " -out " + work.file("key")))
        return decoded;
    const std::string keyBlock = readFileBytes(work.file("key"));
    decoded.fileKey = keyBlock.substr(0, 16);
    const std::string body = content.substr(headerLength);
    std::string plain;
    if (!body.empty()) {
        writeFileBytes(work.file("body"), body);
        // AES-256 takes 32 key bytes: the 16 from the header, then 16 zeros.
        const std::string cipherKey = hex(decoded.fileKey + std::string(16, '\0'));
        if (!succeeds("openssl enc -d -aes-256-cbc -nopad -K " + cipherKey + " -iv " + std::string(32, '0') + " -in " +
                 work.file("body") + " -out " + work.file("plain")))
            return decoded;
        plain = readFileBytes(work.file("plain"));
    }
    // Decrypted as one stream, each block's first 16 bytes were chained to the
    // previous block; every block really starts from a zero IV.
    for (std::size_t offset = 0; offset < plain.size(); offset += blockLength) {
        std::string block = plain.substr(offset, blockLength);
        // At offset 256 this undoes body[240] to body[255], the last ciphertext of the block
        // before.
        for (std::size_t i = 0; offset > 0 && i < subBlock; ++i)
            block[i] = static_cast<char>(block[i] ^ body[offset - subBlock + i]);
        decoded.blocks.push_back(block);
        // For an all-zero block find_last_not_of gives npos, and npos + 1 wraps to 0, so no text
        // is added.
        decoded.text += block.substr(0, block.find_last_not_of('\0') + 1);
    }
    decoded.ok = true;
    return decoded;
}

} // namespace pilotdeck::test
