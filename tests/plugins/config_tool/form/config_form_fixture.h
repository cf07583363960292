// An editor window on the fake host: the plug-in initialised, with or without
// a configuration facade, and the widgets reached by their object names.
// GUI thread.
#pragma once

#include "config_tool/plugin/config_tool_plugin.h"
#include "config_tool/plugin/nrvn_config_tool_form.h"
#include "context/application_context.h"
#include "support/app/box_picture.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_robot_manager.h"
#include "support/app/qt_printers.h"
#include "support/app/recording_config_facade.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/screenshot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace vemo::kairon::pilot_deck::test {

// Gives each test its own context, fake host, plug-in and services, and builds the editor window
// on them when the test asks. Services the window should find go into the context first, then
// open() initialises the plug-in and creates the form. The helpers that look up widgets, show
// documents, read the selection or save a picture use that form, so they need open() before them.
// realisticConfig() supplies a full document to show in it.
class ConfigFormFixture : public testing::Test {
protected:
    // The form goes first because it was built from the plug-in, and the services go last so that
    // they are still in the context while the other two shut down. This also runs for a test that
    // never called open(), where form is empty and finalize() meets a plug-in that was not
    // initialised here.
    ~ConfigFormFixture() override
    {
        form.reset();
        plugin->finalize();
        context->removeAllServices();
    }

    // Internal mode: a facade in the context before the window is built.
    void addFacade() { context->addService(facade); }
    NrvnConfigToolForm& open()
    {
        // Initialising only while there is no host lets a test open a second window on the same
        // plug-in. The new form is built before the assignment destroys the old one, and
        // references taken earlier through child() are then no longer valid.
        if (!plugin->getHost())
            plugin->initialize(host);
        form = std::make_unique<NrvnConfigToolForm>(plugin);
        return *form;
    }
    template <class T>
    T& child(const char* name) const
    {
        // The search covers the whole tree below the form and needs both name and type to match;
        // child<QWidget> serves where the kind of widget does not matter.
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            ADD_FAILURE() << "no widget " << name;
        return *found;
    }
    // The keys the form holds, in order.
    std::vector<std::string> selected() const
    {
        // Both iterators must belong to one container, so this holds only as long as
        // selectedItems() returns a reference.
        return {form->selectedItems().begin(), form->selectedItems().end()};
    }
    void showEmpty() { form->showConfigDocument(Json::Value(Json::objectValue), true); }
    // Looks for the exact key: while base.kairon_core_pose is held as a whole, asking for
    // base.kairon_core_pose.yaw gives false.
    bool isSelected(const std::string& key) const { return form->selectedItems().count(key) != 0; }
    // Handles the events waiting now and does not wait for later ones; for work that finishes in
    // its own time use settleUntil().
    static void settle() { QCoreApplication::processEvents(); }
    // Runs the GUI thread's events until done holds; false after the deadline.
    template <class Done>
    static bool settleUntil(Done done, int deadlineMilliseconds = 5000)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        // The condition is tested before the clock, so one that already holds succeeds whatever
        // the deadline.
        while (!done()) {
            if (elapsed.elapsed() > deadlineMilliseconds)
                return false;
            // Events are handled for at most 5 ms a round; the 1 ms sleep after them keeps the
            // wait from using a whole processor core.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return true;
    }
    // The window at 1024 x 768 in the program's look with box over it, saved
    // as <name>.png; the picture's path, empty when not saved.
    std::string saveScreenWithBox(const MessageBoxPrompt& box, const std::string& name)
    {
        // Named so that it lives until the picture is saved; a temporary would be gone before the
        // resize.
        const ProgramStyleSheet look;
        form->resize(1024, 768);
        form->show();
        // Layout and painting follow from events, so these have to run before the window is
        // pictured.
        settle();
        return saveBoxOverWindow(box, form.get(), QRect(0, 0, 1024, 768), QSize(1024, 768), name);
    }
    // A connected robot and the host's main service.
    void addRobotHost()
    {
        context->addService(robots);
        context->addService(main);
        robots->connectRobot();
    }

    // As the first member it is constructed before the others and destroyed after them.
    ScriptedPromptRunner::Scope prompts;
    // Must stay above host, whose initialiser uses it: members are initialised in the order of
    // their declaration.
    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakePluginHost> host = boost::make_shared<FakePluginHost>(context);
    boost::shared_ptr<ConfigToolPlugin> plugin = boost::make_shared<ConfigToolPlugin>();
    boost::shared_ptr<RecordingConfigFacade> facade = boost::make_shared<RecordingConfigFacade>();
    boost::shared_ptr<FakeRobotManager> robots = boost::make_shared<FakeRobotManager>();
    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    std::unique_ptr<NrvnConfigToolForm> form;
};

// A robot's configuration as a robot would report it.
inline Json::Value realisticConfig()
{
    Json::Value document;
    // The order of the sensors matters: a test selects row 3 of the sensor list and expects the
    // depth camera, so a new sensor belongs at the end.
    Json::Reader().parse(R"({
      "base": {"manufacture_id": 255, "manufacture_name": "Norvane", "model_id": 4098, "model_name": "Kairon KDK",
        "hardware_version": 3, "kairon_core_pose": {"yaw": 3.1415927, "head_up": true},
        "robot_size": 0.36, "wheel_span": 0.236, "driving_model": "differential",
        "robot_line_speed": 0.7, "robot_angular_speed": 0.5,
        "low_battery_auto_homing": true, "low_battery_percentage_for_charging": 0.25,
        "high_battery_percentage_for_resume": 0.8,
        "sensors": [
          {"id": 0, "type": "bumper", "installation_pose": {"x": 0.15, "y": 0.1, "z": 0.02, "yaw": 0.5, "pitch": 0, "roll": 0}},
          {"id": 1, "type": "bumper", "installation_pose": {"x": 0.15, "y": -0.1, "z": 0.02, "yaw": -0.5, "pitch": 0, "roll": 0}},
          {"id": 2, "type": "sonar", "installation_pose": {"x": 0.17, "y": 0, "z": 0.12, "yaw": 0, "pitch": 0, "roll": 0},
           "max_distance": 2.5, "min_distance": 0.05},
          {"id": 3, "type": "depth_camera", "driver": "messaging",
           "installation_pose": {"x": 0.12, "y": 0, "z": 0.45, "yaw": 0, "pitch": 0.3, "roll": 0},
           "max_distance": 4, "min_distance": 0.3, "enable_use_filter": true, "enable_use_morphology_filter": true,
           "inversion": false, "min_filter_height": 0.02, "max_filter_height": 1.2},
          {"id": 4, "type": "cliff", "installation_pose": {"x": 0.16, "y": 0, "z": 0, "yaw": 0, "pitch": 1.5707963, "roll": 0}}
        ]},
      "lidar": {"installation_pose": {"x": -0.0304, "y": 0, "z": 0.2, "yaw": 3.141592653589793, "pitch": 0, "roll": 0},
        "reverse_installation": false, "hibernate_time": 60, "filter_out_radius": 0.25,
        "aperture": [{"start": -2.0943951, "size": 1.5707963}, {"start": 0.5235988, "size": 1.5707963}]},
      "motion_plan": {"side_margin": 0.1, "angular_acceleration": 1.5, "linear_acceleration": 0.8,
        "linear_deceleration": 2, "brake_deceleration": 1.5},
      "features": {"has_ir_docking_tower": false},
      "docking": {"dock_supported": true, "backward_docking": true, "docking_method": "laserpattern",
        "landing_offset": 0.7, "dock_length": 0.28, "dock_center_line_length": 1.2, "dock_depth": 0.073,
        "dock_inner_line_length": 0.06, "dock_side_line_length": 0.0515, "docking_move_speed": 0.15,
        "irtower_forward_speed_ratio": 1, "irtower_turn_speed_ratio": 1, "landing_backward_speed_ratio": 0.5}
    })", document);
    return document;
}

} // namespace vemo::kairon::pilot_deck::test
