/*
 * Lays the form's document over the one last shown. Members at paths the form does not know are
 * copied back first; then the lidar pose and each sensor, whose paths are known, get back the
 * single members the form cannot edit. The form's table of fields decides what counts as known.
 */
#include "config_tool/form/config_update_merge.h"

#include "config_tool/form/config_form_fields.h"

#include <string>

namespace vemo::kairon::pilot_deck {
namespace {

// The path is an item the form edits, lies inside one or groups some.
bool isKnownPath(const std::string& path)
{
    // Treated as known whatever the table says, so a pose the form's document leaves out is not
    // brought back.
    if (path == "base.kairon_core_pose")
        return true;
    for (const FormField& field : formFields()) {
        const std::string key = field.key;
        // With the key "base.sensors", the path "base" matches as a group and "base.sensors.x" as
        // a part. The added dot keeps "base.sens" from matching.
        if (key == path || key.compare(0, path.size() + 1, path + ".") == 0 ||
            path.compare(0, key.size() + 1, key + ".") == 0)
            return true;
    }
    return false;
}

// Copies the members of shown at unknown paths into out; recurses into the groups.
void keepUnknownMembers(Json::Value& out, const Json::Value& shown, const std::string& prefix)
{
    if (!shown.isObject() || !out.isObject())
        return;
    for (const std::string& name : shown.getMemberNames()) {
        const std::string path = prefix.empty() ? name : prefix + "." + name;
        // A known member absent from out stays absent; only unknown ones are restored, and never
        // over a value out already has.
        if (!isKnownPath(path)) {
            if (!out.isMember(name))
                out[name] = shown[name];
        } else if (out.isMember(name) && out[name].isObject()) {
            keepUnknownMembers(out[name], shown[name], path);
        }
    }
}

// Unlike keepUnknownMembers(), this overwrites: for these names the shown value wins over the
// form's.
void keepMembers(Json::Value& out, const Json::Value& shown, std::initializer_list<const char*> names)
{
    if (!out.isObject() || !shown.isObject())
        return;
    for (const char* name : names) {
        if (shown.isMember(name))
            out[name] = shown[name];
    }
}

// Returns a pointer into sensors, valid only while that document lives; the first match wins.
const Json::Value* sensorWithId(const Json::Value& sensors, const Json::Value& id)
{
    if (!sensors.isArray() || !id.isInt())
        return nullptr;
    for (const Json::Value& sensor : sensors) {
        if (sensor.isObject() && sensor["id"].isInt() && sensor["id"].asInt() == id.asInt())
            return &sensor;
    }
    return nullptr;
}

} // namespace

Json::Value mergeOverShownDocument(const Json::Value& formDocument, const Json::Value& shown)
{
    Json::Value out = formDocument;
    if (!shown.isObject())
        return out;
    keepUnknownMembers(out, shown, std::string());
    // The isMember() tests come first because operator[] on the non-const out would insert a
    // missing member.
    if (out.isMember("lidar") && out["lidar"].isMember("installation_pose") && shown["lidar"].isObject())
        keepMembers(out["lidar"]["installation_pose"], shown["lidar"]["installation_pose"], {"z", "pitch", "roll"});
    if (out.isMember("base") && out["base"].isMember("sensors") && out["base"]["sensors"].isArray() &&
        shown["base"].isObject()) {
        for (Json::Value& sensor : out["base"]["sensors"]) {
            const Json::Value* before = sensorWithId(shown["base"]["sensors"], sensor["id"]);
            // A sensor with a new id has no earlier state and goes out as the form wrote it.
            if (!before)
                continue;
            keepMembers(sensor, *before, {"config", "sensor_detail_config"});
            if (sensor.isMember("installation_pose") && before->isMember("installation_pose"))
                keepMembers(sensor["installation_pose"], (*before)["installation_pose"], {"roll"});
        }
    }
    return out;
}

} // namespace vemo::kairon::pilot_deck
