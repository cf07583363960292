// The map editor window's side panels: the tool pages (their tool buttons,
// the area-type selector and the one-shot buttons for walls, tracks, areas and
// points of interest), the scheduling-point docks, and the rule that enables,
// shows and hides the buttons after every change. The window owns them, wires
// its buttons to its own slots and answers those through them; the panels
// announce the edits they make. GUI thread.
#pragma once

#include "views/map_editor_tool.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>

class QToolButton;
class QWidget;

namespace vemo::kairon::pilot_deck {

class IMainWindowShell;
class IMapEditorLayerEditors;
class NrvnMapEditorFrmCmdMgr;
class NrvnRobotClientDataModel;
struct NrvnMapEditorFormUi;

class MapEditorPanels : public QObject {
    Q_OBJECT

public:
    // editors null: no area or POI editor; shell null: never a robot selected;
    // window parents the asks.
    MapEditorPanels(const NrvnMapEditorFormUi& ui, NrvnMapEditorFrmCmdMgr& tools, NrvnRobotClientDataModel& model,
                    IMapEditorLayerEditors* editors, IMainWindowShell* shell, QWidget& window);

    static QString areaTypeName(int usage);

    // Keeps the mode for the buttons and offers its area kinds in the
    // selector: offline editing has neither elevator nor restricted areas.
    void open(bool live);
    void updateButtonStates();
    // Download, uploads and pauses only while the robot answers.
    void updateRobotButtons();

    // A checked tool button starts its tool, an unchecked one tool 1.
    void toggleTool(QToolButton* button, MapEditorTool tool);
    void toggleToolWithKind(QToolButton* button, MapEditorTool tool, int kind);
    // The same with the kind the area-type selector shows.
    void toggleAreaTool(QToolButton* button, MapEditorTool tool);
    // Moving areas also closes the scheduling-point docks of their kind.
    void toggleAreaMove();
    void selectNormalMode();
    // Tool 1, then the buttons and the canvas anew.
    void backToNormalMode();

    void eraseSelectedWalls();
    void eraseSelectedTracks();
    void clearWalls();
    void clearTracks();
    void eraseSelectedAreas();
    // Only the areas of the selector's kind.
    void clearAreas();
    // The one selected area in its editor's dialog.
    void editSelectedArea();
    // The first selected point of interest in its editor's dialog; a new name
    // that another one has already is refused in a warning.
    void editSelectedPoi();
    void eraseSelectedPois();
    void clearPois();

    // Checked shows the docks of the one selected area, when its lists take it.
    void showElevatorPoints(bool checked);
    void showRestrictedPoints(bool checked);
    // Open docks load the edited area again.
    void reloadElevatorPoints();
    void reloadRestrictedPoints();
    void closeElevatorDocks();
    void closeRestrictedDock();
    // The docks' lists, as the selected area's scheduling points.
    void setElevatorPoints(bool rear, const QList<QPointF>& points);
    void setRestrictedPoints(const QList<QPointF>& points);

signals:
    void artifactChanged();
    void elevatorAreaChanged();
    void restrictedAreaChanged();

private:
    // The usage in the selector's current item; 0 when it has none.
    int currentAreaUsage() const;
    void fillAreaTypeSelector();
    void refreshView();

    const NrvnMapEditorFormUi& ui_;
    NrvnMapEditorFrmCmdMgr& tools_;
    NrvnRobotClientDataModel& model_;
    IMapEditorLayerEditors* const editors_;
    IMainWindowShell* const shell_;
    QWidget& window_;
    bool live_ = true;
};

} // namespace vemo::kairon::pilot_deck
