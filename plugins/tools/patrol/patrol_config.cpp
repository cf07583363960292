#include "tools/patrol/patrol_config.h"

#include "system/util/file_helpers.h"
#include "system/util/json_text.h"
#include "system/util/logger.h"
#include "system/util/wide_text.h"

#include <exception>

namespace vemo::kairon::pilot_deck {

namespace {

const char* const goHomeKey = "batteryPercentageToGoHome";
const char* const patrolKey = "batteryPercentageToPatrol";
const char* const chargingKey = "automaticallyCharging";

void logFailure(const std::string& path, const std::string& error)
{
    system::util::error("vemo.kairon.pilot_deck.robot_patrol", "failed to loadJsonConfigFile(), %s, %s.",
                        path.c_str(), error.c_str());
}

} // namespace

bool loadJsonConfigFile(Json::Value& root, const std::wstring& path, std::string& error)
{
    std::string narrowPath;
    system::util::toNarrowString(path, narrowPath);
    try {
        std::string text;
        const auto read = system::util::readFileUpTo(narrowPath, system::util::maxConfigFileBytes, text);
        if (read != system::util::FileRead::read) {
            error = system::util::fileReadError(read);
            // A missing file means the defaults; a folder, a device or a huge file in its place is worth a line.
            if (read == system::util::FileRead::notAFile || read == system::util::FileRead::tooLarge)
                logFailure(narrowPath, error);
            return false;
        }
        if (text.empty()) {
            error = "file content is empty";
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
    logFailure(narrowPath, error);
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
