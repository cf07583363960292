#include "tools/patrol/patrol_config.h"

#include "system/io/file_stream.h"
#include "system/util/json_text.h"
#include "system/util/logger.h"
#include "system/util/wide_text.h"

#include <exception>
#include <vector>

namespace vemo::kairon::pilot_deck {

namespace {

const char* const goHomeKey = "batteryPercentageToGoHome";
const char* const patrolKey = "batteryPercentageToPatrol";
const char* const chargingKey = "automaticallyCharging";

bool readFileText(const std::wstring& path, std::string& text, std::string& error)
{
    system::io::FileStream stream;
    if (!stream.open(path, system::io::FileStream::OpenRead)) {
        error = "failed to open file";
        return false;
    }
    // Throws "Stream can not seek" for a stream that cannot.
    stream.seek(1, 0);
    const int32_t length = stream.tell();
    stream.seek(0, 0);
    if (length <= 0) {
        error = "file content is empty";
        return false;
    }
    text.assign(static_cast<size_t>(length), '\0');
    if (stream.read(&text[0], length) != length) {
        error = "failed to read file";
        return false;
    }
    return true;
}

} // namespace

bool loadJsonConfigFile(Json::Value& root, const std::wstring& path, std::string& error)
{
    try {
        std::string text;
        if (!readFileText(path, text, error)) {
            return false;
        }
        Json::Value parsed;
        if (!system::util::parseJsonText(text, parsed, &error)) {
            return false;
        }
        root = parsed;
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    std::string narrowPath;
    system::util::toNarrowString(path, narrowPath);
    system::util::error("vemo.kairon.pilot_deck.robot_patrol", "failed to loadJsonConfigFile(), %s, %s.",
                        narrowPath.c_str(), error.c_str());
    return false;
}

boost::optional<PatrolConfig> patrolConfigFromJson(const Json::Value& root, std::string& refusal)
{
    if (!root.isObject()) {
        refusal = "the configuration is not a JSON object";
        return boost::none;
    }
    PatrolConfig config;
    const char* key = goHomeKey;
    try {
        if (root.isMember(goHomeKey)) config.batteryPercentageToGoHome = root[goHomeKey].asInt();
        key = patrolKey;
        if (root.isMember(patrolKey)) config.batteryPercentageToPatrol = root[patrolKey].asInt();
        key = chargingKey;
        if (root.isMember(chargingKey)) config.automaticallyCharging = root[chargingKey].asBool();
    } catch (const std::exception& e) {
        refusal = std::string("\"") + key + "\" does not convert: " + e.what();
        return boost::none;
    }
    if (config.automaticallyCharging &&
        !(0 <= config.batteryPercentageToGoHome &&
          config.batteryPercentageToGoHome < config.batteryPercentageToPatrol &&
          config.batteryPercentageToPatrol <= 100)) {
        refusal = "thresholds out of order: go home at " + std::to_string(config.batteryPercentageToGoHome) +
                  ", patrol at " + std::to_string(config.batteryPercentageToPatrol) +
                  "; 0 <= go home < patrol <= 100 is needed";
        return boost::none;
    }
    return config;
}

boost::optional<PatrolConfig> readPatrolConfig(const std::wstring& path, std::string& refusal)
{
    Json::Value root;
    std::string error;
    if (!loadJsonConfigFile(root, path, error)) {
        return PatrolConfig{};
    }
    return patrolConfigFromJson(root, refusal);
}

} // namespace vemo::kairon::pilot_deck
