#include "main/plugin_icon_fetcher.h"

#include "support/app/fake_cloud_plugin_manager.h"
#include "support/gate.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using ::pilotdeck::test::FakeCloudPluginManager;
using ::pilotdeck::test::Gate;
using ::testing::ElementsAre;

class PluginIconFetcherTest : public ::testing::Test {
protected:
    PluginIconFetcherTest()
    {
        cloud->setIcon("a.png", {1});
        cloud->setIcon("b.png", {2, 2});
    }

    // Records the icon name and whether it arrived on the test's (GUI) thread.
    PluginIconFetcher::Done record(const std::string& name)
    {
        return [this, name](const std::vector<uint8_t>& bytes) {
            arrived.push_back(name + ":" + std::to_string(bytes.size()));
            onCallerThread = onCallerThread && QThread::currentThread() == caller;
        };
    }

    void fetch(QObject* receiver, const std::string& name)
    {
        fetcher->fetch(receiver, "store.icons", "rev-1", name, record(name));
    }

    QThread* const caller = QThread::currentThread();
    std::vector<std::string> arrived;
    bool onCallerThread = true;
    QObject receiver;
    boost::shared_ptr<FakeCloudPluginManager> cloud = boost::make_shared<FakeCloudPluginManager>();
    // Last, so it goes first: nothing it still delivers can reach a member already gone.
    std::unique_ptr<PluginIconFetcher> fetcher = std::make_unique<PluginIconFetcher>(cloud);
};

TEST_F(PluginIconFetcherTest, results_reach_the_callers_thread_in_the_order_asked)
{
    fetch(&receiver, "a.png");
    fetch(&receiver, "missing.png");
    fetch(&receiver, "b.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.size() == 3; }, 5000));
    EXPECT_THAT(arrived, ElementsAre("a.png:1", "missing.png:0", "b.png:2"));
    EXPECT_TRUE(onCallerThread);
}

TEST_F(PluginIconFetcherTest, a_receiver_gone_before_its_icon_arrives_gets_nothing)
{
    auto gate = std::make_shared<Gate>();
    cloud->holdIconsBehind(gate);
    auto gone = std::make_unique<QObject>();
    fetch(gone.get(), "a.png");
    fetch(&receiver, "b.png");
    gone.reset();
    gate->open();
    // Results arrive in order: once b is in, a's was dropped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !arrived.empty(); }, 5000));
    EXPECT_THAT(arrived, ElementsAre("b.png:2"));
}

TEST_F(PluginIconFetcherTest, the_fetcher_destroyed_during_a_request_waits_for_it_and_delivers_nothing)
{
    auto gate = std::make_shared<Gate>();
    cloud->holdIconsBehind(gate);
    fetch(&receiver, "a.png");
    fetch(&receiver, "b.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cloud->iconRequests().empty(); }, 5000));
    // Opened while the destructor waits, so the request in flight outlasts the start of the teardown.
    std::thread opener([gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate->open();
    });
    fetcher.reset();
    opener.join();
    QCoreApplication::processEvents();
    EXPECT_TRUE(arrived.empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
