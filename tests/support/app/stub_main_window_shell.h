// The main window's seam for workspace, workmode, command and facade tests:
// real widgets laid out as the main window lays them out (a QMainWindow, the
// top menu's tab widget, the workspace tab widget with a map-view page and the
// floating map-toolbar layout over it), while the move-options dialog answers
// from a script without showing anything and every dialog run and health-form
// request is counted. Full screen is a flag; the map editors, dialogs and
// panel factories are journalled, the panels being plain widgets. For the map
// editor it hands out the selected robot, its controller and the live data
// model the test sets, two small style sheets, and counts the editor's closes.
// Nothing is shown until the test shows mainWindow().
// GUI thread.
#pragma once

#include "host_api/controller/i_robot_controller.h"
#include "host_api/services/i_robot.h"
#include "workspace/i_main_window_shell.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class StubMainWindowShell : public IMainWindowShell {
public:
    using MoveOptions = features::motion_planner::MoveOptions;
    using DeviceInfo = robot_platforms::kairon::ctrl::ControllerDeviceInfo;

    StubMainWindowShell();
    ~StubMainWindowShell() override;

    boost::optional<MoveOptions> runMoveOptionsDialog(const DeviceInfo& device) override
    {
        dialogDevices_.push_back(device);
        return moveOptions_;
    }
    void showBaseHealthInfoForm() override { ++healthForms_; }
    boost::optional<QString> runHomeDockDialog() override
    {
        ++homeDockDialogs_;
        return homeDockName_;
    }

    QWidget* createCategoryPage(const QString& title) override;
    QTabWidget* topMenuWidget() override { return topMenu_; }
    QVBoxLayout* mapToolbarLayout() override { return toolbar_.get(); }
    QWidget* mapToolbarParent() override { return workspace_; }
    QTabWidget* workspaceTabWidget() override { return tabs_; }
    QWidget* mapViewPage() override { return mapView_; }
    void addWorkspaceTab(QWidget* widget, const QString& title) override;
    QMainWindow* mainWindow() override { return &window_; }
    IWorkspaceView* workspaceMapView() override { return mapViewPort_; }
    void toggleFullScreen() override
    {
        fullScreen_ = !fullScreen_;
        calls_.push_back("toggleFullScreen");
    }
    bool isFullScreen() override { return fullScreen_; }
    void showMapEditor() override { calls_.push_back("showMapEditor"); }
    void showMultiFloorMapEditor() override { calls_.push_back("showMultiFloorMapEditor"); }
    void runAboutDialog() override { calls_.push_back("runAboutDialog"); }
    void runPluginManagerDialog() override { calls_.push_back("runPluginManagerDialog"); }
    void runReleaseNotesDialog() override { calls_.push_back("runReleaseNotesDialog"); }
    void runLanguageDialog() override { calls_.push_back("runLanguageDialog"); }
    // Plain widgets standing in for the panels.
    QWidget* createLayerSettingWidget(QWidget* parent) override;
    QWidget* createRobotSpeedWidget() override;

    void setWorkspaceMapView(IWorkspaceView* view) { mapViewPort_ = view; }
    // "showMapEditor", "runAboutDialog", "createLayerSettingWidget", … in call order.
    const std::vector<std::string>& calls() const { return calls_; }
    boost::shared_ptr<IRobot> selectedRobot() override { return robot_; }
    std::shared_ptr<IRobotController> selectedRobotController() override { return controller_; }
    NrvnRobotClientDataModel* liveDataModel() override { return liveModel_; }
    QString mapViewStyleSheet() override;
    QString categoryTabsStyleSheet() override;
    void mapEditorClosed() override { ++editorCloses_; }
    // Keeps the floor's data and the callback until the test finishes the edit.
    void editFloorMap(const NrvnRobotClientDataModel& floor, FloorMapCallback callback) override
    {
        calls_.push_back("editFloorMap");
        editedFloor_ = &floor;
        floorCallback_ = std::move(callback);
    }
    void multiFloorMapEditorClosed() override { calls_.push_back("multiFloorMapEditorClosed"); }

    void selectRobot(boost::shared_ptr<IRobot> robot, std::shared_ptr<IRobotController> controller)
    {
        robot_ = std::move(robot);
        controller_ = std::move(controller);
    }
    void setLiveDataModel(NrvnRobotClientDataModel* model) { liveModel_ = model; }
    int editorCloses() const { return editorCloses_; }
    // The floor data the last editFloorMap opened; null before.
    const NrvnRobotClientDataModel* editedFloor() const { return editedFloor_; }
    // Closes the floor's form as the main window does: the callback gets the
    // form's data and map (null: closed without saving). False without a pending edit.
    bool finishFloorEdit(const std::shared_ptr<NrvnRobotClientDataModel>& model,
                         const boost::shared_ptr<robot_platforms::objects::CompositeMap>& map);

    // None (the default): the dialog is cancelled.
    void answerMoveOptions(boost::optional<MoveOptions> options) { moveOptions_ = std::move(options); }
    // The device record of each dialog run, in order.
    const std::vector<DeviceInfo>& dialogDevices() const { return dialogDevices_; }
    int healthForms() const { return healthForms_; }
    // None (the default): the home-dock dialog is cancelled.
    void answerHomeDockName(boost::optional<QString> name) { homeDockName_ = std::move(name); }
    int homeDockDialogs() const { return homeDockDialogs_; }

private:
    boost::optional<MoveOptions> moveOptions_;
    std::vector<DeviceInfo> dialogDevices_;
    int healthForms_ = 0;
    boost::optional<QString> homeDockName_;
    int homeDockDialogs_ = 0;
    IWorkspaceView* mapViewPort_ = nullptr;
    bool fullScreen_ = false;
    std::vector<std::string> calls_;
    boost::shared_ptr<IRobot> robot_;
    std::shared_ptr<IRobotController> controller_;
    NrvnRobotClientDataModel* liveModel_ = nullptr;
    int editorCloses_ = 0;
    const NrvnRobotClientDataModel* editedFloor_ = nullptr;
    FloorMapCallback floorCallback_;

    // Owns every widget below.
    QMainWindow window_;
    QTabWidget* topMenu_ = nullptr;
    QWidget* workspace_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* mapView_ = nullptr;
    // No widget's layout: the command manager sets its geometry.
    std::unique_ptr<QVBoxLayout> toolbar_;
};

} // namespace vemo::kairon::pilot_deck::test
