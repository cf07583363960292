// The program's one main window and its composition root: the constructor
// builds the window's fixed parts (top menu, workspace with the live 3D view,
// status labels) and registers and starts every host service, layer and
// command in the application context. After it, startPlugins and
// applyWindowSettings finish the start; closing the window saves its settings
// and tears the system down in a fixed order, which the destructor runs again
// and finds done. It is the shell the workspace, the commands and the facade
// reach it through, and the robot manager's main window. Its status labels,
// its plug-in start and stop and its stored settings are collaborators of
// their own (main_window_status_bar.h, main_window_plugins.h,
// window_settings.h), the composition step is host_setup.h. GUI thread only.
#pragma once

#include "controller/data_model/nrvn_robot_client_data_model_holder.h"
#include "host_api/plugin_host/plugin_exports.h"
#include "main/arrow_key_drive.h"
#include "main/main_window_plugins.h"
#include "main/main_window_status_bar.h"
#include "main/nrvn_base_health_info_form.h"
#include "map_editor/nrvn_map_editor_form.h"
#include "map_editor/nrvn_multi_floor_map_editor.h"
#include "robots/i_main_window_hooks.h"
#include "host_api/services/nrvn_robot_tcp_connect_session.h"
#include "workspace/i_main_window_shell.h"

#include <QList>
#include <QPointer>
#include <QMainWindow>
#include <QPointF>
#include <QRect>
#include <QString>

#include <boost/weak_ptr.hpp>

#include <chrono>
#include <functional>
#include <memory>

class QApplication;
class QLabel;
class QVBoxLayout;

namespace vemo::robot_platforms::kairon::gui {
class NrvnMainFrmMapView;
}

namespace vemo::kairon::pilot_deck {

class ElidedLabel;
class NrvnTopMenuWidget;
class NrvnWorkspaceWidget;

class RobotManager;
class WorkspaceService;

struct MainWindowOptions {
    // Empty: the executable's folder. Holds "spec_plugins" and "internal_plugins".
    QString programFolder;
    // Empty: the program folder. Holds user-installed "plugins" and "temp".
    QString dataFolder;
    // How long the shutdown waits for the robot manager to let go of its robots.
    std::chrono::milliseconds disconnectWait{5000};
};

class NrvnPilotDeckMainWindow : public QMainWindow, public IMainWindowShell, public IMainWindowHooks {
    Q_OBJECT

public:
    static constexpr int pluginApiVersion = ::vemo::plugin::pluginInterfaceVersion;
    static constexpr int noPluginHost = 30004;

    NrvnPilotDeckMainWindow(QWidget* parent, QApplication* application, MainWindowOptions options = {});
    ~NrvnPilotDeckMainWindow() override;

    // The process's main window from the end of the constructor's first steps
    // to the start of the destructor; null otherwise.
    static NrvnPilotDeckMainWindow* instance() { return instance_; }

    bool isReady() const { return ready_; }
    // Holds the user's plug-ins, settings and sealed login.
    const QString& dataFolder() const { return options_.dataFolder; }
    // 0, or noPluginHost. Runs once per start.
    int startPlugins();
    // Sizes and shows the window from the stored settings, full screen when
    // stored so, and puts the account name into the top menu.
    void applyWindowSettings();
    // "window.height", "window.width" (never below 768 × 1024), "window.full_screen_mode".
    void saveWindowSettings();
    // The teardown; safe to run again, when it finds nothing left to do.
    void shutdown();
    void showDisconnectedStatus();
    void updateStatusBar();
    void updateWorkspaceTabs();
    // "Eraser: 0.2" with the workspace's eraser size; without a workspace the label keeps its text.
    void updateEraserStatus();
    // One step of the workspace's eraser size (none without a workspace), then the status text.
    void changeEraserSize(bool grow);
    // Re-enables the window; a non-empty error shows the access-point box with it.
    void handleConnectResult(const QString& error);
    bool isKeyHeld(int key) const { return heldKeys_.contains(key); }
    const QList<int>& heldKeys() const { return heldKeys_; }
    bool timersRunning() const { return frameTimer_ != 0 && statusTimer_ != 0 && keyPollTimer_ != 0; }

    NrvnTopMenuWidget* topMenu() const { return topMenu_; }
    NrvnWorkspaceWidget* workspaceWidget() const { return workspace_; }
    QLabel* connectionLabel() const { return statusLabels_->connectionLabel(); }
    const QList<QLabel*>& statusLabels() const { return statusLabels_->labels(); }
    ElidedLabel* positionLabel() const { return statusLabels_->positionLabel(); }
    const QRect& savedNormalGeometry() const { return savedGeometry_; }
    Qt::WindowStates savedWindowState() const { return savedState_; }

    // IMainWindowShell
    boost::optional<features::motion_planner::MoveOptions> runMoveOptionsDialog(
        const robot_platforms::kairon::ctrl::ControllerDeviceInfo& device) override;
    void showBaseHealthInfoForm() override;
    boost::optional<QString> runHomeDockDialog() override;
    QWidget* createCategoryPage(const QString& title) override;
    QTabWidget* topMenuWidget() override;
    QVBoxLayout* mapToolbarLayout() override { return mapToolbar_.get(); }
    QWidget* mapToolbarParent() override;
    QTabWidget* workspaceTabWidget() override;
    QWidget* mapViewPage() override;
    void addWorkspaceTab(QWidget* widget, const QString& title) override;
    QMainWindow* mainWindow() override { return this; }
    IWorkspaceView* workspaceMapView() override;
    void toggleFullScreen() override;
    bool isFullScreen() override { return QMainWindow::isFullScreen(); }
    void showMapEditor() override;
    void showMultiFloorMapEditor() override;
    void runAboutDialog() override;
    void runPluginManagerDialog() override;
    void runReleaseNotesDialog() override;
    void runLanguageDialog() override;
    QWidget* createLayerSettingWidget(QWidget* parent) override;
    QWidget* createRobotSpeedWidget() override;
    boost::shared_ptr<IRobot> selectedRobot() override;
    std::shared_ptr<IRobotController> selectedRobotController() override;
    NrvnRobotClientDataModel* liveDataModel() override { return &robotData_.model(); }
    QString mapViewStyleSheet() override;
    QString categoryTabsStyleSheet() override;
    void mapEditorClosed() override { emit signalMapEditorCloseEventFired(); }
    NrvnMapEditorForm* mapEditor() const { return mapEditor_; }
    void editFloorMap(const NrvnRobotClientDataModel& floor, FloorMapCallback callback) override;
    void multiFloorMapEditorClosed() override { emit signalMultiMapEditorCloseEventFired(); }
    NrvnMultiFloorMapEditor* multiFloorMapEditor() const { return multiFloorEditor_; }
    NrvnBaseHealthInfoForm* healthForm() const { return healthForm_; }

    // IMainWindowHooks
    void onRobotConnected(const boost::shared_ptr<IRobot>& robot) override;
    void onRobotDisconnected() override;
    void showConnectedStatus() override;
    void showReconnectingStatus(int attempt) override;
    void showAnsweringStatus(bool answering) override;
    IRobotData* robotData() override;
    NrvnRobotClientDataModelHolder* dataModelHolder() override { return &robotData_; }
    void addWatchRobot(const boost::shared_ptr<IRobot>& robot) override;
    void removeWatchRobot(const boost::shared_ptr<IRobot>& robot) override;

signals:
    void signalShowBaseHealthInfoForm();
    void signalBaseHealthInfoFormClose();
    void signalMapEditorCloseEventFired();
    void signalMultiMapEditorCloseEventFired();
    void signalPluginStatusChanged();

public slots:
    void onReqShowBaseHealthInfoForm();
    void onBaseHealthInfoFormClose();
    void onMapEditorCloseEventFired();
    void onMultiMapEditorCloseEventFired();
    void onRealPosOfMapView(QPointF position);
    void onSetStatusBarVisible(bool visible);
    void onSigRobotConnectResult(QString robotId, bool isByInputIP, QString errMsg,
                                 NrvnRobotTcpConnectSession connInfo);

protected:
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    void waitForRobotsToLetGo();
    void killTimers();
    void startTimers();
    void runFrame();
    void refreshCommands();
    void openWorkspace();

    static NrvnPilotDeckMainWindow* instance_;

    QApplication* application_ = nullptr;
    MainWindowOptions options_;
    Qt::WindowStates savedState_ = Qt::WindowNoState;
    QRect savedGeometry_;
    bool ready_ = false;
    int frameTimer_ = 0;
    int statusTimer_ = 0;
    int keyPollTimer_ = 0;
    bool closing_ = false;
    bool viewInitialised_ = false;
    ArrowKeyDrive drive_;
    MainWindowPlugins plugins_;
    NrvnTopMenuWidget* topMenu_ = nullptr;
    NrvnWorkspaceWidget* workspace_ = nullptr;
    std::unique_ptr<MainWindowStatusBar> statusLabels_;
    NrvnRobotClientDataModelHolder robotData_;
    // No widget's layout: the command manager sets its geometry.
    std::unique_ptr<QVBoxLayout> mapToolbar_;
    QList<int> heldKeys_;
    // Told to forget this window when the window goes.
    boost::weak_ptr<RobotManager> robotManager_;
    // Owned; created on request, deleted when it closes.
    QPointer<NrvnMapEditorForm> mapEditor_;
    // Owned; created on request, deleted when it closes.
    QPointer<NrvnMultiFloorMapEditor> multiFloorEditor_;
    // Owned; created on request, deleted when it closes, refreshed every frame.
    QPointer<NrvnBaseHealthInfoForm> healthForm_;
    FloorMapCallback floorMapCallback_;
};

} // namespace vemo::kairon::pilot_deck
