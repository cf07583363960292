// The patrol's configuration file, "conf/patrol_cfg.json" in the plug-in
// folder, read at every start: when to go home, when to patrol again, and
// whether to charge at all. A missing, empty or unparsable file means the
// defaults, and so does a file over 4 MiB or a folder or device in its place,
// read no further than its size and type; a value of the wrong type, a root that is not an object or
// thresholds out of order refuse the start, because they drive the robot on
// its own. Any thread.
#pragma once

#include <json/value.h>

#include <boost/optional.hpp>

#include <string>

namespace vemo::kairon::pilot_deck {

struct PatrolConfig {
    int batteryPercentageToGoHome = 20;
    int batteryPercentageToPatrol = 60;
    bool automaticallyCharging = false;
};

// False with the reason in error; an exception on the way, a file too large
// and a path that is no regular file are also logged on
// "vemo.kairon.pilot_deck.robot_patrol".
bool loadJsonConfigFile(Json::Value& root, const std::wstring& path, std::string& error);

// The keys the root holds over the defaults, by the JSON library's conversions.
// None with the reason in refusal for a value that does not convert, a root
// that is not an object, or, when charging, thresholds outside
// 0 <= go-home < patrol <= 100.
boost::optional<PatrolConfig> patrolConfigFromJson(const Json::Value& root, std::string& refusal);

// The file's configuration; the defaults when it cannot be read or parsed.
boost::optional<PatrolConfig> readPatrolConfig(const std::wstring& path, std::string& refusal);

} // namespace vemo::kairon::pilot_deck
