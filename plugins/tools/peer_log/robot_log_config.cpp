/*
 * Turns the robot's configuration text into an editable map, and that map back into an update.
 * parseLogPublishers also copies the whole "log" object into the holder, and logPublishersUpdate
 * starts from it, so members of "log" other than the publisher list go back as they were read. An
 * update therefore needs the holder of the read its map came from.
 */
#include "tools/peer_log/robot_log_config.h"

#include "robot_platforms/diagnosis/log_message.h"
#include "system/util/json_text.h"

#include <json/json.h>

namespace vemo::kairon::pilot_deck::log_view {
namespace {

// Anything but an array, null included, gives an empty list, and elements that are no strings are
// dropped: ["a", 3] gives a alone.
std::vector<std::string> stringsOf(const Json::Value& value)
{
    std::vector<std::string> out;
    if (!value.isArray()) return out;
    for (const Json::Value& element : value) {
        if (element.isString()) out.push_back(element.asString());
    }
    return out;
}

// A new Json::Value is null and becomes an array at the first append, so a list of one empty
// string stays null.
Json::Value sourcesOrNull(const std::vector<std::string>& sources)
{
    Json::Value out;
    for (const std::string& source : sources) {
        if (!source.empty()) out.append(source);
    }
    return out;
}

} // namespace

bool parseLogPublishers(const std::string& configuration, Json::Value& holder, LogPublishers& publishers)
{
    Json::Value root;
    // Fails before either output is touched, so the caller keeps what an earlier read gave.
    if (!system::util::parseJsonText(configuration, root) || !root.isObject()) return false;
    // Rebuilt on every read: topics the robot no longer lists are not sent back.
    holder = Json::Value(Json::objectValue);
    publishers.clear();
    const Json::Value& log = root["log"];
    if (log.isObject()) {
        holder["log"] = log;
        const Json::Value& list = log["diagnosis_publishers"];
        if (list.isArray()) {
            for (const Json::Value& element : list) {
                if (!element.isObject() || !element["topic"].isString()) continue;
                LogPublisherSetting setting;
                if (element["logLevel"].isString()) setting.level = element["logLevel"].asString();
                setting.include = stringsOf(element["includeLogSources"]);
                setting.exclude = stringsOf(element["excludeLogSources"]);
                // A topic listed twice keeps its last entry.
                publishers[element["topic"].asString()] = setting;
            }
        }
    }
    // Also reached when the list held entries but each was skipped above.
    if (publishers.empty()) publishers[robot_platforms::diagnosis::onlineslamLogTopic] = {"info", {}, {}};
    return true;
}

Json::Value logPublishersUpdate(const Json::Value& holder, const LogPublishers& publishers)
{
    Json::Value update(Json::objectValue);
    update["log"] = holder.isObject() && holder.isMember("log") ? holder["log"] : Json::Value();
    Json::Value list(Json::arrayValue);
    for (const auto& [topic, setting] : publishers) {
        Json::Value element(Json::objectValue);
        element["topic"] = topic;
        element["logLevel"] = setting.level;
        element["includeLogSources"] = sourcesOrNull(setting.include);
        element["excludeLogSources"] = sourcesOrNull(setting.exclude);
        list.append(element);
    }
    // Indexing a null "log" turns it into an object, so this works for a holder without one.
    update["log"]["diagnosis_publishers"] = list;
    return update;
}

} // namespace vemo::kairon::pilot_deck::log_view
