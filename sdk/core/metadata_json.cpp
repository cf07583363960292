/*
 * Keeps JSON values as text in a string map. Typed and point-list writers end in setJson and the
 * readers in getJson, so the text form is settled in one place and the header's templates only add
 * the codec conversion.
 */
#include "core/metadata_json.h"

#include "system/util/json_text.h"


namespace vemo::core {

void setJson(Metadata& metadata, const std::string& key, const Json::Value& value) {
    // The robot reads this exact text, line feed included, which the
    // builder-made writers leave out.
    metadata[key] = system::util::compactJsonText(value) + "\n";
}

bool getJson(const Metadata& metadata, const std::string& key, Json::Value& value) {
    const auto found = metadata.find(key);
    if (found == metadata.end()) {
        return false;
    }
    // Parsed into a local, so a failed parse leaves the caller's value alone.
    Json::Value parsed;
    if (!system::util::parseJsonText(found->second, parsed)) {
        return false;
    }
    value = std::move(parsed);
    return true;
}

bool tryGetInt(const Metadata& metadata, const std::string& key, int32_t& value) {
    return getTyped(metadata, key, value);
}

void setJsonPoints(Metadata& metadata, const std::string& key, const std::vector<Vector2f>& points) {
    setTyped(metadata, key, points);
}

bool getJsonPoints(const Metadata& metadata, const std::string& key, std::vector<Vector2f>& points) {
    Json::Value json;
    // convertTyped takes null as an empty list, so the array test must come first for the text
    // "null" to be refused.
    return getJson(metadata, key, json) && json.isArray() && detail::convertTyped(json, points);
}

} // namespace vemo::core
