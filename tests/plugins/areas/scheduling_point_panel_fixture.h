// The scheduling-point managers of the restricted and elevator plug-ins over a
// host with the recording controller: the two members, their areas and points,
// and the fixture that starts both plug-ins, opens a member's panel and reads
// what it shows, stores and sends. GUI thread.
#pragma once

#include "area_members.h"

#include "areas/common/area_metadata.h"
#include "areas/elevator_area/elevator_area_commands.h"
#include "areas/schedule_area/schedule_area_commands.h"
#include "core/metadata_json.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_robot_data.h"
#include "support/app/recording_controller.h"
#include "support/app/recording_command_manager.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/test_executable.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QListWidget>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

using features::artifact_provider::ArtifactUsage;
using features::artifact_provider::RectangleArea;

inline const std::string restrictedManager = "pilotdeck.plugin.schedule_area.command_extra_restricted_point_manager";
inline const std::string elevatorManager = "pilotdeck.plugin.elevator_area.command_extra_scheduling_point_manager";

// What a test needs to know of a member.
struct Member {
    const char* label;
    ArtifactUsage usage;
    std::string manager;
    const char* key;
    size_t most;
    const char* full;
    const char* update;
    const char* createText;
    const char* moveText;
    const char* removeAllText;
    const char* createWorkmode;
    const char* moveWorkmode;
};

inline const Member restrictedArea{"restricted",
                        ArtifactUsage::RestrictedArea,
                        restrictedManager,
                        area_keys::restrictedSchedulingPoints,
                        6,
                        "The number of schedule points reaches the maximum.",
                        "Failed to update restricted area:",
                        "Create Schedule Point",
                        "Move Schedule Point",
                        "Remove all Schedule Points",
                        "pilotdeck.plugin.schedule_area.workmode_create_restricted_point",
                        "pilotdeck.plugin.schedule_area.workmode_move_restricted_point"};
inline const Member elevatorArea{"elevator",
                      ArtifactUsage::ElevatorArea,
                      elevatorManager,
                      area_keys::elevatorExtraFrontSchedulingPoints,
                      3,
                      "The number of scheduling points reaches the maximum.",
                      "Failed to update elevator area:",
                      "Create Scheduling Point",
                      "Move Scheduling Point",
                      "Remove all Scheduling Points",
                      "pilotdeck.plugin.elevator_area.workmode_create_scheduling_point",
                      "pilotdeck.plugin.elevator_area.workmode_move_scheduling_point"};
inline const Member* const members[] = {&restrictedArea, &elevatorArea};

// The member's list form of these points.
inline void storePoints(const Member& member, RectangleArea& made, const std::vector<core::Location>& points)
{
    if (member.usage == ArtifactUsage::RestrictedArea)
        writeRestrictedLocations(made.metadata, points);
    else
        writeFrontLocations(made.metadata, points);
}

// An area of the member with these stored points.
inline RectangleArea areaWith(const Member& member, uint32_t id, const std::vector<core::Location>& points)
{
    RectangleArea made = pilotdeck::test::area(id, member.usage, 0, 0, 4, 0, 1);
    storePoints(member, made, points);
    return made;
}

inline std::vector<core::Location> pointsAlong(size_t count)
{
    std::vector<core::Location> points;
    for (size_t i = 0; i < count; ++i)
        points.push_back({double(i), 1, 0});
    return points;
}

// Host: the fake workspace host, or the host over the application's workspace
// where a test needs its main window.
template <class Host>
class SchedulingPointPanelFixture : public testing::Test {
public:
    using MakeDocks = std::function<boost::shared_ptr<context::IService>(Host&)>;

    // The docks: the fake main service's journal unless made over the host.
    explicit SchedulingPointPanelFixture(const MakeDocks& makeDocks = {})
    {
        if (makeDocks)
            docks_ = makeDocks(host_);
        host_.context->addService(commands_);
        host_.context->addService(docks_);
        host_.robots->connectRobot();
        start<ScheduleAreaPlugin>();
        start<ElevatorAreaPlugin>();
        // As the host does once the plug-ins are in: the managers' dependency is bound.
        EXPECT_TRUE(host_.context->startAllServices());
    }
    ~SchedulingPointPanelFixture() override
    {
        for (const auto& finalize : finalizers_)
            finalize();
        host_.context->removeService(docks_);
        host_.context->removeService(commands_);
    }

    template <class Plugin>
    void start()
    {
        const auto plugin = boost::make_shared<Plugin>();
        // The built folder, for the restricted list's icon.
        plugin->setPluginDirectory(pilotdeck::test::besideTestExecutable(PILOTDECK_FIXTURE_PLUGINS) + "/" +
                                   Plugin::values().identifier);
        EXPECT_TRUE(plugin->initialize(pluginHost_));
        for (const auto& made : plugin->commands())
            commands_->addCommand(made.command);
        finalizers_.push_back([plugin] { plugin->finalize(); });
    }
    ICommand& command(const std::string& id)
    {
        const auto found = commands_->command(id);
        EXPECT_TRUE(found) << id;
        return *found;
    }
    FakeRobotData& data() { return host_.robots->robotData(); }
    RecordingController& robot() { return *host_.robots->controller(); }
    std::vector<std::string> sent()
    {
        return robot().journalOf({"addRectangleArea", "editRectangleArea", "removeRectangleAreaByIds"});
    }
    // The robot holds it and it is the one selected.
    void select(const RectangleArea& selected)
    {
        data().areas.push_back(selected);
        host_.workspace->addAreaItem(int(selected.usage), selected);
    }
    SchedulingPointPanelBase* panel(const Member& member)
    {
        if (member.usage == ArtifactUsage::RestrictedArea)
            return dynamic_cast<ExtraRestrictedPointMgrCommand&>(command(member.manager)).panel();
        return dynamic_cast<ExtraSchePointMgrCommand&>(command(member.manager)).panel();
    }
    // Selects the area alone and runs the member's manager on it.
    SchedulingPointPanelBase& open(const Member& member, const RectangleArea& selected)
    {
        host_.workspace->clearAreaItems();
        select(selected);
        command(member.manager).execute(nullptr);
        SchedulingPointPanelBase* shown = panel(member);
        EXPECT_TRUE(shown);
        shown->resize(240, 400);
        shown->show();
        QApplication::processEvents();
        return *shown;
    }
    static std::vector<std::string> labels(SchedulingPointPanelBase& shown)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < shown.list()->count(); ++i)
            texts.push_back(shown.list()->item(i)->text().toStdString());
        return texts;
    }
    // The panel's context menu over the row's item, or over empty space for -1,
    // choosing the action with that text when one is given.
    void menu(SchedulingPointPanelBase& shown, int row, const QString& choose = {})
    {
        QWidget* viewport = shown.list()->viewport();
        const QPoint inViewport = row >= 0 ? shown.list()->visualItemRect(shown.list()->item(row)).center()
                                           : QPoint(5, viewport->height() - 5);
        const QPoint at = viewport->mapTo(&shown, inViewport);
        if (!choose.isEmpty())
            prompts_->chooseMenuAction(choose);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, shown.mapToGlobal(at));
        QApplication::sendEvent(&shown, &event);
    }
    static QAction* action(SchedulingPointPanelBase& shown, const QString& text)
    {
        for (QAction* found : shown.findChildren<QAction*>()) {
            if (found->text() == text)
                return found;
        }
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    // What the last add or edit stored under the key.
    std::string stored(const Member& member)
    {
        const auto& metadata = robot().lastArea().metadata;
        const auto found = metadata.find(member.key);
        return found == metadata.end() ? "(none)" : found->second;
    }

    ScriptedPromptRunner::Scope prompts_;
    Host host_;
    boost::shared_ptr<RecordingCommandManager> commands_ = boost::make_shared<RecordingCommandManager>();
    boost::shared_ptr<FakePilotDeckMain> main_ = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<context::IService> docks_ = main_;
    boost::shared_ptr<FakePluginHost> pluginHost_ = boost::make_shared<FakePluginHost>(host_.context);
    std::vector<std::function<void()>> finalizers_;
};

} // namespace vemo::kairon::pilot_deck::test
