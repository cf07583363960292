// Start and stop from the GUI thread while the list-sync thread drops a listed
// POI, stops the patrol and waits for the worker: no double join, no race
// (run under ThreadSanitizer too). The clock sleeps a millisecond for every
// 100 ms asked, so hundreds of rounds stay short.
#include "tools/patrol/patrol_controller.h"
#include "tools/patrol/robot_patrol_plugin.h"

#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_poi_plugin_visitor.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/app/workspace_host.h"
#include "support/temp_folder.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include <chrono>
#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

class FastPatrolClock : public IPatrolClock {
public:
    void sleepFor(std::chrono::milliseconds length, const WakeWhen& wakeWhen) override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        woken_.wait_for(lock, std::chrono::microseconds(length.count() * 10), wakeWhen);
    }
    void wakeAll() override
    {
        { std::lock_guard<std::mutex> lock(mutex_); }
        woken_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable woken_;
};

// The plug-in on the fake host with a fake POI visitor; no layer is drawn.
class PatrolConcurrencyTest : public ::testing::Test {
protected:
    PatrolConcurrencyTest()
    {
        host_.context->addService(main_);
        host_.context->addService(visitor_);
        host_.robots->connectRobot();
        patrol_->setPluginDirectory(folder_.path());
        patrol_->setClock(boost::make_shared<FastPatrolClock>());
        EXPECT_TRUE(patrol_->initialize(pluginHost_));
    }
    ~PatrolConcurrencyTest() override
    {
        patrol_->finalize();
        host_.context->removeService(visitor_);
        host_.context->removeService(main_);
    }

    PatrolController& patrol() { return *patrol_->getPatrolController(); }
    FakeRobotData& data() { return host_.robots->robotData(); }
    void frame() { main_->updateEvent().fire(); }
    static core::PoseEntry poi(const std::string& id, double x)
    {
        core::PoseEntry entry;
        entry.name = id;
        entry.pose.x = x;
        return entry;
    }

    pilotdeck::test::TempFolder folder_;
    // A patrol the race ends is said in a box.
    ScriptedPromptRunner::Scope prompts_;
    WorkspaceHost host_;
    boost::shared_ptr<FakePilotDeckMain> main_ = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<FakePoiPluginVisitor> visitor_ = boost::make_shared<FakePoiPluginVisitor>();
    boost::shared_ptr<FakePluginHost> pluginHost_ = boost::make_shared<FakePluginHost>(host_.context);
    boost::shared_ptr<RobotPatrolPlugin> patrol_ = boost::make_shared<RobotPatrolPlugin>();
};

TEST_F(PatrolConcurrencyTest, start_and_stop_race_the_list_sync_stopping_the_patrol)
{
    data().pois["A"] = poi("A", 1);
    frame();
    int started = 0;
    for (int round = 0; round < 300; ++round) {
        patrol().clearList();
        data().pois["B"] = poi("B", 2);
        frame();
        patrol().addToList(data().pois.at("A"));
        patrol().addToList(data().pois.at("B"));
        if (patrol().start()) ++started;
        // The next list-sync pass drops B and stops the patrol, racing the stop below.
        data().pois.erase("B");
        frame();
        std::this_thread::sleep_for(std::chrono::microseconds(round % 7 * 300));
        if (round % 2 == 0) patrol().stop();
    }
    patrol().stop();
    patrol().waitWorker();
    EXPECT_FALSE(patrol().isRunning());
    EXPECT_GT(started, 0);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
