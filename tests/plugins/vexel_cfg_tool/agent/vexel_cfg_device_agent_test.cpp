/*
 * Drives the device agent against local fake HTTP devices and checks the result signals, the calls
 * to the main service's progress panel, the message boxes and the requests sent. A host must be
 * confirmed by getHostInfo before a read or an upload starts. Results carry 0 for success, 1 for
 * failure and 2 for a cancelled operation. They arrive while the test runs the event loop, so a
 * step starts an operation and then waits for a journal to reach a line count. The counts add up
 * over a test, so a step added in the middle shifts the later ones.
 */
#include "vexel_cfg_tool/agent/vexel_cfg_device_agent.h"

#include "plugins/vexel_cfg_tool/device_targets.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/default_log_capture.h"
#include "support/fake_rest_robot.h"
#include "support/fake_robot.h"
#include "support/simulated_device/simulated_device.h"
#include "support/json_text.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest/QTest>

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::FakeRestRobot;
using pilotdeck::test::parseJson;
using test::configTarget;
using test::FakePilotDeckMain;
using test::resetTarget;
using test::uploadTarget;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Upper limit in milliseconds for one wait; a wait ends as soon as its condition holds.
constexpr int waitMs = 10000;

// What reached the GUI thread, in order: "host 0 http://...", "config 1 null", "upload 2", "reset 0".
class ResultJournal : public QObject {
public:
    // With this as the context object, Qt runs the lambdas in the journal's thread: a signal
    // emitted on a worker thread is queued and noted once the event loop runs. The connections
    // also end when either object is destroyed.
    explicit ResultJournal(VexelCfgDeviceAgent& agent)
    {
        connect(&agent, &VexelCfgDeviceAgent::signalResultGetHostInfo, this,
                [this](int result, const QString& host) { note("host " + std::to_string(result) + " " + host.toStdString()); });
        connect(&agent, &VexelCfgDeviceAgent::signalResultGetConfig, this, [this](int result, const Json::Value& value) {
            note("config " + std::to_string(result) + " " + pilotdeck::test::compactJson(value));
        });
        connect(&agent, &VexelCfgDeviceAgent::signalResultUploadConfig, this,
                [this](int result) { note("upload " + std::to_string(result)); });
        connect(&agent, &VexelCfgDeviceAgent::signalResultResetConfig, this,
                [this](int result) { note("reset " + std::to_string(result)); });
    }

    // The count is the total since the journal was made, not the number of new lines. Waiting runs
    // the event loop, without which queued results would not arrive.
    bool waitFor(std::size_t count) { return QTest::qWaitFor([&] { return lines.size() >= count; }, waitMs); }

    std::vector<std::string> lines;
    // Once set it stays set, so a single result delivered on the wrong thread is remembered
    // whatever follows.
    bool offGuiThread = false;

private:
    void note(const std::string& line)
    {
        offGuiThread = offGuiThread || QThread::currentThread() != QCoreApplication::instance()->thread();
        lines.push_back(line);
    }
};

class VexelCfgDeviceAgentTest : public ::testing::Test {
protected:
    VexelCfgDeviceAgentTest()
    {
        // One good reply for each of the four requests. A test that needs another registers the
        // same method and target again, which replaces it.
        robot.on("GET", "/?", FakeRestRobot::reply(200, "<html/>"));
        robot.on("GET", configTarget, FakeRestRobot::reply(200, R"({"base": {"system": {"mode_type": 3}}})"));
        robot.on("PUT", uploadTarget, FakeRestRobot::reply(200, "ok"));
        robot.on("GET", resetTarget, FakeRestRobot::reply(200));
    }

    std::string host() const { return "http://127.0.0.1:" + std::to_string(robot.port()); }

    // Confirms the host without a panel and leaves one result line and one recorded request
    // behind, which is why its callers go on to wait for result 2 or request 2. An assertion
    // failing in here ends only this helper, not the calling test.
    void confirm()
    {
        agent->getHostInfo(nullptr, QString::fromStdString(host()), false);
        // The target is worked out after the call, so this relies on the result coming through the
        // event loop and not from inside getHostInfo.
        ASSERT_TRUE(results.waitFor(results.lines.size() + 1));
        ASSERT_TRUE(agent->hasHost());
    }

    // The order of the members matters, as they are destroyed in reverse: the journal goes before
    // the agent, and the agent before the prompts, the main service and the robot.
    FakeRestRobot robot;
    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    bool mainPresent = true;
    test::ScriptedPromptRunner::Scope prompts;
    // The provider reads mainPresent at each call, so a test can take the main service away after
    // the agent was built.
    std::unique_ptr<VexelCfgDeviceAgent> agent = std::make_unique<VexelCfgDeviceAgent>(
        [this]() -> boost::shared_ptr<IPilotDeckMain> { return mainPresent ? main : nullptr; });
    ResultJournal results{*agent};
};

TEST_F(VexelCfgDeviceAgentTest, host_info_confirms_a_device_answering_200_on_its_root)
{
    agent->getHostInfo(nullptr, QString::fromStdString(host()), true);
    ASSERT_TRUE(results.waitFor(1));
    EXPECT_THAT(results.lines, ElementsAre("host 0 " + host()));
    EXPECT_FALSE(results.offGuiThread);
    EXPECT_TRUE(agent->hasHost());
    EXPECT_EQ(agent->host(), host());
    // A successful run makes three panel calls: open it with a title, say what is going on, then
    // set the outcome.
    EXPECT_THAT(main->journal(), ElementsAre("showProgressWidget GetHostInfo", "setProgressStatus Getting Info of " + host(),
                                             "setProgressSuccess Succeed."));
    const auto options = main->lastProgressOptions();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->minimumWidth, 300);
    EXPECT_EQ(options->minimumHeight, 200);
    EXPECT_TRUE(options->frameless);
    EXPECT_FALSE(options->reserved);
    EXPECT_TRUE(options->modal);
    EXPECT_EQ(options->backgroundOpacity, 1.0);
    EXPECT_EQ(options->parent, nullptr);
}

TEST_F(VexelCfgDeviceAgentTest, host_info_fails_on_404_and_leaves_no_host)
{
    confirm();
    // Replaces the fixture's 200, so a device that was confirmed a moment ago now fails the same
    // check.
    robot.on("GET", "/?", FakeRestRobot::reply(404));
    agent->getHostInfo(nullptr, QString::fromStdString(host()), true);
    ASSERT_TRUE(results.waitFor(2));
    EXPECT_EQ(results.lines[1], "host 1 " + host());
    // A failed check also drops the host confirmed before it.
    EXPECT_FALSE(agent->hasHost());
    EXPECT_EQ(main->journal().back(),
              "setProgressError Failed.\nThe device at " + host() + " answered with HTTP status 404.");
}

TEST_F(VexelCfgDeviceAgentTest, requests_are_exactly_those_of_the_device)
{
    // Without a scheme the host is reached over HTTP.
    agent->getHostInfo(nullptr, QString::fromStdString("127.0.0.1:" + std::to_string(robot.port())), false);
    ASSERT_TRUE(results.waitFor(1));
    agent->getConfig(nullptr, false);
    ASSERT_TRUE(results.waitFor(2));
    // The keys stand here as kairond, base, agent. JsonCpp keeps object members sorted, so the
    // body checked below begins with agent; it also ends in a newline.
    const Json::Value document = parseJson(R"({"kairond": {"a": 1.5}, "base": {"user": {}}, "agent": null})");
    agent->uploadConfig(nullptr, document, false);
    ASSERT_TRUE(results.waitFor(3));
    agent->resetHostConfig(nullptr, false);
    ASSERT_TRUE(results.waitFor(4));
    // The host comes back as it was passed in, without a scheme.
    EXPECT_THAT(results.lines, ElementsAre("host 0 127.0.0.1:" + std::to_string(robot.port()),
                                           R"(config 0 {"base":{"system":{"mode_type":3}}})", "upload 0", "reset 0"));
    const auto requests = robot.requests();
    // Asserted before the indexing below; four requests for four operations also show that none
    // was sent twice.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method + " " + requests[0].target, "GET /?");
    EXPECT_EQ(requests[1].method + " " + requests[1].target, "GET " + configTarget);
    EXPECT_EQ(requests[2].method + " " + requests[2].target, "PUT " + uploadTarget);
    EXPECT_EQ(requests[3].method + " " + requests[3].target, "GET " + resetTarget);
    EXPECT_EQ(requests[2].body, R"({"agent":null,"base":{"user":{}},"kairond":{"a":1.5}})"
                                "\n");
    // The body is JSON, yet the type sent is the one for form data; it is part of the exact
    // request, so a change to it fails here.
    EXPECT_EQ(requests[2].header("Content-Type"), "application/x-www-form-urlencoded");
    // The body goes at once: no "Expect: 100-continue" round trip.
    EXPECT_FALSE(requests[2].header("Expect"));
    // With false as the last argument the operations leave the progress panel alone.
    EXPECT_TRUE(main->journal().empty());
}

TEST_F(VexelCfgDeviceAgentTest, refusals_show_a_box_and_start_nothing)
{
    // No host is confirmed yet, so the read and the upload are refused with the same box, whether
    // or not a panel was asked for.
    agent->getConfig(nullptr, true);
    agent->uploadConfig(nullptr, Json::Value(), false);
    // From here on the provider returns null, and getHostInfo reports the missing service instead
    // of sending its request.
    mainPresent = false;
    agent->getHostInfo(nullptr, QString::fromStdString(host()), true);
    // Nothing should arrive, so there is no count to wait for; the loop runs for 100 ms to let a
    // wrongly started operation show itself.
    QTest::qWait(100);
    const std::string noDevice =
        "box Error: vexel device not found!\nNo device is connected: connect to the device by its address first.";
    EXPECT_THAT(prompts->journal(), ElementsAre(noDevice, noDevice, "box Error: Service PdMain not found!"));
    EXPECT_EQ(prompts->boxes()[0].icon, QMessageBox::Critical);
    EXPECT_THAT(results.lines, IsEmpty());
    EXPECT_EQ(robot.requestCount(), 0u);
}

TEST_F(VexelCfgDeviceAgentTest, reset_without_a_confirmed_host_fails)
{
    // Reset behaves differently from a read or an upload without a host: those give no result,
    // while this one reports 1.
    agent->resetHostConfig(nullptr, false);
    ASSERT_TRUE(results.waitFor(1));
    EXPECT_THAT(results.lines, ElementsAre("reset 1"));
}

TEST_F(VexelCfgDeviceAgentTest, configuration_bodies)
{
    confirm();
    robot.on("GET", configTarget, FakeRestRobot::reply(200, "[1, 2]"));
    agent->getConfig(nullptr, false);
    ASSERT_TRUE(results.waitFor(2));
    // The root need not be an object: an array passes through.
    EXPECT_EQ(results.lines[1], "config 0 [1,2]");
    // Cut-off JSON under status 200, so the transfer succeeds and only the parsing fails.
    robot.on("GET", configTarget, FakeRestRobot::reply(200, "{\"a\": "));
    agent->getConfig(nullptr, true);
    ASSERT_TRUE(results.waitFor(3));
    // Nine characters cover "config 1 " with its trailing blank; the value after it is left open.
    EXPECT_EQ(results.lines[2].substr(0, 9), "config 1 ");
    const auto errors = main->journalOf("setProgressError");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "setProgressError Failed.\nThe configuration the device at " + host() + " sent is not JSON.");
    EXPECT_THAT(agent->failureReason(), ::testing::HasSubstr("Syntax error"));
    robot.on("GET", configTarget, FakeRestRobot::reply(500, "{}"));
    agent->getConfig(nullptr, false);
    ASSERT_TRUE(results.waitFor(4));
    // The body would parse, yet the result is a failure with a null value: a bad HTTP status
    // outweighs a readable body.
    EXPECT_EQ(results.lines[3], "config 1 null");
}

// Each way a device fails: the progress panel keeps "Failed." and says after it
// what happened, naming the device; libcurl's or the parser's text is the reason.
// An upload that went out whole and lost its answer is not known to have
// failed: the device that went away as it came took nothing, yet only reading
// it back could tell.
TEST_F(VexelCfgDeviceAgentTest, failures_say_what_happened_at_which_device)
{
    // The order matters, since the value indexes the array of expected result prefixes below:
    // hostInfo is 0, read 1 and upload 2.
    enum class Step { hostInfo, read, upload };
    struct Row {
        const char* label;
        Step step;
        // Breaks the device after its host was confirmed. The hostInfo row leaves it empty and
        // must not call it, as calling an empty std::function throws.
        std::function<void(FakeRestRobot&, pilotdeck::test::SimulatedDevicePresence&)> fail;
        const char* sentence;  // %1: the device's address
        const char* reason;    // the start of the raw text
        // Rows that leave this out expect an error on the panel; the upload that lost its answer
        // asks for a warning.
        const char* shown = "setProgressError";
    };
    const Row rows[] = {
        {"nothing listening", Step::hostInfo, {}, "Nothing is listening at %1.", "Couldn't connect to server"},
        {"gone while reading", Step::read,
         [](FakeRestRobot&, pilotdeck::test::SimulatedDevicePresence& presence) { presence.goAway(); },
         "The device at %1 closed the connection.", "Server returned nothing"},
        {"gone while uploading", Step::upload,
         [](FakeRestRobot&, pilotdeck::test::SimulatedDevicePresence& presence) { presence.goAwayOnUpload(); },
         "The device at %1 closed the connection before it answered. The change may still take effect: read the "
         "device again to check.",
         "Server returned nothing", "setProgressWarning"},
        {"refused", Step::upload,
         [](FakeRestRobot& device, pilotdeck::test::SimulatedDevicePresence&) {
             device.on("PUT", uploadTarget, FakeRestRobot::reply(503));
         },
         "The device at %1 answered with HTTP status 503.", "HTTP status 503"},
        {"no JSON", Step::read,
         [](FakeRestRobot& device, pilotdeck::test::SimulatedDevicePresence&) {
             device.on("GET", configTarget, FakeRestRobot::reply(200, "<html>"));
         },
         "The configuration the device at %1 sent is not JSON.", "* Line 1, Column 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // A new device for each row, so a route changed or a connection closed in one row cannot
        // affect the next.
        FakeRestRobot device;
        const auto presence = pilotdeck::test::serveSimulatedDevice(device);
        const std::string address =
            row.step == Step::hostInfo ? "http://127.0.0.1:" + std::to_string(pilotdeck::test::FakeRobot::unusedPort())
                                       : "http://127.0.0.1:" + std::to_string(device.port());
        // One journal serves all rows, so a row counts from the lines already there: the host
        // check is before + 1, the failing step before + 2 and the read after an upload before +
        // 3.
        const std::size_t before = results.lines.size();
        agent->getHostInfo(nullptr, QString::fromStdString(address), true);
        ASSERT_TRUE(results.waitFor(before + 1));
        if (row.step != Step::hostInfo) {
            ASSERT_TRUE(agent->hasHost());
            row.fail(device, *presence);
            if (row.step == Step::read)
                agent->getConfig(nullptr, true);
            else
                agent->uploadConfig(nullptr, parseJson(R"({"kairond": {"motion": {"max_speed": 0.2}}})"), true);
            ASSERT_TRUE(results.waitFor(before + 2));
        }
        const char* const failed[] = {"host 1 ", "config 1 null", "upload 1"};
        // Only the start is compared, because a host line goes on with the address.
        EXPECT_THAT(results.lines.back(), ::testing::StartsWith(failed[static_cast<int>(row.step)]));
        const std::string sentence = QString(row.sentence).arg(QString::fromStdString(address)).toStdString();
        EXPECT_EQ(agent->failureSentence().toStdString(), sentence);
        EXPECT_EQ(main->journal().back(), std::string(row.shown) + " Failed.\n" + sentence);
        // rfind at position 0 can match only at the start, so this is a prefix check that leaves
        // room for detail after it.
        EXPECT_EQ(agent->failureReason().rfind(row.reason, 0), 0u) << agent->failureReason();
        if (row.step == Step::upload) {
            // A device that went away took nothing.
            presence->comeBack();
            agent->getConfig(nullptr, false);
            ASSERT_TRUE(results.waitFor(before + 3));
            // substr(9) cuts off "config 0 " and leaves the JSON, which must still be the
            // configuration the simulated device began with. Parsing and compacting both sides
            // keeps layout out of the comparison.
            EXPECT_EQ(pilotdeck::test::compactJson(parseJson(results.lines.back().substr(9))),
                      pilotdeck::test::compactJson(parseJson(pilotdeck::test::simulatedDeviceConfiguration())));
        }
    }
}

TEST_F(VexelCfgDeviceAgentTest, a_slow_reply_is_waited_for)
{
    confirm();
    // The 300 ms delay stays within the default deadline, with which the fixture's agent is built.
    robot.on("GET", configTarget, FakeRestRobot::replyAfter(std::chrono::milliseconds(300), 200, R"({"slow": true})"));
    agent->getConfig(nullptr, false);
    ASSERT_TRUE(results.waitFor(2));
    EXPECT_EQ(results.lines[1], R"(config 0 {"slow":true})");
}

// A device that takes a request and answers after the deadline may have done
// what it was asked: after "Failed." the panel warns, says so and what to do;
// the upload it did answer late was taken.
TEST_F(VexelCfgDeviceAgentTest, a_request_answered_after_its_deadline_is_said_as_unknown)
{
    FakeRestRobot device;
    const auto presence = pilotdeck::test::serveSimulatedDevice(device);
    // A second agent with a deadline of 300 ms and a journal of its own. It shares the main
    // service, so its panel calls land in the fixture's list.
    VexelCfgDeviceAgent late([this]() -> boost::shared_ptr<IPilotDeckMain> { return main; },
                             std::chrono::milliseconds(300));
    ResultJournal lateResults(late);
    const std::string address = "http://127.0.0.1:" + std::to_string(device.port());
    // The host is confirmed before the delay is switched on; afterwards this check would miss the
    // deadline too.
    late.getHostInfo(nullptr, QString::fromStdString(address), false);
    ASSERT_TRUE(lateResults.waitFor(1));
    ASSERT_TRUE(late.hasHost());
    const Json::Value changed = parseJson(R"({"kairond": {"motion": {"max_speed": 0.2}}})");
    const struct {
        const char* label;
        std::function<void()> start;
        const char* result;
        const char* sentence;  // %1: the device's address
    } rows[] = {
        {"read", [&] { late.getConfig(nullptr, true); }, "config 1 null",
         "The device at %1 did not answer in time. Read the device again."},
        {"upload", [&] { late.uploadConfig(nullptr, changed, true); }, "upload 1",
         "The device at %1 did not answer in time. The change may still take effect: read the device again to "
         "check."},
    };
    presence->answerAfter(std::chrono::seconds(5));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        const std::size_t before = lateResults.lines.size();
        // Taken before the start, so that the size check below proves the row added a panel call
        // and back() is not a leftover.
        const std::size_t shown = main->journal().size();
        row.start();
        ASSERT_TRUE(lateResults.waitFor(before + 1));
        EXPECT_EQ(lateResults.lines.back(), row.result);
        const std::string sentence = QString(row.sentence).arg(QString::fromStdString(address)).toStdString();
        // This flag separates an unknown outcome from a plain failure; the panel shows a warning
        // for the first and an error for the second.
        EXPECT_TRUE(late.unanswered());
        EXPECT_EQ(late.outcomeText("Failed.").toStdString(), "Failed.\n" + sentence);
        const std::vector<std::string> journal = main->journal();
        ASSERT_GE(journal.size(), shown + 1);
        EXPECT_EQ(journal.back(), "setProgressWarning Failed.\n" + sentence);
        EXPECT_EQ(late.failureReason().rfind("Timeout was reached", 0), 0u) << late.failureReason();
    }
    presence->answerAfter(std::chrono::milliseconds(0));
    late.getConfig(nullptr, false);
    ASSERT_TRUE(lateResults.waitFor(4));
    EXPECT_EQ(pilotdeck::test::compactJson(parseJson(lateResults.lines.back().substr(9))),
              pilotdeck::test::compactJson(changed));
    // A failure said as failure stays one.
    EXPECT_FALSE(late.unanswered());
    presence->goAway();
    late.getConfig(nullptr, false);
    ASSERT_TRUE(lateResults.waitFor(5));
    // A read changes nothing on the device, so a connection closed on it is a known failure,
    // unlike one closed on an upload or a reset.
    EXPECT_FALSE(late.unanswered());
    EXPECT_EQ(late.outcomeText("Failed.").toStdString(),
              "Failed.\nThe device at " + address + " closed the connection.");
}

// A change that went out whole and then lost its answer may have been made:
// said as unknown after "Failed.", and the device did make it. One that never
// went out, nothing listening at the port, plainly failed.
TEST_F(VexelCfgDeviceAgentTest, a_change_whose_answer_is_lost_after_it_went_out_is_unknown)
{
    const Json::Value changed = parseJson(R"({"kairond": {"motion": {"max_speed": 0.3}}})");
    const struct {
        const char* label;
        // Chooses how the row breaks: the device takes the change and then closes, or it is
        // destroyed before the request is made.
        bool deviceThere;
        std::function<void(VexelCfgDeviceAgent&)> start;
        const char* result;
        const char* said;  // %1: the device's address
        const char* shown;
        bool unknown;
    } rows[] = {
        {"upload taken, then closed", true, [&](VexelCfgDeviceAgent& a) { a.uploadConfig(nullptr, changed, true); },
         "upload 1",
         "Failed.\nThe device at %1 closed the connection before it answered. The change may still take effect: "
         "read the device again to check.",
         "setProgressWarning", true},
        {"reset taken, then closed", true, [](VexelCfgDeviceAgent& a) { a.resetHostConfig(nullptr, true); }, "reset 1",
         "Failed.\nThe device at %1 closed the connection before it answered. The change may still take effect: "
         "read the device again to check.",
         "setProgressWarning", true},
        {"upload to nothing", false, [&](VexelCfgDeviceAgent& a) { a.uploadConfig(nullptr, changed, true); },
         "upload 1", "Failed.\nNothing is listening at %1.", "setProgressError", false},
        {"reset to nothing", false, [](VexelCfgDeviceAgent& a) { a.resetHostConfig(nullptr, true); }, "reset 1",
         "Failed.\nNothing is listening at %1.", "setProgressError", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Held by pointer so that it can be destroyed in the middle of a row, leaving the
        // confirmed address without a listener.
        auto device = std::make_unique<FakeRestRobot>();
        const auto presence = pilotdeck::test::serveSimulatedDevice(*device);
        const std::string address = "http://127.0.0.1:" + std::to_string(device->port());
        // A row adds the host check, the preparing upload and the change under test, and with a
        // device still there a final read: lines before + 1 to before + 4.
        const std::size_t before = results.lines.size();
        agent->getHostInfo(nullptr, QString::fromStdString(address), false);
        ASSERT_TRUE(results.waitFor(before + 1));
        ASSERT_TRUE(agent->hasHost());
        // Moved off the reset's configuration first, so that a reset taken shows.
        agent->uploadConfig(nullptr, parseJson(R"({"agent": {}})"), false);
        ASSERT_TRUE(results.waitFor(before + 2));
        ASSERT_EQ(results.lines.back(), "upload 0");
        // Done only after the preparing upload has succeeded; any earlier it would hit that
        // request instead of the one under test.
        if (row.deviceThere)
            presence->closeAfterTaking(/*uploadsOnly=*/false);
        else
            device.reset();
        row.start(*agent);
        ASSERT_TRUE(results.waitFor(before + 3));
        EXPECT_EQ(results.lines.back(), row.result);
        EXPECT_EQ(agent->unanswered(), row.unknown);
        EXPECT_EQ(main->journal().back(),
                  std::string(row.shown) + " " + QString(row.said).arg(QString::fromStdString(address)).toStdString());
        if (!row.deviceThere)
            continue;
        // What the device holds now: the change it took.
        presence->comeBack();
        agent->getConfig(nullptr, false);
        ASSERT_TRUE(results.waitFor(before + 4));
        // A taken upload leaves the uploaded document, a taken reset the simulated device's own
        // configuration. Wrapping one side in std::string compares the texts and not two pointers.
        const Json::Value expected =
            row.result == std::string("upload 1") ? changed : parseJson(pilotdeck::test::simulatedDeviceConfiguration());
        EXPECT_EQ(pilotdeck::test::compactJson(parseJson(results.lines.back().substr(9))),
                  pilotdeck::test::compactJson(expected));
    }
}

TEST_F(VexelCfgDeviceAgentTest, cancel_during_a_stalled_reply_gives_2)
{
    confirm();
    // No reply ever comes, so the cancel is what ends the operation.
    robot.on("GET", configTarget, FakeRestRobot::never());
    agent->getConfig(nullptr, true);
    // Request 1 was the host check. Waiting for the second makes sure the read is under way when
    // Cancel is pressed, and not still to be sent.
    ASSERT_TRUE(robot.waitForRequests(2));
    main->pressCancel();
    ASSERT_TRUE(results.waitFor(2));
    EXPECT_EQ(results.lines[1], "config 2 null");
    EXPECT_EQ(main->journal().back(), "setProgressError Canceled.");
    // The panel closed itself on Cancel: it is not this agent's to close any more.
    agent->hideProgress();
    EXPECT_THAT(main->journalOf("closeProgressWidget"), IsEmpty());
}

TEST_F(VexelCfgDeviceAgentTest, a_second_operation_makes_the_first_report_2_first)
{
    confirm();
    robot.on("PUT", uploadTarget, FakeRestRobot::never());
    agent->uploadConfig(nullptr, parseJson("{}"), false);
    // The upload has to have reached the device, or the read would displace a request that was not
    // yet sent.
    ASSERT_TRUE(robot.waitForRequests(2));
    agent->getConfig(nullptr, false);
    ASSERT_TRUE(results.waitFor(3));
    // The displaced upload reports before the read does, so a receiver sees the first operation
    // end before the second one's result.
    EXPECT_EQ(results.lines[1], "upload 2");
    EXPECT_EQ(results.lines[2], R"(config 0 {"base":{"system":{"mode_type":3}}})");
}

TEST_F(VexelCfgDeviceAgentTest, deleting_the_agent_waits_for_the_request_and_reports_2)
{
    confirm();
    robot.on("GET", configTarget, FakeRestRobot::never());
    agent->getConfig(nullptr, true);
    ASSERT_TRUE(robot.waitForRequests(2));
    // The device would stay silent, so destroying the agent has to break the request off. The
    // journal is a separate object and still takes the result.
    agent.reset();
    ASSERT_TRUE(results.waitFor(2));
    EXPECT_EQ(results.lines[1], "config 2 null");
    // The panel outlived the agent: its Cancel finds no agent and does nothing.
    main->pressCancel();
    // The fake notes the press itself, and nothing comes after it.
    EXPECT_EQ(main->journal().back(), "pressCancel");
}

TEST_F(VexelCfgDeviceAgentTest, hide_progress_closes_only_its_own_panel)
{
    agent->hideProgress();  // nothing opened yet: another owner's panel stays
    agent->getHostInfo(nullptr, QString::fromStdString(host()), false);
    ASSERT_TRUE(results.waitFor(1));
    // A check run without a panel leaves the agent nothing to close either.
    agent->hideProgress();
    EXPECT_THAT(main->journalOf("closeProgressWidget"), IsEmpty());
    agent->getConfig(nullptr, true);
    ASSERT_TRUE(results.waitFor(2));
    // The first call closes the panel the read opened; the second finds nothing left, so just one
    // close is recorded.
    agent->hideProgress();
    agent->hideProgress();
    EXPECT_THAT(main->journalOf("closeProgressWidget"), ElementsAre("closeProgressWidget"));
}

TEST_F(VexelCfgDeviceAgentTest, redirects_only_within_the_device)
{
    FakeRestRobot elsewhere;
    elsewhere.onOther(FakeRestRobot::reply(200));
    robot.on("GET", "/?", FakeRestRobot::redirect(302, "http://127.0.0.1:" + std::to_string(elsewhere.port()) + "/"));
    agent->getHostInfo(nullptr, QString::fromStdString(host()), false);
    ASSERT_TRUE(results.waitFor(1));
    EXPECT_EQ(results.lines[0], "host 1 " + host());
    // The other server must not even be asked; following the redirect and then dropping the reply
    // would fail here.
    EXPECT_EQ(elsewhere.requestCount(), 0u);

    robot.on("GET", "/?", FakeRestRobot::redirect(302, host() + "/home"));
    robot.on("GET", "/home", FakeRestRobot::reply(200));
    agent->getHostInfo(nullptr, QString::fromStdString(host()), false);
    ASSERT_TRUE(results.waitFor(2));
    // The redirect stayed on the same host and port, so it was followed, yet the result names the
    // address passed in and not /home.
    EXPECT_EQ(results.lines[1], "host 0 " + host());
}

TEST_F(VexelCfgDeviceAgentTest, logged_reply_bodies_are_cut)
{
    // Has to exist before the request is made, or the agent's log line would be missed.
    pilotdeck::test::DefaultLogCapture capture;
    // 256 + 744 = 1000 bytes, with the letter changing exactly at the cut, so one byte too many or
    // too few would show.
    const std::string body = std::string(256, 'a') + std::string(744, 'b');
    robot.on("GET", "/?", FakeRestRobot::reply(404, body));
    agent->getHostInfo(nullptr, QString::fromStdString(host()), false);
    ASSERT_TRUE(results.waitFor(1));
    const auto lines = capture.textsFrom("vemo.kairon.pilot_deck.VexelCfgDeviceAgent");
    ASSERT_EQ(lines.size(), 1u);
    // The transfer itself worked, hence iRes = 0 beside status 404; the full size stands after the
    // cut text.
    EXPECT_EQ(lines[0], "failed to get vexel host info, host = " + host() +
                            ", iRes = 0, respCode = 404, strErr = Failed., respBody:\n" + std::string(256, 'a') +
                            "... (1000 bytes)");
}

} // namespace
} // namespace vemo::kairon::pilot_deck
