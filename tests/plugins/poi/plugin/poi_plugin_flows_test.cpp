// The create and edit flows with a scripted dialog, the dialog's placement and
// the selection, on the plug-in object of this process.
#include "poi/plugin/poi_plugin.h"

#include "poi/layer/poi_layer.h"
#include "plugins/poi/poi_plugin_fixture.h"
#include "plugins/poi/scripted_poi_dialog.h"
#include "poi/visitor/poi_plugin_visitor_service.h"
#include "support/app/fake_view.h"

#include <QDialog>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PoiFlowsTest : public PoiPluginFixture {
protected:
    PoiFlowsTest()
    {
        // Replaces the real dialog and counts how many were made, so tests can tell a dropped
        // request from one that opened a dialog.
        plugin_->setDialogFactory([this](const boost::shared_ptr<PoiPlugin>&) {
            ++dialogsMade_;
            return std::make_unique<ScriptedPoiDialog>();
        });
    }
    // The dialog run is handed to act, which answers its result.
    void onDialog(std::function<int(ScriptedPoiDialog&)> act)
    {
        // The runner hands over a plain QDialog. The cast by reference throws if it is not the
        // scripted kind, so a wrong dialog cannot pass unnoticed.
        prompts_->actOnDialog([act](QDialog& dialog) { return act(dynamic_cast<ScriptedPoiDialog&>(dialog)); });
    }
    // Empty unless exactly one POI is stored, so a single check for a non-empty id rules out both
    // none and several.
    std::string onlyPoiId()
    {
        return data().pois.size() == 1 ? data().pois.begin()->first : "";
    }

    int dialogsMade_ = 0;
};

TEST_F(PoiFlowsTest, creating_previews_the_new_poi_where_the_dialog_puts_it_and_stores_it_on_ok)
{
    // The preset's custom key survives, but its display name gives way to "unnamed".
    core::Metadata preset{{"display_name", "given"}, {"custom", "kept"}};
    onDialog([this](ScriptedPoiDialog& dialog) {
        EXPECT_TRUE(dialog.isNew);
        EXPECT_EQ(dialog.range, QRectF(-1000, -1000, 2000, 2000));
        EXPECT_EQ(dialog.initial.metadata.at("display_name"), "unnamed");
        EXPECT_EQ(dialog.initial.metadata.at("custom"), "kept");
        // The preview is an entry in the selection under the new id; nothing is in the robot data
        // yet.
        EXPECT_EQ(plugin_->selectedPois().count(dialog.initial.name), 1u);

        dialog.working.pose.x = 3;
        // Copies the dialog's working entry into the preview, so the x of 3 shows while the dialog
        // is still open.
        plugin_->previewDialogEntry();
        EXPECT_EQ(plugin_->selectedPois().at(dialog.initial.name).pose.x, 3);

        // Requests while the dialog is open are dropped.
        plugin_->requestCreatePoi(core::Pose{}, {});
        plugin_->requestEditPoi(dialog.initial.name);
        return static_cast<int>(QDialog::Accepted);
    });

    // Returns only after the dialog has closed, so the results can be read straight away. The
    // stored POI takes x 3 from the dialog and keeps y 2 from the request.
    plugin_->requestCreatePoi(core::Pose{1, 2, 0, 0.5, 0, 0}, preset);

    // Still one dialog after the two requests made from inside it.
    EXPECT_EQ(dialogsMade_, 1);
    const std::string id = onlyPoiId();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(data().pois[id].pose.x, 3);
    EXPECT_EQ(data().pois[id].pose.y, 2);
    EXPECT_EQ(data().pois[id].metadata.at("display_name"), "unnamed");
    EXPECT_THAT(robot().journalOf({"addPoi"}), ElementsAre("addPoi " + id));
    EXPECT_TRUE(plugin_->selectedPois().empty());
    EXPECT_EQ(plugin_->currentDialog(), nullptr);
}

TEST_F(PoiFlowsTest, cancelling_the_create_dialog_removes_the_preview_and_stores_nothing)
{
    // Rejected leaves no trace: the preview goes from the selection, and the robot is not asked to
    // add anything.
    onDialog([](ScriptedPoiDialog&) { return static_cast<int>(QDialog::Rejected); });
    plugin_->requestCreatePoi(core::Pose{1, 2, 0, 0, 0, 0}, {});

    EXPECT_TRUE(plugin_->selectedPois().empty());
    EXPECT_TRUE(data().pois.empty());
    EXPECT_THAT(robot().journalOf({"addPoi"}), IsEmpty());
    EXPECT_EQ(plugin_->currentDialog(), nullptr);
}

TEST_F(PoiFlowsTest, a_poi_the_robot_refuses_is_reported_in_an_error_box)
{
    robot().answer("addPoi", Answer::Refused);
    std::string id;
    onDialog([&id](ScriptedPoiDialog& dialog) {
        // The id is random, so it is taken from the dialog to build the expected text.
        id = dialog.entry().name;
        return static_cast<int>(QDialog::Accepted);
    });
    plugin_->requestCreatePoi(core::Pose{}, {});

    ASSERT_EQ(prompts_->boxes().size(), 1u);
    EXPECT_EQ(prompts_->boxes()[0].title.toStdString(), "Error");
    const std::string text = "Set POI failed or timeout\nPOI: unnamed (" + id + ")";
    EXPECT_EQ(prompts_->boxes()[0].text.toStdString(), text);
    EXPECT_EQ(prompts_->boxes()[0].icon, QMessageBox::Critical);
    // The log repeats the whole text of the box, after the line of the failed task. Changing the
    // wording of the box therefore changes the log as well.
    EXPECT_THAT(logLines(), ElementsAre("task add POI failed", "failed to add new POI entry: " + text));
    EXPECT_TRUE(data().pois.empty());
}

TEST_F(PoiFlowsTest, editing_keeps_the_stored_position_until_ok_stores_the_change)
{
    core::PoseEntry entry = poiEntry("p1", 1, 1, "Desk");
    entry.metadata["custom"] = "kept";
    addLocal(entry);
    onDialog([this](ScriptedPoiDialog& dialog) {
        EXPECT_FALSE(dialog.isNew);
        EXPECT_EQ(dialog.initial, data().pois["p1"]);
        dialog.working.pose.x = 4;
        plugin_->previewDialogEntry();
        // Unlike a new POI, an edited one is not previewed through the selection: neither the
        // stored entry nor the selection changes before OK.
        EXPECT_EQ(data().pois["p1"].pose.x, 1);
        EXPECT_TRUE(plugin_->selectedPois().empty());
        return static_cast<int>(QDialog::Accepted);
    });

    plugin_->requestEditPoi("p1");

    // The robot gets the x of 4 from the dialog and the y of 1 as stored. The custom key is not
    // part of this line and is checked in the cache below.
    EXPECT_THAT(robot().journalOf({"editPoi"}), ElementsAre("editPoi p1 4 1 0"));
    EXPECT_EQ(data().pois["p1"].pose.x, 4);
    EXPECT_EQ(data().pois["p1"].metadata.at("custom"), "kept");
    EXPECT_TRUE(data().poisChanged);
}

TEST_F(PoiFlowsTest, editing_an_unknown_id_opens_nothing)
{
    plugin_->requestEditPoi("nope");
    // The id is looked up before a dialog is made, so an unknown one costs neither a dialog nor a
    // prompt.
    EXPECT_EQ(dialogsMade_, 0);
    EXPECT_THAT(prompts_->journal(), IsEmpty());
}

TEST_F(PoiFlowsTest, an_edit_without_a_robot_controller_says_so_instead_of_vanishing)
{
    addLocal(poiEntry("p1", 1, 1));
    // A robot over the same data but with no controller: the POI can be found and edited, and only
    // the sending fails. The stored x stays at 1.
    host_.robots->setSelectedRobot(boost::make_shared<StandInRobot>("SN-1", &data()));
    onDialog([](ScriptedPoiDialog& dialog) {
        dialog.working.pose.x = 4;
        return static_cast<int>(QDialog::Accepted);
    });

    plugin_->requestEditPoi("p1");

    ASSERT_EQ(prompts_->boxes().size(), 1u);
    EXPECT_EQ(prompts_->boxes()[0].title.toStdString(), "Error");
    EXPECT_EQ(prompts_->boxes()[0].text.toStdString(), "no robot controller\nPOI: p1");
    EXPECT_EQ(data().pois["p1"].pose.x, 1);
}

TEST_F(PoiFlowsTest, a_throwing_dialog_is_logged_verbatim_and_frees_the_flow)
{
    plugin_->setDialogFactory([](const boost::shared_ptr<PoiPlugin>&) -> std::unique_ptr<IPoiInfoDialog> {
        // The percent signs show that the message is logged as text and not read as a format.
        throw std::runtime_error("%n%s from the dialog");
    });
    plugin_->requestCreatePoi(core::Pose{}, {});
    EXPECT_THAT(logLines(), ElementsAre("create POI threw: %n%s from the dialog"));
    EXPECT_EQ(plugin_->currentDialog(), nullptr);
    EXPECT_TRUE(plugin_->selectedPois().empty());

    // A second create has to get through. It would be dropped as a request during an open dialog
    // if the throw had left the flow marked as busy.
    plugin_->setDialogFactory([](const boost::shared_ptr<PoiPlugin>&) { return std::make_unique<ScriptedPoiDialog>(); });
    prompts_->answerDialog(QDialog::Accepted);
    plugin_->requestCreatePoi(core::Pose{}, {});
    EXPECT_EQ(data().pois.size(), 1u);
}

// The dialog keeps 32 pixels from the point on both axes and lies on the side facing the centre.
// Top left: (1, 1) is pixel (100, 100), which gives 100 + 32 = 132. Top right: x is 700 - 32 - 200
// = 468. Bottom left: y is 500 - 32 - 100 = 368. The centre (400, 300) counts as right and bottom,
// giving 168 on both axes.
TEST_F(PoiFlowsTest, the_dialog_opens_beside_the_poi_towards_the_views_centre)
{
    // The view is 800 × 600 pixels at 100 pixels per metre; the dialog 200 × 100.
    const struct {
        const char* label;
        double x, y;
        bool moves;
        QPoint at;
    } rows[] = {
        {"top left", 1, 1, true, QPoint(132, 132)},
        {"top right", 7, 1, true, QPoint(468, 132)},
        {"bottom left", 1, 5, true, QPoint(132, 368)},
        {"bottom right", 7, 5, true, QPoint(468, 368)},
        {"centre counts as right and bottom", 4, 3, true, QPoint(168, 168)},
        {"outside the view", 9, 1, false, QPoint()},
        {"not visible", 2, 2, false, QPoint()},
    };
    // Covers pixel (200, 200), where the point (2, 2) falls, so that row lies inside the view and
    // is still not visible.
    host_.view.setDeadRegion(QRect(150, 150, 100, 100));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        QWidget dialog;
        dialog.resize(200, 100);
        // Far from every expected place, so a dialog that was left alone can be told from one that
        // was moved.
        const QPoint start(-5000, -5000);
        dialog.move(start);
        plugin_->placeDialogNearPoint(&dialog, row.x, row.y);
        EXPECT_EQ(dialog.pos(), row.moves ? host_.workspace->mapToGlobal(row.at) : start);
    }
}

TEST_F(PoiFlowsTest, selecting_adds_copies_and_toggling_removes_exactly_the_selected)
{
    for (const char* id : {"a", "b", "c"}) addLocal(poiEntry(id));
    const auto selected = [this] {
        std::set<std::string> ids;
        for (const auto& poi : plugin_->selectedPois()) ids.insert(poi.first);
        return ids;
    };
    int announced = 0;
    QObject::connect(&plugin_->signalAgent(), &PoiPluginSignalAgent::sigUpdatePois, [&] { ++announced; });

    // "unknown" is not in the robot data and is passed over without stopping the others.
    plugin_->selectPois({"a", "b", "unknown"}, false);
    EXPECT_EQ(selected(), (std::set<std::string>{"a", "b"}));
    plugin_->selectPois({"a", "c"}, false);
    EXPECT_EQ(selected(), (std::set<std::string>{"a", "b", "c"}));
    // Both are selected, so toggling removes both. The next toggle of "a" and "b" is mixed: "b"
    // goes and "a" comes in, as each id is judged by itself.
    plugin_->selectPois({"a", "c"}, true);
    EXPECT_EQ(selected(), (std::set<std::string>{"b"}));
    plugin_->selectPois({"a", "b"}, true);
    EXPECT_EQ(selected(), (std::set<std::string>{"a"}));
    // One signal for each call, however many ids it names.
    EXPECT_EQ(announced, 4);

    // Copies: a POI gone from the robot data stays selected.
    data().pois.erase("a");
    EXPECT_EQ(selected(), (std::set<std::string>{"a"}));
    // The id counts as used because of the selected copy alone; clearing the selection frees it.
    EXPECT_TRUE(plugin_->isPoiIdUsed("a"));
    plugin_->clearSelectedPois();
    EXPECT_FALSE(plugin_->isPoiIdUsed("a"));
    EXPECT_EQ(announced, 5);

    // Without a robot there are no POIs to copy, so nothing is selected and no signal is sent.
    host_.robots->setSelectedRobot(nullptr);
    plugin_->selectPois({"b"}, false);
    EXPECT_TRUE(plugin_->selectedPois().empty());
    EXPECT_EQ(announced, 5);
}

TEST_F(PoiFlowsTest, a_visitor_kept_past_finalize_finds_nothing)
{
    addLocal(poiEntry("a", 2, 2));
    FakeView view;
    plugin_->getLayer()->attachRobot(&data(), view.frontEnd());
    const auto visitor = boost::dynamic_pointer_cast<IPoiPluginVisitor>(host_.context->findServiceByType(typeid(IPoiPluginVisitor)));
    ASSERT_NE(visitor, nullptr);
    // Ten pixels above the point at (200, 200), where the icon of "a" is hit.
    const QPoint onA(200, 190);
    std::string id;
    EXPECT_TRUE(visitor->poiAt(&id, &onA));
    visitor->highlightPoiAt(&onA);
    EXPECT_EQ(plugin_->getLayer()->highlightedPoiId(), "a");

    // The visitor is still held here, so it outlives the layer it asks. From now on it has to
    // report no hit, and the highlight call at the end must simply return.
    plugin_->finalize();
    EXPECT_EQ(plugin_->getLayer(), nullptr);
    EXPECT_FALSE(visitor->poiAt(&id, &onA));
    visitor->highlightPoiAt(&onA);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
