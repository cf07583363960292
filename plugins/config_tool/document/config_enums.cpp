/*
 * Translates the enumeration values of the configuration document to their JSON words and display
 * names, and the words back to values. Each enumeration has one table, and the public functions
 * pass that table to one of three templates, which search it from the start. A new value therefore
 * needs one row here, and reading, writing and display all pick it up.
 */
#include "config_tool/document/config_enums.h"

#include <QObject>

#include <algorithm>
#include <iterator>

namespace vemo::kairon::pilot_deck {
namespace {

// The value is stored with the row because it need not match the position: the docking methods
// start at 1.
struct EnumEntry {
    int value;
    const char* word;
    // The untranslated source text. QT_TRANSLATE_NOOP just marks it for extraction, so the tables
    // can be built before any translator is installed.
    const char* displayName;
};

const EnumEntry drivingModels[] = {
    {drivingModelDifferential, "differential", QT_TRANSLATE_NOOP("QObject", "Differential")},
    {drivingModelHolonomic, "holonomic", QT_TRANSLATE_NOOP("QObject", "Holonomic")},
};
const EnumEntry sensorTypes[] = {
    {sensorTypeBumper, "bumper", QT_TRANSLATE_NOOP("QObject", "Bumper")},
    {sensorTypeCliff, "cliff", QT_TRANSLATE_NOOP("QObject", "Cliff")},
    {sensorTypeSonar, "sonar", QT_TRANSLATE_NOOP("QObject", "Sonar")},
    {sensorTypeDepthCamera, "depth_camera", QT_TRANSLATE_NOOP("QObject", "Depth Camera")},
    {sensorTypeWallSensor, "wall_sensor", QT_TRANSLATE_NOOP("QObject", "Wall Sensor")},
    {sensorTypeMagneticTapeDetector, "magnetic_tape_detector", QT_TRANSLATE_NOOP("QObject", "Magnetic Tape Detector")},
};
const EnumEntry dockingMethods[] = {
    {dockingMethodIrTower2p, "irtower_2p", QT_TRANSLATE_NOOP("QObject", "IR Tower 2P")},
    {dockingMethodLaserPattern, "laserpattern", QT_TRANSLATE_NOOP("QObject", "Laser Pattern")},
};

// Takes the table by reference so that its length is deduced. The result points into a static
// table and stays valid; null means that no row has the value.
template <size_t N>
const EnumEntry* byValue(const EnumEntry (&entries)[N], int value)
{
    const auto found = std::find_if(std::begin(entries), std::end(entries),
                                    [value](const EnumEntry& entry) { return entry.value == value; });
    return found == std::end(entries) ? nullptr : found;
}

template <size_t N>
std::string wordOf(const EnumEntry (&entries)[N], int value)
{
    const EnumEntry* entry = byValue(entries, value);
    return entry ? entry->word : "";
}

template <size_t N>
QString displayNameOf(const EnumEntry (&entries)[N], int value)
{
    const EnumEntry* entry = byValue(entries, value);
    // Translated at each call rather than stored, so the text follows the translators installed at
    // that moment.
    return QObject::tr(entry ? entry->displayName : "Unknown");
}

// out is written on a match and otherwise left as it was, so a caller's default survives a refused
// word. "laserpattern" gives 2; "LaserPattern" is refused because the case differs.
template <size_t N>
bool parseWord(const EnumEntry (&entries)[N], const Json::Value& node, int& out)
{
    // asString() would turn a number or a boolean into text and throws for an array or object, so
    // other types are refused first.
    if (!node.isString())
        return false;
    const std::string word = node.asString();
    for (const EnumEntry& entry : entries) {
        if (word == entry.word) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

} // namespace

std::string drivingModelName(int value) { return wordOf(drivingModels, value); }
std::string sensorTypeName(int value) { return wordOf(sensorTypes, value); }
std::string dockingMethodName(int value) { return wordOf(dockingMethods, value); }
QString drivingModelDisplayName(int value) { return displayNameOf(drivingModels, value); }
QString sensorTypeDisplayName(int value) { return displayNameOf(sensorTypes, value); }
QString dockingMethodDisplayName(int value) { return displayNameOf(dockingMethods, value); }
bool parseDrivingModel(const Json::Value& node, int& out) { return parseWord(drivingModels, node, out); }
bool parseSensorType(const Json::Value& node, int& out) { return parseWord(sensorTypes, node, out); }
bool parseDockingMethod(const Json::Value& node, int& out) { return parseWord(dockingMethods, node, out); }

} // namespace vemo::kairon::pilot_deck
