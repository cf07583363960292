// The plug-in manager's details pane: the picked plug-in's description as HTML
// built from outside text (catalogue and plugin.json), so every value is
// escaped, with links to the installed plug-ins it depends on and to those
// that depend on it; only mailto and those plug-in links do anything. The
// dialog owns the pane beside the browser it fills and follows the pane's
// links through it. GUI thread.
#pragma once

#include "plugin_host/plugin_info.h"

#include <QString>

#include <boost/shared_ptr.hpp>

class QTextBrowser;
class QUrl;

namespace vemo::kairon::pilot_deck {

class PluginDetailsPane {
public:
    // The scheme of the pane's links to installed plug-ins.
    static constexpr const char* pluginScheme = "plugin";

    // browser and installed: the dialog's, both outliving the pane.
    PluginDetailsPane(QTextBrowser& browser, const PluginRegistry& installed);

    void show(const PluginInfo& entry);
    // A mail address goes to the desktop's mail program; a plug-in link makes
    // selected that installed plug-in (unchanged when it is not installed).
    // True when the details are to be shown again, false for any other link.
    bool follow(const QUrl& link, boost::shared_ptr<PluginInfo>& selected) const;

private:
    QString dependsOnHtml(const PluginInfo& entry) const;
    QString providesHtml(const PluginInfo& entry) const;

    QTextBrowser& browser_;
    const PluginRegistry& installed_;
};

} // namespace vemo::kairon::pilot_deck
