// The robot's log publishing settings ("log"."diagnosis_publishers" of its
// configuration text), read into a map by topic and written back as the
// update the robot takes. Pure; the robot log page uses it.
#pragma once

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::log_view {

struct LogPublisherSetting {
    std::string level;
    std::vector<std::string> include;
    std::vector<std::string> exclude;
};
// By topic, in byte order.
using LogPublishers = std::map<std::string, LogPublisherSetting>;

// Reads the publishers of a configuration text into publishers (replacing
// settings of the topics it lists) and its "log" object into holder; false
// when the text is no JSON object. A configuration without publishers gives
// the one default topic.
bool parseLogPublishers(const std::string& configuration, Json::Value& holder, LogPublishers& publishers);
// {"log": holder's "log" with "diagnosis_publishers" replaced}; empty source
// lists stay null.
Json::Value logPublishersUpdate(const Json::Value& holder, const LogPublishers& publishers);

} // namespace vemo::kairon::pilot_deck::log_view
