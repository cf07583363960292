/*
 * Loads the tool's metadata from the plugin's folder into one shared store and answers lookups on
 * it. A load reads the component catalogue, then the device models, then the groups with their
 * built-in configurations, and last derives the sensor tables from the catalogue. The first file
 * that fails shows an error box and ends the load, and loaded_ is set only after everything
 * succeeded, so a later call starts again from empty lists. Most finders return pointers into the
 * stored lists, with null for no match.
 */
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"

#include "vexel_cfg_tool/metadata/metadata_file.h"
#include "vexel_cfg_tool/metadata/component_metadata_readers.h"
#include "vexel_cfg_tool/metadata/config_group_metadata_readers.h"

#include "host_api/plugin_host/i_plugin.h"
#include "host_api/widgets/prompt_runner.h"

#include <QFileInfo>

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

// Calls tr through the class because a free function has no translation context of its own.
void showLoadError(const QString& text, const FailureText& failure)
{
    showCriticalMessage(nullptr, VexelCfgMetadata::tr("Error"), text, failure.details);
}

// Returns the first match as a pointer into the list, so it is valid only while the list lives and
// is not changed.
template <typename List>
const typename List::value_type* findByType(const List& list, int32_t type)
{
    const auto it = std::find_if(list.begin(), list.end(), [type](const auto& entry) { return entry.type == type; });
    return it == list.end() ? nullptr : &*it;
}

const EnumItemMetadata* findByValueText(const std::vector<EnumItemMetadata>& list, const QString& key)
{
    const std::string text = key.toStdString();
    const auto it = std::find_if(list.begin(), list.end(), [&text](const EnumItemMetadata& entry) {
        // The kind is tested first because an entry may also hold a number, which asString would
        // turn into text and so let it match.
        return entry.value.isString() && entry.value.asString() == text;
    });
    return it == list.end() ? nullptr : &*it;
}

EnumItemMetadata entry(Json::Value value, const QString& name)
{
    return EnumItemMetadata{std::move(value), name.toStdString()};
}

// Turns catalogue parts into choices; an empty list becomes the single entry 0, "Unknown".
template <typename List>
std::vector<EnumItemMetadata> modelsOf(const List& parts)
{
    std::vector<EnumItemMetadata> models;
    for (const auto& part : parts)
        models.push_back(EnumItemMetadata{Json::Value(part.type), part.name});
    if (models.empty())
        models.push_back(EnumItemMetadata{Json::Value(0), "Unknown"});
    return models;
}

} // namespace

VexelCfgMetadata& VexelCfgMetadata::instance()
{
    // Built on the first call and shared from then on; it starts without data, so load must
    // succeed before the finders are of use.
    static VexelCfgMetadata store;
    return store;
}

bool VexelCfgMetadata::load(const boost::shared_ptr<plugin::IPlugin>& plugin)
{
    // Tested here as well as in loadFolder, so once the data is in, the plugin pointer is not
    // touched.
    if (loaded_)
        return true;
    return loadFolder(QString::fromStdString(plugin->getPluginDirectory().string()) + "/res/metadata/");
}

bool VexelCfgMetadata::loadFolder(const QString& folder)
{
    if (loaded_)
        return true;
    // An earlier attempt may have stopped halfway; without clearing, its models and groups would
    // be there twice after a retry. Pointers obtained before the retry no longer hold.
    models_.clear();
    components_ = ComponentsMetadata();
    configGroups_.clear();
    // The order decides which error is shown first, since || stops at the first failure. What was
    // read up to then stays in the members, with loaded_ still false.
    if (!readComponents(folder) || !readModels(folder) || !readGroups(folder))
        return false;
    // Needs the finished catalogue, because the tables copy the parts' types and names.
    buildSensorTables();
    loaded_ = true;
    return true;
}

bool VexelCfgMetadata::readComponents(const QString& folder)
{
    FailureText error;
    if (detail::readMetadataFile(folder + "components.json", components_, error))
        return true;
    showLoadError(tr("Load components.json failed: %1").arg(error.sentence), error);
    return false;
}

bool VexelCfgMetadata::readModels(const QString& folder)
{
    for (const QString& path : detail::metadataFiles(folder + "vexel_models")) {
        // A fresh record for each file keeps the fields of one model from leaking into the next.
        VexelModelMetadata model;
        FailureText error;
        if (!detail::readMetadataFile(path, model, error)) {
            showLoadError(tr("Load Vexel Model failed: %1,\n%2").arg(error.sentence, path), error);
            return false;
        }
        models_.push_back(std::move(model));
    }
    // Files arrive by name, and the stable sort keeps that order among equal types. With a.json of
    // type 5, b.json and c.json of type 3, the result is b, c, a, and findModel(3) returns b.
    std::stable_sort(models_.begin(), models_.end(),
                     [](const VexelModelMetadata& a, const VexelModelMetadata& b) { return a.type < b.type; });
    return true;
}

bool VexelCfgMetadata::readGroups(const QString& folder)
{
    for (const QString& path : detail::metadataFiles(folder + "config_group")) {
        ConfigGroupMetadata group;
        FailureText error;
        if (!detail::readMetadataFile(path, group, error)) {
            showLoadError(tr("Load ConfigGroupMetadata failed: %1,\n%2").arg(error.sentence, path), error);
            return false;
        }
        configGroups_.push_back(std::move(group));
        // The group has been moved into the list, so the built-in configurations must go to the
        // stored element and not to the local one.
        if (!readBuiltins(path, configGroups_.back()))
            return false;
    }
    return true;
}

bool VexelCfgMetadata::readBuiltins(const QString& groupPath, ConfigGroupMetadata& group)
{
    // "config_group" + "lidar": beside the group folder, not inside it.
    const QFileInfo info(groupPath);
    // For ".../config_group/lidar.json" path() gives ".../config_group" and completeBaseName()
    // gives "lidar", so the folder is ".../config_grouplidar"; adding a separator would look
    // inside the group folder instead. A group without such a folder gets no files and simply has
    // no built-in configurations.
    const QString builtinFolder = info.path() + info.completeBaseName();
    for (const QString& path : detail::metadataFiles(builtinFolder)) {
        BuiltinConfigMetadata builtin;
        FailureText error;
        if (!detail::readMetadataFile(path, builtin, error)) {
            // The text names only the group's file.
            const QString text = tr("Load builtin config of %1 failed: %2").arg(groupPath, error.sentence);
            showLoadError(fileFailureText(text, path), error);
            return false;
        }
        group.builtins.push_back(std::move(builtin));
    }
    return true;
}

const VexelModelMetadata* VexelCfgMetadata::findModel(int32_t type) const
{
    return findByType(models_, type);
}

// Uses only the list it is given, so the caller chooses between sonars and cliffs.
const RangeComponentMetadata* VexelCfgMetadata::findRangeComponent(const std::vector<RangeComponentMetadata>& list,
                                                                   int32_t type)
{
    return findByType(list, type);
}

const EnumItemMetadata* VexelCfgMetadata::findSensorKind(const QString& key) const
{
    return findByValueText(sensorKinds_, key);
}

const EnumItemMetadata* VexelCfgMetadata::findSensorBoard(const QString& key) const
{
    return findByValueText(sensorBoards_, key);
}

// An unknown kind and an unknown type both give null. For "wall_sensor", type 0 finds the
// "Unknown" entry and type 1 finds nothing.
const EnumItemMetadata* VexelCfgMetadata::findComponentModel(const QString& kind, int32_t type) const
{
    const auto list = componentModelTable_.find(kind.toStdString());
    if (list == componentModelTable_.end())
        return nullptr;
    const auto it = std::find_if(list->second.begin(), list->second.end(), [type](const EnumItemMetadata& entry) {
        return entry.value.isInt() && entry.value.asInt() == type;
    });
    return it == list->second.end() ? nullptr : &*it;
}

// Returns a copy, which the caller may change or keep across a reload; an unknown kind gives an
// empty list.
std::vector<EnumItemMetadata> VexelCfgMetadata::componentModels(const QString& kind) const
{
    const auto list = componentModelTable_.find(kind.toStdString());
    return list == componentModelTable_.end() ? std::vector<EnumItemMetadata>() : list->second;
}

// Built from the catalogue after every successful read; names follow the UI
// language of that moment.
void VexelCfgMetadata::buildSensorTables()
{
    // The keys are what findSensorKind compares with, so they stay untranslated and must agree
    // with the keys of the model table below.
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
    // Each kind gets at least one model; wall sensors have no catalogue list and are given an
    // empty one to obtain the "Unknown" entry.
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
