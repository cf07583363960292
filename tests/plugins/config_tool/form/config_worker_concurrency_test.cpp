// The retrieval worker's thread against the GUI thread: an answer, a cancel
// and the editor destroyed while the worker waits.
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

} // namespace
} // namespace vemo::kairon::pilot_deck::test
