// The map editor window: edits a private copy of one robot map (grid, walls,
// tracks, areas, points of interest, home docks, robot pose, origin) on its
// canvas through the tool manager, and reaches the robot only through its
// upload, download and pause buttons, which are off while that robot does not
// answer. Live mode follows the robot's laser scan every 200 ms, and draws none
// while the robot is gone, retried or silent; offline mode (a floor of a
// multi-floor map) has no timer and no robot buttons. Modal asks go through the
// prompt runner. GUI thread.
#pragma once

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/i_map_editor_tool_host.h"
#include "map_editor/map_editor_files.h"
#include "map_editor/map_editor_panels.h"
#include "map_editor/nrvn_map_editor_form_ui.h"
#include "map_editor/nrvn_map_editor_frm_cmd_mgr.h"
#include "map_editor/reserved_map_layers.h"

#include <boost/shared_ptr.hpp>
#include <QMainWindow>
#include <QPointF>

#include <memory>
#include <vector>

class QLabel;

namespace vemo::context {
class IContext;
}

namespace vemo::robot_platforms::objects {
class CompositeMap;
}

namespace vemo::kairon::pilot_deck {

class IMainWindowShell;
class IMapEditorLayerEditors;

class NrvnMapEditorForm : public QMainWindow, public IMapEditorToolHost {
    Q_OBJECT

public:
    // context null: the application's.
    NrvnMapEditorForm(IMainWindowShell* shell, QWidget* parent = nullptr,
                      boost::shared_ptr<context::IContext> context = {});
    ~NrvnMapEditorForm() override;

    // 0 on success; the caller deletes the form otherwise.
    int open(const NrvnRobotClientDataModel& source, bool live);
    // Per frame tick of the main window.
    void setControlFlags(int flags, bool force);
    void setLiveLaserScan(const std::vector<features::system_resource::LaserPoint>& points, const core::Pose& pose);

    robot_platforms::kairon::gui::NrvnMapEditorMapView& mapView() override { return *ui_.nrvnMapView; }
    NrvnRobotClientDataModel& editedModel() override { return *dataModel_; }
    void announceArtifactChanged() override { emit signalArtifactChanged(); }
    void requestMapOrigin(double x, double y) override { emit signalReqModifyMapOriginPoint(x, y); }
    void requestHomeDockPose(double x, double y, double yaw) override { emit signalReqModifyHomeDockPose(x, y, yaw); }
    void requestRobotPose(double x, double y, double yaw) override { emit signalReqModifyRobotPose(x, y, yaw); }

    NrvnMapEditorFrmCmdMgr& toolManager() { return toolManager_; }
    const NrvnMapEditorFormUi& ui() const { return ui_; }
    std::shared_ptr<NrvnRobotClientDataModel> dataModel() const { return dataModel_; }
    boost::shared_ptr<robot_platforms::objects::CompositeMap> resultMap() const { return resultMap_; }
    bool isLive() const { return liveMode_; }
    int liveTimerId() const { return liveTimerId_; }

    // For the tools.
    void showRobotPose() override;
    void showHomeDockPose() override;
    void showMapOrigin() override;
    void paintEraserStroke(const std::vector<QPointF>& points, int value, float radius) override;
    void updateButtonStates() { panels_.updateButtonStates(); }
    static QString areaTypeName(int usage) { return MapEditorPanels::areaTypeName(usage); }

    // The map files (MapEditorFiles). The text file holds the explore grid
    // only; the write replaces the file whole or leaves it.
    bool writeMapTextFile(const QString& path) { return files_.writeMapTextFile(path); }
    // On failure the edited data is unchanged and error tells why.
    bool readMapTextFile(const QString& path, QString& error) { return files_.readMapTextFile(path, error); }
    // Adds the layers the operator keeps to the reserved ones.
    void showResetMapLayersDialog() { reservedLayers_.ask(this); }
    boost::shared_ptr<robot_platforms::objects::CompositeMap> buildCompositeMap() const
    {
        return files_.buildCompositeMap();
    }
    bool saveCompositeMapFile(const QString& path, QString& error) { return files_.saveCompositeMapFile(path, error); }
    bool loadCompositeMapFile(const QString& path, QString& error) { return files_.loadCompositeMapFile(path, error); }
    // Grey RGB888 in a bitmap file, ARGB32 with alpha in a PNG file, whatever the name.
    bool exportMapImage(const QString& path, QString& error, QImage::Format format)
    {
        return files_.exportMapImage(path, error, format);
    }
    bool importMapImage(const QString& path, QString& error, double metresPerPixel)
    {
        return files_.importMapImage(path, error, metresPerPixel);
    }

signals:
    void signalReqModifyHomeDockPose(qreal x, qreal y, qreal yaw);
    void signalReqModifyRobotPose(qreal x, qreal y, qreal yaw);
    void signalReqModifyMapOriginPoint(qreal x, qreal y);
    void signalArtifactChanged();
    void signalElevatorAreaChanged();
    void signalPoiChanged();
    void signalRestrictedAreaChanged();

public slots:
    void onReqModifyHomeDockPose(qreal x, qreal y, qreal yaw);
    void onReqModifyRobotPose(qreal x, qreal y, qreal yaw);
    void onReqModifyMapOriginPoint(qreal x, qreal y);
    void onReqModifyHomeDockPoseByUiLineEdit();
    void onReqModifyRobotPoseByUiLineEdit();
    void onReqModifyMapOriginPointByUiLineEdit();
    void onArtifactChanged();
    void onRealPosOfMapView(QPointF position);
    void onMapViewZoomValueUpdated(int level);
    void onBtnDownloadFromKaironClicked();
    void onBtnUploadToKaironClicked();
    void onBtnUploadRobotPoseClicked();
    void onBtnUploadHomeDockPoseClicked();
    void onBtnInitHomeDockPoseClicked();
    void onBtnPauseMappingClicked();
    void onBtnPauseLocalizationClicked();
    void onBtnSaveToFileClicked();
    void onBtnLoadFromFileClicked();

    // The panels (MapEditorPanels).
    void onBtnCmdNormalModeClicked() { panels_.selectNormalMode(); }
    void onBtnCameraRotateClicked() { panels_.toggleTool(ui_.btnCameraRotate, MapEditorTool::CameraRotate); }
    void onBtnCameraTranslateClicked() { panels_.toggleTool(ui_.btnCameraTranslate, MapEditorTool::CameraTranslate); }
    void onBtnZoomOutClicked();
    void onBtnZoomInClicked();
    void onBtnEraseHomeDockClicked() { panels_.toggleTool(ui_.btnEraseHomeDock, MapEditorTool::EraseHomeDock); }
    void onBtnEraserWhiteClicked() { panels_.toggleTool(ui_.btnEraserWhite, MapEditorTool::EraserWhite); }
    void onBtnEraserGreyClicked() { panels_.toggleTool(ui_.btnEraserGrey, MapEditorTool::EraserGrey); }
    void onBtnEraserBlackClicked() { panels_.toggleTool(ui_.btnEraserBlack, MapEditorTool::EraserBlack); }
    void onBtnLineWallClicked() { panels_.toggleToolWithKind(ui_.btnLineWall, MapEditorTool::LineWall, 0); }
    void onBtnCurveWallClicked() { panels_.toggleTool(ui_.btnCurveWall, MapEditorTool::CurveWall); }
    void onBtnRectangleWallClicked()
    {
        panels_.toggleToolWithKind(ui_.btnRectangleWall, MapEditorTool::RectangleWall, 0);
    }
    void onBtnSelectWallClicked() { panels_.toggleToolWithKind(ui_.btnSelectWall, MapEditorTool::SelectWall, 0); }
    void onBtnMoveWallClicked() { panels_.toggleToolWithKind(ui_.btnMoveWall, MapEditorTool::MoveWall, 0); }
    void onBtnEraseWallClicked() { panels_.eraseSelectedWalls(); }
    void onBtnClearWallsClicked() { panels_.clearWalls(); }
    void onBtnLineTrackClicked() { panels_.toggleToolWithKind(ui_.btnLineTrack, MapEditorTool::LineTrack, 1); }
    void onBtnCurveTrackClicked() { panels_.toggleTool(ui_.btnCurveTrack, MapEditorTool::CurveTrack); }
    void onBtnSelectTrackClicked() { panels_.toggleToolWithKind(ui_.btnSelectTrack, MapEditorTool::SelectTrack, 1); }
    void onBtnMoveTrackClicked() { panels_.toggleToolWithKind(ui_.btnMoveTrack, MapEditorTool::MoveTrack, 1); }
    void onBtnEraseTrackClicked() { panels_.eraseSelectedTracks(); }
    void onBtnClearTracksClicked() { panels_.clearTracks(); }
    // Like Add: restarts the add tool with the new kind when it is on.
    void onRectTypeChanged(int) { onBtnRectAddClicked(); }
    void onBtnRectAddClicked() { panels_.toggleAreaTool(ui_.btnRectAdd, MapEditorTool::NewArea); }
    void onBtnRectSelectClicked() { panels_.toggleAreaTool(ui_.btnRectSelect, MapEditorTool::SelectArea); }
    void onBtnRectEditClicked() { panels_.editSelectedArea(); }
    void onBtnRectMoveClicked() { panels_.toggleAreaMove(); }
    void onBtnRectEraseClicked() { panels_.eraseSelectedAreas(); }
    void onBtnRectClearClicked() { panels_.clearAreas(); }
    void onBtnAddElevatorSchePointClicked(bool checked) { panels_.showElevatorPoints(checked); }
    void onBtnAddRestrictedPointClicked(bool checked) { panels_.showRestrictedPoints(checked); }
    void onBtnElevatorAreaChanged() { panels_.reloadElevatorPoints(); }
    void onBtnRestrictedAreaChanged() { panels_.reloadRestrictedPoints(); }
    // Off closes the docks.
    void elePointsDockClosed(bool on)
    {
        if (!on) panels_.closeElevatorDocks();
    }
    void restrictedPointsDockClosed(bool on)
    {
        if (!on) panels_.closeRestrictedDock();
    }
    void onFrontElevatorSchePointsChanged(QList<QPointF> points) { panels_.setElevatorPoints(false, points); }
    void onRearElevatorSchePointsChanged(QList<QPointF> points) { panels_.setElevatorPoints(true, points); }
    void onRestrictedSchedulingPointsChanged(QList<QPointF> points) { panels_.setRestrictedPoints(points); }
    void onBtnPoiAddClicked() { panels_.toggleTool(ui_.btnPoiAdd, MapEditorTool::AddPoi); }
    void onBtnPoiSelectClicked() { panels_.toggleTool(ui_.btnPoiSelect, MapEditorTool::SelectPoi); }
    void onBtnPoiEditClicked() { panels_.editSelectedPoi(); }
    void onBtnPoiEraseClicked() { panels_.eraseSelectedPois(); }
    void onBtnPoiClearClicked() { panels_.clearPois(); }
    void onBtnQueuePoiAddClicked() { panels_.toggleTool(ui_.btnQueuePoiAdd, MapEditorTool::AddQueuePoi); }

protected:
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectPanels();
    void syncFromModel();
    void showModelValues();
    void showHomeDockValues(const boost::optional<core::Pose>& pose);
    void refreshView();
    // The main window's scan into the edited copy, none while the robot does not answer.
    void followLiveScan();
    // After the edited data was replaced whole (a download or a file load).
    void showReplacedMap();

    IMainWindowShell* shell_;
    boost::shared_ptr<context::IContext> context_;
    boost::shared_ptr<IMapEditorLayerEditors> mapEditorViewService_;
    QLabel* zoomLabel_ = nullptr;
    NrvnMapEditorFormUi ui_;
    std::shared_ptr<NrvnRobotClientDataModel> dataModel_ = NrvnRobotClientDataModel::create();
    NrvnMapEditorFrmCmdMgr toolManager_;
    core::Pose liveScanPose_;
    std::vector<features::system_resource::LaserPoint> liveLaserPoints_;
    int liveTimerId_ = 0;
    ReservedMapLayers reservedLayers_;
    MapEditorFiles files_;
    MapEditorPanels panels_;
    bool liveMode_ = true;
    boost::shared_ptr<robot_platforms::objects::CompositeMap> resultMap_;
};

} // namespace vemo::kairon::pilot_deck
