/*
 * Decrypts a configuration file block by block with an RSA private key and parses the joined
 * plaintext as JSON. The loader opens the file; decryptFile measures it, loads the key and passes
 * one modulus-sized block at a time to decryptBlock, which appends to a single text. The key file
 * path is the shared state: it is guarded by a mutex and copied out before a load starts, so the
 * lock is not held during file or key work.
 */
#include "system/config/encrypted_config_file.h"

#include "system/config/config_report.h"
#include "system/util/file_helpers.h"
#include "system/util/json_text.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>


namespace vemo::system::config {
namespace {

// 4096 / 8 = 512 bytes. usableKey refuses larger keys, so a decrypted block fits the fixed stack
// buffer in decryptBlock.
constexpr std::size_t kMaxBlockSize = 512; // keys of at most 4096 bits

std::mutex& keyFileMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Returns a reference to the shared string, so callers hold keyFileMutex for as long as they use
// it.
std::string& keyFileSetting()
{
    // The environment is read once, on the first call; later changes to the variable are not seen.
    static std::string path = [] {
        const char* value = std::getenv("PILOTDECK_CONFIG_KEY_FILE");
        return std::string(value ? value : "");
    }();
    return path;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

// A passphrase-protected key is refused instead of prompting on the terminal.
int noPassphrase(char*, int, int, void*) { return -1; }

// A PEM key is a few KiB; anything longer (/dev/zero, say) is no key file.
constexpr std::size_t kMaxKeyFileSize = 64 * 1024;

// The whole key file into pem (its bytes are the caller's to cleanse); false,
// with the reason logged, when it cannot be read or is too long.
bool readKeyFile(const std::string& keyFile, std::vector<char>& pem)
{
    // The callback sizes pem and hands out its storage, so the key bytes go into the buffer that
    // loadPrivateKey cleanses.
    const auto read = util::readFileUpTo(keyFile, kMaxKeyFileSize, [&pem](std::size_t size) {
        pem.resize(size);
        return pem.data();
    });
    switch (read) {
    case util::FileRead::read:
        return true;
    case util::FileRead::cannotOpen:
        return reportConfigError("Failed to open config key file %s: %s", keyFile.c_str(), std::strerror(errno));
    case util::FileRead::notAFile:
        return reportConfigError("Config key file %s is not a regular file", keyFile.c_str());
    case util::FileRead::tooLarge:
        return reportConfigError("Config key file %s is longer than %zu bytes", keyFile.c_str(), kMaxKeyFileSize);
    case util::FileRead::shortRead:
        break;
    }
    return reportConfigError("Failed to read config key file %s", keyFile.c_str());
}

bool usableKey(EVP_PKEY* key)
{
    // For RSA the size is the modulus in bytes, 256 for a 2048-bit key. It must be above zero
    // because decryptFile advances its loop by it.
    return key && EVP_PKEY_get_base_id(key) == EVP_PKEY_RSA && EVP_PKEY_get_size(key) > 0
           && static_cast<std::size_t>(EVP_PKEY_get_size(key)) <= kMaxBlockSize;
}

Key loadPrivateKey(const std::string& keyFile)
{
    Key none(nullptr, EVP_PKEY_free);
    std::vector<char> pem;
    const bool read = readKeyFile(keyFile, pem);
    Key key(nullptr, EVP_PKEY_free);
    if (read && !pem.empty()) {
        // The BIO reads pem's memory in place, so pem must stay unchanged until BIO_free. The cast
        // to int cannot overflow because the file is limited to 64 KiB.
        BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        key.reset(bio ? PEM_read_bio_PrivateKey(bio, nullptr, noPassphrase, nullptr) : nullptr);
        BIO_free(bio);
    }
    // Comes before the failure returns, so the key text is wiped whether or not it was read fully
    // or parsed.
    OPENSSL_cleanse(pem.data(), pem.size());
    if (!read)
        return none;
    if (!usableKey(key.get())) {
        reportConfigError("Config key file %s holds no usable RSA private key", keyFile.c_str());
        return none;
    }
    return key;
}

// Raw RSA without padding; the plaintext ends at its first zero byte.
bool decryptBlock(EVP_PKEY* key, const std::vector<unsigned char>& block, std::string& text)
{
    KeyContext context(EVP_PKEY_CTX_new(key, nullptr), EVP_PKEY_CTX_free);
    std::array<unsigned char, kMaxBlockSize> plain{};
    // Passed in as the room available and set by the decryption to the bytes produced.
    std::size_t length = plain.size();
    if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_NO_PADDING) <= 0
        || EVP_PKEY_decrypt(context.get(), plain.data(), &length, block.data(), block.size()) <= 0)
        return false;
    // With no padding the output is a full block. In a 256-byte block a first zero at index 200
    // adds 200 characters; without a zero all 256 are added.
    const auto* end = static_cast<const unsigned char*>(std::memchr(plain.data(), 0, length));
    text.append(reinterpret_cast<const char*>(plain.data()), end ? static_cast<std::size_t>(end - plain.data()) : length);
    OPENSSL_cleanse(plain.data(), plain.size());
    return true;
}

long fileSize(std::FILE* file)
{
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::rewind(file);
    return size;
}

// False after a failure, each one logged.
bool decryptFile(std::FILE* file, const std::string& path, const std::string& keyFile, std::string& text)
{
    const long size = fileSize(file);
    // An empty file needs no key: the text stays empty and the parser decides the outcome.
    if (size <= 0)
        return true;
    Key key = loadPrivateKey(keyFile);
    if (!key)
        return false;
    const auto blockSize = static_cast<long>(EVP_PKEY_get_size(key.get()));
    std::vector<unsigned char> block(static_cast<std::size_t>(blockSize));
    for (long offset = 0; offset < size; offset += blockSize) {
        // The size must be a whole number of blocks. With 256-byte blocks a 600-byte file fails at
        // offset 512, where 88 bytes remain; the loader then drops the text of the first two
        // blocks.
        if (size - offset < blockSize)
            return reportConfigError("Config file is not complete: %s", path.c_str());
        if (std::fread(block.data(), 1, block.size(), file) != block.size()
            || !decryptBlock(key.get(), block, text))
            return reportConfigError("Failed to decrypt config file: %s", path.c_str());
    }
    return true;
}

} // namespace

void setEncryptedConfigKeyFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(keyFileMutex());
    keyFileSetting() = path;
}

std::string encryptedConfigKeyFile()
{
    std::lock_guard<std::mutex> lock(keyFileMutex());
    // The copy is made before the lock is released, so a concurrent setter cannot change it.
    return keyFileSetting();
}

Json::Value loadEncryptedConfigFile(const std::string& path)
{
    return loadEncryptedConfigFile(path, encryptedConfigKeyFile());
}

Json::Value loadEncryptedConfigFile(const std::string& path, const std::string& keyFile)
{
    std::string text;
    {
        File file(std::fopen(path.c_str(), "rb"));
        if (!file) {
            reportConfigError("Failed to open config file: %s", path.c_str());
            return Json::Value();
        }
        if (!decryptFile(file.get(), path, keyFile, text))
            return Json::Value();
    }
    Json::Value root;
    // Raw RSA has no padding to check, so a wrong key of the same size usually shows up only here,
    // as text that does not parse.
    if (!util::parseJsonText(text, root)) {
        reportConfigError("Failed to parse decrypted config file: %s", path.c_str());
        return Json::Value();
    }
    return root;
}

} // namespace vemo::system::config
