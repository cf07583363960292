// The main window as the workspace, the commands, the facade and the map
// editors see it (the workmodes' asks come first, from IWorkmodeShell): the
// application's one seam to that window, so that none of them needs its class
// and no test opens its dialogs. The main window implements it. GUI thread.
#pragma once

#include "workmodes/i_workmode_shell.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>

class QMainWindow;
class QString;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace vemo::robot_platforms::objects {
class CompositeMap;
}

namespace vemo::kairon::pilot_deck {

class IWorkspaceView;
class IRobot;
class IRobotController;
class NrvnRobotClientDataModel;

class IMainWindowShell : public IWorkmodeShell {
public:
    ~IMainWindowShell() override;

    // Asks for a new home dock's display name in the home-dock dialog, run
    // modally without parent; the text as entered, none when not accepted.
    virtual boost::optional<QString> runHomeDockDialog() = 0;

    // A new top-menu page, child of the top menu's tab widget, with a dark
    // background and a horizontal layout aligned left; the title is not used.
    virtual QWidget* createCategoryPage(const QString& title) = 0;
    // The top menu's tab widget, whose tabs the command manager replaces.
    virtual QTabWidget* topMenuWidget() = 0;
    // The map toolbar's vertical layout, not installed on any widget: the
    // command manager fills it and sets its geometry.
    virtual QVBoxLayout* mapToolbarLayout() = 0;
    // The widget the map toolbar floats over, parent of the map buttons.
    virtual QWidget* mapToolbarParent() = 0;
    // The workspace widget's tab widget and its page of the live map view.
    virtual QTabWidget* workspaceTabWidget() = 0;
    virtual QWidget* mapViewPage() = 0;
    // Nothing when the widget is a tab already; otherwise a new current tab,
    // closable unless it is the map view.
    virtual void addWorkspaceTab(QWidget* widget, const QString& title) = 0;
    virtual QMainWindow* mainWindow() = 0;
    // The workspace widget's live map view; null before it exists.
    virtual IWorkspaceView* workspaceMapView() = 0;
    // Leaving full screen restores the saved normal geometry and maximised state.
    virtual void toggleFullScreen() = 0;
    virtual bool isFullScreen() = 0;
    // Creates the map editor window on first use; a later call brings it to the front.
    virtual void showMapEditor() = 0;
    virtual void showMultiFloorMapEditor() = 0;
    // Each builds its dialog over the main window, runs it modally and
    // destroys it when it closes.
    virtual void runAboutDialog() = 0;
    virtual void runPluginManagerDialog() = 0;
    virtual void runReleaseNotesDialog() = 0;
    virtual void runLanguageDialog() = 0;
    // New panels, owned by the caller (or by parent).
    virtual QWidget* createLayerSettingWidget(QWidget* parent) = 0;
    virtual QWidget* createRobotSpeedWidget() = 0;

    // For the map editor. The robot selected in the robot manager and its
    // controller; null when none is selected.
    virtual boost::shared_ptr<IRobot> selectedRobot() = 0;
    virtual std::shared_ptr<IRobotController> selectedRobotController() = 0;
    // The data model the main window fills from the connected robot; null before one connects.
    virtual NrvnRobotClientDataModel* liveDataModel() = 0;
    // The texts of the map-view buttons' and the category pages' style sheets.
    virtual QString mapViewStyleSheet() = 0;
    virtual QString categoryTabsStyleSheet() = 0;
    // The map editor window was closed; the main window answers queued
    // (signalMapEditorCloseEventFired) and deletes it.
    virtual void mapEditorClosed() = 0;

    // For the multi-floor map editor. Takes the form's data model and the map
    // its save built (null when the form was closed without saving).
    using FloorMapCallback = std::function<void(const std::shared_ptr<NrvnRobotClientDataModel>&,
                                                const boost::shared_ptr<robot_platforms::objects::CompositeMap>&)>;
    // Opens the map editor window-modal on a copy of a floor's data; the
    // callback runs when the form closes.
    virtual void editFloorMap(const NrvnRobotClientDataModel& floor, FloorMapCallback callback) = 0;
    // The multi-floor editor was closed; the main window deletes it, queued.
    virtual void multiFloorMapEditorClosed() = 0;
};

} // namespace vemo::kairon::pilot_deck
