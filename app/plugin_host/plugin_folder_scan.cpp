/*
 * Walks folder trees and fills the registry it was given. For an entry that is a folder, scanTree
 * asks readFolder for a checked record; a record goes to admit, which settles duplicates, and null
 * sends the walk one level deeper. The registry and logger are held by reference and must outlive
 * the scan. No lock is taken here.
 */
#include "plugin_host/plugin_folder_scan.h"

#include "plugin_host/plugin_description.h"
#include "plugin_host/plugin_paths.h"
#include "plugin_host/plugin_versions.h"
#include "system/util/file_helpers.h"

#include <QFile>

namespace vemo::kairon::pilot_deck {
namespace {

// A record without a version compares as the empty string instead of being dereferenced.
std::string versionOf(const PluginInfo& record)
{
    return record.version ? record.version->version : std::string();
}

} // namespace

PluginFolderScan::PluginFolderScan(PluginRegistry& registry, const system::util::Logger& logger)
    : registry_(registry), logger_(logger)
{
}

void PluginFolderScan::scanTree(const QDir& folder)
{
    // The sorted listing fixes which of two folders with one id is met first, and so which is
    // already registered when admit compares them.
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
                // Null also covers a refused description, so a folder with a bad id or an
                // incompatible API is still searched for plug-ins below it.
                scanTree(QDir(entry.absoluteFilePath()));
            }
        } catch (...) {
            // One unreadable entry does not end the walk.
        }
    }
}

boost::shared_ptr<PluginInfo> PluginFolderScan::readFolder(const QFileInfo& folder) const
{
    // The path is empty when the entry no longer resolves, for example a link whose target is
    // gone.
    const QString canonical = folder.canonicalFilePath();
    if (canonical.isEmpty()) {
        return nullptr;
    }
    auto record = readDescription(canonical + "/plugin.json");
    if (!record) {
        return nullptr;
    }
    const std::string path = canonical.toStdString();
    // The id later names the library file under bin, so it is checked before the record can reach
    // the registry.
    if (!isValidPluginId(record->id)) {
        logger_.warn("plugin id %s of %s refused, not fit for a file name", record->id.c_str(), path.c_str());
        return nullptr;
    }
    if (!isApiCompatible(*record->version)) {
        logger_.warn("the latest version of plugin (id: %s) does not compatible", record->id.c_str());
        return nullptr;
    }
    // Set once the checks have passed; admit compares this canonical path to recognise a folder it
    // has already seen.
    record->localPath = path;
    return record;
}

boost::shared_ptr<PluginInfo> PluginFolderScan::readDescription(const QString& file) const
{
    std::string text;
    const auto bytes = system::util::readFileUpTo(QFile::encodeName(file).toStdString(),
                                                  system::util::maxConfigFileBytes, text);
    // A file that cannot be opened is the normal case for plain folders in the walk and stays
    // silent.
    if (bytes != system::util::FileRead::read) {
        // No description is no plug-in; one that is no file or too large is worth a line.
        if (bytes != system::util::FileRead::cannotOpen)
            logger_.warn("plugin description %s refused: %s", file.toStdString().c_str(),
                         system::util::fileReadError(bytes));
        return nullptr;
    }
    const PluginDescription read = parsePluginDescription(text.data(), text.data() + text.size());
    if (!read.isJson) {
        logger_.warn("parse json file error:%s", file.toStdString().c_str());
    }
    // Null as well after a syntax error, because the parser then returns before it builds a
    // record.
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
    if (registered->localPath == record->localPath) {
        return;
    }
    // A loaded plug-in is never swapped behind its dependants' backs.
    const bool replaces = !registered->loader &&
                          isNewerVersion(versionOf(*record), versionOf(*registered));
    // For example, with 1.0 registered but not loaded and 1.1 found, the 1.0 record is the loser;
    // had 1.0 been loaded, 1.1 would be.
    const PluginInfo& loser = replaces ? *registered : *record;
    // Logged before the swap, since the assignment below may free the record that loser refers to.
    logger_.warn("plugin id %s of %s duplicated", loser.id.c_str(), loser.localPath.c_str());
    if (replaces) {
        found->second = record;
    }
}

} // namespace vemo::kairon::pilot_deck
