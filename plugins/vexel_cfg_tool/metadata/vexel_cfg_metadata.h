// The installed metadata of the device configuration tool, read once from the
// plug-in's "res/metadata/" folder: the parts catalogue, the device models
// (ascending by type), the configuration groups with their built-in
// configurations, and the sensor tables derived from the catalogue. A bad file
// anywhere is shown in a critical box and fails the whole load; the next load
// tries again. GUI thread only.
#pragma once

#include "vexel_cfg_tool/metadata/component_metadata.h"
#include "vexel_cfg_tool/metadata/config_group_metadata.h"

#include <QCoreApplication>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace vemo::plugin {
class IPlugin;
} // namespace vemo::plugin

namespace vemo::kairon::pilot_deck {

class VexelCfgMetadata {
    Q_DECLARE_TR_FUNCTIONS(VexelCfgMetadata)

public:
    // The process's store, empty until loaded.
    static VexelCfgMetadata& instance();

    // True at once when already loaded; otherwise reads everything again.
    bool load(const boost::shared_ptr<plugin::IPlugin>& plugin);
    // The same from a metadata folder (the plug-in's "<dir>/res/metadata/").
    bool loadFolder(const QString& folder);
    // Reads the folder even when loaded already (another installation's metadata).
    bool reloadFolder(const QString& folder)
    {
        loaded_ = false;
        return loadFolder(folder);
    }
    bool loaded() const { return loaded_; }

    const std::vector<VexelModelMetadata>& models() const { return models_; }
    const ComponentsMetadata& components() const { return components_; }
    const std::vector<ConfigGroupMetadata>& configGroups() const { return configGroups_; }
    const std::vector<EnumItemMetadata>& sensorKinds() const { return sensorKinds_; }
    const std::vector<EnumItemMetadata>& sensorBoards() const { return sensorBoards_; }
    const std::map<std::string, std::vector<EnumItemMetadata>>& componentModelTable() const
    {
        return componentModelTable_;
    }

    // First match in list order, or null.
    const VexelModelMetadata* findModel(int32_t type) const;
    static const RangeComponentMetadata* findRangeComponent(const std::vector<RangeComponentMetadata>& list,
                                                            int32_t type);
    const EnumItemMetadata* findSensorKind(const QString& key) const;
    const EnumItemMetadata* findSensorBoard(const QString& key) const;
    // The entry of that kind whose value is the type; null for an unknown kind.
    const EnumItemMetadata* findComponentModel(const QString& kind, int32_t type) const;
    // Empty for an unknown kind.
    std::vector<EnumItemMetadata> componentModels(const QString& kind) const;

private:
    bool readComponents(const QString& folder);
    bool readModels(const QString& folder);
    bool readGroups(const QString& folder);
    bool readBuiltins(const QString& groupPath, ConfigGroupMetadata& group);
    void buildSensorTables();

    bool loaded_ = false;
    std::vector<VexelModelMetadata> models_;
    ComponentsMetadata components_;
    std::vector<ConfigGroupMetadata> configGroups_;
    std::vector<EnumItemMetadata> sensorKinds_;
    std::vector<EnumItemMetadata> sensorBoards_;
    std::map<std::string, std::vector<EnumItemMetadata>> componentModelTable_;
};

} // namespace vemo::kairon::pilot_deck
