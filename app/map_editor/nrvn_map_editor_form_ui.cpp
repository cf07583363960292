/*
 * Builds the map editor's main window in two passes. The first creates the canvas, the tool bar
 * with its tab pages, the docks and the status bar, and keeps them in members; the second arranges
 * those same widgets in layouts and hides the docks. The second pass therefore depends on the
 * first having run. Small helpers give buttons, pages and docks a common look. Each widget gets a
 * Qt parent that deletes it, so the members are plain pointers to use but not to delete. No
 * signals are connected here.
 */
#include "map_editor/nrvn_map_editor_form_ui.h"

#include "map_editor/map_editor_text.h"
#include "map_editor/nvrn_points_manager_widget.h"
#include "map_editor/nvrn_restricted_points_manager_widget.h"
#include "views/nrvn_map_editor_map_view.h"
#include "workspace/i_map_editor_layer_editors.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace vemo::kairon::pilot_deck {

namespace {

// The leading colon makes Qt read the file from the resources built into the program. A wrong file
// name is not reported; the button just shows no picture.
QIcon resourceIcon(const char* file)
{
    return QIcon(QString(":/NrvnPilotDeck/res/") + file);
}

// Makes a square button that lies on the canvas at a fixed place, outside any layout. Modes are
// checkable, one-time actions such as zooming are not.
QToolButton* viewButton(QWidget* parent, const char* name, QPoint at, const char* tip, const char* icon,
                        bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // Callers step by 50, which leaves a gap of 10: a button at 10 ends at 50 and the next starts
    // at 60.
    button->setGeometry(at.x(), at.y(), 40, 40);
    button->setIconSize(QSize(32, 32));
    button->setCursor(Qt::ArrowCursor);
    // A tool button shows only its icon by default, so this text stays out of sight.
    button->setText("...");
    button->setToolTip(mapEditorText(tip));
    button->setIcon(resourceIcon(icon));
    button->setCheckable(checkable);
    return button;
}

// Makes a button for a tab page; its place comes later from pageLayout. The checkable flag must
// match the slot: one that goes through toggleTool or toggleToolWithKind reads isChecked, and with
// a button that cannot be checked it would always fall back to normal mode.
QToolButton* toolButton(QWidget* page, const char* name, const char* caption, const char* icon, bool checkable)
{
    auto* button = new QToolButton(page);
    button->setObjectName(name);
    button->setText(mapEditorText(caption));
    button->setIcon(resourceIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setFixedHeight(48);
    button->setMinimumWidth(90);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setCheckable(checkable);
    return button;
}

// Adds an empty page at the end of the tabs, so the order of the calls is the order the user sees.
QWidget* page(QTabWidget* tabs, const char* name, const char* title)
{
    auto* widget = new QWidget(tabs);
    widget->setObjectName(name);
    tabs->addTab(widget, mapEditorText(title));
    return widget;
}

QLabel* centredLabel(QWidget* parent, const char* name, const char* caption)
{
    auto* label = new QLabel(mapEditorText(caption), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// No validator is set, so the slots receive whatever was typed and have to cope with text that is
// not a number.
QLineEdit* lineEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QGroupBox* groupBox(QWidget* parent, const char* name, const char* title, int minimumWidth)
{
    auto* box = new QGroupBox(mapEditorText(title), parent);
    box->setObjectName(name);
    // For a group box this places the title, not the contents.
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setMinimumWidth(minimumWidth);
    return box;
}

// Creates a dock on the right side and returns it. The inner widget comes back through the content
// reference, so this call has to come before the list that is put inside it.
QDockWidget* dock(QMainWindow* window, const char* name, const char* title, const char* contentName,
                  QWidget*& content, int contentWidth)
{
    auto* widget = new QDockWidget(mapEditorText(title), window);
    widget->setObjectName(name);
    widget->setAllowedAreas(Qt::RightDockWidgetArea);
    // Closing is the only feature allowed, so the user can neither drag the dock elsewhere nor
    // float it.
    widget->setFeatures(QDockWidget::DockWidgetClosable);
    widget->setMinimumSize(170, 200);
    widget->setAutoFillBackground(true);
    content = new QWidget(widget);
    content->setObjectName(contentName);
    content->setMinimumSize(contentWidth, 261);
    widget->setWidget(content);
    window->addDockWidget(Qt::RightDockWidgetArea, widget);
    return widget;
}

// Fills a dock's inner widget with a list. The type is a parameter because elevator and restricted
// points use different list classes; either must accept a parent widget in its constructor.
template <class List>
List* pointsList(QWidget* content, const char* name, int width)
{
    auto* list = new List(content);
    list->setObjectName(name);
    // The list is placed by hand, without a layout, so the width has to equal the contentWidth
    // given to dock: 161 for the elevator lists, 171 for the restricted one. The height matches
    // the 261 set there.
    list->setGeometry(0, 0, width, 261);
    list->setAlternatingRowColors(false);
    return list;
}

// A grid whose row 0 is a spacer one font-height tall.
QGridLayout* groupGrid(QGroupBox* box)
{
    auto* grid = new QGridLayout(box);
    // Keeps the fields clear of the group title, which is why callers place their widgets from row
    // 1 on.
    grid->addItem(new QSpacerItem(1, box->fontMetrics().height()), 0, 0);
    return grid;
}

// Lines the widgets up from left to right in the order given. The stretch takes the spare width at
// the end, so group boxes on the page are not pulled wide.
void pageLayout(QWidget* page, std::initializer_list<QWidget*> widgets, bool stretch)
{
    auto* layout = new QHBoxLayout(page);
    layout->setAlignment(Qt::AlignLeft);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    if (stretch) layout->addStretch();
}

} // namespace

// Creates the widgets and gives them names, captions and icons, but no final arrangement. The
// docks are still visible and the type selector is still empty when it returns.
void NrvnMapEditorFormUi::setupUi(QMainWindow* window, boost::shared_ptr<IMapEditorLayerEditors> viewService)
{
    window->setObjectName("NrvnMapEditorForm");
    window->resize(1265, 600);
    window->setMinimumSize(900, 600);
    window->setWindowTitle(mapEditorText("Norvane Map Editor"));
    window->setWindowIcon(resourceIcon("MapEditor.png"));

    centralWidget = new QWidget(window);
    centralWidget->setObjectName("centralWidget");
    // The service pointer is handed over here and must not be used further down.
    nrvnMapView = new robot_platforms::kairon::gui::NrvnMapEditorMapView(centralWidget, std::move(viewService));
    nrvnMapView->setObjectName("nrvnMapView");
    // Only a starting size: the layout made in setupLayouts takes over and lets the canvas fill
    // the window.
    nrvnMapView->setGeometry(1, 91, 891, 479);
    nrvnMapView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without tracking, Qt reports mouse moves only while a button is held down.
    nrvnMapView->setMouseTracking(true);
    nrvnMapView->setAutoFillBackground(false);
    nrvnMapView->setStyleSheet("background-color: rgb(48, 48, 48);");
    // The buttons are children of the canvas, so they float on top of it and move with it.
    btnCmdNormalMode = viewButton(nrvnMapView, "btnCmdNormalMode", {10, 10}, "Normal Mode", "NormalMode.png", true);
    btnZoomOut = viewButton(nrvnMapView, "btnZoomOut", {60, 10}, "Zoom Out", "ZoomOut.png", false);
    btnZoomIn = viewButton(nrvnMapView, "btnZoomIn", {110, 10}, "Zoom In", "ZoomIn.png", false);
    btnCameraRotate = viewButton(nrvnMapView, "btnCameraRotate", {10, 60}, "Rotate Camera", "CameraRotate.png", true);
    btnCameraTranslate =
        viewButton(nrvnMapView, "btnCameraTranslate", {10, 110}, "Translate Camera", "CameraTranslate.png", true);

    toolBar = new QToolBar(window);
    toolBar->setObjectName("toolBar");
    toolBar->setWindowTitle(mapEditorText("toolBar"));
    toolBar->setAllowedAreas(Qt::TopToolBarArea);
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    // The parent alone does not place the tabs in the bar; setupLayouts does that with addWidget.
    mapEditorTabWidget = new QTabWidget(toolBar);
    mapEditorTabWidget->setObjectName("mapEditorTabWidget");
    mapEditorTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mapEditorTabWidget->setMinimumHeight(90);
    mapEditorTabWidget->setStyleSheet(QString());

    tabOperation = page(mapEditorTabWidget, "tabOperation", "Operation");
    // The buttons of this page start a single action, so none of them is checkable.
    btnDownloadFromKairon =
        toolButton(tabOperation, "btnDownloadFromKairon", "Download from\nKairon", "DownloadMapFromKairon.png", false);
    btnUploadToKairon =
        toolButton(tabOperation, "btnUploadToKairon", "Upload to\nKairon", "UploadMapToKairon.png", false);
    btnSaveFile = toolButton(tabOperation, "btnSaveFile", "Save to\nFile", "SaveToFile.png", false);
    btnLoadFile = toolButton(tabOperation, "btnLoadFile", "Load from\nFile", "LoadFromFile.png", false);

    tabLocation = page(mapEditorTabWidget, "tabLocation", "Location");
    // Both pause buttons stay pressed while the pause is on; updateButtonStates releases them when
    // no robot is selected.
    btnPauseMapping = toolButton(tabLocation, "btnPauseMapping", "Pause\nMapping", "PauseMapping.png", true);
    btnPauseLocalization =
        toolButton(tabLocation, "btnPauseLocalization", "Pause\nLocalization", "PauseLocalization.png", true);
    btnUploadRobotPose =
        toolButton(tabLocation, "btnUploadRobotPose", "Upload\nRobot Pose", "UploadPoseToKairon.png", false);
    gbxRobotPose = groupBox(tabLocation, "gbxRobotPose", "Robot Pose", 180);
    lblRobotX = centredLabel(gbxRobotPose, "lblRobotX", "X");
    lblRobotY = centredLabel(gbxRobotPose, "lblRobotY", "Y");
    lblRobotYaw = centredLabel(gbxRobotPose, "lblRobotYaw", "Yaw");
    ledtRobotX = lineEdit(gbxRobotPose, "ledtRobotX");
    ledtRobotY = lineEdit(gbxRobotPose, "ledtRobotY");
    ledtRobotYaw = lineEdit(gbxRobotPose, "ledtRobotYaw");
    gbxMapLocation = groupBox(tabLocation, "gbxMapLocation", "Map Location", 220);
    lblMapLeftLowerX = centredLabel(gbxMapLocation, "lblMapLeftLowerX", "LeftX");
    lblMapLeftLowerY = centredLabel(gbxMapLocation, "lblMapLeftLowerY", "LowerY");
    lblMapOriginDX = centredLabel(gbxMapLocation, "lblMapOriginDX", "dX");
    lblMapOriginDY = centredLabel(gbxMapLocation, "lblMapOriginDY", "dY");
    ledtMapLeftLowerX = lineEdit(gbxMapLocation, "ledtMapLeftLowerX");
    ledtMapLeftLowerY = lineEdit(gbxMapLocation, "ledtMapLeftLowerY");
    ledtMapOriginDX = lineEdit(gbxMapLocation, "ledtMapOriginDX");
    ledtMapOriginDY = lineEdit(gbxMapLocation, "ledtMapOriginDY");
    // The two offsets are for display only, and connectPanels accordingly connects no edit slot to
    // them.
    ledtMapOriginDX->setReadOnly(true);
    ledtMapOriginDY->setReadOnly(true);

    tabHomeDock = page(mapEditorTabWidget, "tabHomeDock", "Home Dock");
    btnInitHomeDockPose = toolButton(tabHomeDock, "btnInitHomeDockPose", "Add\nHomeDock", "AddHome.png", false);
    btnUploadHomeDockPose = toolButton(tabHomeDock, "btnUploadHomeDockPose", "Upload\nHome Pose",
                                       "UploadHomeDockPoseToKairon.png", false);
    // Erasing a home dock is a tool that stays on, so this button is checkable, unlike the erase
    // buttons for walls, tracks, areas and POIs, which act at once on a selection.
    btnEraseHomeDock = toolButton(tabHomeDock, "btnEraseHomeDock", "Erase\nHomeDock", "remove_homedock.png", true);
    gbxHomeDockPose = groupBox(tabHomeDock, "gbxHomeDockPose", "Home Dock Pose", 180);
    lblHomeDockX = centredLabel(gbxHomeDockPose, "lblHomeDockX", "X");
    lblHomeDockY = centredLabel(gbxHomeDockPose, "lblHomeDockY", "Y");
    lblHomeDockYaw = centredLabel(gbxHomeDockPose, "lblHomeDockYaw", "Yaw");
    ledtHomeDockX = lineEdit(gbxHomeDockPose, "ledtHomeDockX");
    ledtHomeDockY = lineEdit(gbxHomeDockPose, "ledtHomeDockY");
    ledtHomeDockYaw = lineEdit(gbxHomeDockPose, "ledtHomeDockYaw");

    tabEraser = page(mapEditorTabWidget, "tabEraser", "Eraser");
    // The erasers are three separate tools, one for each shade, and each is switched through
    // toggleTool.
    btnEraserWhite = toolButton(tabEraser, "btnEraserWhite", "White Eraser", "MapEraser_White.png", true);
    btnEraserGrey = toolButton(tabEraser, "btnEraserGrey", "Grey Eraser", "MapEraser_Gray.png", true);
    btnEraserBlack = toolButton(tabEraser, "btnEraserBlack", "Black Eraser", "MapEraser_Black.png", true);

    tabVirtualWall = page(mapEditorTabWidget, "tabVirtualWall", "Virtual Wall");
    btnLineWall = toolButton(tabVirtualWall, "btnLineWall", "Draw\nLine Wall", "DrawLine.png", true);
    btnCurveWall = toolButton(tabVirtualWall, "btnCurveWall", "Draw\nCurve Wall", "DrawCurve.png", true);
    btnRectangleWall =
        toolButton(tabVirtualWall, "btnRectangleWall", "Draw\nRectangle Wall", "DrawRectangle.png", true);
    btnSelectWall = toolButton(tabVirtualWall, "btnSelectWall", "Select\nWall", "SelectLine.png", true);
    btnMoveWall = toolButton(tabVirtualWall, "btnMoveWall", "Move\nWall", "MoveLine.png", true);
    // Erase and Clear act once and go back to normal mode, so they are not checkable, while the
    // drawing, select and move buttons before them are.
    btnEraseWall = toolButton(tabVirtualWall, "btnEraseWall", "Erase\nWall", "EraseWall.png", false);
    btnClearWalls = toolButton(tabVirtualWall, "btnClearWalls", "Clear\nWalls", "ClearWalls.png", false);

    tabVirtualTrack = page(mapEditorTabWidget, "tabVirtualTrack", "Virtual Track");
    // The track page shares its pictures with the wall page, so changing one of those image files
    // alters both.
    btnLineTrack = toolButton(tabVirtualTrack, "btnLineTrack", "Draw\nLine Track", "DrawLine.png", true);
    btnCurveTrack = toolButton(tabVirtualTrack, "btnCurveTrack", "Draw\nCurve Track", "DrawCurve.png", true);
    btnSelectTrack = toolButton(tabVirtualTrack, "btnSelectTrack", "Select\nTrack", "SelectLine.png", true);
    btnMoveTrack = toolButton(tabVirtualTrack, "btnMoveTrack", "Move\nTrack", "MoveLine.png", true);
    btnEraseTrack = toolButton(tabVirtualTrack, "btnEraseTrack", "Erase\nTrack", "EraseWall.png", false);
    btnClearTracks = toolButton(tabVirtualTrack, "btnClearTracks", "Clear\nTracks", "ClearWalls.png", false);

    tabRectangleArea = page(mapEditorTabWidget, "tabRectangleArea", "Rectangle Area");
    // The escape is a full-width colon and belongs to the text handed to mapEditorText; an ASCII
    // colon would make it a different text.
    lblType = new QLabel(mapEditorText("Type\uff1a"), tabRectangleArea);
    lblType->setObjectName("lblType");
    lblType->setStyleSheet("QLabel { background-color : rgb(64, 64, 64); }");
    // Left empty here; fillAreaTypeSelector adds the types, since they depend on the layer editors
    // and on live mode.
    cmbBoxType = new QComboBox(tabRectangleArea);
    cmbBoxType->setObjectName("cmbBoxType");
    cmbBoxType->setFixedSize(120, 30);
    cmbBoxType->setStyleSheet("QComboBox { background-color : rgb(38, 38, 38); }");
    btnRectAdd = toolButton(tabRectangleArea, "btnRectAdd", "Add", "DrawRectangle.png", true);
    btnRectSelect = toolButton(tabRectangleArea, "btnRectSelect", "Select", "SelectLine.png", true);
    btnRectEdit = toolButton(tabRectangleArea, "btnRectEdit", "Edit", "EditRect.png", false);
    btnRectMove = toolButton(tabRectangleArea, "btnRectMove", "Move", "MoveLine.png", true);
    btnRectErase = toolButton(tabRectangleArea, "btnRectErase", "Erase", "EraseWall.png", false);
    btnRectClear = toolButton(tabRectangleArea, "btnRectClear", "Clear", "ClearWalls.png", false);
    // This button and the next are created as plain buttons and become checkable only at the end
    // of setupLayouts.
    btnElePoints = toolButton(tabRectangleArea, "btnElePoints", "Elevator\nPoints", "SchedulingPoint.png", false);
    btnRestrictedPoints =
        toolButton(tabRectangleArea, "btnRestrictedPoints", "Scheduling\nPoints", "RestrictedPoint.png", false);

    tabMapPoint = page(mapEditorTabWidget, "tabMapPoint", "POI");
    btnPoiAdd = toolButton(tabMapPoint, "btnPoiAdd", "Add", "create_poi.png", true);
    btnPoiSelect = toolButton(tabMapPoint, "btnPoiSelect", "Select", "SelectLine.png", true);
    btnPoiEdit = toolButton(tabMapPoint, "btnPoiEdit", "Edit", "edit_poi.png", false);
    btnPoiErase = toolButton(tabMapPoint, "btnPoiErase", "Erase", "erase_poi.png", false);
    btnPoiClear = toolButton(tabMapPoint, "btnPoiClear", "Clear", "clear_poi.png", false);
    // Checkable like Add, because placing a queue POI is a tool of its own.
    btnQueuePoiAdd = toolButton(tabMapPoint, "btnQueuePoiAdd", "Create Queue POI", "create_poi.png", true);
    mapEditorTabWidget->setCurrentIndex(0);

    // The call sets frontEleSchePointsWidget, which the next statement uses as the parent of the
    // list. The other two docks follow the same order.
    frontEleSchePointsDock = dock(window, "frontEleSchePointsDock", "Front Elevator Points",
                                  "frontEleSchePointsWidget", frontEleSchePointsWidget, 161);
    frontElePointsListWidget =
        pointsList<NvrnPointsManagerWidget>(frontEleSchePointsWidget, "frontElePointsListWidget", 161);
    rearEleSchePointsDock =
        dock(window, "rearEleSchePointsDock", "Rear Elevator Points", "rearEleSchePoints", rearEleSchePoints, 161);
    rearElePointsListWidget = pointsList<NvrnPointsManagerWidget>(rearEleSchePoints, "rearElePointsListWidget", 161);
    restrictedSchedulingPointsDock = dock(window, "restrictedSchedulingPointsDock", "Scheduling Points",
                                          "restrictedSchedulingPointsWidget", restrictedSchedulingPointsWidget, 171);
    restrictedSchedulingPointsListWidget = pointsList<NvrnRestrictedPointsManagerWidget>(
        restrictedSchedulingPointsWidget, "restrictedSchedulingPointsListWidget", 171);

    statusBar = new QStatusBar(window);
    statusBar->setObjectName("statusBar");
    window->setStatusBar(statusBar);
}

// Arranges what setupUi created. Call it once: a widget that already has a layout does not accept
// a second one.
void NrvnMapEditorFormUi::setupLayouts(QMainWindow* window)
{
    // The canvas fills the central widget.
    auto* central = new QHBoxLayout(centralWidget);
    // Without this the style's default margins would leave a border around the canvas.
    central->setContentsMargins(0, 0, 0, 0);
    central->addWidget(nrvnMapView);
    window->setCentralWidget(centralWidget);
    toolBar->addWidget(mapEditorTabWidget);
    pageLayout(tabOperation, {btnDownloadFromKairon, btnUploadToKairon, btnSaveFile, btnLoadFile}, false);
    // This page and the home dock page end in group boxes, so they ask for the stretch; the others
    // hold buttons of limited width and do without.
    pageLayout(tabLocation, {btnPauseMapping, btnPauseLocalization, btnUploadRobotPose, gbxRobotPose, gbxMapLocation},
               true);
    pageLayout(tabHomeDock, {btnInitHomeDockPose, btnUploadHomeDockPose, btnEraseHomeDock, gbxHomeDockPose}, true);
    pageLayout(tabEraser, {btnEraserWhite, btnEraserGrey, btnEraserBlack}, false);
    pageLayout(tabVirtualWall,
               {btnLineWall, btnCurveWall, btnRectangleWall, btnSelectWall, btnMoveWall, btnEraseWall, btnClearWalls},
               false);
    pageLayout(tabVirtualTrack,
               {btnLineTrack, btnCurveTrack, btnSelectTrack, btnMoveTrack, btnEraseTrack, btnClearTracks}, false);
    // Both points buttons get a place, but once updateButtonStates has run at most one is visible,
    // depending on the selected type.
    pageLayout(tabRectangleArea,
               {lblType, cmbBoxType, btnRectAdd, btnRectSelect, btnRectEdit, btnRectMove, btnRectErase, btnRectClear,
                btnElePoints, btnRestrictedPoints},
               false);
    pageLayout(tabMapPoint, {btnPoiAdd, btnPoiSelect, btnPoiEdit, btnPoiErase, btnPoiClear, btnQueuePoiAdd}, false);

    // X and Y sit beside their fields, while the yaw label stands above its field in the third
    // column. This fits three values into two rows.
    auto* robot = groupGrid(gbxRobotPose);
    robot->addWidget(lblRobotX, 1, 0);
    robot->addWidget(ledtRobotX, 1, 1);
    robot->addWidget(lblRobotYaw, 1, 2);
    robot->addWidget(lblRobotY, 2, 0);
    robot->addWidget(ledtRobotY, 2, 1);
    robot->addWidget(ledtRobotYaw, 2, 2);
    // Two label and field pairs in each row: the editable corner on the left, the read-only offset
    // on the right, with x in the first row and y in the second.
    auto* location = groupGrid(gbxMapLocation);
    location->addWidget(lblMapLeftLowerX, 1, 0);
    location->addWidget(ledtMapLeftLowerX, 1, 1);
    location->addWidget(lblMapOriginDX, 1, 2);
    location->addWidget(ledtMapOriginDX, 1, 3);
    location->addWidget(lblMapLeftLowerY, 2, 0);
    location->addWidget(ledtMapLeftLowerY, 2, 1);
    location->addWidget(lblMapOriginDY, 2, 2);
    location->addWidget(ledtMapOriginDY, 2, 3);
    auto* dockPose = groupGrid(gbxHomeDockPose);
    dockPose->addWidget(lblHomeDockX, 1, 0);
    dockPose->addWidget(ledtHomeDockX, 1, 1);
    dockPose->addWidget(lblHomeDockYaw, 1, 2);
    dockPose->addWidget(lblHomeDockY, 2, 0);
    dockPose->addWidget(ledtHomeDockY, 2, 1);
    dockPose->addWidget(ledtHomeDockYaw, 2, 2);

    // The slots of these buttons open the docks only when clicked carries true. A button that is
    // not checkable always sends false, so without these lines the docks would never open.
    btnElePoints->setCheckable(true);
    btnRestrictedPoints->setCheckable(true);
    // Docks added to a window appear along with it, so they are hidden until the user opens them
    // with a points button.
    frontEleSchePointsDock->hide();
    rearEleSchePointsDock->hide();
    restrictedSchedulingPointsDock->hide();
}

} // namespace vemo::kairon::pilot_deck
