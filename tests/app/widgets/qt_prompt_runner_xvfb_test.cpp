// Qt's own boxes through the program's runner on the xcb platform of the
// run's Xvfb, with no window manager: what Qt and the program place
// themselves. A box opens centred over the window it belongs to and is that
// window's transient (the window manager keeps it above it), also when it was
// given no parent or one whose window is hidden.
#include "host_api/widgets/qt_prompt_runner.h"

#include "support/app/qt_printers.h"
#include "support/app/screenshot.h"
#include "support/app/transient_for.h"
#include "support/window_exposed.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Where a box came up, read while it was up.
struct BoxReading {
    bool seen = false;
    QRect frame;
    QWidget* window = nullptr;
    WId transientFor = 0;
};

// Asks the box through the Qt runner and reads it once it is up; the screen
// with the box on it is saved as picture. The box is closed within the deadline.
BoxReading askAndRead(MessageBoxPrompt prompt, const QString& picture)
{
    BoxReading reading;
    QElapsedTimer clock;
    clock.start();
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            if (clock.elapsed() > 10000) look.stop();
            return;
        }
        look.stop();
        QApplication::processEvents();
        reading.seen = true;
        reading.frame = box->frameGeometry();
        reading.window = box->parentWidget() != nullptr ? box->parentWidget()->window() : nullptr;
        reading.transientFor = transientFor(*box);
        QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, 1280, 900).save(screenshotPath(picture));
        box->button(QMessageBox::Ok)->click();
    });
    look.start(20);
    QtPromptRunner().askMessageBox(prompt);
    return reading;
}

TEST(QtPromptRunnerPlacement, a_box_opens_centred_over_the_window_it_belongs_to_as_its_transient)
{
    QMainWindow main;
    main.setWindowTitle("Pilotdeck");
    auto* robots = new QPushButton("Robots", &main);
    main.setCentralWidget(robots);
    main.setGeometry(40, 40, 900, 640);
    main.show();
    // A tool window of its own, as the configuration tool's, the one the operator is in.
    QWidget tool;
    tool.setWindowTitle("Config Tool");
    tool.setGeometry(560, 300, 640, 480);
    tool.show();
    // A window shown once and closed, as a dialog that went away before its answer came.
    QWidget closed;
    auto* gone = new QPushButton("Connect", &closed);
    closed.setGeometry(0, 0, 300, 200);
    closed.show();
    ASSERT_TRUE(pilotdeck::test::waitExposed(&main) && pilotdeck::test::waitExposed(&tool) &&
                pilotdeck::test::waitExposed(&closed));
    closed.hide();

    struct Case {
        const char* label;
        QWidget* parent;
        QWidget* over;
        const char* picture;
    };
    const Case cases[] = {
        {"a button of the main window", robots, &main, "box_over_its_parent_window.png"},
        {"no parent", nullptr, &tool, "box_without_parent_over_active_window.png"},
        {"a button of a closed window", gone, &tool, "box_of_closed_window_over_active_window.png"},
    };
    for (const Case& c : cases) {
        // A closed box gives the focus back to its own window: the operator goes back to the tool.
        tool.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tool, 10000)) << c.label;
        MessageBoxPrompt prompt;
        prompt.icon = QMessageBox::Critical;
        prompt.title = "Connection Failed";
        prompt.text = "Could not connect to 127.0.0.1:17911: no answer came in time.";
        prompt.parent = c.parent;
        const BoxReading box = askAndRead(prompt, c.picture);
        ASSERT_TRUE(box.seen) << c.label;
        EXPECT_EQ(box.window, c.over) << c.label;
        EXPECT_EQ(box.transientFor, c.over->winId()) << c.label;
        const QPoint offCentre = box.frame.center() - c.over->frameGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 2) << c.label << ": " << box.frame << " over "
                                                  << c.over->frameGeometry();
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
