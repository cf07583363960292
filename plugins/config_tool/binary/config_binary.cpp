/*
 * Encodes a JSON value depth first into tagged bytes. One templated walk decides tags, counts and
 * order, and hands the bytes to a sink, so the stream form and the vector form come out identical.
 * A value that does not fit its one-byte or 32-bit field throws ConfigEncodingError with an empty
 * path, and each enclosing level adds its own name or index as the exception passes.
 * writeBinaryConfigValue lets that exception through, while serializeConfigBinary turns it into
 * false and a message.
 */
#include "config_tool/binary/config_binary.h"

#include "system/io/exact_io.h"

#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace vemo::kairon::pilot_deck {

// A word's position is its index: "base" is 0, "type" is 11, "bumper" is 12. Inserting or moving a
// word shifts the indexes after it and so changes the bytes. The size is fixed by the type: an
// extra word does not compile, while a missing one leaves a null pointer at the end, which
// wordIndex cannot turn into a string_view.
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

// True and false have a tag each, so a boolean has no payload byte; null has none either.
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
// One past the last index, so it can never collide with a word while the dictionary stays below
// 256 entries.
constexpr uint8_t notAWord = binaryConfigDictionarySize;

// The length of "low_battery_percentage_for_charging". A longer word in the dictionary needs this
// raised, or building the table below throws.
constexpr size_t longestWord = 35;

// The words by length: a name is compared with the few of its own length only,
// which costs less than hashing it.
uint8_t wordIndex(std::string_view word)
{
    // Built once, on the first lookup; C++ makes that initialization safe when several threads
    // arrive together.
    static const std::array<std::vector<uint8_t>, longestWord + 1> byLength = [] {
        std::array<std::vector<uint8_t>, longestWord + 1> table;
        // at() checks the length against the table, so a word longer than longestWord throws
        // std::out_of_range instead of writing past the end.
        for (size_t i = 0; i < binaryConfigDictionary.size(); ++i)
            table.at(std::string_view(binaryConfigDictionary[i]).size()).push_back(static_cast<uint8_t>(i));
        return table;
    }();
    // Must come before the lookup below, whose operator[] does not check its index.
    if (word.size() > longestWord) return notAWord;
    for (const uint8_t index : byLength[word.size()]) {
        if (word == binaryConfigDictionary[index]) return index;
    }
    return notAWord;
}

// 255 entries pass and 256 throw. The check runs while the arguments of put are evaluated, so a
// refused container has not written its tag yet.
uint8_t checkedCount(size_t count, const char* what)
{
    if (count > maxCount)
        throw ConfigEncodingError("", std::string(what) + " of " + std::to_string(count) + " entries exceeds " +
                                          std::to_string(maxCount));
    return static_cast<uint8_t>(count);
}

// What the hardware gives: the nearest float, infinity beyond the float range.
float narrowed(double value)
{
    // Casting a double outside float's range is undefined in C++, so such values become infinities
    // before the cast: 1e39 gives plus infinity, -1e39 minus infinity. NaN fails both comparisons
    // and reaches the cast.
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest || value < -largest)
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Taking the end pointer keeps names that contain a zero byte whole. The view points into the
// document, so it must not outlive the document or a change to it.
std::string_view memberName(const Json::Value::const_iterator& member)
{
    const char* end = nullptr;
    const char* name = member.memberName(&end);
    return std::string_view(name, static_cast<size_t>(end - name));
}

// One walk of a value, shared by the sinks below: the sink takes runs of
// scalars (put), string bytes (putText) and answers the dictionary index of
// each name and string, in the order the walk meets them (word).
template <typename Sink>
void walk(const Json::Value& value, Sink& sink);

// A dictionary word takes two bytes, other text a tag, a length and its bytes: "bumper" becomes 31
// 0C, "abc" becomes 30 03 61 62 63. The length limit is checked after the lookup and before the
// tag is written.
template <typename Sink>
void walkString(const Json::Value& value, Sink& sink)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    value.getString(&begin, &end);
    const std::string_view text(begin, static_cast<size_t>(end - begin));
    const uint8_t index = sink.word(text);
    if (index != notAWord) {
        sink.put(uint8_t{tagWord}, index);
        return;
    }
    if (text.size() > maxCount)
        throw ConfigEncodingError("", "string of " + std::to_string(text.size()) + " bytes exceeds " +
                                          std::to_string(maxCount));
    sink.put(uint8_t{tagString}, static_cast<uint8_t>(text.size()));
    sink.putText(text);
}

template <typename Sink>
void walkArray(const Json::Value& value, Sink& sink)
{
    // JsonCpp's size() of an array is its last index plus one, so the count includes the holes
    // filled below. An array with just index 2 set, to true, becomes 40 03 00 00 60.
    sink.put(uint8_t{tagArray}, checkedCount(value.size(), "array"));
    Json::ArrayIndex next = 0;
    // end() builds an iterator each call, so it is taken once.
    const auto end = value.end();
    for (auto element = value.begin(); element != end; ++element, ++next) {
        // JsonCpp leaves holes below an index set past the end; they read as null.
        for (; next < element.index(); ++next) sink.put(uint8_t{tagNull});
        try {
            walk(*element, sink);
        } catch (const ConfigEncodingError& e) {
            // The hole loop has brought next level with the element's own index, so the path names
            // the right position even after holes.
            throw e.inElement(next);
        }
    }
}

template <typename Sink>
void walkObject(const Json::Value& value, Sink& sink)
{
    sink.put(uint8_t{tagObject}, checkedCount(value.size(), "object"));
    // JsonCpp keeps members in ascending byte order of their names, which is
    // the order the format asks for.
    const auto end = value.end();
    for (auto member = value.begin(); member != end; ++member) {
        const std::string_view name = memberName(member);
        // The name's index goes directly before its value, without a tag of its own. {"id": 5}
        // becomes 50 01 19 1A 05 00 00 00: object, one member, word 25, int32, 5.
        sink.put(sink.word(name));
        try {
            walk(*member, sink);
        } catch (const ConfigEncodingError& e) {
            throw e.inMember(std::string(name));
        }
    }
}

template <typename Sink>
void walk(const Json::Value& value, Sink& sink)
{
    switch (value.type()) {
    case Json::nullValue:
        sink.put(uint8_t{tagNull});
        break;
    case Json::intValue:
    case Json::uintValue:
        // Signed and unsigned values share one tag, so an unsigned value must fit a signed int:
        // 2147483647 passes, 2147483648 throws.
        if (!value.isInt())
            throw ConfigEncodingError("", "integer " + value.asString() + " is outside the 32-bit range");
        sink.put(uint8_t{tagInt32}, static_cast<int32_t>(value.asInt()));
        break;
    // The stored type decides, not the value: a 5.0 held as a real stays a float, 20 00 00 A0 40,
    // and is not shortened to an integer.
    case Json::realValue:
        sink.put(uint8_t{tagFloat}, narrowed(value.asDouble()));
        break;
    case Json::stringValue:
        walkString(value, sink);
        break;
    case Json::booleanValue:
        sink.put(uint8_t{value.asBool() ? tagTrue : tagFalse});
        break;
    case Json::arrayValue:
        walkArray(value, sink);
        break;
    case Json::objectValue:
        walkObject(value, sink);
        break;
    }
}

// Straight into a stream.
struct StreamSink {
    // A reference: the stream belongs to the caller and must outlive the walk.
    system::io::IStream& stream;

    template <typename... T>
    void put(T... values)
    {
        system::io::exactWriteRun(stream, values...);
    }
    void putText(std::string_view text)
    {
        // An empty string is complete with its tag and a length of 0, so there is nothing to hand
        // to the stream.
        if (!text.empty()) system::io::exactWrite(text.data(), stream, text.size());
    }
    uint8_t word(std::string_view text) { return wordIndex(text); }
};

// Straight into a byte vector, without a stream call per value.
struct VectorSink {
    std::vector<uint8_t>& out;

    template <typename... T>
    void put(T... values)
    {
        // The run is gathered on the stack and inserted once; a tag with an int32 takes 1 + 4
        // bytes. The fold over sizeof has no value for an empty pack, so put needs at least one
        // argument.
        uint8_t bytes[(sizeof(T) + ...)];
        uint8_t* at = bytes;
        ((system::io::detail::storeLittleEndian(values, at), at += sizeof(T)), ...);
        out.insert(out.end(), bytes, at);
    }
    void putText(std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
    uint8_t word(std::string_view text) { return wordIndex(text); }
};

} // namespace

// The base class is initialized before the members, so the message is put together from path and
// reason before they are moved from.
ConfigEncodingError::ConfigEncodingError(std::string path, std::string reason)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason), path_(std::move(path)),
      reason_(std::move(reason))
{
}

// Puts the name in front of the path gathered so far, with a dot unless that path is empty or
// starts with an index. "driver" in element 3 becomes "[3].driver", then "sensors[3].driver", then
// "base.sensors[3].driver".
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

// Nothing is rolled back on a throw: bytes written before the refused value stay in the stream.
void writeBinaryConfigValue(const Json::Value& value, system::io::IStream& stream)
{
    StreamSink sink{stream};
    walk(value, sink);
}

// Just ConfigEncodingError becomes a false return; other exceptions, such as a failed allocation,
// pass through. error is left alone on success.
bool serializeConfigBinary(const Json::Value& document, std::vector<uint8_t>& out, std::string& error)
{
    out.clear();
    out.reserve(256);
    try {
        VectorSink sink{out};
        walk(document, sink);
        return true;
    } catch (const ConfigEncodingError& e) {
        error = e.what();
    }
    // Drops the bytes encoded before the refusal, so a caller never sees half a document.
    out.clear();
    return false;
}

} // namespace vemo::kairon::pilot_deck
