// The package operations of the plug-in manager: download a catalogue revision
// into temp/, install it into a new folder under plugins/, or upgrade an
// installed plug-in in place with a rollback to its old files. Every path built
// from an id is checked to stay inside temp/ or plugins/, and every package is
// checked (hash, entry list, sizes against the settings' limits) before 7za
// unpacks it. Made for one operation by the manager, on the GUI thread; it
// changes the manager's registry directly.
#pragma once

#include "plugin_host/plugin_info.h"
#include "plugin_host/plugin_package_listing.h"

#include <QString>

#include <boost/shared_ptr.hpp>

#include <optional>
#include <string>

namespace vemo::kairon::pilot_deck {

class PluginManagerService;

class PluginPackageInstaller {
public:
    explicit PluginPackageInstaller(PluginManagerService& host);

    QString download(const PluginInfo& catalogueRecord);
    boost::shared_ptr<PluginInfo> install(const boost::shared_ptr<PluginInfo>& catalogueRecord);
    bool upgrade(const boost::shared_ptr<PluginInfo>& installedRecord,
                 const boost::shared_ptr<PluginInfo>& catalogueRecord);

private:
    // Messages name the plug-in as "<id>" (install) or "<id> of <folder>" (upgrade).
    // A valid id, the same as the catalogue record's; logged when not.
    bool acceptsId(const std::string& id, const std::string& catalogueId);
    bool makeWorkingFolder(const QString& path);
    bool hashMatches(const std::string& subject, const QString& package, const std::string& expected);
    // The sum of the listed sizes of a package fit to unpack; none (and logged) otherwise.
    std::optional<qint64> checkPackage(const std::string& subject, const QString& package, const VersionInfo& revision);
    void warnRefused(const std::string& subject, const PluginPackageListing& listing, const PluginPackageLimits& limits);
    // Removes nothing: the caller clears the target of a failed unpack.
    bool unpackInto(const std::string& subject, const QString& package, const QString& target, qint64 listedBytes);
    // The checked record of an unpacked folder, null unless it describes the plug-in id.
    boost::shared_ptr<PluginInfo> unpackedRecord(const std::string& subject, const QString& folder,
                                                 const std::string& id);
    // True when the installed record was replaced, false when the new one lost.
    bool replaceInstalled(const boost::shared_ptr<PluginInfo>& record, const QString& target);
    void takeOut(const std::string& id, PluginInfo& installedRecord);
    void restoreOldFiles(const std::string& subject, const QString& folder, const QString& working, bool clearFolder);

    PluginManagerService& host_;
    const QString temp_;
    const QString plugins_;
};

} // namespace vemo::kairon::pilot_deck
