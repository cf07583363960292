/*
 * Tests the main service against the fixture's shell, configuration and context: the language it
 * settles on, its configuration folder, its docks and workspace tabs, and the callback lists it
 * fires for each frame. Apart from the language table, which creates a service per row, the tests
 * reach it through main(). Docks are checked through the main window that holds them, and the
 * event loop has to run before a new one is visible. What callbacks throw is read back from the
 * captured log.
 */
#include "app/workspace/main_service_fixture.h"
#include "support/app/screenshot.h"
#include "support/default_log_capture.h"
#include "widgets/dock_widget.h"

#include <QListWidget>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>

#include <gmock/gmock.h>

#include <cstdlib>
#include <stdexcept>

namespace vemo::kairon::pilot_deck::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using MainServiceTest = MainServiceFixture;

// An absent value and "local" both select the system locale silently, while a value of the wrong
// shape falls back to it with one warning. Case counts and an encoding suffix is refused: "pt_BR"
// and the three-letter "fil" pass, "en_us" and "de_DE.UTF-8" do not.
TEST_F(MainServiceTest, the_language_is_a_plain_code_or_the_system_locale)
{
    const std::string system = QLocale::system().name().toStdString();
    struct Case {
        const char* stored;  // null: absent
        std::string expected;
        bool warned;
    };
    const Case cases[] = {
        {nullptr, system, false},   {"local", system, false},      {"de", "de", false},
        {"pt_BR", "pt_BR", false},  {"fil", "fil", false},         {"../../tmp/evil", system, true},
        {"EN", system, true},       {"en_us", system, true},       {"de_DE.UTF-8", system, true},
        {"", system, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stored ? row.stored : "(absent)");
        // Started before create(), so that a warning given during creation is counted, and anew
        // for each row, so that the count is 0 or 1.
        pilotdeck::test::DefaultLogCapture log;
        if (row.stored)
            config->setValue("language", QString(row.stored));
        else
            config->removeValue("language");
        const auto service = PilotDeckMainService::create(shell, context);
        EXPECT_EQ(service->language(), row.expected);
        EXPECT_EQ(log.textsFrom(mainServiceLog).size(), row.warned ? 1u : 0u);
    }
}

// Run again as a child under LANG=en_US.UTF-8, since the system locale is read once per process.
TEST_F(MainServiceTest, the_system_locale_under_lang_en_us_is_en_us)
{
    // Only the child has this variable set. It does the real check here and returns before it
    // could start a child of its own.
    if (std::getenv("PILOTDECK_LANGUAGE_CHILD") != nullptr) {
        EXPECT_EQ(main().language(), "en_US");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The first three would take precedence over LANG. The shard settings would be inherited too:
    // with four shards and index 2, the child's single matching test belongs to shard 0, so the
    // child would run nothing.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"})
        environment.remove(name);
    environment.insert("LANG", "en_US.UTF-8");
    environment.insert("PILOTDECK_LANGUAGE_CHILD", "1");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=MainServiceTest.the_system_locale_under_lang_en_us_is_en_us"});
    ASSERT_TRUE(child.waitForFinished(60000)) << "the child run did not end in time";
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output;
    // The exit code alone is not enough, since a run whose filter matches no test, after a rename
    // for instance, can also end with 0.
    EXPECT_THAT(output, HasSubstr("[  PASSED  ] 1 test"));
}

TEST_F(MainServiceTest, the_configuration_folder_is_conf_beside_the_program)
{
    EXPECT_EQ(main().configDirectory(), (QCoreApplication::applicationDirPath() + "/conf").toStdWString());
}

TEST_F(MainServiceTest, docks_go_to_their_area_docked_with_their_minimum_size)
{
    struct Case {
        int area;
        Qt::DockWidgetArea expected;
    };
    // 0, 1 and 2 select left, right and bottom. 3 and -1 stand for numbers outside that range,
    // which end up on the right like 1.
    for (const Case row : {Case{0, Qt::LeftDockWidgetArea}, Case{1, Qt::RightDockWidgetArea},
                           Case{2, Qt::BottomDockWidgetArea}, Case{3, Qt::RightDockWidgetArea},
                           Case{-1, Qt::RightDockWidgetArea}}) {
        SCOPED_TRACE(row.area);
        auto* content = new QWidget;
        main().addDockWidget(content, "Layers " + std::to_string(row.area), row.area, 220, 310);
        // Docking makes the dock the parent of the content, which is the way back from the content
        // to its dock.
        auto* dock = qobject_cast<DockWidget*>(content->parentWidget());
        ASSERT_NE(dock, nullptr);
        EXPECT_EQ(dock->widget(), content);
        EXPECT_EQ(shell.mainWindow()->dockWidgetArea(dock), row.expected);
        EXPECT_FALSE(dock->isFloating());
        EXPECT_EQ(dock->minimumSize(), QSize(220, 310));
        EXPECT_EQ(dock->objectName().toStdString(), "Layers " + std::to_string(row.area));
        EXPECT_EQ(dock->windowTitle(), dock->objectName());
        EXPECT_FALSE(dock->isAreaAllowed(Qt::TopDockWidgetArea));
    }
}

TEST_F(MainServiceTest, toggling_and_closing_a_dock_fire_the_closed_list_with_its_widget)
{
    shell.mainWindow()->show();
    std::vector<std::string> closed;
    // The callback reads the widget's name, so the widget must still be alive whenever the list
    // fires, even when closeDockWidget() is about to destroy it. The name differs from the dock's
    // title to prove that the content is handed over, not the dock.
    main().dockWidgetClosedEvent().connect([&](QWidget* widget) { closed.push_back(widget->objectName().toStdString()); });
    auto* content = new QWidget;
    content->setObjectName("motion strategy");
    main().addDockWidget(content, "Motion Strategy", 1, 200, 200);
    auto* dock = qobject_cast<DockWidget*>(content->parentWidget());
    ASSERT_NE(dock, nullptr);
    // The main window shows a new dock from its event loop.
    ASSERT_TRUE(processUntil([&] { return dock->isVisible(); }));
    // Hiding by the toggle is the toolkit's close, as the title-bar button is.
    main().toggleDockWidget(content);
    EXPECT_FALSE(dock->isVisible());
    EXPECT_THAT(closed, ElementsAre("motion strategy"));
    main().toggleDockWidget(content);
    EXPECT_TRUE(dock->isVisible());
    // Showing the dock again adds no entry; only closing does.
    EXPECT_EQ(closed.size(), 1u);

    dock->close();
    EXPECT_EQ(closed.size(), 2u);
    EXPECT_FALSE(dock->isVisible());
    // The dock is already hidden by now, yet closeDockWidget() fires the list once more, taking
    // the count from 2 to 3, and destroys the content, which turns the guarded pointer null.
    QPointer<QWidget> alive = content;
    main().closeDockWidget(content);
    EXPECT_EQ(closed.size(), 3u);
    EXPECT_TRUE(alive.isNull());

    // A widget without a dock is ignored by both calls. This one lives on the stack, so it must
    // not be deleted either.
    QWidget stranger;
    main().toggleDockWidget(&stranger);
    main().closeDockWidget(&stranger);
    main().closeDockWidget(nullptr);
    EXPECT_EQ(closed.size(), 3u);
}

TEST_F(MainServiceTest, the_picture_of_a_layer_list_docked_on_the_right)
{
    shell.mainWindow()->show();
    auto* layers = new QListWidget;
    for (const char* name : {"Robot", "Laser", "Map", "Path", "Virtual Wall", "Home Dock", "Sonar"}) {
        auto* item = new QListWidgetItem(name, layers);
        item->setCheckState(Qt::Checked);
    }
    main().addDockWidget(layers, "Layers", 1, 220, 300);
    ASSERT_TRUE(processUntil([&] { return layers->isVisible(); }));
    EXPECT_FALSE(saveScreenshot(*shell.mainWindow(), "dock_panel").empty());
}

TEST_F(MainServiceTest, workspace_tabs_are_added_once_and_made_current)
{
    auto* logs = new QWidget;
    main().addWorkspaceTab(logs, "Peer Log");
    main().addWorkspaceTab(logs, "Peer Log again");
    QTabWidget* tabs = shell.workspaceTabWidget();
    // One tab exists beforehand, so 2 means that the second call added none. It did not rename the
    // tab either, as the title below shows.
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Peer Log");
    EXPECT_EQ(tabs->currentWidget(), logs);
    main().setCurrentWorkspaceTab(shell.mapViewPage());
    EXPECT_EQ(tabs->currentWidget(), shell.mapViewPage());
    EXPECT_EQ(main().mainWindow(), shell.mainWindow());
}

TEST_F(MainServiceTest, changes_during_a_frame_take_effect_with_the_next_and_a_throw_is_logged)
{
    pilotdeck::test::DefaultLogCapture log;
    std::vector<std::string> calls;
    int32_t late = -1;
    bool throwOnce = true;
    QSignalSpy signal(&main(), &PilotDeckMainService::signalPDMainUpdate);
    MainUpdateEvent& update = main().updateEvent();
    const EventConnection first = update.connect([&] {
        calls.push_back("first");
        if (late < 0) late = update.connect([&] { calls.push_back("late"); }).id;
    });
    const EventConnection thrower = update.connect([&] {
        calls.push_back("thrower");
        // Connects a single time: the id stored in late ends the negative start value, so later
        // frames skip this.
        if (throwOnce) {
            throwOnce = false;
            throw std::runtime_error("layer refresh failed");
        }
    });
    const EventConnection leaver = update.connect([&] {
        calls.push_back("leaver");
        update.disconnect(first.id);
    });
    EXPECT_EQ(first.event, &update);

    // The throw ends this frame's round, so leaver is not reached, and late has to wait because it
    // was connected during the round.
    main().emitUpdate();
    EXPECT_THAT(calls, ElementsAre("first", "thrower"));
    EXPECT_THAT(log.textsFrom(mainServiceLog), ElementsAre("a callback of the update list threw: layer refresh failed"));
    calls.clear();
    // In the second frame first has already run when leaver disconnects it, so all four appear;
    // the third frame is the one without it.
    main().emitUpdate();
    EXPECT_THAT(calls, ElementsAre("first", "thrower", "leaver", "late"));
    calls.clear();
    main().emitUpdate();
    EXPECT_THAT(calls, ElementsAre("thrower", "leaver", "late"));
    // The signal comes with every frame, including the one cut short by the throw.
    EXPECT_EQ(signal.count(), 3);
    // The callbacks refer to locals of this body, while the service belongs to the fixture and
    // outlives them. The leaver has already removed first.
    update.disconnect(thrower.id);
    update.disconnect(leaver.id);
    update.disconnect(late);
}

TEST_F(MainServiceTest, a_callback_firing_its_own_list_is_refused_and_logged_instead_of_hanging)
{
    pilotdeck::test::DefaultLogCapture log;
    int ends = 0;
    // The nested call reaches the list while it is still firing. It is refused by an exception, so
    // the counter stops at 1 and a single line is logged.
    main().updateEndEvent().connect([&] {
        ++ends;
        main().emitUpdateEnd();
    });
    main().emitUpdateBegin();
    main().emitUpdateEnd();
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(log.textsFrom(mainServiceLog),
                ElementsAre("a callback of the update-end list threw: CallbackEvent::fire() from one of its own "
                            "callbacks"));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
