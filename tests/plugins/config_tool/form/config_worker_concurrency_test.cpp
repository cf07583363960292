// The retrieval worker's thread against the GUI thread: an answer, a cancel,
// the editor destroyed while the worker waits, and many status and error
// texts handed over at once.
#include "plugins/config_tool/form/config_form_fixture.h"

#include <QLineEdit>
#include <QToolButton>

#include <boost/thread/future.hpp>

#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

class ConfigWorkerConcurrencyTest : public ConfigFormFixture {
protected:
    ConfigWorkerConcurrencyTest()
    {
        addRobotHost();
        open();
        form->setRobotConfigTiming({500, 5, 20});
        robots->controller()->setRobotConfigFuture(answer.get_future().share());
    }
    void press() { child<QToolButton>("btnGetRobotConfig").click(); }
    bool asked() const { return !robots->controller()->journalOf({"getRobotConfig"}).empty(); }
    bool panelHas(const std::string& name) const { return !main->journalOf(name).empty(); }

    boost::promise<std::string> answer;
};

TEST_F(ConfigWorkerConcurrencyTest, an_answer_from_another_thread_is_applied_once)
{
    press();
    ASSERT_TRUE(settleUntil([&] { return asked(); }));
    std::thread robot([&] { answer.set_value(R"({"base": {"model_id": 17}})"); });
    EXPECT_TRUE(settleUntil([&] { return panelHas("setProgressSuccess"); }));
    robot.join();
    EXPECT_EQ(child<QLineEdit>("lnedtModelId").text(), "17");
}

TEST_F(ConfigWorkerConcurrencyTest, cancel_while_the_answer_arrives_applies_nothing)
{
    press();
    ASSERT_TRUE(settleUntil([&] { return asked(); }));
    std::thread robot([&] { answer.set_value(R"({"base": {"model_id": 17}})"); });
    main->pressCancel();
    robot.join();
    EXPECT_TRUE(settleUntil([&] { return panelHas("setProgressError") || panelHas("setProgressSuccess"); }));
    settleUntil([] { return false; }, 50);
    // Either the answer was in before the cancel, or it is never applied.
    if (panelHas("setProgressError")) {
        EXPECT_EQ(child<QLineEdit>("lnedtModelId").text(), "<default>");
    }
}

TEST_F(ConfigWorkerConcurrencyTest, destroying_the_editor_while_the_worker_waits)
{
    press();
    press();
    ASSERT_TRUE(settleUntil([&] { return robots->controller()->journalOf({"getRobotConfig"}).size() == 2; }));
    std::thread robot([&] { answer.set_value(R"({"base": {"model_id": 17}})"); });
    form.reset();
    robot.join();
    settleUntil([] { return false; }, 50);
    EXPECT_FALSE(panelHas("setProgressSuccess"));
}

// The workers' threads notice the lost connection at their own moments and
// hand their error texts over while the GUI thread is busy with those of the
// others, so under the thread sanitizer a hand-over it cannot see is reported
// here.
TEST_F(ConfigWorkerConcurrencyTest, many_workers_losing_the_robot_at_once_each_show_the_loss)
{
    constexpr std::size_t workers = 64;
    constexpr std::size_t rounds = 32;
    for (std::size_t round = 1; round <= rounds; ++round) {
        robots->controller()->setConnected(true);
        for (std::size_t started = 0; started < workers; ++started)
            press();
        ASSERT_TRUE(settleUntil(
            [&] { return robots->controller()->journalOf({"getRobotConfig"}).size() == round * workers; }));
        robots->controller()->setConnected(false);
        ASSERT_TRUE(settleUntil([&] { return main->journalOf("setProgressError").size() == round * workers; }));
    }
    for (const std::string& line : main->journalOf("setProgressError"))
        EXPECT_EQ(line, "setProgressError disconnected\nRobot " + robots->getSelectedRobot()->getName() +
                            " was asked for its configuration.");
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
