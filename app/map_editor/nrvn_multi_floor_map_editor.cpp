/*
 * Keeps a row of tabs and a set of floor entries in step. The text of a tab is the key of its
 * floor in set_.floors, and lookups go through that text. When a tab becomes current, its view is
 * bound to the data model of the floor and the attribute line and zoom label are refreshed. Views
 * hold plain pointers to models owned by the floor entries, so a view must be shut down before its
 * entry goes away. File actions are passed to files_, which reaches back into the window through a
 * set of callbacks.
 */
#include "map_editor/nrvn_multi_floor_map_editor.h"

#include "context/application_context.h"
#include "map_editor/multi_floor_texts.h"
#include "views/nrvn_map_editor_map_view.h"
#include "widgets/format_speed_factor.h"
#include "host_api/widgets/prompt_runner.h"
#include "workspace/i_main_window_shell.h"
#include "workspace/i_map_editor_layer_editors.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace vemo::kairon::pilot_deck {

namespace {

boost::shared_ptr<context::IContext> contextOrApplication(boost::shared_ptr<context::IContext> context)
{
    return context ? std::move(context) : context::getApplicationContext();
}

// Six significant digits without trailing zeros, so 0.1f shows as 0.1 and not as 0.100000001.
QString number(float value)
{
    return QString("%1").arg(double(value), 0, 'g', -1);
}

} // namespace

// The member order in the class matters here: context_ is read to find viewService_, and files_
// takes set_ and aligner_. The callbacks handed to aligner_ and files_ capture only this and read
// ui_ when called, so they must not run before setupUi.
NrvnMultiFloorMapEditor::NrvnMultiFloorMapEditor(IMainWindowShell* shell, QWidget* parent, MapTransformTool tool,
                                                 boost::shared_ptr<context::IContext> context)
    : QMainWindow(parent),
      shell_(shell),
      context_(contextOrApplication(std::move(context))),
      viewService_(findMapEditorLayerEditors(*context_)),
      aligner_(*this, std::move(tool),
               [this](bool running) {
                   // While the aligner's tool runs, the whole button row is disabled, so no floor
                   // can be added, removed or replaced under it.
                   for (QToolButton* button : ui_.buttons()) button->setEnabled(!running);
               }),
      files_(*this, set_, aligner_, filesCalls())
{
    ui_.setupUi(this);
    zoomLabel_ = new QLabel(this);
    ui_.statusBar->addPermanentWidget(zoomLabel_, 0);
    connect(ui_.btnSaveFile, &QToolButton::clicked, this, &NrvnMultiFloorMapEditor::onBtnSaveToFileClicked);
    connect(ui_.btnLoadFile, &QToolButton::clicked, this, &NrvnMultiFloorMapEditor::onBtnLoadFromFileClicked);
    connect(ui_.btnSaveFloorMap, &QToolButton::clicked, this, &NrvnMultiFloorMapEditor::onBtnSaveCurFloorMapClicked);
    connect(ui_.btnAddFloorMap, &QToolButton::clicked, this, &NrvnMultiFloorMapEditor::onBtnAddFloorMapClicked);
    connect(ui_.btnRemoveFloorMap, &QToolButton::clicked, this,
            &NrvnMultiFloorMapEditor::onBtnRemoveCurFloorMapClicked);
    connect(ui_.btnReplaceFloorMap, &QToolButton::clicked, this,
            &NrvnMultiFloorMapEditor::onBtnReplaceCurFloorMapClicked);
    connect(ui_.btnEditFloorMap, &QToolButton::clicked, this, &NrvnMultiFloorMapEditor::onBtnEditCurFloorMapClicked);
    connect(ui_.multiMapViewWidget, &QTabWidget::currentChanged, this,
            &NrvnMultiFloorMapEditor::onTabWidgetCurrentIndexChanged);
    ui_.multiMapViewWidget->setCurrentIndex(-1);
}

// The callbacks through which the file actions see and change the tabs. They capture this, so they
// must not outlive the window.
MultiFloorWindowCalls NrvnMultiFloorMapEditor::filesCalls()
{
    MultiFloorWindowCalls calls;
    calls.floorKeys = [this] { return floorKeys(); };
    calls.currentKey = [this]() -> boost::optional<QString> {
        const int index = ui_.multiMapViewWidget->currentIndex();
        // Without tabs the current index is -1, which is passed on as none and not as an empty
        // key.
        if (index < 0) return boost::none;
        return ui_.multiMapViewWidget->tabText(index);
    };
    calls.addFloorView = [this](const QString& key, const ElevatorPoses& marks, int index) {
        addFloorView(key, marks, index);
    };
    // Needs a current tab, as the view is used directly. The view lets go of its old model before
    // it is bound to the new one, which must then outlive that binding.
    calls.showOnCurrentView = [this](NrvnRobotClientDataModel& model) {
        MapView* view = currentView();
        view->shutdown();
        view->initialize(&model);
        refreshCurrentView();
    };
    calls.clearFloors = [this] { clearFloors(); };
    return calls;
}

NrvnMultiFloorMapEditor::~NrvnMultiFloorMapEditor()
{
    // The views go before the data models they point at.
    clearFloors();
}

// An ignored event leaves the window open, so the user can close it once the tool has finished.
void NrvnMultiFloorMapEditor::closeEvent(QCloseEvent* event)
{
    // The tool's wait runs inside this window's slot: it must not go under it.
    if (aligner_.isToolRunning()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // Must stay the last statement: the main window deletes this editor when it closes, so no
    // member may be touched after the call.
    if (shell_ != nullptr) shell_->multiFloorMapEditorClosed();
}

NrvnMultiFloorMapEditor::MapView* NrvnMultiFloorMapEditor::currentView() const
{
    return qobject_cast<MapView*>(ui_.multiMapViewWidget->currentWidget());
}

// Searches by text because the tabs can be dragged into another order, so a stored index would not
// stay with its floor.
NrvnMultiFloorMapEditor::MapView* NrvnMultiFloorMapEditor::viewOf(const QString& key) const
{
    QTabWidget* tabs = ui_.multiMapViewWidget;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == key) return qobject_cast<MapView*>(tabs->widget(i));
    return nullptr;
}

QStringList NrvnMultiFloorMapEditor::floorKeys() const
{
    QStringList keys;
    for (int i = 0; i < ui_.multiMapViewWidget->count(); ++i) keys.push_back(ui_.multiMapViewWidget->tabText(i));
    return keys;
}

// Also null when the current tab has no entry in the set. The pointer leads into set_.floors, so
// it must not be kept once that entry is erased or the set is replaced.
FloorMapEntry* NrvnMultiFloorMapEditor::currentFloor()
{
    const int index = ui_.multiMapViewWidget->currentIndex();
    if (index < 0) return nullptr;
    const auto found = set_.floors.find(ui_.multiMapViewWidget->tabText(index));
    return found == set_.floors.end() ? nullptr : &found->second;
}

void NrvnMultiFloorMapEditor::clearFloors()
{
    QTabWidget* tabs = ui_.multiMapViewWidget;
    std::vector<QWidget*> views;
    // The views let go of the floors' data models first: removing tabs shows and resizes them.
    for (int i = 0; i < tabs->count(); ++i) {
        views.push_back(tabs->widget(i));
        if (auto* view = qobject_cast<MapView*>(tabs->widget(i))) view->shutdown();
    }
    // The set is emptied before the tabs: index changes sent out while they are cleared then find
    // no floors and only blank the attribute line, with no message about a missing floor.
    set_ = MultiFloorSet();
    tabs->clear();
    // Clearing a QTabWidget removes its pages without deleting them, hence the list collected
    // above.
    for (QWidget* view : views) delete view;
}

// Does nothing without tabs. The zoom label is set by hand, since a change of tab alone brings no
// zoom signal from the view.
void NrvnMultiFloorMapEditor::refreshCurrentView()
{
    MapView* view = currentView();
    if (view == nullptr) return;
    view->reload();
    view->update();
    onMapViewZoomValueUpdated(view->zoomLevel());
}

void NrvnMultiFloorMapEditor::onRealPosOfMapView(QPointF position)
{
    ui_.statusBar->showMessage(QString::asprintf("(%.3f, %.3f)", position.x(), position.y()));
}

void NrvnMultiFloorMapEditor::onMapViewZoomValueUpdated(int)
{
    // The label follows the current view, whichever view reported.
    if (MapView* view = currentView()) zoomLabel_->setText(formatSpeedFactor(view->zoomLevel()));
}

// The default floor defines the common frame, so it is shown without a transform. An empty
// building leaves only its separators behind.
QString NrvnMultiFloorMapEditor::attributesText(const FloorMapEntry& floor) const
{
    const QString building =
        floor.building.empty() ? QString() : multiFloorText("Building: %1").arg(QString::fromStdString(floor.building));
    const QString floorPart = multiFloorText("Floor: %1").arg(QString::fromStdString(floor.floor));
    if (floor.isDefault) return multiFloorText("Default Floor") + "  " + building + "  " + floorPart;
    return building + "  " + floorPart + "  "
           + multiFloorText("Transform: (%1, %2, %3)")
                 .arg(number(floor.transform.x), number(floor.transform.y), number(floor.transform.z));
}

// Binds the view of the tab to its floor. It runs on the tab widget's signal and is also called
// directly by addFloorView. An index of -1, sent when the last tab goes, blanks the attribute
// line.
void NrvnMultiFloorMapEditor::onTabWidgetCurrentIndexChanged(int index)
{
    if (set_.floors.empty() || index < 0) {
        ui_.lineEditAttrs->clear();
        return;
    }
    const auto found = set_.floors.find(ui_.multiMapViewWidget->tabText(index));
    if (found == set_.floors.end()) {
        const QString tab = ui_.multiMapViewWidget->tabText(index);
        showCriticalMessage(this, multiFloorText("Error"),
                            multiFloorText("The map corresponding to the current index does not exist.")
                                + QLatin1Char('\n') + multiFloorText("Floor: %1").arg(tab),
                            tab);
        return;
    }
    // The model has to be bound before the refresh reloads the view from it.
    if (MapView* view = currentView()) view->initialize(found->second.dataModel.get());
    refreshCurrentView();
    ui_.lineEditAttrs->setText(attributesText(found->second));
}

// The entry for key must already be in set_.floors, because making the tab current looks it up at
// once.
void NrvnMultiFloorMapEditor::addFloorView(const QString& key, const ElevatorPoses& marks, int index)
{
    auto* view = new MapView(this, viewService_);
    view->setMouseTracking(true);
    std::vector<core::Pose> poses;
    for (const auto& mark : marks) poses.push_back(mark.second);
    view->setElevatorMarks(std::move(poses));
    connect(view, &MapView::signalRealPosOfMapView, this, &NrvnMultiFloorMapEditor::onRealPosOfMapView);
    connect(view, &MapView::signalViewZoomValueUpdated, this, &NrvnMultiFloorMapEditor::onMapViewZoomValueUpdated);
    connect(view, &MapView::signalMousePressed, this, &NrvnMultiFloorMapEditor::onMousePressed);
    connect(view, &MapView::signalMultiFloorMouseMoved, this, &NrvnMultiFloorMapEditor::onMouseMoved);
    const int at = ui_.multiMapViewWidget->insertTab(index, view, key);
    // Setting an index that is already current sends no signal. This is the case for the first
    // tab, which becomes current on insertion, so the handler is called by hand.
    if (ui_.multiMapViewWidget->currentIndex() == at)
        onTabWidgetCurrentIndexChanged(at);
    else
        ui_.multiMapViewWidget->setCurrentIndex(at);
}

void NrvnMultiFloorMapEditor::onMousePressed(int iLastMouseX, int iLastMouseY, QPointF)
{
    pressX_ = iLastMouseX;
    pressY_ = iLastMouseY;
}

// The arguments are distances from the press, not positions: after a press at (100, 50), a report
// of (5, -3) pans from (100, 50) to (105, 47).
void NrvnMultiFloorMapEditor::onMouseMoved(int iCurrMouseX, int iCurrMouseY)
{
    // Every reported delta pans from the press position, which stays.
    if (MapView* view = currentView())
        view->translateCamera(pressX_, pressY_, pressX_ + iCurrMouseX, pressY_ + iCurrMouseY);
}

// Removes a floor with its tab. The default floor is refused because the transforms of the other
// floors refer to it. A tab without an entry can still be removed.
void NrvnMultiFloorMapEditor::onBtnRemoveCurFloorMapClicked()
{
    QTabWidget* tabs = ui_.multiMapViewWidget;
    if (tabs->count() == 0) return;
    const int index = tabs->currentIndex();
    const QString key = tabs->tabText(index);
    const auto found = set_.floors.find(key);
    if (found != set_.floors.end() && found->second.isDefault) {
        showWarningMessage(this, multiFloorText("Warning"),
                           multiFloorText("It is not allowed to delete the default floor."));
        return;
    }
    QWidget* view = tabs->widget(index);
    // The order matters: the view lets go of the model, then the entry that owns the model is
    // erased, then the tab goes. Removing the tab first would leave the view pointing at a live
    // model for longer, but erasing before the shutdown would leave it pointing at a dead one.
    if (auto* floorView = qobject_cast<MapView*>(view)) floorView->shutdown();
    set_.floors.erase(key);
    // Activates the floor whose tab becomes current.
    tabs->removeTab(index);
    // removeTab does not delete the page.
    delete view;
}

void NrvnMultiFloorMapEditor::onBtnAddFloorMapClicked()
{
    files_.addFloor();
}

void NrvnMultiFloorMapEditor::onBtnSaveCurFloorMapClicked()
{
    files_.saveCurrentFloor();
}

void NrvnMultiFloorMapEditor::onBtnReplaceCurFloorMapClicked()
{
    files_.replaceCurrentFloor();
}

void NrvnMultiFloorMapEditor::onBtnSaveToFileClicked()
{
    files_.saveAllFloors();
}

void NrvnMultiFloorMapEditor::onBtnLoadFromFileClicked()
{
    loadMultiFloorMap();
}

void NrvnMultiFloorMapEditor::onBtnEditCurFloorMapClicked()
{
    if (ui_.multiMapViewWidget->count() == 0) return;
    FloorMapEntry* floor = currentFloor();
    if (floor == nullptr || shell_ == nullptr) {
        multiFloorLog().debug("cannot find current floor map");
        return;
    }
    // Bound to the floor and the editor of the press: tabs may change while the form is open.
    const QString key = ui_.multiMapViewWidget->tabText(ui_.multiMapViewWidget->currentIndex());
    // Becomes null when the window is destroyed, so a form that ends later finds no editor and its
    // result is dropped.
    QPointer<NrvnMultiFloorMapEditor> self(this);
    shell_->editFloorMap(*floor->dataModel, [self, key](const std::shared_ptr<NrvnRobotClientDataModel>& model,
                                                       const CompositeMapPtr& map) {
        if (self == nullptr || !model) {
            multiFloorLog().debug("cannot find current floor map");
            return;
        }
        self->onFloorMapEdited(key, *model, map);
    });
}

// Looks the floor up again by key, since it may have been removed while the form was open. A null
// map means there is nothing to take over: the entry stays as it is and its view is only bound
// again.
void NrvnMultiFloorMapEditor::onFloorMapEdited(const QString& key, const NrvnRobotClientDataModel& model,
                                               const CompositeMapPtr& map)
{
    const auto found = set_.floors.find(key);
    MapView* view = viewOf(key);
    if (found == set_.floors.end() || view == nullptr) {
        multiFloorLog().debug("cannot find current floor map");
        return;
    }
    FloorMapEntry& floor = found->second;
    if (map) {
        floor.layers = map->maps();
        // Copies the contents into the floor's own model object, so pointers to that object remain
        // valid.
        floor.dataModel->data() = model.data();
        view->resetView();
    }
    view->initialize(floor.dataModel.get());
    // Only the current view needs the reload and the zoom label; any other is bound and reloaded
    // when its tab is next opened.
    if (view == currentView())
        refreshCurrentView();
    else
        view->update();
}

} // namespace vemo::kairon::pilot_deck
