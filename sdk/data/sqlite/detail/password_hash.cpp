/*
 * Makes salts, derives password hashes and checks a password by deriving again with the stored
 * salt and rounds. Failures travel as empty vectors, from makeSalt through derive to a false
 * result in matches.
 */
#include "data/sqlite/detail/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <atomic>

namespace vemo::data::sqlite::detail {
namespace {

// Atomic because any thread may read or change it; matches takes its rounds as an argument, so a
// change here leaves stored hashes verifiable.
std::atomic<int> newHashRounds{PasswordHash::kDefaultRounds};

} // namespace

int PasswordHash::rounds() { return newHashRounds.load(); }

void PasswordHash::setRounds(int rounds) { newHashRounds.store(rounds); }

std::vector<uint8_t> PasswordHash::makeSalt() {
    std::vector<uint8_t> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), kSaltBytes) != 1) {
        return {};
    }
    return salt;
}

std::vector<uint8_t> PasswordHash::derive(const std::string& password, const std::vector<uint8_t>& salt,
                                          int rounds) {
    // An empty salt is how makeSalt reports failure, so it must not yield a hash.
    if (salt.empty() || rounds < 1) {
        return {};
    }
    unsigned char key[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key);
    std::vector<uint8_t> hash(kHashBytes);
    const int ok = PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(key), sizeof key, salt.data(),
                                     static_cast<int>(salt.size()), rounds, EVP_sha256(), kHashBytes,
                                     hash.data());
    // The digest could stand in for the password in the derivation; unlike a plain memset, this
    // wipe is not optimised away.
    OPENSSL_cleanse(key, sizeof key);
    if (ok != 1) {
        return {};
    }
    return hash;
}

bool PasswordHash::matches(const std::string& password, const std::vector<uint8_t>& salt, int rounds,
                           const std::vector<uint8_t>& stored) {
    const std::vector<uint8_t> hash = derive(password, salt, rounds);
    // Without the empty test a failed derivation would equal an empty stored hash. Sizes must
    // agree before the comparison, which reads hash.size() bytes from both.
    return !hash.empty() && hash.size() == stored.size() &&
           CRYPTO_memcmp(hash.data(), stored.data(), hash.size()) == 0;
}

} // namespace vemo::data::sqlite::detail
