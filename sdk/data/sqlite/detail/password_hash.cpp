#include "data/sqlite/detail/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vemo::data::sqlite::detail {

std::vector<uint8_t> PasswordHash::makeSalt() {
    std::vector<uint8_t> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), kSaltBytes) != 1) {
        return {};
    }
    return salt;
}

std::vector<uint8_t> PasswordHash::derive(const std::string& password, const std::vector<uint8_t>& salt,
                                          int rounds) {
    if (salt.empty() || rounds < 1) {
        return {};
    }
    std::vector<uint8_t> hash(kHashBytes);
    const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                                     static_cast<int>(salt.size()), rounds, EVP_sha256(), kHashBytes,
                                     hash.data());
    if (ok != 1) {
        return {};
    }
    return hash;
}

bool PasswordHash::matches(const std::string& password, const std::vector<uint8_t>& salt, int rounds,
                           const std::vector<uint8_t>& stored) {
    const std::vector<uint8_t> hash = derive(password, salt, rounds);
    return !hash.empty() && hash.size() == stored.size() &&
           CRYPTO_memcmp(hash.data(), stored.data(), hash.size()) == 0;
}

} // namespace vemo::data::sqlite::detail
