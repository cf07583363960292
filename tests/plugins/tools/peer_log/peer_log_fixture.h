// The peer-log plug-in on the fake host: the fake robot manager's controller
// with its real diagnosis proxy over the fake robot, a workspace, the main
// service's frame lists, a real configuration service on a temporary SQLite
// file, a fixed auto-save clock and root, and the scripted prompt runner.
// Test thread (the GUI thread); polls may run on another.
#pragma once

#include "support/app/diagnosis_topic_fixture.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/fake_plugin_host.h"
#include "support/app/fake_robot_manager.h"
#include "support/app/fake_workspace.h"
#include "support/app/qt_printers.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/default_log_capture.h"
#include "support/temp_folder.h"

#include "context/application_context.h"
#include "data/sqlite/sqlite_connection_pool.h"
#include "robot_platforms/diagnosis/log_message.h"
#include "services/config_manager_service.h"
#include "tools/peer_log/auto_save_clock.h"
#include "tools/peer_log/nrvn_peer_log_form.h"
#include "tools/peer_log/peer_log_plugin.h"

#include <QTableWidget>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

// 2026-03-05 07:08:09 and 42 µs.
class FixedClock : public log_view::AutoSaveClock {
public:
    std::tm localNow() const override
    {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mon = 2;
        t.tm_mday = 5;
        t.tm_hour = 7;
        t.tm_min = 8;
        t.tm_sec = 9;
        return t;
    }
    unsigned microseconds() const override { return 42; }
};

struct LogRow {
    std::string source;
    int level;
    std::string message;
};

class PeerLogFixture : public DiagnosisTopicFixture {
protected:
    static constexpr const char* topic = "onlineslam/log_message";
    using Record = system::util::diagnosis::LogData;

    PeerLogFixture()
    {
        for (const auto& service : {context::IContext::ServicePtr(pool), context::IContext::ServicePtr(robots),
                                    context::IContext::ServicePtr(main), context::IContext::ServicePtr(config)})
            context->addService(service);
        EXPECT_TRUE(context->startAllServices());
        plugin->setAutoSaveClock(std::make_shared<FixedClock>());
        plugin->setAutoSaveRoot(folder.file("log"));
    }
    ~PeerLogFixture() override
    {
        plugin->finalize();
        if (robots->controller()) robots->controller()->diagnosisProxy().reset();
        context->removeAllServices();
    }

    const boost::shared_ptr<Robot>& connectRobot()
    {
        const auto& robot = robots->connectRobot();
        robots->controller()->diagnosisProxy().setPlatform(client);
        return robot;
    }
    void initializeAndConnect()
    {
        ASSERT_TRUE(plugin->initialize(pluginHost));
        robots->robotConnectedEvent().fire(connectRobot());
    }
    void addWorkspace()
    {
        context->addService(workspace);
        context->startService(workspace);
    }
    // The viewer, docked by the command's execute.
    log_view::NrvnPeerLogForm& openViewer()
    {
        addWorkspace();
        EXPECT_EQ(plugin->showViewer(), 0);
        return *plugin->viewer();
    }

    // Connected and docked on first use.
    log_view::NrvnPeerLogForm& viewer()
    {
        if (!plugin->viewer()) {
            initializeAndConnect();
            openViewer();
        }
        return *plugin->viewer();
    }

    static Json::Value messages(const std::vector<LogRow>& rows)
    {
        Json::Value list(Json::arrayValue);
        for (const LogRow& row : rows) {
            Json::Value element;
            element["timestamp"] = 1u;
            element["payload"]["logSource"] = row.source;
            element["payload"]["logLevel"] = row.level;
            element["payload"]["logMessage"] = row.message;
            list.append(element);
        }
        Json::Value envelope;
        envelope["result"] = "success";
        envelope["response"] = list;
        return envelope;
    }
    // The most lines the scripted robot answers one read with, as the simulated robot does.
    static constexpr int mostLinesARead = 50;
    // A flood of that many lines waiting on the robot, "flood N" each, from
    // `first`: every read takes the next mostLinesARead of them.
    void queueFlood(int lines, int first = 1)
    {
        for (int done = 0; done < lines; done += mostLinesARead) {
            std::vector<LogRow> batch;
            for (int i = done; i < std::min(lines, done + mostLinesARead); ++i)
                batch.push_back({"onlineslam.flood", 1, "flood " + std::to_string(first + i)});
            queueReply(7, messages(batch));
        }
    }
    static bool poll(IRobotDiagnosisProxy& proxy)
    {
        const auto topicProxy = proxy.findTopicProxy(topic);
        if (!topicProxy) return false;
        topicProxy->update();
        return true;
    }
    IRobotDiagnosisProxy& proxy() { return robots->controller()->diagnosisProxy(); }
    void frame() { main->updateEvent().fire(); }

    static Record record(const std::string& source, int level, const std::string& message)
    {
        Record out;
        out.logSource = source;
        out.logLevel = level;
        out.logMessage = message;
        return out;
    }
    // Column texts of the table's rows, "source|LEVEL|message".
    static std::vector<std::string> rowsOf(const QTableWidget& table)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < table.rowCount(); ++row)
            rows.push_back((table.item(row, 0)->text() + "|" + table.item(row, 1)->text() + "|" +
                            table.item(row, 2)->text())
                               .toStdString());
        return rows;
    }

    pilotdeck::test::TempFolder folder;
    // The data layer's probe of the new database.
    pilotdeck::test::DefaultLogCapture log;
    ScriptedPromptRunner::Scope prompts;
    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<data::sqlite::SqliteConnectionPool> pool =
        boost::make_shared<data::sqlite::SqliteConnectionPool>(folder.file("data.db"), data::sqlite::SqliteCredentials{});
    boost::shared_ptr<FakeRobotManager> robots = boost::make_shared<FakeRobotManager>();
    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    boost::shared_ptr<ConfigManagerService> config = ConfigManagerService::create();
    boost::shared_ptr<FakeWorkspace> workspace = boost::make_shared<FakeWorkspace>();
    boost::shared_ptr<log_view::PeerLogPlugin> plugin = boost::make_shared<log_view::PeerLogPlugin>();
    boost::shared_ptr<FakePluginHost> pluginHost = boost::make_shared<FakePluginHost>(context);
};

} // namespace vemo::kairon::pilot_deck::test
