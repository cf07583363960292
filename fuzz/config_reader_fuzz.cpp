// Outside configuration text through the typed reader: JSON of any shape into
// numbers, lists, records, poses and rectangles, and the text itself through
// the units-of-measure reader. Refusals are fine; exceptions and crashes are not.
#include "core/geometry_config.h"
#include "system/config/config_parsers.h"
#include "system/config/config_writers.h"
#include "system/uom/quantity.h"
#include "system/util/json_text.h"

#include <json/json.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace vemo::system::config;

namespace {

void check(bool condition)
{
    if (!condition) __builtin_trap();
}

struct Entry {
    std::string name;
    bool flag = true;
    std::uint16_t size = 1;
    std::vector<std::string> patterns;
    float length = 0;
};

bool parseEntry(const Json::Value& node, Entry& out)
{
    return parseConfigField("name", node, out.name) && parseConfigField("flag", node, out.flag, true) &&
           parseConfigField("size", node, out.size, 1) && parseConfigField("patterns", node, out.patterns) &&
           parseConfigField("length", node, out.length, 0.0f);
}

// What was read writes back and reads again to the same value.
template <typename T>
void number(const Json::Value& node)
{
    T value{};
    if (!parseConfigNumber(node, value))
        return;
    T again{};
    check(parseConfigNumber(toConfigJson(value), again) && again == value);
}

void quantity(const std::string& text)
{
    float f = 0;
    if (vemo::system::uom::parseValueWithUnit(text, f))
        check(std::isfinite(f));
    std::uint16_t u = 0;
    vemo::system::uom::parseQuantity(text, u);
    std::int64_t i = 0;
    vemo::system::uom::parseQuantity(text, i);
}

void reader(const Json::Value& root)
{
    number<std::uint16_t>(root);
    number<float>(root);
    number<std::int64_t>(root);
    number<std::uint64_t>(root);
    std::vector<Entry> entries;
    parseConfigArrayWith(parseEntry, root, entries);
    Entry single;
    parseConfigChildWith(parseEntry, "entry", root, single);
    vemo::core::Pose pose;
    parseConfigPose(root, pose);
    vemo::core::RectangleF rectangle;
    vemo::core::parseConfigRectangle(root, rectangle);
    std::vector<vemo::core::Pose> poses;
    parseConfigChild("poses", root, poses);
    if (root.isString())
        quantity(root.asString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    quantity(text);
    Json::Value root;
    if (vemo::system::util::parseJsonText(text, root))
        reader(root);
    return 0;
}
