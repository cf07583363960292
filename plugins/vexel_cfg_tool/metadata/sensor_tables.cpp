// The sensor tables of VexelCfgMetadata, built from the catalogue after every
// successful read; names follow the UI language of that moment.
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"

namespace vemo::kairon::pilot_deck {
namespace {

EnumItemMetadata entry(Json::Value value, const QString& name)
{
    return EnumItemMetadata{std::move(value), name.toStdString()};
}

// Works on any list whose parts have a type and a name, and keeps the catalogue's order.
template <typename List>
std::vector<EnumItemMetadata> modelsOf(const List& parts)
{
    std::vector<EnumItemMetadata> models;
    for (const auto& part : parts)
        models.push_back(EnumItemMetadata{Json::Value(part.type), part.name});
    // An empty list still gives one entry, value 0 and "Unknown", so a kind in the model table
    // always has something to choose.
    if (models.empty())
        models.push_back(EnumItemMetadata{Json::Value(0), "Unknown"});
    return models;
}

} // namespace

void VexelCfgMetadata::buildSensorTables()
{
    // The first argument is the stored key and stays untranslated; only the name follows the
    // language. These keys must equal those of componentModelTable_ below, or a kind would have no
    // models.
    sensorKinds_ = {
        entry("bumper", tr("Bumper")),
        entry("cliff", tr("Cliff")),
        entry("sonar", tr("Sonar")),
        entry("depth_camera", tr("Depth Camera")),
        entry("wall_sensor", tr("Wall Sensor")),
        entry("magnetic_tape_detector", tr("Magnetic Tape Detector")),
    };
    sensorBoards_ = {
        entry("sensor_board_1", tr("Sensor Board 1")),
        entry("sensor_board_2", tr("Sensor Board 2")),
    };
    // The catalogue has no list for wall sensors, so an empty one is passed to get the "Unknown"
    // entry.
    componentModelTable_ = {
        {"bumper", modelsOf(components_.bumpers)},
        {"cliff", modelsOf(components_.cliffs)},
        {"sonar", modelsOf(components_.sonars)},
        {"depth_camera", modelsOf(components_.depth_cameras)},
        {"wall_sensor", modelsOf(std::vector<ComponentMetadata>())},
        {"magnetic_tape_detector", modelsOf(components_.magnetic_tape_detectors)},
    };
}

} // namespace vemo::kairon::pilot_deck
