// What the plug-in object wires for its user interface: the real dialog, the
// painter under key 8 while it lives, and the manager dock closed on robot
// disconnection and at finalize.
#include "poi/plugin/poi_plugin.h"

#include "host_api/workspace/i_poi_layer_editor.h"
#include "plugins/poi/poi_plugin_fixture.h"
#include "poi/commands/poi_manager_cmd.h"
#include "poi/manager/poi_manager_widget.h"
#include "support/app/fake_map_editor_view.h"

#include <QListWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;

class PoiPluginUiTest : public PoiHostFixture {
protected:
    PoiPluginUiTest()
    {
        host_.context->addService(editorView_);
        plugin_->setPluginDirectory(poiPluginFolder);
        plugin_->setWaitPolicy(std::make_shared<InstantWaitPolicy>());
        EXPECT_TRUE(plugin_->initialize(pluginHost_));
    }
    ~PoiPluginUiTest() override
    {
        plugin_->finalize();
        host_.context->removeService(editorView_);
    }
    std::vector<std::string> docks() { return main_->journalOf("addDockWidget"); }

    // The editor the map editor would ask for a new POI; null when none is registered.
    boost::shared_ptr<IPoiLayerEditor> poiEditor()
    {
        return boost::dynamic_pointer_cast<IPoiLayerEditor>(editorView_->editor(8));
    }

    boost::shared_ptr<FakeMapEditorView> editorView_ = boost::make_shared<FakeMapEditorView>();
    boost::shared_ptr<PoiPlugin> plugin_ = boost::make_shared<PoiPlugin>();
};

TEST_F(PoiPluginUiTest, the_real_dialog_opens_for_edits_and_the_painter_serves_key_8_until_finalize)
{
    addLocal(poiEntry("p1", 1, 2, "Desk"));
    plugin_->requestEditPoi("p1");
    core::PoseEntry entry;
    ASSERT_NE(poiEditor(), nullptr);
    EXPECT_FALSE(poiEditor()->createPoi(core::Pose{}, &entry));
    EXPECT_EQ(entry.metadata.at("display_name"), "unnamed");
    EXPECT_THAT(prompts_->journal(), ElementsAre("dialog POI Info", "dialog POI Info"));

    plugin_->finalize();
    EXPECT_EQ(poiEditor(), nullptr);
}

TEST_F(PoiPluginUiTest, the_manager_dock_closes_when_the_robot_goes_and_when_the_plugin_ends)
{
    PoiManagerCmd& command = *plugin_->managerCommand();
    command.execute(nullptr);
    command.execute(nullptr);
    EXPECT_THAT(docks(), ElementsAre("addDockWidget POIs area 0 min 200x200"));
    EXPECT_THAT(main_->journalOf("toggleDockWidget"), ::testing::SizeIs(1));

    host_.robots->robotDisconnectedEvent().fire(host_.robots->getSelectedRobot());
    EXPECT_THAT(main_->journalOf("closeDockWidget"), ElementsAre("closeDockWidget POIs"));
    EXPECT_EQ(command.managerWidget(), nullptr);

    command.execute(nullptr);
    EXPECT_EQ(docks().size(), 2u);
    addLocal(poiEntry("p1", 1, 2, "Desk"));
    // The map handler's upload-finished signal ends here.
    plugin_->signalAgent().onUpdatePoisList();
    QCoreApplication::processEvents();
    EXPECT_EQ(command.managerWidget()->list()->count(), 1);

    plugin_->finalize();
    EXPECT_EQ(main_->journalOf("closeDockWidget").size(), 2u);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
