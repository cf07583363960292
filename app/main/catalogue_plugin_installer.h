// Installs a catalogue plug-in for the plug-in manager's Download button: the
// interface check of its latest revision before any request, then the plug-in
// host's installation, which checks the package before it unpacks it; only a
// plug-in the host installed is loaded. Failures are told in boxes over the
// dialog. The dialog owns the installer and lists what it installed. GUI thread;
// the installation blocks it.
#pragma once

#include "plugin_host/plugin_info.h"

#include <boost/shared_ptr.hpp>

#include <functional>

class QWidget;

namespace vemo::kairon::pilot_deck {

class PluginManagerService;

class CataloguePluginInstaller {
public:
    // Asked anew for each installation; null when there is none.
    using FindHost = std::function<boost::shared_ptr<PluginManagerService>()>;

    // dialog: the parent of the boxes, outliving the installer; apiVersion: this program's plug-in interface.
    CataloguePluginInstaller(QWidget& dialog, FindHost findHost, int apiVersion);

    // The installed record with its plug-in object made, or null: after a box
    // unless there was no host to ask. entry needs a latest revision.
    boost::shared_ptr<PluginInfo> install(const boost::shared_ptr<PluginInfo>& entry) const;

private:
    bool accepts(const VersionInfo& revision) const;

    QWidget& dialog_;
    const FindHost findHost_;
    const int apiVersion_;
};

} // namespace vemo::kairon::pilot_deck
