// What the commands, the workspace and the map editor reach of the main window
// through its shell: the live map view, full screen, the secondary windows and
// the selected robot.
#include "main/nrvn_pilot_deck_main_window.h"

#include "host_api/controller/controller.h"
#include "main/nrvn_about_dlg.h"
#include "main/nrvn_language_dlg.h"
#include "main/nrvn_layer_setting_widget.h"
#include "main/nrvn_plugin_manager_widget.h"
#include "main/nrvn_release_note_dlg.h"
#include "main/nrvn_robot_speed_widget.h"
#include "map_editor/nrvn_map_editor_form.h"
#include "robots/robot.h"
#include "robots/robot_manager.h"
#include "views/nrvn_main_frm_map_view.h"
#include "widgets/map_button.h"
#include "widgets/menu_button.h"
#include "widgets/nrvn_homedock_dlg.h"
#include "widgets/nrvn_top_menu_widget.h"
#include "widgets/nrvn_workspace_widget.h"
#include "host_api/widgets/prompt_runner.h"

#include "system/util/logger.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

// Centred on the window, but no higher than the bottom of the command strip, so
// the labels of the buttons that open it stay in sight.
void placeBelowCommandStrip(QDialog& dialog, const QWidget& window, const QWidget& strip)
{
    QPoint topLeft = window.mapToGlobal(QPoint((window.width() - dialog.width()) / 2, (window.height() - dialog.height()) / 2));
    topLeft.setY(std::max(topLeft.y(), strip.mapToGlobal(QPoint(0, strip.height())).y()));
    dialog.move(topLeft);
}

} // namespace

IWorkspaceView* NrvnPilotDeckMainWindow::workspaceMapView()
{
    return workspace_ != nullptr ? workspace_->mapView() : nullptr;
}

void NrvnPilotDeckMainWindow::toggleFullScreen()
{
    if (isFullScreen()) {
        showNormal();
        if (savedGeometry_.isValid()) setGeometry(savedGeometry_);
        savedGeometry_ = geometry();
        if (savedState_ & Qt::WindowMaximized) showMaximized();
        savedState_ = windowState();
    } else {
        savedState_ = windowState();
        if (!(savedState_ & (Qt::WindowMaximized | Qt::WindowMinimized))) savedGeometry_ = geometry();
        showFullScreen();
        // The platform's answer to the new state arrives as a window-system event.
        QGuiApplication::sync();
        // Without a window manager that grants it: step out and back in a pixel smaller.
        if (screen() != nullptr && geometry() != screen()->geometry()) {
            showNormal();
            QRect base = savedGeometry_.isValid() ? savedGeometry_ : geometry();
            if (base.height() > 1) base.setBottom(base.bottom() - 1);
            if (base.height() > 1) base.setTop(base.top() + 1);
            if (base.width() > 1) base.setRight(base.right() - 1);
            if (base.width() > 1) base.setLeft(base.left() + 1);
            setGeometry(base);
            savedGeometry_ = geometry();
            showFullScreen();
        }
    }
    refreshCommands();
}

void NrvnPilotDeckMainWindow::showMapEditor()
{
    floorMapCallback_ = nullptr;
    if (mapEditor_ == nullptr) {
        auto* editor = new NrvnMapEditorForm(this, this);
        if (editor->open(robotData_.model(), true) != 0) {
            delete editor;
            return;
        }
        mapEditor_ = editor;
    }
    mapEditor_->show();
    mapEditor_->activateWindow();
    mapEditor_->raise();
}

void NrvnPilotDeckMainWindow::editFloorMap(const NrvnRobotClientDataModel& floor, FloorMapCallback callback)
{
    floorMapCallback_ = std::move(callback);
    if (mapEditor_ == nullptr) mapEditor_ = new NrvnMapEditorForm(this, this);
    mapEditor_->setWindowModality(Qt::WindowModal);
    if (mapEditor_->open(floor, false) != 0) delete mapEditor_.data();
}

void NrvnPilotDeckMainWindow::onMapEditorCloseEventFired()
{
    if (mapEditor_ == nullptr) return;
    // The callback stays: the next showMapEditor drops it, the next editFloorMap replaces it.
    if (floorMapCallback_) floorMapCallback_(mapEditor_->dataModel(), mapEditor_->resultMap());
    delete mapEditor_.data();
}

void NrvnPilotDeckMainWindow::showMultiFloorMapEditor()
{
    if (multiFloorEditor_ == nullptr)
        multiFloorEditor_ = new NrvnMultiFloorMapEditor(this, this, MapTransformTool(options_.programFolder));
    multiFloorEditor_->show();
    multiFloorEditor_->activateWindow();
    multiFloorEditor_->raise();
}

boost::optional<QString> NrvnPilotDeckMainWindow::runHomeDockDialog()
{
    // Without parent, as the register command has always shown it.
    NrvnHomedockDlg dialog;
    if (PromptRunner::current().runDialog(dialog) != QDialog::Accepted) return boost::none;
    return dialog.displayName();
}

void NrvnPilotDeckMainWindow::runAboutDialog()
{
    NrvnAboutDlg dialog(this);
    PromptRunner::current().runDialog(dialog);
}

void NrvnPilotDeckMainWindow::runPluginManagerDialog()
{
    // A fresh dialog each time: it reads the host and the catalogue anew.
    NrvnPluginManagerWidget dialog(this);
    placeBelowCommandStrip(dialog, *this, *topMenu_);
    PromptRunner::current().runDialog(dialog);
}

void NrvnPilotDeckMainWindow::runReleaseNotesDialog()
{
    NrvnReleaseNoteDlg dialog(this, options_.programFolder);
    PromptRunner::current().runDialog(dialog);
}

void NrvnPilotDeckMainWindow::runLanguageDialog()
{
    NrvnLanguageDlg dialog(this);
    PromptRunner::current().runDialog(dialog);
}

QWidget* NrvnPilotDeckMainWindow::createLayerSettingWidget(QWidget* parent)
{
    return new NrvnLayerSettingWidget(this, parent);
}

QWidget* NrvnPilotDeckMainWindow::createRobotSpeedWidget()
{
    return new NrvnRobotSpeedWidget;
}

boost::shared_ptr<IRobot> NrvnPilotDeckMainWindow::selectedRobot()
{
    const auto manager = robotManager_.lock();
    return manager ? manager->getSelectedRobot() : nullptr;
}

std::shared_ptr<IRobotController> NrvnPilotDeckMainWindow::selectedRobotController()
{
    const auto robot = boost::dynamic_pointer_cast<Robot>(selectedRobot());
    if (!robot) return nullptr;
    return robot->getController();
}

QString NrvnPilotDeckMainWindow::mapViewStyleSheet()
{
    return MapButton::styleSheetText();
}

QString NrvnPilotDeckMainWindow::categoryTabsStyleSheet()
{
    return "QWidget { background-color: rgb(64, 64, 64); color: rgb(230, 230, 230); }" + MenuButton::styleSheetText();
}

} // namespace vemo::kairon::pilot_deck
