// Salted PBKDF2-SHA256 hashes of database user passwords, so that the user
// table never holds a password in the clear. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::data::sqlite::detail {

class PasswordHash {
public:
    static constexpr int kSaltBytes = 16;
    static constexpr int kHashBytes = 32;
    static constexpr int kDefaultRounds = 600000;

    // Rounds for new hashes; each stored hash keeps its own. Tests lower it.
    static int rounds();
    static void setRounds(int rounds);

    // Fresh random salt; empty when the system has no randomness to give.
    static std::vector<uint8_t> makeSalt();
    // PBKDF2 over the SHA-256 of the password: keys of one length, so that
    // "pw" and "pw\0" differ. Empty on failure.
    static std::vector<uint8_t> derive(const std::string& password, const std::vector<uint8_t>& salt,
                                       int rounds);
    // Constant-time comparison of a derived hash with the stored one.
    static bool matches(const std::string& password, const std::vector<uint8_t>& salt, int rounds,
                        const std::vector<uint8_t>& stored);
};

} // namespace vemo::data::sqlite::detail
