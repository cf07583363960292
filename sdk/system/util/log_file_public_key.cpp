/*
 * Keeps one process-wide key setting behind a mutex, starting from the build's value.
 */
#include "system/util/log_file_public_key.h"

#include <mutex>

namespace vemo::system::util {

namespace {

#ifdef VEMO_LOG_FILE_PUBLIC_KEY_PEM
const char* const builtInPublicKey = VEMO_LOG_FILE_PUBLIC_KEY_PEM;
#else
const char* const builtInPublicKey = "";
#endif

struct PublicKeySetting {
    std::mutex mutex;
    std::string pem = builtInPublicKey;
};

PublicKeySetting& setting()
{
    // Built on first use, so initialisers in other files may call in.
    static PublicKeySetting instance;
    return instance;
}

} // namespace

void setLogFilePublicKey(const std::string& pem)
{
    std::lock_guard<std::mutex> lock(setting().mutex);
    setting().pem = pem;
}

std::string getLogFilePublicKey()
{
    std::lock_guard<std::mutex> lock(setting().mutex);
    // The copy is made before the lock is released.
    return setting().pem;
}

} // namespace vemo::system::util
