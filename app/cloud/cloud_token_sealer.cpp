/*
 * Encrypts and decrypts token text with a key that lives in a file. seal and open both fetch the
 * key through key(), but only seal lets it create one. The binary form is a 12-byte nonce, cipher
 * text as long as the plain text, then a 16-byte tag; seal and open must agree on these offsets.
 * Losing or changing the key file makes earlier sealed texts impossible to open.
 */
#include "cloud/cloud_token_sealer.h"

#include "system/util/base64.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

constexpr const char* mark = "sealed:v1:";
// Must equal the length of mark: isSealed compares this many characters and open cuts them off
// before decoding.
constexpr std::size_t markLength = 10;
constexpr int keyBytes = 32;
constexpr int nonceBytes = 12;
constexpr int tagBytes = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext()
{
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

const unsigned char* bytesOf(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Asks for one byte more than count so that a longer file shows: a 33-byte key file gives got = 33
// and is refused, as is a short one. Interrupted reads are repeated.
bool readExactly(int fd, std::string& into, std::size_t count)
{
    into.assign(count + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        const ssize_t n = ::read(fd, &into[got], into.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
        if (got == into.size())
            break;
    }
    into.resize(got);
    return got == count;
}

} // namespace

CloudTokenSealer::CloudTokenSealer(std::string keyFile) : keyFile_(std::move(keyFile)) {}

bool CloudTokenSealer::isSealed(const std::string& text)
{
    return text.compare(0, markLength, mark) == 0;
}

boost::optional<std::string> CloudTokenSealer::key(bool make) const
{
    if (keyFile_.empty())
        return boost::none;
    std::string key;
    int fd = ::open(keyFile_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        const bool whole = readExactly(fd, key, keyBytes);
        ::close(fd);
        // An existing file of the wrong size gives none even when make is true, so it is never
        // overwritten here.
        return whole ? boost::optional<std::string>(key) : boost::none;
    }
    // Only a missing file leads to a new key. Another error, such as a denied read or a symbolic
    // link stopped by O_NOFOLLOW, may mean a key exists that earlier texts depend on.
    if (!make || errno != ENOENT)
        return boost::none;
    key.assign(keyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&key[0]), keyBytes) != 1)
        return boost::none;
    // Made for this user alone; a file that appeared meanwhile is not replaced.
    fd = ::open(keyFile_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    // O_EXCL lets one creator win; the loser reads the winner's key. Passing false keeps this from
    // recursing further.
    if (fd < 0)
        return errno == EEXIST ? this->key(false) : boost::none;
    const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    const bool closed = ::close(fd) == 0;
    // A partly written file is removed, because later calls would find the wrong size and refuse
    // it each time.
    if (!written || !closed) {
        ::unlink(keyFile_.c_str());
        return boost::none;
    }
    return key;
}

boost::optional<std::string> CloudTokenSealer::seal(const std::string& plain) const
{
    const auto secret = key(true);
    if (!secret)
        return boost::none;
    // Sized for all three parts at once: a 5-byte token needs 12 + 5 + 16 = 33 bytes before
    // base64.
    std::string sealed(nonceBytes + plain.size() + tagBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(&sealed[0]);
    const CipherContext context = newContext();
    int length = 0;
    int tail = 0;
    // The order matters: the nonce must be in place before Init reads it, and the tag exists only
    // after Final. The nonce is drawn anew for each call, since GCM loses its protection when one
    // repeats under the same key.
    const bool ok = context && RAND_bytes(out, nonceBytes) == 1 &&
                    EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytesOf(*secret), out) == 1 &&
                    EVP_EncryptUpdate(context.get(), out + nonceBytes, &length, bytesOf(plain),
                                      static_cast<int>(plain.size())) == 1 &&
                    EVP_EncryptFinal_ex(context.get(), out + nonceBytes + length, &tail) == 1 &&
                    EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagBytes,
                                        out + nonceBytes + plain.size()) == 1;
    if (!ok)
        return boost::none;
    return mark + system::util::base64Encode(sealed.data(), sealed.size());
}

boost::optional<std::string> CloudTokenSealer::open(const std::string& text) const
{
    if (!isSealed(text))
        return text;
    std::vector<uint8_t> sealed;
    system::util::base64Decode(text.substr(markLength), sealed);
    // No key is made here, as a new one could not open a text sealed earlier.
    const auto secret = key(false);
    // The size test also guards the unsigned subtraction below, which would wrap for fewer than 28
    // bytes. Exactly 28 is valid and stands for an empty text.
    if (!secret || sealed.size() < std::size_t(nonceBytes + tagBytes))
        return boost::none;
    const std::size_t cipherBytes = sealed.size() - nonceBytes - tagBytes;
    std::string plain(cipherBytes, '\0');
    const CipherContext context = newContext();
    int length = 0;
    int tail = 0;
    std::vector<uint8_t> tag(sealed.end() - tagBytes, sealed.end());
    // Update already writes plain text before anything is verified. Final compares the tag, which
    // therefore has to be set first, and fails if the key, nonce, cipher text or tag doesn't
    // match.
    const bool ok =
        context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytesOf(*secret), sealed.data()) == 1 &&
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(&plain[0]), &length,
                          sealed.data() + nonceBytes, static_cast<int>(cipherBytes)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagBytes, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(&plain[0]) + length, &tail) == 1;
    // The unverified bytes in plain are dropped here and don't reach the caller.
    if (!ok)
        return boost::none;
    return plain;
}

} // namespace vemo::kairon::pilot_deck
