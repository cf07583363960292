#include "config_tool/binary/config_binary.h"

#include "system/io/exact_io.h"
#include "system/serialization/buffer_stream_adaptor.h"

#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace vemo::kairon::pilot_deck {

const std::array<const char*, binaryConfigDictionarySize> binaryConfigDictionary = {
    "base", "manufacture_id", "manufacture_name", "model_id", "model_name", "hardware_version", "robot_size",
    "low_battery_percentage_for_charging", "high_battery_percentage_for_resume", "low_battery_auto_homing",
    "sensors", "type", "bumper", "installation_pose", "x", "y", "z", "yaw", "roll", "pitch", "cliff", "sonar",
    "features", "has_ir_docking_tower", "lidar", "id", "motion_plan", "bump_handle_strategy", "default", "stop",
    "side_margin", "docking", "dock_supported", "backward_docking", "docking_method", "landing_offset",
    "laserpattern", "irtower_2p", "head_up", "kairon_core_pose", "wheel_span", "reverse_installation", "aperture",
    "start", "size", "dock_length", "dock_center_line_length", "hibernate_time", "dock_depth",
    "dock_inner_line_length", "dock_side_line_length", "irtower_forward_speed_ratio", "irtower_turn_speed_ratio",
    "landing_backward_speed_ratio", "motor_smooth_factor", "filter_out_radius", "magnetic_tape_detector",
    "angular_acceleration", "depth_camera", "driver", "max_distance", "min_distance", "robot_line_speed",
    "robot_angular_speed", "linear_acceleration", "linear_deceleration", "brake_deceleration", "driving_model",
    "enable_use_filter", "enable_use_morphology_filter", "inversion", "min_filter_height", "max_filter_height",
    "docking_move_speed",
};

namespace {

enum Tag : uint8_t {
    tagNull = 0x00,
    tagInt32 = 0x1A,
    tagFloat = 0x20,
    tagString = 0x30,
    tagWord = 0x31,
    tagArray = 0x40,
    tagObject = 0x50,
    tagTrue = 0x60,
    tagFalse = 0x61,
};

constexpr size_t maxCount = std::numeric_limits<uint8_t>::max();
constexpr uint8_t notAWord = binaryConfigDictionarySize;

uint8_t wordIndex(std::string_view word)
{
    static const std::unordered_map<std::string_view, uint8_t> indexes = [] {
        std::unordered_map<std::string_view, uint8_t> map;
        for (size_t i = 0; i < binaryConfigDictionary.size(); ++i)
            map.emplace(binaryConfigDictionary[i], static_cast<uint8_t>(i));
        return map;
    }();
    const auto found = indexes.find(word);
    return found == indexes.end() ? notAWord : found->second;
}

uint8_t checkedCount(size_t count, const char* what)
{
    if (count > maxCount)
        throw ConfigEncodingError("", std::string(what) + " of " + std::to_string(count) + " entries exceeds " +
                                          std::to_string(maxCount));
    return static_cast<uint8_t>(count);
}

void writeString(const Json::Value& value, system::io::IStream& stream)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    value.getString(&begin, &end);
    const std::string_view text(begin, static_cast<size_t>(end - begin));
    const uint8_t index = wordIndex(text);
    if (index != notAWord) {
        system::io::exactWriteRun(stream, uint8_t{tagWord}, index);
        return;
    }
    if (text.size() > maxCount)
        throw ConfigEncodingError("", "string of " + std::to_string(text.size()) + " bytes exceeds " +
                                          std::to_string(maxCount));
    system::io::exactWriteRun(stream, uint8_t{tagString}, static_cast<uint8_t>(text.size()));
    if (!text.empty())
        system::io::exactWrite(text.data(), stream, text.size());
}

void writeInteger(const Json::Value& value, system::io::IStream& stream)
{
    if (!value.isInt())
        throw ConfigEncodingError("", "integer " + value.asString() + " is outside the 32-bit range");
    system::io::exactWriteRun(stream, uint8_t{tagInt32}, static_cast<int32_t>(value.asInt()));
}

// What the hardware gives: the nearest float, infinity beyond the float range.
float narrowed(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest || value < -largest)
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

void writeArray(const Json::Value& value, system::io::IStream& stream)
{
    system::io::exactWriteRun(stream, uint8_t{tagArray}, checkedCount(value.size(), "array"));
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
        try {
            writeBinaryConfigValue(value[i], stream);
        } catch (const ConfigEncodingError& e) {
            throw e.inElement(i);
        }
    }
}

void writeObject(const Json::Value& value, system::io::IStream& stream)
{
    system::io::exactWriteRun(stream, uint8_t{tagObject}, checkedCount(value.size(), "object"));
    // JsonCpp keeps members in ascending byte order of their names, which is
    // the order the format asks for.
    for (auto member = value.begin(); member != value.end(); ++member) {
        const char* end = nullptr;
        const char* name = member.memberName(&end);
        system::io::exactWrite(stream, wordIndex(std::string_view(name, static_cast<size_t>(end - name))));
        try {
            writeBinaryConfigValue(*member, stream);
        } catch (const ConfigEncodingError& e) {
            throw e.inMember(std::string(name, end));
        }
    }
}

} // namespace

ConfigEncodingError::ConfigEncodingError(std::string path, std::string reason)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason), path_(std::move(path)),
      reason_(std::move(reason))
{
}

ConfigEncodingError ConfigEncodingError::inMember(const std::string& name) const
{
    return ConfigEncodingError(path_.empty() || path_.front() == '[' ? name + path_ : name + "." + path_, reason_);
}

ConfigEncodingError ConfigEncodingError::inElement(Json::ArrayIndex index) const
{
    const std::string element = "[" + std::to_string(index) + "]";
    return ConfigEncodingError(path_.empty() || path_.front() == '[' ? element + path_ : element + "." + path_,
                               reason_);
}

uint8_t findDictionaryWord(const std::string& word)
{
    return wordIndex(word);
}

void writeBinaryConfigValue(const Json::Value& value, system::io::IStream& stream)
{
    switch (value.type()) {
    case Json::nullValue:
        system::io::exactWrite(stream, uint8_t{tagNull});
        break;
    case Json::intValue:
    case Json::uintValue:
        writeInteger(value, stream);
        break;
    case Json::realValue:
        system::io::exactWriteRun(stream, uint8_t{tagFloat}, narrowed(value.asDouble()));
        break;
    case Json::stringValue:
        writeString(value, stream);
        break;
    case Json::booleanValue:
        system::io::exactWrite(stream, uint8_t{value.asBool() ? tagTrue : tagFalse});
        break;
    case Json::arrayValue:
        writeArray(value, stream);
        break;
    case Json::objectValue:
        writeObject(value, stream);
        break;
    }
}

bool serializeConfigBinary(const Json::Value& document, std::vector<uint8_t>& out, std::string& error)
{
    out.clear();
    out.reserve(256);
    system::serialization::BufferStreamAdaptor stream(out);
    try {
        writeBinaryConfigValue(document, stream);
        return true;
    } catch (const ConfigEncodingError& e) {
        error = e.what();
    }
    out.clear();
    return false;
}

} // namespace vemo::kairon::pilot_deck
