// Encrypted configuration files as they come from outside: any bytes, decrypted with a
// key pair made for this run. Must give a JSON value or null, never crash.
#include "system/config/encrypted_config_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct Files {
    Files()
    {
        char pattern[] = "/tmp/encrypted_config_fuzz.XXXXXX";
        folder = mkdtemp(pattern);
        key = folder + "/key.pem";
        config = folder + "/config.bin";
        // A 1024-bit key keeps each decryption cheap.
        const std::string command =
            "openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out " + key + " 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            std::abort();
    }
    // Each run leaves no folder behind.
    ~Files()
    {
        std::remove(config.c_str());
        std::remove(key.c_str());
        rmdir(folder.c_str());
    }
    std::string folder, key, config;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Files files;
    std::FILE* file = std::fopen(files.config.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    vemo::system::config::loadEncryptedConfigFile(files.config, files.key);
    return 0;
}
