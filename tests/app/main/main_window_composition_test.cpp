// The main window's constructor as the composition root, in the real
// application context on the offscreen platform.
#include "main_window_fixture.h"

#include "main/host_composition.h"
#include "main/nrvn_layer_setting_widget.h"
#include "main/nrvn_robot_speed_widget.h"

#include "cloud/i_ali_oss_manager.h"
#include "cloud/i_cloud_account_manager.h"
#include "cloud/i_cloud_map_optimize.h"
#include "cloud/i_cloud_sweep.h"

#include "map_editor/nrvn_map_editor_form.h"

#include "views/nrvn_main_frm_map_view.h"

#include "host_api/layers/i_layer_manager.h"
#include "host_api/widgets/elided_label.h"
#include "main/nrvn_top_menu_widget.h"
#include "views/nrvn_workspace_widget.h"
#include "host_api/workspace/i_workspace.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using CompositionTest = MainWindowFixture;

// Keeps what follows the last dot: "vemo.kairon.pilot_deck.PluginManagerService" gives
// "PluginManagerService". Without a dot, rfind gives npos, npos + 1 wraps to 0 and the whole text
// comes back.
std::string className(const std::string& serviceType)
{
    return serviceType.substr(serviceType.rfind('.') + 1);
}

TEST_F(CompositionTest, RegistersTheServicesInOrderAndEndsReady)
{
    makeWindow();
    // These nine come before the table rows. The vectors are compared as a whole further down, so
    // a service that is missing, extra or out of place fails the test.
    std::vector<std::string> expected = {"SqliteConnectionPool", "ConfigManagerService", "LogRecordManagerService",
                                         "RobotInfoManagerService", "MapEditorViewService", "GreyMagicService",
                                         "PilotDeckMainService", "LayerManagerService", "CommandManagerService"};
    // Commands come before services, as in the registration order being checked.
    for (const auto& rows : {hostCommands(), hostServices()}) {
        for (const HostServiceRow& row : rows) {
            // A row without a make function registers nothing, so it is left out of the expected
            // names.
            if (row.make) expected.push_back(row.className);
        }
    }
    std::vector<std::string> registered;
    for (const auto& service : context->getAllServices()) {
        registered.push_back(className(service->getServiceType()));
        EXPECT_EQ(service->getStatus(), context::ServiceStatus::Started) << registered.back();
    }
    EXPECT_EQ(registered, expected);
    // The workspace is a service only while a robot is connected, so a freshly made window has
    // none.
    EXPECT_FALSE(context->findServiceByType(typeid(IWorkspace)));
    // The cloud services plug-ins look up by interface.
    EXPECT_TRUE(context->findServiceByType(typeid(ICloudAccountManager)));
    EXPECT_TRUE(context->findServiceByType(typeid(ICloudMapOptimize)));
    EXPECT_TRUE(context->findServiceByType(typeid(IAliOssManager)));
    EXPECT_TRUE(context->findServiceByType(typeid(ICloudSweep)));
    // The id and the type name have different prefixes, so this lookup needs the full id and
    // cannot be derived from the type.
    EXPECT_EQ(context->findServiceById("com.norvane.kairon.pilot_deck.plugin_manager")->getServiceType(),
              "vemo.kairon.pilot_deck.PluginManagerService");

    EXPECT_TRUE(window->isReady());
    EXPECT_EQ(NrvnPilotDeckMainWindow::instance(), window.get());
    EXPECT_TRUE(window->statusBar()->isHidden());
    EXPECT_EQ(window->statusLabels().size(), 12);
    EXPECT_EQ(window->connectionLabel()->text(), "Disconnected");
    EXPECT_EQ(window->windowTitle(), "Norvane Pilotdeck");
    EXPECT_EQ(window->size(), QSize(1024, 768));
    EXPECT_EQ(window->minimumSize(), QSize(1024, 768));
    EXPECT_EQ(window->centralWidget(), window->workspaceWidget());
    EXPECT_EQ(window->menuWidget(), window->topMenu());
    EXPECT_EQ(window->topMenuWidget(), window->topMenu()->tabWidget());
    EXPECT_EQ(window->mapViewPage(), static_cast<QWidget*>(window->workspaceWidget()->mapView()));
    EXPECT_FALSE(window->windowIcon().isNull());

    // Destroying the window clears the instance pointer and takes the services out of the context,
    // the core ones included. A test that goes on afterwards has to start those again.
    window.reset();
    EXPECT_EQ(NrvnPilotDeckMainWindow::instance(), nullptr);
    EXPECT_TRUE(context->getAllServices().empty());
}

TEST_F(CompositionTest, LayerVisibilityComesFromTheStoredSettings)
{
    struct Case {
        const char* stored;
        bool visible;
    };
    // Only the exact text "true" shows the layer once a value is stored: "True" hides it. With no
    // stored value it is visible.
    for (const Case& c : {Case{nullptr, true}, Case{"true", true}, Case{"false", false}, Case{"True", false}}) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        const QString key = "layers.kairon.pilot_deck.layer.robot.visible";
        // The row without a value removes the key, so that nothing stored earlier can decide the
        // result.
        c.stored ? config().setValue(key, QString(c.stored)) : config().removeValue(key);
        // The setting is written before the window is made, because the layers get their
        // visibility while it is being built.
        makeWindow();
        const auto layers =
            boost::dynamic_pointer_cast<ILayerManager>(context->findServiceByType(typeid(ILayerManager)));
        ASSERT_TRUE(layers);
        ASSERT_EQ(layers->layerCount(), 13);
        const auto robot = layers->layerById("kairon.pilot_deck.layer.robot");
        ASSERT_TRUE(robot);
        EXPECT_EQ(layers->layers()[1], robot) << "after the home dock, in the host order";
        EXPECT_EQ(robot->isVisible(), c.visible);
        EXPECT_TRUE(layers->layers().front()->isVisible()) << "a layer without a stored value stays visible";
        window.reset();
        // The destroyed window left the context empty, and the next round needs the configuration
        // service before it makes its window.
        startCoreServices(*context, folderPath(), {});
    }
}

TEST_F(CompositionTest, TheTablesKeepTheHostIdsInOrder)
{
    // The sizes are asserted first because the fixed indexes 17 and 26 below would otherwise read
    // past a shorter table.
    ASSERT_EQ(hostLayers().size(), 13u);
    ASSERT_EQ(hostCommands().size(), 43u);
    EXPECT_STREQ(hostLayers().front().idSuffix, "home_dock");
    EXPECT_STREQ(hostLayers().back().idSuffix, "magtape");
    for (const HostLayerRow& row : hostLayers()) {
        // The function is checked before it is called on the next line. A layer made from the row
        // has to carry the common prefix and the row's suffix, such as
        // kairon.pilot_deck.layer.home_dock.
        ASSERT_TRUE(row.make) << row.className;
        EXPECT_EQ(row.make()->id(), std::string("kairon.pilot_deck.layer.") + row.idSuffix);
    }
    // Rows from the middle are checked too, since a swap there would leave the size and both ends
    // unchanged. The texts are compared letter for letter.
    EXPECT_STREQ(hostCommands()[17].idSuffix, "command_movebackword");
    EXPECT_STREQ(hostCommands()[26].className, "ClearAuxilialyMapCommand");
    EXPECT_STREQ(hostCommands().back().idSuffix, "command_removehomedock");
}

TEST_F(CompositionTest, WorkspacePagesAndTheMapPositionGoThroughTheWindow)
{
    makeWindow();
    // The page is made without a parent and belongs to the tab widget once it is added, so the
    // test does not delete it.
    auto* page = new QLabel("Page");
    window->addWorkspaceTab(page, "Page");
    EXPECT_EQ(window->workspaceTabWidget()->currentWidget(), page);
    window->onRealPosOfMapView(QPointF(1.5, -2.25));
    // Both coordinates are written with three decimals. The full text is read because an elided
    // label may display a shortened one.
    EXPECT_EQ(window->positionLabel()->fullText(), "(1.500, -2.250)");
    QWidget* category = window->createCategoryPage("Robot");
    EXPECT_EQ(category->parentWidget(), window->topMenu()->tabWidget());
}

// The map editor command's window: made once, brought back while it lives, and
// deleted after its close is announced; the main window's map view is the workspace's.
TEST_F(CompositionTest, TheMapEditorIsMadeOnceAndGoesWhenItCloses)
{
    makeWindow();
    EXPECT_EQ(window->workspaceMapView(), window->workspaceWidget()->mapView());
    window->showMapEditor();
    // A QPointer turns null when its object is destroyed, which is how the deletion is seen below
    // without touching freed memory.
    QPointer<NrvnMapEditorForm> editor = window->mapEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isLive());
    window->showMapEditor();
    // The second call has to give back the same object, not a new editor in the same place.
    EXPECT_EQ(window->mapEditor(), editor.data());
    window->mapEditorClosed();
    // Delivers the events posted to the window. The editor is expected to be gone only after this
    // step, not as soon as mapEditorClosed() returns.
    QCoreApplication::sendPostedEvents(window.get());
    EXPECT_EQ(editor, nullptr);
    EXPECT_EQ(window->mapEditor(), nullptr);
}

// Without a robot the live view is no tab, and the host commands' categories
// with an enabled command become the top menu's tabs at its hinted height.
TEST_F(CompositionTest, TheTabRefreshShowsTheCategoriesOfEnabledCommands)
{
    makeWindow();
    window->updateWorkspaceTabs();
    QTabWidget* tabs = window->topMenuWidget();
    // Asserted because the checks below need a first tab.
    ASSERT_GT(tabs->count(), 0);
    EXPECT_EQ(tabs->tabText(0), "File");
    EXPECT_EQ(window->topMenu()->height(), tabs->sizeHint().height());
    EXPECT_EQ(window->workspaceTabWidget()->indexOf(window->mapViewPage()), -1);
}

TEST_F(CompositionTest, TheShellBuildsTheRealPanels)
{
    makeWindow();
    // The panel is made without a parent, so the test owns it. The cast gives null for any other
    // widget type, which tells the real panel from a placeholder.
    std::unique_ptr<QWidget> layers(window->createLayerSettingWidget(nullptr));
    EXPECT_NE(qobject_cast<NrvnLayerSettingWidget*>(layers.get()), nullptr);
    std::unique_ptr<QWidget> speed(window->createRobotSpeedWidget());
    EXPECT_NE(qobject_cast<NrvnRobotSpeedWidget*>(speed.get()), nullptr);
    EXPECT_EQ(window->selectedRobotController(), nullptr);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
