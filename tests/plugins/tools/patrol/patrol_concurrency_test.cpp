// Start and stop from the GUI thread while the list-sync thread drops a listed
// POI, stops the patrol and waits for the worker: no double join, no race
// (run under ThreadSanitizer too). The clock sleeps a millisecond for every
// 100 ms asked, so hundreds of rounds stay short.
#include "plugins/tools/patrol/patrol_fixture.h"

#include <gtest/gtest.h>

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

class PatrolConcurrencyTest : public PatrolHostFixture {
protected:
    PatrolConcurrencyTest()
    {
        host_.context->addService(visitor_);
        patrol_->setClock(boost::make_shared<FastPatrolClock>());
        EXPECT_TRUE(patrol_->initialize(pluginHost_));
    }
    ~PatrolConcurrencyTest() override
    {
        patrol_->finalize();
        host_.context->removeService(visitor_);
    }

    boost::shared_ptr<FakePoiPluginVisitor> visitor_ = boost::make_shared<FakePoiPluginVisitor>();
};

TEST_F(PatrolConcurrencyTest, start_and_stop_race_the_list_sync_stopping_the_patrol)
{
    addLocal(poiEntry("A", 1, 1));
    addLocal(poiEntry("B", 2, 1));
    frame();
    int started = 0;
    for (int round = 0; round < 300; ++round) {
        patrol().clearList();
        data().pois["B"] = poiEntry("B", 2, 1);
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
