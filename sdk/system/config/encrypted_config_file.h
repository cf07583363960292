// Reader of configuration files shipped encrypted: blocks of raw RSA the size of the
// key's modulus, decrypted with a private key kept in a PEM key file outside the
// program (a setting), never in it. Reentrant; failures are logged on
// "vemo.system.config" and give a null value. The key is never logged.
#pragma once

#include <json/json.h>

#include <string>

namespace vemo::system::config {

// The key file used by the one-argument loader. Starts as the environment variable
// PILOTDECK_CONFIG_KEY_FILE (empty when unset). Any thread.
void setEncryptedConfigKeyFile(const std::string& path);
std::string encryptedConfigKeyFile();

// A key file is refused, with the reason logged, when it is missing, a folder,
// longer than 64 KiB or holds no RSA private key of at most 4096 bits. Never throws.
Json::Value loadEncryptedConfigFile(const std::string& path);
Json::Value loadEncryptedConfigFile(const std::string& path, const std::string& keyFile);

} // namespace vemo::system::config
