// The multi-floor map editor window: puts single-floor maps together into one
// multi-floor set, one tab per floor (a 2D view with the floor's elevator
// marks), one default floor that defines the common frame and, for every
// other floor, a transform into it. Its aligner ties each floor to the
// default floor; its file actions add, replace and save floors and save and
// load the set as one ".nvcmx" composite file. Floors are edited in the map
// editor form through the main window's shell; every ask goes through the
// prompt runner. The main window creates it and deletes it when it closes.
// GUI thread.
#pragma once

#include "map_editor/floor_map_entry.h"
#include "map_editor/map_transform_tool.h"
#include "map_editor/multi_floor_aligner.h"
#include "map_editor/multi_floor_files.h"
#include "map_editor/multi_floor_set.h"
#include "map_editor/nrvn_multi_floor_map_editor_ui.h"

#include <boost/shared_ptr.hpp>
#include <QMainWindow>
#include <QPointF>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace vemo::context {
class IContext;
}

namespace vemo::robot_platforms::kairon::gui {
class NrvnMapEditorMapView;
}

namespace vemo::kairon::pilot_deck {

class IMainWindowShell;
class IMapEditorLayerEditors;

class NrvnMultiFloorMapEditor : public QMainWindow {
    Q_OBJECT

public:
    using Floors = MultiFloorSet::Floors;
    using MapView = robot_platforms::kairon::gui::NrvnMapEditorMapView;
    using CompositeMapPtr = boost::shared_ptr<robot_platforms::objects::CompositeMap>;

    // context null: the application's (for the views' scale).
    NrvnMultiFloorMapEditor(IMainWindowShell* shell, QWidget* parent = nullptr,
                            MapTransformTool tool = MapTransformTool(),
                            boost::shared_ptr<context::IContext> context = {});
    ~NrvnMultiFloorMapEditor() override;

    const NrvnMultiFloorMapEditorUi& ui() const { return ui_; }
    QLabel* zoomLabel() const { return zoomLabel_; }
    const Floors& floors() const { return set_.floors; }
    bool hasDefaultFloor() const { return set_.hasDefault; }
    const ElevatorReference& reference() const { return set_.reference; }
    const QString& saveDirectory() const { return files_.saveDirectory(); }
    const QString& openDirectory() const { return files_.openDirectory(); }
    // The view of the current tab; null without tabs.
    MapView* currentView() const;
    MapView* viewOf(const QString& key) const;
    // The tab titles in tab order.
    QStringList floorKeys() const;
    bool isToolRunning() const { return aligner_.isToolRunning(); }

    void clearFloors();
    void refreshCurrentView();

    // The file operations.
    bool addFloorMap(bool isDefault) { return files_.addFloorMap(isDefault); }
    void loadMultiFloorMap() { files_.loadMultiFloorMap(); }
    // Stamps the floor entries on the layers for the write only.
    bool saveMultiFloorMap(QString& error, const QString& path) { return files_.saveMultiFloorMap(error, path); }
    bool saveCompositeMap(QString& error, const QString& path, const robot_platforms::objects::CompositeMap& map)
    {
        return MultiFloorFiles::saveCompositeMap(error, path, map);
    }
    // The floor transform in the layer's metadata under key; t stays as it was when there is none.
    static bool readTransform(const robot_platforms::objects::MapLayer& layer, const std::string& key,
                              FloorTransform& t)
    {
        return pilot_deck::readTransform(layer.metadata(), key, t);
    }

    // The alignment, each over the reference it is given so that a load can
    // build its set aside.
    bool prepareFloorMap(QString& error, const CompositeMapPtr& map, NrvnRobotClientDataModel& model,
                         ElevatorPoses& poses, ElevatorReference& reference)
    {
        return aligner_.prepareFloorMap(error, map, model, poses, reference);
    }
    bool checkElevatorIds(const std::vector<features::artifact_provider::RectangleArea>& areas,
                          QStringList& knownIds)
    {
        return aligner_.checkElevatorIds(areas, knownIds);
    }
    // Against the default floor's file.
    bool calcMapTransform(bool inverse, const QString& floorFile, FloorTransform& out)
    {
        return aligner_.calcMapTransform(inverse, set_.reference.mapFile, floorFile, out);
    }
    bool checkFloorTransform(const FloorTransform& transform, const ElevatorPoses& reference,
                             const ElevatorPoses& floor, ElevatorPoses& predicted)
    {
        return aligner_.checkFloorTransform(transform, reference, floor, predicted);
    }

public slots:
    void onRealPosOfMapView(QPointF position);
    void onMapViewZoomValueUpdated(int level);
    void onBtnAddFloorMapClicked();
    void onBtnRemoveCurFloorMapClicked();
    void onBtnSaveCurFloorMapClicked();
    void onBtnReplaceCurFloorMapClicked();
    void onBtnSaveToFileClicked();
    void onBtnLoadFromFileClicked();
    void onBtnEditCurFloorMapClicked();
    void onTabWidgetCurrentIndexChanged(int index);
    void onMousePressed(int iLastMouseX, int iLastMouseY, QPointF pose);
    void onMouseMoved(int iCurrMouseX, int iCurrMouseY);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The floor of the current tab, or null.
    FloorMapEntry* currentFloor();
    QString attributesText(const FloorMapEntry& floor) const;
    // The result of the form opened for the floor under key.
    void onFloorMapEdited(const QString& key, const NrvnRobotClientDataModel& model, const CompositeMapPtr& map);
    // A view of the floor under key, put at index (-1: appended) and made current.
    void addFloorView(const QString& key, const ElevatorPoses& marks, int index);
    MultiFloorWindowCalls filesCalls();

    IMainWindowShell* shell_;
    boost::shared_ptr<context::IContext> context_;
    boost::shared_ptr<IMapEditorLayerEditors> viewService_;
    NrvnMultiFloorMapEditorUi ui_;
    MultiFloorSet set_;
    MultiFloorAligner aligner_;
    // After the set and the aligner it works on.
    MultiFloorFiles files_;
    QLabel* zoomLabel_ = nullptr;
    int pressX_ = 0;
    int pressY_ = 0;
};

} // namespace vemo::kairon::pilot_deck
