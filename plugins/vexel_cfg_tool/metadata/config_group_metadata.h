// The installed configuration groups ("config_group/*.json"): named lists of
// items, each saying which widget shows one configuration value, of which
// kind, where it lives in the kairon and base documents and how it is scaled.
// Plain values read once by VexelCfgMetadata.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

// From the exact lower-case texts "textbox", "combobox", "checkbox", "spinbox", "combined".
enum class DisplayType { Textbox = 0, Combobox = 1, Checkbox = 2, Spinbox = 3, Combined = 4 };
// From "float", "integer", "enum", "bool", "string", "object".
enum class DataType { Float = 0, Integer = 1, Enum = 2, Bool = 3, String = 4, Object = 5 };

// A combo box entry, or an entry of the sensor tables (value: a text or an integer).
struct EnumItemMetadata {
    Json::Value value;
    std::string name;  // UTF-8
};

struct ConfigDependMetadata {
    std::string kairon_path;
    std::string base_path;
    Json::Value value;
};

struct ConfigItemMetadata {
    std::string kairon_path;  // empty: no value in the kairon document
    std::string base_path;    // empty: no value in the base document
    std::string name;
    DisplayType display_type = DisplayType::Textbox;
    DataType data_type = DataType::Float;
    Json::Value default_value;
    double kairon_scale_factor = 1.0;  // stored = shown * factor
    double base_scale_factor = 1.0;
    float min_value = 0.0f;
    float max_value = std::numeric_limits<float>::max();
    int32_t precision = 3;
    float step = 1.0f;
    std::vector<EnumItemMetadata> enums;
    std::vector<ConfigItemMetadata> subitems;  // of a combined item, any depth
    std::vector<ConfigDependMetadata> depends;
};

struct BuiltinConfigMetadata {
    std::string name;
    std::vector<int32_t> vexel_models;  // the device model type ids it is meant for
    std::vector<ConfigDependMetadata> depends;
    Json::Value config;
};

struct ConfigGroupMetadata {
    std::string name;   // the page menu entry
    int32_t index = 0;  // the page menu's order, ascending
    std::vector<ConfigItemMetadata> items;
    std::vector<BuiltinConfigMetadata> builtins;  // from the group's built-in folder
};

} // namespace vemo::kairon::pilot_deck
