// Any bytes as the patrol's configuration file, through the file reader and
// the conversion of its three keys. Refusals are fine; exceptions, crashes and
// a charging configuration with thresholds out of order are not.
#include "tools/patrol/patrol_config.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// Each run leaves no file behind.
struct ConfigFile {
    ~ConfigFile() { std::remove(path.c_str()); }
    std::string path = "/tmp/patrol_config_fuzz_" + std::to_string(getpid()) + ".json";
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ConfigFile file;
    const std::string& path = file.path;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    Json::Value root;
    std::string error;
    if (vemo::kairon::pilot_deck::loadJsonConfigFile(root, std::wstring(path.begin(), path.end()), error)) {
        std::string refusal;
        const auto config = vemo::kairon::pilot_deck::patrolConfigFromJson(root, refusal);
        if (config && config->automaticallyCharging &&
            !(0 <= config->batteryPercentageToGoHome &&
              config->batteryPercentageToGoHome < config->batteryPercentageToPatrol &&
              config->batteryPercentageToPatrol <= 100)) {
            std::abort();
        }
    }
    return 0;
}
