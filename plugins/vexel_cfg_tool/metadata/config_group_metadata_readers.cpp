/*
 * Fills the configuration group records from JSON, from the group down to its items, their entries
 * and their dependencies. The configuration reader calls back into these overloads for nested
 * fields and lists, so one call on the root of a file reads the whole tree. Names go through the
 * localized lookup rather than a plain field read, and values of free kind go through
 * parseConfigAnyField. Groups and built-in configurations keep their descriptive fields under a
 * "property" child, which small helper readers take apart.
 */
#include "vexel_cfg_tool/metadata/config_group_metadata_readers.h"

#include "vexel_cfg_tool/helpers/config_any_node.h"
#include "vexel_cfg_tool/helpers/localized_name.h"

#include "system/config/config_parsers.h"

#include <limits>
#include <utility>

namespace vemo::kairon::pilot_deck {

using system::config::parseConfigField;
using system::config::parseConfigFieldWith;

namespace {

// readLocalizedName says nothing when no key is present, so the second operand reports the field;
// after a refused value it adds the field to the reason already reported. The field is called
// "name" whichever key was tried.
bool localizedName(const Json::Value& record, std::string& out)
{
    return readLocalizedName(record, out) || system::config::reportParseError(record, "Field: %s", "name");
}

// Taking the table by reference to an array lets the compiler deduce N, so a new row needs no
// count. Texts are compared exactly: "spinbox" matches, "SpinBox" ends in the unknown value
// report, and out then keeps its old value.
template <typename Enum, std::size_t N>
bool parseNamedValue(const Json::Value& node, Enum& out, const std::pair<const char*, Enum> (&names)[N],
                     const char* what)
{
    std::string text;
    if (!system::config::parseConfigString(node, text))
        return false;
    for (const auto& [name, value] : names) {
        if (text == name) {
            out = value;
            return true;
        }
    }
    return system::config::reportParseError(node, "Failed to parse %s: unknown value `%s'", what, text.c_str());
}

} // namespace

bool parseConfigNode(const Json::Value& node, DisplayType& out)
{
    // A new enumerator needs a row here, or its text is refused as unknown.
    static const std::pair<const char*, DisplayType> names[] = {
        {"textbox", DisplayType::Textbox}, {"combobox", DisplayType::Combobox}, {"checkbox", DisplayType::Checkbox},
        {"spinbox", DisplayType::Spinbox}, {"combined", DisplayType::Combined},
    };
    return parseNamedValue(node, out, names, "display type");
}

bool parseConfigNode(const Json::Value& node, DataType& out)
{
    static const std::pair<const char*, DataType> names[] = {
        {"float", DataType::Float}, {"integer", DataType::Integer}, {"enum", DataType::Enum},
        {"bool", DataType::Bool},   {"string", DataType::String},   {"object", DataType::Object},
    };
    return parseNamedValue(node, out, names, "data type");
}

bool parseConfigNode(const Json::Value& node, EnumItemMetadata& out)
{
    // The value is read into a Json::Value, so one entry type serves both texts and numbers; the
    // lookups in VexelCfgMetadata test the kind before they compare.
    return parseConfigAnyField("value", node, out.value) && localizedName(node, out.name);
}

bool parseConfigNode(const Json::Value& node, ConfigDependMetadata& out)
{
    return parseConfigField("kairon_path", node, out.kairon_path, std::string()) &&
           parseConfigField("base_path", node, out.base_path, std::string()) && parseConfigAnyField("value", node, out.value);
}

bool parseConfigNode(const Json::Value& node, ConfigItemMetadata& out)
{
    // subitems holds records of this same type, so the list form returns to this function for each
    // nested level. The fallbacks repeat the initializers in ConfigItemMetadata and should be
    // changed together with them. Their literal types match the fields too: 1.0 for the double
    // factors, 0.0f and 1.0f for the float limits and step.
    return parseConfigField("kairon_path", node, out.kairon_path, std::string()) &&
           parseConfigField("base_path", node, out.base_path, std::string()) && localizedName(node, out.name) &&
           parseConfigField("display_type", node, out.display_type) &&
           parseConfigField("data_type", node, out.data_type) && parseConfigAnyField("default_value", node, out.default_value) &&
           parseConfigField("kairon_scale_factor", node, out.kairon_scale_factor, 1.0) &&
           parseConfigField("base_scale_factor", node, out.base_scale_factor, 1.0) &&
           parseConfigField("min_value", node, out.min_value, 0.0f) &&
           parseConfigField("max_value", node, out.max_value, std::numeric_limits<float>::max()) &&
           parseConfigField("precision", node, out.precision, 3) && parseConfigField("step", node, out.step, 1.0f) &&
           parseConfigField("enums", node, out.enums) && parseConfigField("subitems", node, out.subitems) &&
           parseConfigField("depends", node, out.depends);
}

namespace {

// Needs a name of its own: as a parseConfigNode it would have the same signature as the reader of
// the whole record, which passes it to parseConfigFieldWith.
bool parseBuiltinProperty(const Json::Value& node, BuiltinConfigMetadata& out)
{
    return localizedName(node, out.name) && parseConfigField("vexel_models", node, out.vexel_models) &&
           parseConfigField("depends", node, out.depends);
}

bool parseGroupProperty(const Json::Value& node, ConfigGroupMetadata& out)
{
    return localizedName(node, out.name) && parseConfigField("index", node, out.index, 0);
}

} // namespace

bool parseConfigNode(const Json::Value& node, BuiltinConfigMetadata& out)
{
    // The helper receives the "property" child but writes into the same record, while "config" is
    // read from the outer node.
    return parseConfigFieldWith(parseBuiltinProperty, "property", node, out) && parseConfigAnyField("config", node, out.config);
}

bool parseConfigNode(const Json::Value& node, ConfigGroupMetadata& out)
{
    // builtins is left alone here; VexelCfgMetadata::readBuiltins appends to it once the group is
    // stored.
    return parseConfigFieldWith(parseGroupProperty, "property", node, out) && parseConfigField("items", node, out.items);
}

} // namespace vemo::kairon::pilot_deck
