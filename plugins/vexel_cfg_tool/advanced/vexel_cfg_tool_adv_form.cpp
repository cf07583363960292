/*
 * Builds the window in its constructor: a tool bar, a menu list and a stack of pages, tied
 * together by object name rather than by position. Configuration enters through loadPages(), which
 * hands the helper's documents to the pages, and leaves through generateOutput(), which lets the
 * pages write into copies that upload and export then share. Device work goes through the
 * controller's agent and comes back as queued result codes: 0 for success, 1 for failure, 2 for
 * canceled. An upload without a known host first runs a host query and continues from that query's
 * result.
 */
#include "vexel_cfg_tool/advanced/vexel_cfg_tool_adv_form.h"

#include "vexel_cfg_tool/advanced/vexel_cfg_host_dlg.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_lidar_stk_page_widget.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_sensors_stk_page_widget.h"
#include "vexel_cfg_tool/agent/vexel_cfg_device_agent.h"
#include "vexel_cfg_tool/helpers/json_file.h"
#include "vexel_cfg_tool/metadata/vexel_cfg_metadata.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_tool_ctrl.h"
#include "vexel_cfg_tool/resources/vexel_cfg_tool_resources.h"
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"
#include "vexel_cfg_tool/widgets/config_widget_factory.h"
#include "host_api/widgets/file_save_reason.h"
#include "host_api/widgets/prompt_runner.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

// lastHost_ reads the member controller_, since the parameter has already been moved from. This
// works because controller_ is declared before lastHost_ in the class, so keep that order. The
// controller must not be null.
VexelCfgToolAdvForm::VexelCfgToolAdvForm(boost::shared_ptr<VexelCfgToolCtrl> controller)
    : controller_(std::move(controller)), lidarPageName_(tr("LIDAR")), sensorsPageName_(tr("Sensors")),
      lastHost_(controller_->defaultDeviceAddress()), menuList_(nullptr), stack_(nullptr),
      uploadButton_(nullptr), exportButton_(nullptr), resetButton_(nullptr)
{
    if (objectName().isEmpty())
        setObjectName("VexelCfgToolAdvForm");
    resize(1100, 600);
    setMinimumSize(1100, 600);
    setWindowTitle(tr("Advanced Mode - Vexel Config Tool"));
    const QString& style = vexelCfgToolStyleSheet();
    if (!style.isEmpty())
        setStyleSheet(style);

    auto* central = new QWidget(this);
    central->setObjectName("centralWidget");
    setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* toolBar = new QFrame(central);
    toolBar->setObjectName("toolBarFrame");
    grid->addWidget(toolBar, 0, 0, 1, 2);
    auto* menuFrame = new QFrame(central);
    menuFrame->setObjectName("menuFrame");
    auto* menuLayout = new QVBoxLayout(menuFrame);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    menuList_ = new QListWidget(menuFrame);
    menuList_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    menuLayout->addWidget(menuList_);
    grid->addWidget(menuFrame, 1, 0);
    auto* pageColumn = new QVBoxLayout;
    stack_ = new QStackedWidget(central);
    stack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pageColumn->addWidget(stack_);
    grid->addLayout(pageColumn, 1, 1);
    buildToolBar(*toolBar);

    // A sorted copy gives the menu its order: groups with indexes 2, 1, 1 are listed as 1, 1, 2,
    // and the two equal ones keep their metadata order. buildPages() walks the unsorted groups, so
    // a menu row and its stack index need not match.
    std::vector<ConfigGroupMetadata> groups = VexelCfgMetadata::instance().configGroups();
    std::stable_sort(groups.begin(), groups.end(),
                     [](const ConfigGroupMetadata& a, const ConfigGroupMetadata& b) { return a.index < b.index; });
    addMenuEntry(lidarPageName_);
    addMenuEntry(sensorsPageName_);
    for (const ConfigGroupMetadata& group : groups)
        addMenuEntry(QString::fromStdString(group.name));
    // Pages and menu entries must both exist before selectPage(), which finds the entry by name
    // and then the page by object name. In the other order it would return without showing or
    // checking anything.
    buildPages();
    selectPage(lidarPageName_);
}

VexelCfgToolAdvForm::~VexelCfgToolAdvForm()
{
    // Either connection may never have been made or may already be gone; disconnecting such a
    // handle just returns false.
    QObject::disconnect(hostQuery_);
    QObject::disconnect(resetQuery_);
}

void VexelCfgToolAdvForm::buildToolBar(QWidget& frame)
{
    auto* layout = new QHBoxLayout(&frame);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addItem(new QSpacerItem(8, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    // The frame is the parent of each button and so deletes it; the returned pointers are only
    // borrowed. The slot type takes no arguments, so the checked flag of clicked() is dropped.
    auto button = [&](const QString& text, const char* icon, void (VexelCfgToolAdvForm::*slot)()) {
        auto* created = new QPushButton(QIcon(QString(":/PilotdeckVexelCfgTool/res/") + icon), text, &frame);
        created->setIconSize(QSize(32, 32));
        connect(created, &QPushButton::clicked, this, slot);
        layout->addWidget(created);
        return created;
    };
    uploadButton_ = button(tr("Upload"), "Upload.png", &VexelCfgToolAdvForm::onBtnUploadClicked);
    exportButton_ = button(tr("Export"), "Export.png", &VexelCfgToolAdvForm::onBtnExportClicked);
    resetButton_ = button(tr("Reset"), "ResetConfig.png", &VexelCfgToolAdvForm::onBtnResetClicked);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

// The one place where a name becomes an object name, used for both menu entries and pages:
// "Sensors" gives "cfgPage_Sensors". The two fixed names are translated, so their object names
// follow the language.
QString VexelCfgToolAdvForm::pageObjectName(const QString& name)
{
    return "cfgPage_" + name;
}

void VexelCfgToolAdvForm::addMenuEntry(const QString& name)
{
    auto* holder = new QWidget(menuList_);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(name, holder);
    button->setCheckable(true);
    QFont font = button->font();
    font.setBold(true);
    font.setPointSize(12);
    button->setFont(font);
    button->setStyleSheet("text-align: left;");
    // Taken after the font and style are set, because the size hint depends on them; 20 pixels of
    // height are added to it.
    button->setMinimumSize(button->sizeHint() + QSize(0, 20));
    layout->addWidget(button);
    auto* item = new QListWidgetItem(menuList_);
    // The row gets its height from the holder, so the button must already be in the holder's
    // layout. The list does not size a row from its item widget by itself.
    item->setSizeHint(holder->sizeHint());
    menuList_->setItemWidget(item, holder);
    // Queued, so the switch runs from the event loop after the button has finished handling its
    // click. The slot still learns the button from sender().
    connect(button, &QPushButton::clicked, this, &VexelCfgToolAdvForm::onCfgPageMenuTabButtonClicked,
            Qt::QueuedConnection);
    menu_.push_back(pageMenuEntry{name, pageObjectName(name), button});
}

void VexelCfgToolAdvForm::addPage(QWidget* page, const QString& name)
{
    // This name is the page's only link to its menu entry; findPageIndex() compares against it.
    page->setObjectName(pageObjectName(name));
    stack_->addWidget(page);
}

void VexelCfgToolAdvForm::buildPages()
{
    QWidget* lidar = new VexelCfgLidarStkPageWidget(stack_);
    QWidget* sensors = new VexelCfgSensorsStkPageWidget(stack_);
    for (QWidget* fixed : {lidar, sensors})
        fixed->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    addPage(lidar, lidarPageName_);
    addPage(sensors, sensorsPageName_);
    // Taken in metadata order, not in the menu's sorted order. That is harmless because pages are
    // looked up by object name.
    for (const ConfigGroupMetadata& group : VexelCfgMetadata::instance().configGroups()) {
        auto* page = new VexelCfgPageWidget(stack_);
        page->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
        page->label()->hide();
        for (const ConfigItemMetadata& item : group.items)
            page->addConfigWidget(createConfigWidget(item, nullptr));
        addPage(page, QString::fromStdString(group.name));
    }
    // Runs as a second pass, once each page has received all its widgets. The fixed pages take
    // part too when they derive from VexelCfgPageWidget, as the sensors page does.
    for (int i = 0; i < stack_->count(); ++i) {
        if (auto* page = qobject_cast<VexelCfgPageWidget*>(stack_->widget(i)))
            page->finishLayout();
    }
}

// Returns -1 when no page has the name or the stack does not exist yet. If two pages share a name,
// the first in the stack wins.
int VexelCfgToolAdvForm::findPageIndex(const QString& objectName) const
{
    if (!stack_)
        return -1;
    for (int i = 0; i < stack_->count(); ++i) {
        if (stack_->widget(i)->objectName() == objectName)
            return i;
    }
    return -1;
}

void VexelCfgToolAdvForm::showPage(const pageMenuEntry& entry, int index)
{
    stack_->setCurrentIndex(index);
    // The buttons are checkable but belong to no exclusive group, so exclusivity is kept by hand:
    // all are cleared, then the shown page's button is checked.
    for (const pageMenuEntry& other : menu_)
        other.button->setChecked(false);
    entry.button->setChecked(true);
}

void VexelCfgToolAdvForm::selectPage(const QString& name)
{
    const auto entry =
        std::find_if(menu_.begin(), menu_.end(), [&](const pageMenuEntry& e) { return e.name == name; });
    if (entry == menu_.end())
        return;
    const int index = findPageIndex(entry->objectName);
    if (index >= 0)
        showPage(*entry, index);
}

// The pointer refers to an element of menu_ and would dangle if the vector grew. Entries are added
// only in the constructor, so it holds for the window's life.
const VexelCfgToolAdvForm::pageMenuEntry* VexelCfgToolAdvForm::entryOf(const QObject* button) const
{
    for (const pageMenuEntry& entry : menu_) {
        if (entry.button == button)
            return &entry;
    }
    return nullptr;
}

void VexelCfgToolAdvForm::onCfgPageMenuTabButtonClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    // The click has already toggled the checkable button. Clearing it first means that a button
    // without a page does not stay checked; showPage() checks it again when the page exists, even
    // if that page was already showing.
    button->setChecked(false);
    const pageMenuEntry* entry = entryOf(button);
    if (!entry)
        return;
    const int index = findPageIndex(entry->objectName);
    if (index >= 0)
        showPage(*entry, index);
}

// The controller must have its helper by now, since it is dereferenced without the null case that
// generateOutput() has. Pages load the merged kairon document but later save into the customized
// one, so what they show can include values that the customized document does not hold.
void VexelCfgToolAdvForm::loadPages()
{
    VexelCfgUiHelper* helper = controller_->uiHelper();
    forEachConfigPage([helper](WidgetBase& page) {
        page.loadConfig(config::Base, helper->baseUserCfg, helper);
        page.loadConfig(config::Kairon, helper->kaironMergedCfg, helper);
    });
}

void VexelCfgToolAdvForm::forEachConfigPage(const std::function<void(WidgetBase&)>& visit) const
{
    for (int i = 0; i < stack_->count(); ++i) {
        // The cast goes from QWidget across to the WidgetBase interface, so a stack page that does
        // not implement it is skipped.
        if (auto* page = dynamic_cast<WidgetBase*>(stack_->widget(i)))
            visit(*page);
    }
}

boost::shared_ptr<VexelCfgToolAdvForm::cfg_out_data_t> VexelCfgToolAdvForm::generateOutput()
{
    VexelCfgUiHelper* helper = controller_->uiHelper();
    if (!helper)
        return nullptr;
    // The output starts as copies of the working documents. Keys that no page writes are therefore
    // carried through, and the pages' changes go into the copies. Both documents are passed to one
    // page before the next page is visited, so a later page sees what earlier ones wrote.
    auto output = boost::make_shared<cfg_out_data_t>();
    output->baseUserCfg = helper->baseUserCfg;
    output->kaironCustomizedCfg = helper->kaironCustomizedCfg;
    forEachConfigPage([&](WidgetBase& page) {
        page.saveConfig(config::Base, output->baseUserCfg, helper);
        page.saveConfig(config::Kairon, output->kaironCustomizedCfg, helper);
    });
    return output;
}

void VexelCfgToolAdvForm::onBtnUploadClicked()
{
    VexelCfgDeviceAgent* agent = controller_->deviceAgent();
    // With a connected host the upload starts at once. Otherwise the operator is asked for an
    // address and the upload waits for the host query; declining the question ends it here.
    if (agent->hasHost()) {
        lastHost_ = QString::fromStdString(agent->host());
        generateCfgAndStartUpload_();
        return;
    }
    if (askDeviceHost(this, lastHost_, lastHost_))
        startHostQuery();
}

void VexelCfgToolAdvForm::startHostQuery()
{
    VexelCfgDeviceAgent* agent = controller_->deviceAgent();
    // Connected for this one query and dropped in the handler, so a host query started elsewhere
    // on the same agent does not set off an upload. The connection is made before the request so
    // that its result cannot be missed.
    hostQuery_ = connect(agent, &VexelCfgDeviceAgent::signalResultGetHostInfo, this,
                         &VexelCfgToolAdvForm::onSigResultGetHostInfo, Qt::QueuedConnection);
    agent->getHostInfo(this, lastHost_, true);
}

void VexelCfgToolAdvForm::onSigResultGetHostInfo(int result, const QString& host)
{
    // Disconnect first: asking again below starts a new query with a new connection, and a
    // leftover one would run this slot twice per result. The progress panel is closed before the
    // next dialog or the upload's own panel opens.
    QObject::disconnect(hostQuery_);
    controller_->deviceAgent()->hideProgress();
    if (result == 0) {
        lastHost_ = host;
        // Success continues the upload that was waiting. A failure (1) asks for the address again
        // and can repeat until the operator declines, while a cancel (2) simply stops.
        generateCfgAndStartUpload_();
    } else if (result == 1 && askDeviceHost(this, lastHost_, lastHost_)) {
        startHostQuery();
    }
}

void VexelCfgToolAdvForm::generateCfgAndStartUpload_()
{
    const auto output = generateOutput();
    if (!output) {
        showCriticalMessage(this, tr("Error"), tr("failed to generate config output data."));
        return;
    }
    // The device receives one object of the form {"base": {"user": ...}, "kairond": ...}. Indexing
    // a missing key creates it, so "base" needs no setup of its own.
    Json::Value document(Json::objectValue);
    document["base"]["user"] = output->baseUserCfg;
    document["kairond"] = output->kaironCustomizedCfg;
    controller_->deviceAgent()->uploadConfig(this, document, true);
}

void VexelCfgToolAdvForm::onBtnResetClicked()
{
    MessageBoxPrompt prompt;
    prompt.icon = QMessageBox::Information;
    prompt.title = tr("Confirm");
    prompt.text = tr("Do you really want to reset all the vexel configurations on target machine?");
    prompt.buttons = QMessageBox::Yes | QMessageBox::No;
    prompt.parent = this;
    // Anything but an explicit Yes, including closing the box, leaves the device untouched.
    if (PromptRunner::current().askMessageBox(prompt) != QMessageBox::Yes)
        return;
    VexelCfgDeviceAgent* agent = controller_->deviceAgent();
    if (!agent->hasHost()) {
        askDeviceHost(this, lastHost_, lastHost_);
        return;
    }
    resetQuery_ = connect(agent, &VexelCfgDeviceAgent::signalResultResetConfig, this,
                          &VexelCfgToolAdvForm::onSigResultResetConfig, Qt::QueuedConnection);
    agent->resetHostConfig(this, true);
}

void VexelCfgToolAdvForm::onSigResultResetConfig(int result)
{
    // Dropped whatever the result, or the next reset would be connected twice and this slot would
    // run twice.
    QObject::disconnect(resetQuery_);
    if (result == 1)
        askDeviceHost(this, lastHost_, lastHost_);
}

void VexelCfgToolAdvForm::onBtnExportClicked()
{
    const QString chosen =
        PromptRunner::current().chooseSaveFile(homeFilePrompt(this, tr("Save to file"), vexelToolFileFilter())).path;
    if (chosen.isEmpty())
        return;
    const QString suffix = QString(".") + vexelToolFileExtension;
    QString toolPath = QFileInfo(chosen).absoluteFilePath();
    // The comparison ignores case, so a name typed with the extension in capitals does not get a
    // second one. With an extension "x", "cfg" becomes "cfg.x" while "cfg.X" stays as it is.
    if (!toolPath.endsWith(suffix, Qt::CaseInsensitive))
        toolPath += suffix;
    // Either way toolPath now ends in a suffix of this length, so cutting that many characters
    // gives the stem for the side files: "cfg.x" gives "cfg".
    const QString basePath = toolPath.left(toolPath.size() - suffix.size());

    const auto output = generateOutput();
    if (!output) {
        showCriticalMessage(this, tr("Error"), tr("failed to generate config output data."));
        return;
    }
    // Dereferencing is allowed only after the check above: generateOutput() returns null when
    // there is no helper.
    const VexelCfgUiHelper& helper = *controller_->uiHelper();
    VexelCfgToolFile file;
    file.baseSystemCfg = helper.baseSystemCfg;
    file.baseUserCfg = output->baseUserCfg;
    file.kaironCommonCfg = helper.kaironCommonCfg;
    file.kaironCustomizedCfg = output->kaironCustomizedCfg;
    file.agentCfg = helper.agentCfg;
    // -1 stands for no selected model.
    file.selectedModelType = helper.selectedModel ? helper.selectedModel->type : -1;
    QString reason;
    const QString error = saveVexelToolFile(file, toolPath, &reason);
    if (!error.isEmpty()) {
        showFileSaveFailure(this, tr("Error"), error, toolPath, reason);
        return;
    }
    // The entries hold references into output and helper, so both must outlive the loop below.
    // Each entry carries its own failure text for the message.
    const struct {
        const char* suffix;
        const Json::Value& document;
        QString failure;
    } sideFiles[] = {
        {".vexel_base_user_cfg", output->baseUserCfg, tr("failed to save base user config file.")},
        {".vexel_kr_custom_cfg", output->kaironCustomizedCfg, tr("failed to save kairon customized config file.")},
        {".vexel_agent_custom_cfg", helper.agentCfg, tr("failed to save agent customized config file.")},
    };
    // The tool file is already written here. A failure stops at that side file and leaves the tool
    // file and earlier side files in place.
    for (const auto& side : sideFiles) {
        QString reason;
        if (!writeJsonFile(basePath + side.suffix, side.document, false, &reason)) {
            showFileSaveFailure(this, tr("Error"), side.failure, basePath + side.suffix, reason);
            return;
        }
    }
}

void VexelCfgToolAdvForm::closeEvent(QCloseEvent* event)
{
    // Closing is never refused and asks nothing about unsaved edits; the controller is told to
    // close as well.
    event->accept();
    controller_->close();
}

} // namespace vemo::kairon::pilot_deck
