// Installing a catalogue plug-in from its row's Download button.
#include "main/nrvn_plugin_manager_widget.h"

#include "plugin_host/plugin_manager_service.h"
#include "host_api/widgets/prompt_runner.h"

#include <QListWidget>
#include <QTreeWidget>

#include <exception>

namespace vemo::kairon::pilot_deck {
namespace {

// Both bounds are inclusive, and zero leaves that side open. With a minimum of 3 and a maximum of
// 0, an apiVersion of 3 or 7 would pass and 2 would be refused.
bool acceptsThisProgram(const VersionInfo& revision)
{
    const int api = NrvnPluginManagerWidget::apiVersion;
    return !(revision.minApiVersion != 0 && revision.minApiVersion > api) &&
           !(revision.maxApiVersion != 0 && revision.maxApiVersion < api);
}

} // namespace

bool NrvnPluginManagerWidget::isInstalled(const PluginInfo& entry) const
{
    return installedEntries_.count(entry.id) != 0;
}

// The guards run first, then the install, then the installed list, the statuses and the tree are
// brought up to date. What gets registered is the object installPlugin returns, not the row's
// entry.
void NrvnPluginManagerWidget::downloadPlugin(const boost::shared_ptr<PluginInfo>& entry)
{
    // A catalogue entry without a revision has nothing to install (its row offers no Download).
    if (!entry || !entry->latestRevision || isInstalled(*entry))
        return;
    const QString name = QString::fromStdString(entry->name);
    if (!acceptsThisProgram(*entry->latestRevision)) {
        showCriticalMessage(this, tr("Warning"),
                            tr("Plugin download failure: %1. API interface is incompatible.").arg(name));
        return;
    }
    const auto plugins = host();
    if (!plugins)
        return;
    boost::shared_ptr<PluginInfo> installed;
    try {
        installed = plugins->installPlugin(entry);
        // Creating the plug-in is part of the attempt: one that installs but throws a
        // std::exception here takes the failure path too. An entry without a loader skips this
        // step and still counts as installed.
        if (installed && installed->loader)
            installed->loader->getOrCreatePlugin();
    } catch (const std::exception&) {
        installed.reset();
    }
    if (!installed) {
        showCriticalMessage(this, tr("Warning"), tr("Plugin download failure: %1. Please try again.").arg(name));
        return;
    }
    addPluginEntry(installed, true);
    MessageBoxPrompt tips;
    tips.icon = QMessageBox::Information;
    tips.title = tr("Tips");
    tips.text = tr("Plugin download sucess: %1").arg(QString::fromStdString(installed->name));
    tips.parent = this;
    PromptRunner::current().askMessageBox(tips);
    refreshStatuses();
    // Runs after addPluginEntry because the Local branch is built from installedEntries_. The
    // branch is recognised by its translated title.
    for (int i = 0; i < categoryTree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = categoryTree_->topLevelItem(i);
        if (root->text(0) == tr("Local"))
            buildCategoryItems(root, installedEntries_);
    }
}

bool NrvnPluginManagerWidget::addPluginEntry(const boost::shared_ptr<PluginInfo>& entry, bool installed)
{
    PluginRegistry& entries = installed ? installedEntries_ : catalogueEntries_;
    QListWidget* list = installed ? installedList_ : catalogueList_;
    // Registry and list change together: a null list, a null entry or a known id leaves both
    // untouched, so a repeated id adds no second row.
    if (list == nullptr || !entry || entries.count(entry->id) != 0)
        return false;
    entries.emplace(entry->id, entry);
    addRow(list, entry);
    return true;
}

} // namespace vemo::kairon::pilot_deck
