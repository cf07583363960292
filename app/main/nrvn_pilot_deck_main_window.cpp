#include "main/nrvn_pilot_deck_main_window.h"

#include "main/nrvn_base_health_info_form.h"

#include "context/application_context.h"
#include "robots/robot_manager.h"
#include "views/nrvn_main_frm_map_view.h"
#include "widgets/nrvn_move_option_dlg.h"
#include "widgets/nrvn_tab_bar.h"
#include "widgets/nrvn_top_menu_widget.h"
#include "widgets/nrvn_workspace_widget.h"
#include "host_api/widgets/prompt_runner.h"

#include "system/util/logger.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vemo::kairon::pilot_deck {
NrvnPilotDeckMainWindow* NrvnPilotDeckMainWindow::instance_ = nullptr;

const system::util::Logger& NrvnPilotDeckMainWindow::log()
{
    static const system::util::Logger logger("vemo.kairon.pilot_deck.NrvnPilotDeckMainWindow");
    return logger;
}

NrvnPilotDeckMainWindow::NrvnPilotDeckMainWindow(QWidget* parent, QApplication* application,
                                                 MainWindowOptions options)
    : QMainWindow(parent), application_(application), options_(std::move(options)),
      mapToolbar_(std::make_unique<QVBoxLayout>())
{
    if (options_.programFolder.isEmpty()) options_.programFolder = QCoreApplication::applicationDirPath();
    if (options_.dataFolder.isEmpty()) options_.dataFolder = options_.programFolder;
    instance_ = this;
    setupUi();
    connect(this, &NrvnPilotDeckMainWindow::signalShowBaseHealthInfoForm, this,
            &NrvnPilotDeckMainWindow::onReqShowBaseHealthInfoForm, Qt::QueuedConnection);
    connect(this, &NrvnPilotDeckMainWindow::signalBaseHealthInfoFormClose, this,
            &NrvnPilotDeckMainWindow::onBaseHealthInfoFormClose, Qt::QueuedConnection);
    connect(this, &NrvnPilotDeckMainWindow::signalMapEditorCloseEventFired, this,
            &NrvnPilotDeckMainWindow::onMapEditorCloseEventFired, Qt::QueuedConnection);
    connect(this, &NrvnPilotDeckMainWindow::signalMultiMapEditorCloseEventFired, this,
            &NrvnPilotDeckMainWindow::onMultiMapEditorCloseEventFired, Qt::QueuedConnection);

    workspace_ = new NrvnWorkspaceWidget;
    connect(workspace_, &NrvnWorkspaceWidget::setStatusBarVisible, this,
            &NrvnPilotDeckMainWindow::onSetStatusBarVisible);
    setCentralWidget(workspace_);
    workspace_->mapView()->setPositionReceiver(this);

    topMenu_ = new NrvnTopMenuWidget(this);
    setMenuWidget(topMenu_);

    try {
        setupServices();
    } catch (...) {
        // No destructor runs for a window whose construction failed: nothing may point at it.
        if (const auto manager = robotManager_.lock()) manager->setMainWindow(nullptr);
        instance_ = nullptr;
        throw;
    }
    addStatusLabels();
    updateStatusBar();
    statusBar()->hide();
    if (application_) application_->installEventFilter(this);
    ready_ = true;
}

void NrvnPilotDeckMainWindow::setupUi()
{
    if (objectName().isEmpty()) setObjectName("NrvnPilotDeckMainWindowClass");
    resize(1024, 768);
    setMinimumSize(1024, 768);
    setWindowIcon(QIcon(":/NrvnPilotDeck/res/Norvane.png"));
    setAutoFillBackground(false);
    auto* central = new QWidget(this);
    central->setObjectName("centralWidget");
    setCentralWidget(central);
    auto* bar = new QStatusBar(this);
    bar->setObjectName("statusBar");
    setStatusBar(bar);
    setWindowTitle(QCoreApplication::translate("NrvnPilotDeckMainWindowClass", "Norvane Pilotdeck"));
    QMetaObject::connectSlotsByName(this);
}

void NrvnPilotDeckMainWindow::addStatusLabels()
{
    // The eraser's text comes with the first workspace.
    const QStringList texts = {tr("Disconnected"), "---", "", tr("Localization Quality: ---"),
                               "---", tr("Battery: %1%").arg("---"), "---", "---", "---", "---", "---",
                               QString::fromLatin1(workspace_->mapView()->driverName())};
    for (const QString& text : texts) {
        auto* label = new QLabel(text);
        statusBar()->addPermanentWidget(label, 0);
        labels_.push_back(label);
    }
    updateEraserStatus();
}

boost::optional<features::motion_planner::MoveOptions> NrvnPilotDeckMainWindow::runMoveOptionsDialog(
    const robot_platforms::kairon::ctrl::ControllerDeviceInfo& device)
{
    NrvnMoveOptionDlg dialog;
    dialog.enableForFirmware({device.kdkMajorVersion, device.kdkMinorVersion, device.isRtmVersion});
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted) return boost::none;
    return dialog.moveOptions();
}

void NrvnPilotDeckMainWindow::showBaseHealthInfoForm()
{
    emit signalShowBaseHealthInfoForm();
}

QWidget* NrvnPilotDeckMainWindow::createCategoryPage(const QString&)
{
    auto* page = new QWidget(topMenu_->tabWidget());
    page->setStyleSheet("background-color:rgb(64,64,64);");
    auto* layout = new QHBoxLayout(page);
    layout->setAlignment(Qt::AlignLeft);
    return page;
}

QTabWidget* NrvnPilotDeckMainWindow::topMenuWidget()
{
    return topMenu_->tabWidget();
}

QWidget* NrvnPilotDeckMainWindow::mapToolbarParent()
{
    return workspace_;
}

QTabWidget* NrvnPilotDeckMainWindow::workspaceTabWidget()
{
    return workspace_->tabWidget();
}

QWidget* NrvnPilotDeckMainWindow::mapViewPage()
{
    return workspace_->mapView();
}

void NrvnPilotDeckMainWindow::addWorkspaceTab(QWidget* widget, const QString& title)
{
    workspace_->addWorkspaceTab(widget, title);
}

IRobotData* NrvnPilotDeckMainWindow::robotData()
{
    return &robotData_.model();
}

void NrvnPilotDeckMainWindow::addWatchRobot(const boost::shared_ptr<IRobot>& robot)
{
    robotData_.addWatchRobot(robot);
}

void NrvnPilotDeckMainWindow::removeWatchRobot(const boost::shared_ptr<IRobot>& robot)
{
    robotData_.removeWatchRobot(robot);
}

void NrvnPilotDeckMainWindow::onReqShowBaseHealthInfoForm()
{
    if (healthForm_ == nullptr) {
        healthForm_ = new NrvnBaseHealthInfoForm(this);
        connect(healthForm_, &NrvnBaseHealthInfoForm::signalClosed, this,
                &NrvnPilotDeckMainWindow::signalBaseHealthInfoFormClose);
    }
    healthForm_->show();
    healthForm_->updateFromRobotData(robotData_.model());
}

void NrvnPilotDeckMainWindow::onBaseHealthInfoFormClose()
{
    delete healthForm_.data();
}

void NrvnPilotDeckMainWindow::onMultiMapEditorCloseEventFired()
{
    // Every opening starts empty.
    delete multiFloorEditor_.data();
}

} // namespace vemo::kairon::pilot_deck
