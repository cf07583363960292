/*
 * Finds the display name of a JSON record by trying keys in order of preference; the first key
 * present decides, even when its value is then refused.
 */
#include "vexel_cfg_tool/helpers/localized_name.h"

#include "system/config/config_report.h"

#include <QObject>

namespace vemo::kairon::pilot_deck {

bool readLocalizedName(const Json::Value& node, std::string& out)
{
    if (!node.isObject())
        return system::config::reportParseError(node, "Failed to parse localized name: config node is not a JSON object");
    const std::string translated = QObject::tr("name_en").toStdString();
    // Without a translation tr returns "name_en" itself, so the first two keys are equal and the
    // second lookup only repeats the first.
    for (const std::string& key : {translated, std::string("name_en"), std::string("name")}) {
        if (const Json::Value* value = node.find(key.data(), key.data() + key.size())) {
            // asString would throw for these; a name is text, a number or a bool.
            if (value->isObject() || value->isArray())
                return system::config::reportParseError(
                    *value, "Failed to parse localized name: config node is not a string");
            out = value->asString();
            return true;
        }
    }
    return false;
}

} // namespace vemo::kairon::pilot_deck
