/*
 * Keeps two registries of plug-in entries, installed and catalogue, and shows them as lists of row
 * widgets filtered by a category tree. The constructor builds the widgets, fills the registries
 * and then turns them into rows and tree items, in that order. Rows call back to run, stop or
 * download; run and stop share changePluginState, which calls refreshStatuses once the host has
 * been asked. Picking a row stores its entry in selectedEntry_, from which the details pane is
 * drawn. Services are looked up in context_ when needed, and the lookups here are checked for
 * null.
 */
#include "main/nrvn_plugin_manager_widget.h"

#include "cloud/service_lookup.h"
#include "host_api/commands/i_command_manager.h"
#include "context/application_context.h"
#include "main/catalogue_plugin_installer.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "main/nrvn_plugin_info_widget.h"
#include "main/plugin_avatar_choice.h"
#include "main/plugin_icon_fetcher.h"
#include "plugin_host/i_cloud_plugin_manager.h"
#include "host_api/plugin_host/i_plugin.h"
#include "plugin_host/plugin_manager_service.h"
#include "host_api/services/i_config_manager.h"
#include "host_api/widgets/prompt_runner.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QStackedLayout>
#include <QTextBrowser>
#include <QTreeWidget>

#include <exception>
#include <functional>
#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

const char* const dialogStyle =
    "QListWidget { background-color: rgb(37, 37, 37); }"
    "QListWidget::item:hover { background-color: rgb(37, 37, 37); }"
    "QListWidget::item:selected { background-color: rgb(45, 45, 45); }"
    "QTreeWidget { padding: 10px; }"
    "QTreeWidget::item { border: none; background-color: rgb(45, 45, 45); margin: 1px; padding: 3px; }"
    "QTreeWidget::item:selected { border: none; background-color: rgb(69, 69, 69); color: white; margin: 1px;  }"
    "QTreeWidget::branch { image: none; }"
    "QTreeWidget::branch:has-children:!has-siblings:closed, QTreeWidget::branch:has-children:has-siblings:closed { "
    "border-image: none; image: url(:/helpful/res/TriangleRight.png); }"
    "QTreeWidget::branch:open { border-image: none; image: url(:/helpful/res/TriangleBottom.png) }";

// The selector matches only widgets whose parent_style property is "true", so labels and buttons
// inside a row do not take the colour. The two greys repeat the list and selected-item colours of
// dialogStyle.
const char* const plainRowStyle = "QWidget[parent_style=\"true\"] { background-color: rgb(37, 37, 37); }";
const char* const pickedRowStyle = "QWidget[parent_style=\"true\"] { background-color: rgb(45, 45, 45); }";
const char* const defaultAvatar = ":/plugins/res/plugins/DefaultPlugin.png";
// Appended to a plug-in's directory as plain text, hence the leading slash.
const char* const ownAvatar = "/res/images/icons/plugin_avatar.png";

// The text goes in as HTML without escaping, so callers must pass text that is already fit for
// markup.
QString placeholderHtml(const QString& text)
{
    return "<br><div style=\"text-align: center; color: #777777;\">" + text + "</div>";
}

// Fits the picture into a size by size square without distorting it: 96x48 with size 48 becomes
// 48x24.
QPixmap scaled(const QPixmap& picture, int size)
{
    return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::FastTransformation);
}

void setUpList(QListWidget* list, const char* name)
{
    list->setObjectName(name);
    list->setResizeMode(QListView::Adjust);
    list->setSpacing(4);
    list->setDragEnabled(false);
    list->setFocusPolicy(Qt::NoFocus);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Null when the item has no row widget, so callers must check the result.
NrvnPluginInfoWidget* rowOf(QListWidget* list, int row)
{
    return qobject_cast<NrvnPluginInfoWidget*>(list->itemWidget(list->item(row)));
}

} // namespace

// The installer gets a function, not a host pointer, so the host is looked up when the installer
// asks for it. context_ is declared before installer_ and is therefore set first.
NrvnPluginManagerWidget::NrvnPluginManagerWidget(QWidget* parent, boost::shared_ptr<context::IContext> context)
    : QDialog(parent), context_(context ? std::move(context) : context::getApplicationContext()),
      installer_(std::make_unique<CataloguePluginInstaller>(*this, [this] { return host(); }, apiVersion))
{
    // Maps the raw category keys to their translations. QT_TRANSLATE_NOOP only marks the literals
    // for the translation tools; the lookup happens in translate().
    for (const char* key : {QT_TRANSLATE_NOOP("QObject", "Debug"), QT_TRANSLATE_NOOP("QObject", "Diagnosis"),
                            QT_TRANSLATE_NOOP("QObject", "Extension"), QT_TRANSLATE_NOOP("QObject", "Tool"),
                            QT_TRANSLATE_NOOP("QObject", "Other")})
        categoryNames_.insert(key, QCoreApplication::translate("QObject", key));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Plugin Manager"));
    setMinimumSize(500, 300);
    resize(1000, 500);
    setWindowIcon(QIcon(":/NrvnPilotDeck/res/PluginManager.png"));
    // The order matters: populateLists needs the list widgets from setupUi and both registries
    // already filled, because it makes one row per entry present at that moment.
    setupUi();
    loadCatalogueEntries();
    loadInstalledEntries();
    populateLists();
    // After the first refresh, so opening the dialog tells the window nothing.
    if (auto* window = qobject_cast<NrvnPilotDeckMainWindow*>(parent))
        connect(this, &NrvnPluginManagerWidget::pluginStatusChanged, window,
                &NrvnPilotDeckMainWindow::signalPluginStatusChanged);
}

// Defined here because the unique_ptr members point to types the header only declares; deleting
// them needs the full definitions included above.
NrvnPluginManagerWidget::~NrvnPluginManagerWidget() = default;

void NrvnPluginManagerWidget::setupUi()
{
    setObjectName("NrvnPluginManagerWidget");
    setStyleSheet(dialogStyle);
    categoryTree_ = new QTreeWidget(this);
    categoryTree_->setObjectName("categoryTree");
    categoryTree_->setHeaderHidden(true);
    categoryTree_->setFocusPolicy(Qt::NoFocus);
    categoryTree_->setFixedWidth(175);
    categoryTree_->setIndentation(15);
    connect(categoryTree_, &QTreeWidget::currentItemChanged, this, &NrvnPluginManagerWidget::onCategoryItemChanged);

    listStack_ = new QStackedLayout;
    listStack_->setObjectName("listStack");
    emptyPage_ = new QTextBrowser(this);
    emptyPage_->setObjectName("emptyPage");
    emptyPage_->setStyleSheet("QTextBrowser { background-color: rgb(37, 37, 37); }");
    emptyPage_->setHtml(placeholderHtml(tr("unknown")));
    listStack_->addWidget(emptyPage_);

    installedList_ = new QListWidget(this);
    setUpList(installedList_, "installedList");
    connect(installedList_, &QListWidget::currentItemChanged, this,
            &NrvnPluginManagerWidget::onCurrentPluginItemChanged);
    // catalogueList_ is created only if the user is signed in at this moment and stays null
    // otherwise. A later sign-in does not create it, so other methods test the pointer as well as
    // the login state.
    if (isSignedIn()) {
        catalogueList_ = new QListWidget(this);
        setUpList(catalogueList_, "catalogueList");
        connect(catalogueList_, &QListWidget::currentItemChanged, this,
                &NrvnPluginManagerWidget::onCurrentPluginItemChanged);
        listStack_->addWidget(catalogueList_);
    }
    listStack_->addWidget(installedList_);
    // A stacked layout shows the first page added, here emptyPage_, until told otherwise.
    listStack_->setCurrentWidget(installedList_);

    detailsBrowser_ = new QTextBrowser(this);
    detailsBrowser_->setObjectName("detailsBrowser");
    detailsBrowser_->setFixedWidth(300);
    detailsBrowser_->setStyleSheet("QTextBrowser { background-color: rgb(45, 45, 45); }");
    // Links are handled by the dialog, never followed by the browser itself.
    detailsBrowser_->setOpenLinks(false);
    detailsBrowser_->setHtml(placeholderHtml(tr("unknown")));
    connect(detailsBrowser_, &QTextBrowser::anchorClicked, this, &NrvnPluginManagerWidget::onPluginAnchorClicked);
    // Must exist before a row can be picked or a link clicked, since both handlers use details_
    // without a null check.
    details_ = std::make_unique<PluginDetailsPane>(*detailsBrowser_, installedEntries_);

    auto* listColumn = new QVBoxLayout;
    listColumn->setObjectName("listColumn");
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->addSpacing(4);
    listColumn->addLayout(listStack_);
    auto* dialogLayout = new QHBoxLayout(this);
    dialogLayout->setObjectName("dialogLayout");
    dialogLayout->setContentsMargins(0, 0, 0, 0);
    dialogLayout->addWidget(categoryTree_);
    dialogLayout->addLayout(listColumn);
    dialogLayout->addWidget(detailsBrowser_);
}

// Reads the setting anew on each call, so the answer can change while the dialog is open. A
// missing service, a missing value or another spelling such as "True" counts as signed out.
bool NrvnPluginManagerWidget::isSignedIn() const
{
    const auto config = serviceOf<IConfigManager>(context_);
    return config && config->getValue("login_status").value_or("false") == "true";
}

// Null when there is no plug-in host or when the host is not a PluginManagerService; callers must
// check.
boost::shared_ptr<PluginManagerService> NrvnPluginManagerWidget::host() const
{
    return boost::dynamic_pointer_cast<PluginManagerService>(serviceOf<plugin::IPluginHost>(context_));
}

void NrvnPluginManagerWidget::loadCatalogueEntries()
{
    if (!isSignedIn())
        return;
    const auto cloud = serviceOf<ICloudPluginManager>(context_);
    if (!cloud)
        return;
    for (const auto& entry : cloud->getPlugins())
        catalogueEntries_.emplace(entry->id, entry);
}

void NrvnPluginManagerWidget::loadInstalledEntries()
{
    const auto plugins = host();
    if (!plugins)
        return;
    // Records without a loader are skipped: an entry's loader is what later marks it as installed.
    for (const auto& record : plugins->getPluginRecords())
        if (record.second->loader)
            installedEntries_.emplace(record.first, record.second);
}

void NrvnPluginManagerWidget::addRow(QListWidget* list, const boost::shared_ptr<PluginInfo>& entry)
{
    auto* item = new QListWidgetItem(list);
    // A list does not size an item from its widget, so the hint reserves the height: 70 pixels
    // leave 22 around a 48-pixel avatar.
    item->setSizeHint(QSize(200, 70));
    auto* row = new NrvnPluginInfoWidget(entry, this);
    list->addItem(item);
    // The list takes ownership and reparents the row into its viewport, so the row cannot rely on
    // its parent to find the dialog and is given this pointer instead.
    list->setItemWidget(item, row);
}

void NrvnPluginManagerWidget::populateLists()
{
    auto* local = new QTreeWidgetItem(categoryTree_, QStringList(tr("Local")));
    buildCategoryItems(local, installedEntries_);
    for (const auto& entry : installedEntries_)
        addRow(installedList_, entry.second);
    if (isSignedIn()) {
        auto* store = new QTreeWidgetItem(categoryTree_, QStringList(tr("Store")));
        // The login state may have changed since setupUi, in which case the list does not exist
        // and the heading stays without children.
        if (catalogueList_ != nullptr) {
            buildCategoryItems(store, catalogueEntries_);
            for (const auto& entry : catalogueEntries_)
                addRow(catalogueList_, entry.second);
        }
    }
    refreshStatuses();
}

// Compares ids, not pointers, so a catalogue entry counts as installed when a separate installed
// entry has the same id.
bool NrvnPluginManagerWidget::isInstalled(const PluginInfo& entry) const
{
    return installedEntries_.count(entry.id) != 0;
}

// Adds to the registry and its list together so that they stay in step. Returns false and changes
// nothing for a null entry, an id already present, or a catalogue entry when there is no catalogue
// list. The category tree is left to the caller.
bool NrvnPluginManagerWidget::addPluginEntry(const boost::shared_ptr<PluginInfo>& entry, bool installed)
{
    PluginRegistry& entries = installed ? installedEntries_ : catalogueEntries_;
    QListWidget* list = installed ? installedList_ : catalogueList_;
    if (list == nullptr || !entry || entries.count(entry->id) != 0)
        return false;
    entries.emplace(entry->id, entry);
    addRow(list, entry);
    return true;
}

void NrvnPluginManagerWidget::downloadPlugin(const boost::shared_ptr<PluginInfo>& entry)
{
    // A catalogue entry without a revision has nothing to install (its row offers no Download).
    if (!entry || !entry->latestRevision || isInstalled(*entry))
        return;
    const auto installed = installer_->install(entry);
    if (!installed)
        return;
    // Registered before the refresh below, so isInstalled already answers true for this id when
    // the rows update.
    addPluginEntry(installed, true);
    MessageBoxPrompt tips;
    tips.icon = QMessageBox::Information;
    tips.title = tr("Tips");
    tips.text = tr("Plugin download sucess: %1").arg(QString::fromStdString(installed->name));
    tips.parent = this;
    PromptRunner::current().askMessageBox(tips);
    refreshStatuses();
    for (int i = 0; i < categoryTree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = categoryTree_->topLevelItem(i);
        // Only categories not yet under the heading are added, so running this again leaves the
        // existing children and the user's choice alone.
        if (root->text(0) == tr("Local"))
            buildCategoryItems(root, installedEntries_);
    }
}

// Adds "All" first if the heading has no children, then one child per display name not yet there.
// Two entries in "Tool" give one "Tool" child. Each child carries its heading's text, which tells
// onCategoryItemChanged which list it filters.
void NrvnPluginManagerWidget::buildCategoryItems(QTreeWidgetItem* root, PluginRegistry entries)
{
    const QString rootText = root->text(0);
    const auto addChild = [&](const QString& text) {
        auto* child = new QTreeWidgetItem(root, QStringList(text));
        child->setData(0, Qt::UserRole, rootText);
    };
    if (root->childCount() == 0)
        addChild(tr("All"));
    for (const auto& entry : entries) {
        const QString name = categoryDisplayName(QString::fromStdString(entry.second->category));
        bool present = false;
        // Display names are compared, so different raw categories that read the same share one
        // child.
        for (int i = 0; i < root->childCount() && !present; ++i)
            present = root->child(i)->text(0) == name;
        if (!present)
            addChild(name);
    }
}

QString NrvnPluginManagerWidget::categoryDisplayName(const QString& category) const
{
    // The second argument is the fallback: a category without a known translation is shown as it
    // came.
    return categoryNames_.value(category, category);
}

QWidget* NrvnPluginManagerWidget::currentPage() const
{
    return listStack_->currentWidget();
}

QWidget* NrvnPluginManagerWidget::emptyPage() const
{
    return emptyPage_;
}

void NrvnPluginManagerWidget::onCategoryItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    if (current == nullptr)
        return;
    const QVariant rootText = current->data(0, Qt::UserRole);
    // The headings themselves carry no such data, so clicking one changes nothing.
    if (!rootText.isValid())
        return;
    if (rootText.toString() == tr("Local")) {
        if (catalogueList_ != nullptr)
            catalogueList_->setCurrentRow(-1);
        // The page is switched before filtering, because filterList may replace it with
        // emptyPage_; the other way round would hide that placeholder.
        listStack_->setCurrentWidget(installedList_);
        filterList(installedList_, current->text(0));
    } else if (catalogueList_ != nullptr) {
        installedList_->setCurrentRow(-1);
        listStack_->setCurrentWidget(catalogueList_);
        filterList(catalogueList_, current->text(0));
    }
}

// Serves both lists by asking the item for its own list. Either item may be null: previous on the
// first pick, current when the selection is cleared.
void NrvnPluginManagerWidget::onCurrentPluginItemChanged(QListWidgetItem* current, QListWidgetItem* previous)
{
    if (previous != nullptr)
        if (auto* row = qobject_cast<NrvnPluginInfoWidget*>(previous->listWidget()->itemWidget(previous)))
            row->setStyleSheet(plainRowStyle);
    if (current == nullptr)
        return;
    auto* row = qobject_cast<NrvnPluginInfoWidget*>(current->listWidget()->itemWidget(current));
    if (row == nullptr)
        return;
    row->setStyleSheet(pickedRowStyle);
    selectedEntry_ = row->entry();
    showPluginDetails();
}

void NrvnPluginManagerWidget::onPluginAnchorClicked(const QUrl& link)
{
    // The pane is redrawn only if follow answers true.
    if (details_->follow(link, selectedEntry_))
        showPluginDetails();
}

void NrvnPluginManagerWidget::showPluginDetails()
{
    if (selectedEntry_)
        details_->show(*selectedEntry_);
}

// Hides rows rather than removing them, so another category can bring them back. The category is a
// display name, so each entry's raw category is translated before the comparison; "All" shows
// every row.
void NrvnPluginManagerWidget::filterList(QListWidget* list, const QString& category)
{
    if (list->count() == 0)
        listStack_->setCurrentWidget(emptyPage_);
    for (int i = 0; i < list->count(); ++i) {
        const NrvnPluginInfoWidget* row = rowOf(list, i);
        if (row == nullptr)
            continue;
        const bool shown = category == tr("All") ||
                           categoryDisplayName(QString::fromStdString(row->entry()->category)) == category;
        list->item(i)->setHidden(!shown);
    }
}

// Updates the installed rows, and the catalogue rows while signed in, then emits
// pluginStatusChanged on each call, whether or not a status differs.
void NrvnPluginManagerWidget::refreshStatuses()
{
    for (int i = 0; i < installedList_->count(); ++i)
        if (NrvnPluginInfoWidget* row = rowOf(installedList_, i))
            row->updateStatus();
    if (isSignedIn() && catalogueList_ != nullptr)
        for (int i = 0; i < catalogueList_->count(); ++i)
            if (NrvnPluginInfoWidget* row = rowOf(catalogueList_, i))
                row->updateStatus();
    emit pluginStatusChanged();
}

// Follows a successful run or stop, since the available commands may have changed with it. Without
// a command manager only the rows are refreshed.
void NrvnPluginManagerWidget::afterStatusChange()
{
    refreshStatuses();
    if (const auto commands = serviceOf<ICommandManager>(context_)) {
        commands->reloadCommands();
        commands->updateCommands();
        commands->rebuildCategoryTabs();
    }
}

// Checks host and plug-in first, so the change functions may use both without a null check; if
// either is null it returns false with no message. A false answer or a std::exception leads to the
// refresh and the warning, with the plug-in's name in place of "%1".
bool NrvnPluginManagerWidget::changePluginState(const boost::shared_ptr<plugin::IPlugin>& plugin,
                                                const std::function<bool(PluginManagerService&)>& change,
                                                const QString& failure)
{
    const auto plugins = host();
    if (!plugins || !plugin)
        return false;
    try {
        if (change(*plugins)) {
            afterStatusChange();
            return true;
        }
    } catch (const std::exception&) {
        // Reported below like any other failure.
    }
    // A failed attempt may still have moved the plug-in to another state, so the rows are
    // refreshed here too.
    refreshStatuses();
    showCriticalMessage(this, tr("Warning"), failure.arg(QString::fromStdString(plugin->getName())));
    return false;
}

// Succeeds only if the host returns a plug-in that is actually running; a returned plug-in in
// another state counts as a failure. The lambda may capture by reference because changePluginState
// calls it before returning.
bool NrvnPluginManagerWidget::runPlugin(const boost::shared_ptr<plugin::IPlugin>& plugin)
{
    return changePluginState(
        plugin,
        [&](PluginManagerService& plugins) {
            const auto started = plugins.initializePlugin(plugin->getIdentifier());
            if (!started || started->getState() != plugin::PluginState::running)
                return false;
            // Services the plug-in registered start now.
            context_->startAllServices();
            return true;
        },
        tr("Plugin loaded failure: %1"));
}

bool NrvnPluginManagerWidget::stopPlugin(const boost::shared_ptr<plugin::IPlugin>& plugin)
{
    return changePluginState(
        plugin,
        [&](PluginManagerService& plugins) {
            plugins.stopPlugin(plugin->getIdentifier());
            // The host's call gives no verdict here, so success is read from the plug-in's own
            // state.
            return plugin->getState() == plugin::PluginState::finalized;
        },
        tr("Plugin stopped failure: %1"));
}

// Tries the plug-in's own file, then a catalogue icon, and returns without waiting for the latter:
// the default picture stands in until the callback calls setAvatar.
QPixmap NrvnPluginManagerWidget::pluginAvatar(NrvnPluginInfoWidget& row, int size)
{
    const QPixmap fallback(defaultAvatar);
    const auto entry = row.entry();
    if (entry->loader) {
        if (const auto plugin = entry->loader->getPlugin()) {
            const QString own = QString::fromStdString(plugin->getPluginDirectory().string()) + ownAvatar;
            if (QFileInfo(own).isFile())
                return scaled(QPixmap(own), size);
        }
    }
    const auto cloud = serviceOf<ICloudPluginManager>(context_);
    // Without a cloud manager or a latest revision there is nowhere to ask for an icon, so the
    // default is final.
    if (!cloud || !entry->latestRevision)
        return scaled(fallback, size);
    const auto& revision = *entry->latestRevision;
    if (revision.icons.empty())
        return scaled(fallback, size);
    const auto icon = chooseAvatarIcon(revision.icons, size);
    if (!icon)
        return fallback;
    // Created at the first row that needs a catalogue icon and shared by later rows.
    if (!iconFetcher_)
        iconFetcher_ = std::make_unique<PluginIconFetcher>(cloud);
    // A plain pointer that does not keep the row alive; the callback may run only while the row
    // exists.
    NrvnPluginInfoWidget* target = &row;
    iconFetcher_->fetch(&row, entry->id, revision.id, icon->name, [target, size](const std::vector<uint8_t>& bytes) {
        QPixmap picture;
        // Empty bytes and bytes that are not a readable picture are treated alike: the row gets
        // the default.
        if (!bytes.empty() && picture.loadFromData(bytes.data(), static_cast<uint>(bytes.size())))
            target->setAvatar(scaled(picture, size));
        else
            target->setAvatar(QPixmap(defaultAvatar));
    });
    return scaled(fallback, size);
}

} // namespace vemo::kairon::pilot_deck
