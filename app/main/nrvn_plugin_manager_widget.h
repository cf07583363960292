// The plug-in manager dialog: the installed plug-ins under "Local" and, while
// the stored "login_status" is exactly "true", the cloud catalogue under
// "Store", each list filtered by the category tree; Run and Stop of installed
// plug-ins, installation from the catalogue and the details pane. Built
// without waiting for icons: catalogue pictures arrive later through the
// icon fetcher. GUI thread only.
#pragma once

#include "host_api/plugin_host/plugin_exports.h"
#include "main/plugin_details_pane.h"
#include "plugin_host/plugin_info.h"

#include <QDialog>
#include <QMap>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QListWidget;
class QListWidgetItem;
class QStackedLayout;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace vemo::context {
class IContext;
} // namespace vemo::context

namespace vemo::plugin {
class IPlugin;
} // namespace vemo::plugin

namespace vemo::kairon::pilot_deck {

class CataloguePluginInstaller;
class NrvnPluginInfoWidget;
class PluginIconFetcher;
class PluginManagerService;

class NrvnPluginManagerWidget : public QDialog {
    Q_OBJECT

public:
    // This program's plug-in interface version.
    static constexpr int apiVersion = ::vemo::plugin::pluginInterfaceVersion;
    // The scheme of the details pane's links to installed plug-ins.
    static constexpr const char* pluginScheme = PluginDetailsPane::pluginScheme;

    // context: where the services are found; null: the application context.
    explicit NrvnPluginManagerWidget(QWidget* parent, boost::shared_ptr<context::IContext> context = nullptr);
    ~NrvnPluginManagerWidget() override;

    // Used by the rows.
    bool runPlugin(const boost::shared_ptr<plugin::IPlugin>& plugin);
    bool stopPlugin(const boost::shared_ptr<plugin::IPlugin>& plugin);
    void downloadPlugin(const boost::shared_ptr<PluginInfo>& entry);
    bool isInstalled(const PluginInfo& entry) const;
    // The row's first picture: the plug-in's own avatar, else the default
    // one. A catalogue icon is asked for here and set on the row when it comes.
    QPixmap pluginAvatar(NrvnPluginInfoWidget& row, int size);

    void refreshStatuses();
    QString categoryDisplayName(const QString& category) const;
    void buildCategoryItems(QTreeWidgetItem* root, PluginRegistry entries);
    bool addPluginEntry(const boost::shared_ptr<PluginInfo>& entry, bool installed);
    void showPluginDetails();

    // For tests.
    QTreeWidget* categoryTree() const { return categoryTree_; }
    QListWidget* installedList() const { return installedList_; }
    QListWidget* catalogueList() const { return catalogueList_; }
    QTextBrowser* detailsBrowser() const { return detailsBrowser_; }
    QWidget* currentPage() const;
    QWidget* emptyPage() const;
    const PluginRegistry& installedEntries() const { return installedEntries_; }
    const PluginRegistry& catalogueEntries() const { return catalogueEntries_; }
    boost::shared_ptr<PluginInfo> selectedEntry() const { return selectedEntry_; }

signals:
    void pluginStatusChanged();

public slots:
    void onCategoryItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void onCurrentPluginItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void onPluginAnchorClicked(const QUrl& link);

private:
    void setupUi();
    bool isSignedIn() const;
    void loadCatalogueEntries();
    void loadInstalledEntries();
    void populateLists();
    void addRow(QListWidget* list, const boost::shared_ptr<PluginInfo>& entry);
    void filterList(QListWidget* list, const QString& category);
    void afterStatusChange();
    // Runs change on the host; unless it answers true, refreshes and shows failure (with "%1").
    bool changePluginState(const boost::shared_ptr<plugin::IPlugin>& plugin,
                           const std::function<bool(PluginManagerService&)>& change, const QString& failure);
    boost::shared_ptr<PluginManagerService> host() const;

    boost::shared_ptr<context::IContext> context_;
    PluginRegistry catalogueEntries_;
    PluginRegistry installedEntries_;
    QMap<QString, QString> categoryNames_;
    QTreeWidget* categoryTree_ = nullptr;
    QStackedLayout* listStack_ = nullptr;
    QTextBrowser* emptyPage_ = nullptr;
    QListWidget* installedList_ = nullptr;
    QListWidget* catalogueList_ = nullptr;
    QTextBrowser* detailsBrowser_ = nullptr;
    boost::shared_ptr<PluginInfo> selectedEntry_;
    std::unique_ptr<PluginDetailsPane> details_;
    std::unique_ptr<CataloguePluginInstaller> installer_;
    std::unique_ptr<PluginIconFetcher> iconFetcher_;
};

} // namespace vemo::kairon::pilot_deck
