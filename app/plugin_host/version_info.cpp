/*
 * Turns a JSON object into a revision record in two steps: the member table decodes the plain
 * fields by a rule for each, then parseVersionInfo fills dependencies and icons with the readers
 * here. A dependency or icon of the wrong form is skipped on its own, while a value that is no
 * object or a missing version rejects the whole record.
 */
#include "plugin_host/version_info.h"

#include "system/codec/json_value_rules.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>

namespace {

using vemo::kairon::pilot_deck::IconInfo;
using vemo::kairon::pilot_deck::VersionInfo;

// Keeps a missing or textual value apart from a number that is too large, since an API bound
// treats the two differently.
enum class IntFit { notNumber, fits, outOfRange };

// Any JSON number, truncated towards zero.
IntFit readInt32(const Json::Value& json, int32_t& value)
{
    if (json.isInt()) {
        value = json.asInt();
        return IntFit::fits;
    }
    if (!json.isNumeric()) {
        return IntFit::notNumber;
    }
    // Truncating before the range test lets 2147483647.9 through as 2147483647. The test must
    // precede the cast, because converting a double beyond the int32 range is undefined.
    const double truncated = std::trunc(json.asDouble());
    if (truncated < std::numeric_limits<int32_t>::min() || truncated > std::numeric_limits<int32_t>::max()) {
        return IntFit::outOfRange;
    }
    value = static_cast<int32_t>(truncated);
    return IntFit::fits;
}

// An API bound: absent or not a number is 0 (no bound); a number outside the
// int range becomes `unmet`, a bound no host version satisfies.
struct JsonApiBound {
    int32_t unmet;

    Json::Value encode(int32_t value) const { return Json::Value(value); }
    void decode(const Json::Value& json, int32_t& value) const
    {
        // A value that is not a number leaves the field as it was.
        if (readInt32(json, value) == IntFit::outOfRange) {
            value = unmet;
        }
    }
    template <typename F>
    bool fits(const Json::Value& json) const { return json.isNumeric(); }
};

void readDependencies(const Json::Value& json, std::map<std::string, std::string>& dependencies)
{
    if (!json.isObject()) {
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string name = it.name();
        if (!name.empty() && it->isString()) {
            // emplace leaves an existing key alone: "poi" at "1.0" from the first object stays
            // when the second gives "2.0".
            dependencies.emplace(name, it->asString());
        }
    }
}

// On false the icon may be half filled, with a width but no height; readIcons uses a fresh one per
// element and drops it.
bool readIcon(const Json::Value& json, IconInfo& icon)
{
    if (!json.isObject()) {
        return false;
    }
    const Json::Value& name = vemo::core::memberOrNull(json, "name");
    const Json::Value& scale = vemo::core::memberOrNull(json, "scaleFactor");
    if (!name.isString() || !scale.isNumeric() ||
        readInt32(vemo::core::memberOrNull(json, "width"), icon.width) != IntFit::fits ||
        readInt32(vemo::core::memberOrNull(json, "height"), icon.height) != IntFit::fits) {
        return false;
    }
    icon.name = name.asString();
    icon.scaleFactor = scale.asDouble();
    return true;
}

void readIcons(const Json::Value& json, std::vector<IconInfo>& icons)
{
    if (!json.isArray()) {
        return;
    }
    for (const Json::Value& element : json) {
        IconInfo icon;
        if (readIcon(element, icon)) {
            icons.push_back(icon);
        }
    }
}

} // namespace

// The two bounds need opposite unmet values: a minimum of 2147483647 lies above the host's version
// and a maximum of -2147483648 below it, so isApiCompatible refuses either.
VEMO_JSON_MEMBERS(VersionInfo,
                  member("id", &VersionInfo::id, stringOnly),
                  member("version", &VersionInfo::version, stringOnly),
                  member("packageHash", &VersionInfo::packageHash, stringOnly),
                  member("minApiVersion", &VersionInfo::minApiVersion,
                         JsonApiBound{std::numeric_limits<int32_t>::max()}),
                  member("maxApiVersion", &VersionInfo::maxApiVersion,
                         JsonApiBound{std::numeric_limits<int32_t>::min()}),
                  member("releaseNote", &VersionInfo::releaseNote, stringOnly))

namespace vemo::kairon::pilot_deck {

boost::shared_ptr<VersionInfo> parseVersionInfo(const Json::Value& json)
{
    if (!json.isObject()) {
        return nullptr;
    }
    auto info = boost::make_shared<VersionInfo>(core::decodeRecord<VersionInfo>(json));
    if (info->version.empty()) {
        return nullptr;
    }
    readDependencies(core::memberOrNull(json, "dependencies"), info->dependencies);
    readDependencies(core::memberOrNull(json, "pluginDependencies"), info->dependencies);
    readIcons(core::memberOrNull(json, "icons"), info->icons);
    return info;
}

} // namespace vemo::kairon::pilot_deck
