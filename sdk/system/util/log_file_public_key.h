// The RSA public key (PEM, an X.509 public-key block) that wraps the key of
// every encrypted log file. A setting: empty unless the build defines
// VEMO_LOG_FILE_PUBLIC_KEY_PEM or start-up code sets it. Any thread.
#pragma once

#include <string>

namespace vemo::system::util {

void setLogFilePublicKey(const std::string& pem);
std::string getLogFilePublicKey();

} // namespace vemo::system::util
