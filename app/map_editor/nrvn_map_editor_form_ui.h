// Every child widget of the map editor window, built in code with the object
// names, texts (context "NrvnMapEditorForm"), icons and fixed geometry of the
// window's layout; setupLayouts arranges the pages. GUI thread.
#pragma once

#include <boost/shared_ptr.hpp>

// The Qt classes are only forward-declared because the struct holds nothing but pointers to them.
// Code that calls a method on one of these widgets must include that widget's own Qt header.
class QComboBox;
class QDockWidget;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace vemo::robot_platforms::kairon::gui {
// The map view belongs to another namespace than the form, so its declaration needs a block of its
// own; declared inside pilot_deck it would name a different class.
class NrvnMapEditorMapView;
}

namespace vemo::kairon::pilot_deck {

// Named here only as the template argument of a shared_ptr parameter, for which an incomplete type
// is enough.
class IMapEditorLayerEditors;
class NvrnPointsManagerWidget;
class NvrnRestrictedPointsManagerWidget;

// Each widget member is a raw pointer that starts null, so none may be used before the setup code
// has filled it. The struct has no destructor of its own: destroying it deletes no widget, and a
// copy would point to the same widgets.
struct NrvnMapEditorFormUi {
    // Builds the widgets into window; view buttons float over the canvas.
    void setupUi(QMainWindow* window, boost::shared_ptr<IMapEditorLayerEditors> viewService);
    // Page layouts, group-box grids and the hidden docks.
    void setupLayouts(QMainWindow* window);

    QWidget* centralWidget = nullptr;
    robot_platforms::kairon::gui::NrvnMapEditorMapView* nrvnMapView = nullptr;
    // Camera rotation and translation have tools of the same names in makeTool, while zooming has
    // no case there.
    QToolButton* btnCmdNormalMode = nullptr;
    QToolButton* btnZoomOut = nullptr;
    QToolButton* btnZoomIn = nullptr;
    QToolButton* btnCameraRotate = nullptr;
    QToolButton* btnCameraTranslate = nullptr;
    QToolBar* toolBar = nullptr;
    QTabWidget* mapEditorTabWidget = nullptr;

    QWidget* tabOperation = nullptr;
    QToolButton* btnDownloadFromKairon = nullptr;
    QToolButton* btnUploadToKairon = nullptr;
    QToolButton* btnSaveFile = nullptr;
    QToolButton* btnLoadFile = nullptr;

    QWidget* tabLocation = nullptr;
    QToolButton* btnPauseMapping = nullptr;
    QToolButton* btnPauseLocalization = nullptr;
    QToolButton* btnUploadRobotPose = nullptr;
    QGroupBox* gbxRobotPose = nullptr;
    // Each label has a line edit of the same suffix. The edits hold text, so a pose has to be
    // converted to and from numbers at this border.
    QLabel* lblRobotX = nullptr;
    QLabel* lblRobotY = nullptr;
    QLabel* lblRobotYaw = nullptr;
    QLineEdit* ledtRobotX = nullptr;
    QLineEdit* ledtRobotY = nullptr;
    QLineEdit* ledtRobotYaw = nullptr;
    QGroupBox* gbxMapLocation = nullptr;
    // Four label and edit pairs again: the lower left corner as X and Y, the origin as the
    // differences DX and DY.
    QLabel* lblMapLeftLowerX = nullptr;
    QLabel* lblMapLeftLowerY = nullptr;
    QLabel* lblMapOriginDX = nullptr;
    QLabel* lblMapOriginDY = nullptr;
    QLineEdit* ledtMapLeftLowerX = nullptr;
    QLineEdit* ledtMapLeftLowerY = nullptr;
    QLineEdit* ledtMapOriginDX = nullptr;
    QLineEdit* ledtMapOriginDY = nullptr;

    QWidget* tabHomeDock = nullptr;
    QToolButton* btnInitHomeDockPose = nullptr;
    QToolButton* btnUploadHomeDockPose = nullptr;
    QToolButton* btnEraseHomeDock = nullptr;
    QGroupBox* gbxHomeDockPose = nullptr;
    QLabel* lblHomeDockX = nullptr;
    QLabel* lblHomeDockY = nullptr;
    QLabel* lblHomeDockYaw = nullptr;
    QLineEdit* ledtHomeDockX = nullptr;
    QLineEdit* ledtHomeDockY = nullptr;
    QLineEdit* ledtHomeDockYaw = nullptr;

    QWidget* tabEraser = nullptr;
    // The three names match the eraser tools, which makeTool builds with the values 127, 0 and
    // -128.
    QToolButton* btnEraserWhite = nullptr;
    QToolButton* btnEraserGrey = nullptr;
    QToolButton* btnEraserBlack = nullptr;

    QWidget* tabVirtualWall = nullptr;
    // Drawing, selecting and moving walls have tools of matching names in makeTool. Erasing and
    // clearing have no case there; the manager offers eraseSelectedWalls as a direct call instead.
    QToolButton* btnLineWall = nullptr;
    QToolButton* btnCurveWall = nullptr;
    QToolButton* btnRectangleWall = nullptr;
    QToolButton* btnSelectWall = nullptr;
    QToolButton* btnMoveWall = nullptr;
    QToolButton* btnEraseWall = nullptr;
    QToolButton* btnClearWalls = nullptr;

    QWidget* tabVirtualTrack = nullptr;
    // The same set as for walls, without a rectangle.
    QToolButton* btnLineTrack = nullptr;
    QToolButton* btnCurveTrack = nullptr;
    QToolButton* btnSelectTrack = nullptr;
    QToolButton* btnMoveTrack = nullptr;
    QToolButton* btnEraseTrack = nullptr;
    QToolButton* btnClearTracks = nullptr;

    QWidget* tabRectangleArea = nullptr;
    QLabel* lblType = nullptr;
    QComboBox* cmbBoxType = nullptr;
    QToolButton* btnRectAdd = nullptr;
    QToolButton* btnRectSelect = nullptr;
    QToolButton* btnRectEdit = nullptr;
    QToolButton* btnRectMove = nullptr;
    QToolButton* btnRectErase = nullptr;
    QToolButton* btnRectClear = nullptr;
    QToolButton* btnElePoints = nullptr;
    QToolButton* btnRestrictedPoints = nullptr;

    QWidget* tabMapPoint = nullptr;
    // Unlike walls and tracks, points have an erase tool, ErasePoi, in makeTool.
    QToolButton* btnPoiAdd = nullptr;
    QToolButton* btnPoiSelect = nullptr;
    QToolButton* btnPoiEdit = nullptr;
    QToolButton* btnPoiErase = nullptr;
    QToolButton* btnPoiClear = nullptr;
    QToolButton* btnQueuePoiAdd = nullptr;

    // Three docks follow, each with a plain container widget and a points list. Front and rear use
    // the same list class; the restricted points have their own.
    QDockWidget* frontEleSchePointsDock = nullptr;
    QWidget* frontEleSchePointsWidget = nullptr;
    NvrnPointsManagerWidget* frontElePointsListWidget = nullptr;
    QDockWidget* rearEleSchePointsDock = nullptr;
    QWidget* rearEleSchePoints = nullptr;
    NvrnPointsManagerWidget* rearElePointsListWidget = nullptr;
    QDockWidget* restrictedSchedulingPointsDock = nullptr;
    QWidget* restrictedSchedulingPointsWidget = nullptr;
    NvrnRestrictedPointsManagerWidget* restrictedSchedulingPointsListWidget = nullptr;

    QStatusBar* statusBar = nullptr;
};

} // namespace vemo::kairon::pilot_deck
