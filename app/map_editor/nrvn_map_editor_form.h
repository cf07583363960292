// The map editor window: edits a private copy of one robot map (grid, walls,
// tracks, areas, points of interest, home docks, robot pose, origin) on its
// canvas through the tool manager, and reaches the robot only through its
// upload, download and pause buttons. Live mode follows the robot's laser scan
// every 200 ms; offline mode (a floor of a multi-floor map) has no timer and no
// robot buttons. Modal asks go through the prompt runner. GUI thread.
#pragma once

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "map_editor/i_map_editor_tool_host.h"
#include "map_editor/map_editor_files.h"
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
    void updateButtonStates();
    static QString areaTypeName(int usage);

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
    // Grey RGB888 for bitmaps, ARGB32 with alpha for PNG; the file format follows the suffix.
    bool exportMapImage(const QString& path, QString& error, bool withAlpha)
    {
        return files_.exportMapImage(path, error, withAlpha);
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

    // The panels (nrvn_map_editor_form_panels.cpp).
    void onBtnCmdNormalModeClicked();
    void onBtnCameraRotateClicked();
    void onBtnCameraTranslateClicked();
    void onBtnZoomOutClicked();
    void onBtnZoomInClicked();
    void onBtnEraseHomeDockClicked();
    void onBtnEraserWhiteClicked();
    void onBtnEraserGreyClicked();
    void onBtnEraserBlackClicked();
    void onBtnLineWallClicked();
    void onBtnCurveWallClicked();
    void onBtnRectangleWallClicked();
    void onBtnSelectWallClicked();
    void onBtnMoveWallClicked();
    void onBtnEraseWallClicked();
    void onBtnClearWallsClicked();
    void onBtnLineTrackClicked();
    void onBtnCurveTrackClicked();
    void onBtnSelectTrackClicked();
    void onBtnMoveTrackClicked();
    void onBtnEraseTrackClicked();
    void onBtnClearTracksClicked();
    void onRectTypeChanged(int index);
    void onBtnRectAddClicked();
    void onBtnRectSelectClicked();
    void onBtnRectEditClicked();
    void onBtnRectMoveClicked();
    void onBtnRectEraseClicked();
    void onBtnRectClearClicked();
    void onBtnAddElevatorSchePointClicked(bool checked);
    void onBtnAddRestrictedPointClicked(bool checked);
    void onBtnElevatorAreaChanged();
    void onBtnRestrictedAreaChanged();
    void elePointsDockClosed(bool on);
    void restrictedPointsDockClosed(bool on);
    void onFrontElevatorSchePointsChanged(QList<QPointF> points);
    void onRearElevatorSchePointsChanged(QList<QPointF> points);
    void onRestrictedSchedulingPointsChanged(QList<QPointF> points);
    void onBtnPoiAddClicked();
    void onBtnPoiSelectClicked();
    void onBtnPoiEditClicked();
    void onBtnPoiEraseClicked();
    void onBtnPoiClearClicked();
    void onBtnQueuePoiAddClicked();

protected:
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectPanels();
    void fillAreaTypeSelector();
    int currentAreaUsage() const;
    void syncFromModel();
    void showModelValues();
    void showHomeDockValues(const boost::optional<core::Pose>& pose);
    void refreshView();
    void backToNormalMode();
    // A checked tool button starts its tool, an unchecked one tool 1.
    void toggleTool(QAbstractButton* button, MapEditorTool tool);
    void toggleToolWithKind(QAbstractButton* button, MapEditorTool tool, int kind);
    bool robotConnected() const;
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
    bool liveMode_ = true;
    boost::shared_ptr<robot_platforms::objects::CompositeMap> resultMap_;
};

} // namespace vemo::kairon::pilot_deck
