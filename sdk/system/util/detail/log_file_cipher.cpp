/*
 * Makes the key of one log file, wraps it for the file's header and encrypts the log in fixed-size
 * blocks. create draws the key, reads the RSA public key, wraps the one with the other and loads
 * the file key into an AES context. The object owns that context, and encryptBlock reuses it for
 * each block, so the key is set up only once per file.
 */
#include "system/util/detail/log_file_cipher.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <array>
#include <vector>

namespace vemo::system::util::detail {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// sizeof also counts the terminating zero, hence the minus one.
constexpr unsigned alphabetSize = sizeof(alphabet) - 1;

// Uniform over the 62 letters and digits: bytes of 248 and above are drawn again.
bool drawFileKey(std::array<unsigned char, LogFileCipher::fileKeyLength>& key)
{
    std::size_t filled = 0;
    // Rejected bytes can leave a round of 32 short of the 16 needed, so drawing goes on until the
    // key is full.
    while (filled < key.size()) {
        unsigned char random[32];
        if (RAND_bytes(random, sizeof(random)) != 1)
            return false;
        // 256 % 62 is 8, so bytes from 0 to 247 count and each character has exactly four of them.
        // Byte 65 gives index 3, a "D"; byte 250 is skipped, as it would favour the first eight
        // characters.
        for (unsigned char byte : random) {
            if (byte < 256 - 256 % alphabetSize && filled < key.size())
                key[filled++] = static_cast<unsigned char>(alphabet[byte % alphabetSize]);
        }
    }
    return true;
}

// These deleters let the functions below return early at any failed step without a leak.
struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyContextFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::unique_ptr<EVP_PKEY, PkeyFree> readPublicKey(const std::string& pem)
{
    if (pem.empty())
        return nullptr;
    // The BIO reads the text in place, so pem must outlive it; it is freed before the return.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (!bio)
        return nullptr;
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    // A PEM public key may be of another kind, such as an elliptic curve key, which cannot do the
    // RSA step.
    if (key && EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        key = nullptr;
    }
    return std::unique_ptr<EVP_PKEY, PkeyFree>(key);
}

// The key at the start of a zeroed block of the modulus size; its first byte is
// ASCII, so the block stays below any modulus of that size.
bool wrapFileKey(EVP_PKEY* publicKey, const unsigned char* key, std::string& header)
{
    std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree> context(EVP_PKEY_CTX_new(publicKey, nullptr));
    // The modulus size in bytes, 256 for a 2048-bit key. The check below ensures the file key fits
    // into the block.
    const int size = EVP_PKEY_get_size(publicKey);
    if (!context || size < static_cast<int>(LogFileCipher::fileKeyLength) || EVP_PKEY_encrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_NO_PADDING) != 1)
        return false;
    std::vector<unsigned char> block(static_cast<std::size_t>(size), 0);
    std::copy(key, key + LogFileCipher::fileKeyLength, block.begin());
    std::vector<unsigned char> wrapped(block.size());
    // Goes in as the room available and comes back as the length written.
    std::size_t wrappedLength = wrapped.size();
    if (EVP_PKEY_encrypt(context.get(), wrapped.data(), &wrappedLength, block.data(), block.size()) != 1)
        return false;
    header.assign(reinterpret_cast<const char*>(wrapped.data()), wrappedLength);
    return true;
}

} // namespace

// The header may already be filled when a later step fails, so it counts only together with a
// non-null result.
std::unique_ptr<LogFileCipher> LogFileCipher::create(const std::string& publicKeyPem, std::string& header)
{
    std::array<unsigned char, fileKeyLength> key{};
    if (!drawFileKey(key))
        return nullptr;
    auto publicKey = readPublicKey(publicKeyPem);
    if (!publicKey || !wrapFileKey(publicKey.get(), key.data(), header))
        return nullptr;
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    unsigned char cipherKey[32] = {};
    std::copy(key.begin(), key.end(), cipherKey);
    // No IV is given here, since encryptBlock sets one each time. Padding is off because 256 bytes
    // are exactly 16 AES blocks; with it the output would grow by another 16.
    const bool ready = context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, cipherKey, nullptr) == 1 &&
                       EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1;
    // Done before ready is looked at, so a failed cipher set-up clears these buffers too.
    OPENSSL_cleanse(cipherKey, sizeof(cipherKey));
    OPENSSL_cleanse(key.data(), key.size());
    if (!ready)
        return nullptr;
    return std::unique_ptr<LogFileCipher>(new LogFileCipher(context.release()));
}

LogFileCipher::LogFileCipher(evp_cipher_ctx_st* context) : context_(context) {}

LogFileCipher::~LogFileCipher()
{
    EVP_CIPHER_CTX_free(context_);
}

bool LogFileCipher::encryptBlock(const unsigned char* plain, unsigned char* encrypted)
{
    // Same key schedule, IV back to zero for every block.
    static const unsigned char zeroIv[16] = {};
    // Both buffers must hold blockLength bytes. The null arguments keep the cipher and key already
    // loaded. With padding off the final call adds no bytes, and the sum confirms that a full
    // block came out.
    int written = 0;
    int finalWritten = 0;
    return EVP_EncryptInit_ex(context_, nullptr, nullptr, nullptr, zeroIv) == 1 &&
           EVP_EncryptUpdate(context_, encrypted, &written, plain, static_cast<int>(blockLength)) == 1 &&
           EVP_EncryptFinal_ex(context_, encrypted + written, &finalWritten) == 1 &&
           written + finalWritten == static_cast<int>(blockLength);
}

} // namespace vemo::system::util::detail
