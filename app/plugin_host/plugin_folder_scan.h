// The walk of the plug-in folders: finds folders holding a plugin.json at any
// depth, checks them and enters them into the plug-in registry. Never deletes:
// of two folders with one id the loser is skipped and logged. Run by the
// plug-in manager under its host lock and by its package installer, on the GUI
// thread; logs through the manager's logger.
#pragma once

#include "plugin_host/plugin_info.h"
#include "system/util/logger.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class PluginFolderScan {
public:
    PluginFolderScan(PluginRegistry& registry, const system::util::Logger& logger);

    // Folders in name order (case-insensitive), hidden ones left out. A folder
    // without a usable description is searched further; the inside of a
    // plug-in folder is not.
    void scanTree(const QDir& folder);

    // The checked record of one folder (directory set to its canonical path), or
    // null: no description, an id unfit for a file name, or an incompatible API.
    boost::shared_ptr<PluginInfo> readFolder(const QFileInfo& folder) const;
    // The record of one plugin.json, or null (a syntax error is logged).
    boost::shared_ptr<PluginInfo> readDescription(const QString& file) const;

private:
    // The duplicate rule: a folder already registered is skipped silently; a
    // registered record that is loaded, or not older, stays.
    void admit(const boost::shared_ptr<PluginInfo>& record);

    PluginRegistry& registry_;
    const system::util::Logger& logger_;
};

} // namespace vemo::kairon::pilot_deck
