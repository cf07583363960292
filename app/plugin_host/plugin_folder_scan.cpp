#include "plugin_host/plugin_folder_scan.h"

#include "plugin_host/plugin_description.h"
#include "plugin_host/plugin_paths.h"
#include "plugin_host/plugin_versions.h"

#include <QFile>

namespace vemo::kairon::pilot_deck {
namespace {

std::string versionOf(const PluginInfo& record)
{
    return record.installedRevision ? record.installedRevision->version : std::string();
}

} // namespace

PluginFolderScan::PluginFolderScan(PluginRegistry& registry, const system::util::Logger& logger)
    : registry_(registry), logger_(logger)
{
}

void PluginFolderScan::scanTree(const QDir& folder)
{
    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                       QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (!entry.isDir()) {
            continue;
        }
        try {
            const auto record = readFolder(entry);
            if (record) {
                admit(record);
            } else {
                scanTree(QDir(entry.absoluteFilePath()));
            }
        } catch (...) {
            // One unreadable entry does not end the walk.
        }
    }
}

boost::shared_ptr<PluginInfo> PluginFolderScan::readFolder(const QFileInfo& folder) const
{
    const QString canonical = folder.canonicalFilePath();
    if (canonical.isEmpty()) {
        return nullptr;
    }
    auto record = readDescription(canonical + "/plugin.json");
    if (!record) {
        return nullptr;
    }
    const std::string path = canonical.toStdString();
    if (!isValidPluginId(record->id)) {
        logger_.warn("plugin id %s of %s refused, not fit for a file name", record->id.c_str(), path.c_str());
        return nullptr;
    }
    if (!isApiCompatible(*record->installedRevision)) {
        logger_.warn("the latest version of plugin (id: %s) does not compatible", record->id.c_str());
        return nullptr;
    }
    record->directory = path;
    return record;
}

boost::shared_ptr<PluginInfo> PluginFolderScan::readDescription(const QString& file) const
{
    QFile description(file);
    if (!description.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return nullptr;
    }
    const QByteArray text = description.readAll();
    const PluginDescription read = parsePluginDescription(text.constData(), text.constData() + text.size());
    if (!read.isJson) {
        logger_.warn("parse json file error:%s", file.toStdString().c_str());
    }
    return read.record;
}

void PluginFolderScan::admit(const boost::shared_ptr<PluginInfo>& record)
{
    const auto found = registry_.find(record->id);
    if (found == registry_.end()) {
        registry_.emplace(record->id, record);
        return;
    }
    const auto& registered = found->second;
    if (registered->directory == record->directory) {
        return;
    }
    // A loaded plug-in is never swapped behind its dependants' backs.
    const bool replaces = !registered->loader &&
                          isNewerVersion(versionOf(*record), versionOf(*registered));
    const PluginInfo& loser = replaces ? *registered : *record;
    logger_.warn("plugin id %s of %s duplicated", loser.id.c_str(), loser.directory.c_str());
    if (replaces) {
        found->second = record;
    }
}

} // namespace vemo::kairon::pilot_deck
