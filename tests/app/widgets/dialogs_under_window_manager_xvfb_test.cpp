// Boxes and dialogs through the program's runner under a real window manager
// (openbox, as on an operator's desktop), opened again and again as the
// operator does, closed by real keys and clicks: each opens centred over its
// window, and the first click on the window after one closed acts.
#include "host_api/widgets/qt_prompt_runner.h"
#include "host_api/widgets/window_placement.h"
#include "main/nrvn_language_dlg.h"

#include "program/desktop.h"
#include "support/app/area_like_dialog.h"
#include "support/app/qt_printers.h"
#include "support/app/screenshot.h"
#include "support/app/x_geometry.h"
#include "support/window_exposed.h"
#include "support/window_manager.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Bounds a hang only: a loaded machine takes seconds to frame a window.
constexpr int shownDeadlineMs = 20000;

// Runs ask, which shows a modal dialog through the Qt runner; once the window
// manager has framed the dialog, reads where the X server has it and hands it
// to close, which closes it as the operator does. Closed within the deadline
// all the same.
QRect placeWhileUp(const std::function<void()>& ask, const std::function<void(QDialog&)>& close)
{
    QRect place;
    QElapsedTimer clock;
    clock.start();
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // openbox gives the focus to a window it has placed and framed.
        const bool framed = dialog != nullptr && dialog->isVisible() && dialog->isActiveWindow();
        if (!framed) {
            if (clock.elapsed() <= shownDeadlineMs) return;
            look.stop();
            if (dialog != nullptr) dialog->reject();
            return;
        }
        look.stop();
        QApplication::processEvents();
        place = xGeometry(*dialog);
        close(*dialog);
        // A close the dialog did not take still ends the run.
        if (dialog->isVisible()) QTimer::singleShot(shownDeadlineMs, dialog, [dialog] { dialog->reject(); });
    });
    look.start(20);
    ask();
    return place;
}

// A main window with a ribbon of tool buttons, at the size of a small laptop's
// screen, under openbox for the test's length, every window kept on the
// screen as the program keeps them.
class DialogsUnderWindowManager : public testing::Test {
protected:
    void SetUp() override
    {
        windowManager = std::make_unique<pilotdeck::test::WindowManager>();
        auto* central = new QWidget;
        auto* column = new QVBoxLayout(central);
        disconnect->setText("Disconnect");
        column->addWidget(disconnect);
        column->addStretch();
        main.setCentralWidget(central);
        main.setWindowTitle("Pilotdeck");
        main.setGeometry(120, 80, 1024, 700);
        main.show();
        ASSERT_TRUE(pilotdeck::test::waitExposed(&main));
        ASSERT_TRUE(QTest::qWaitFor([&] { return main.frameGeometry().size() != main.geometry().size(); },
                                    shownDeadlineMs))
            << "openbox never framed the main window";
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main, shownDeadlineMs));
    }
    void TearDown() override
    {
        main.close();
        windowManager.reset();
    }
    struct Opening {
        QRect place;
        QRect over;
    };
    // Both framed alike, so the centres of what they show are those of their frames.
    static void expectCentred(const std::vector<Opening>& openedAt, const char* what)
    {
        int centred = 0;
        for (const Opening& opening : openedAt) {
            const QPoint offCentre = opening.place.center() - opening.over.center();
            if (!opening.place.isEmpty() && offCentre.manhattanLength() <= 4)
                ++centred;
            else
                ADD_FAILURE() << what << " at " << opening.place << " over " << opening.over;
        }
        EXPECT_EQ(centred, openings) << what;
    }

    static constexpr int openings = 20;
    std::unique_ptr<pilotdeck::test::WindowManager> windowManager;
    const EveryWindowKeptOnScreen keptOnScreen{*QCoreApplication::instance()};
    QMainWindow main;
    QToolButton* const disconnect = new QToolButton;
};

TEST_F(DialogsUnderWindowManager, a_dialog_and_a_box_open_centred_over_their_window_every_time)
{
    const auto escape = [](QDialog&) { pressKeys({"Escape"}); };
    std::vector<Opening> dialogs;
    for (int i = 0; i < openings; ++i) {
        AreaLikeDialog dialog;
        dialogs.push_back({placeWhileUp([&] { QtPromptRunner().runDialog(dialog); }, escape), xGeometry(main)});
    }
    expectCentred(dialogs, "the area dialog");

    std::vector<Opening> boxes;
    for (int i = 0; i < openings; ++i) {
        MessageBoxPrompt prompt;
        prompt.icon = QMessageBox::Warning;
        prompt.title = "Read Timeout";
        prompt.text = "Reading from the device at 127.0.0.1:17300 failed: no answer came in time.";
        const bool last = i + 1 == openings;
        boxes.push_back({placeWhileUp([&] { QtPromptRunner().askMessageBox(prompt); },
                                      [&](QDialog&) {
                                          if (last) saveScreen("box_centred_under_openbox");
                                          pressKeys({"Escape"});
                                      }),
                         xGeometry(main)});
    }
    expectCentred(boxes, "the box");

    // The language dialog's note, over the dialog it came from.
    const auto runner = PromptRunner::install(boost::make_shared<QtPromptRunner>());
    std::vector<Opening> notes;
    for (int i = 0; i < openings; ++i) {
        NrvnLanguageDlg language(&main);
        placeWhileUp([&] { PromptRunner::current().runDialog(language); }, [&](QDialog& shown) {
            // Clicked once Qt knows where the dialog is, as at an operator's pace: a box
            // asked in the moment openbox frames its owner is placed by the owner's
            // place as Qt still has it.
            const bool settled = QTest::qWaitFor([&] { return shown.geometry() == xGeometry(shown); }, shownDeadlineMs);
            const QRect over = settled ? xGeometry(shown) : QRect();
            for (QPushButton* button : shown.findChildren<QPushButton*>())
                if (button->text() == "OK") notes.push_back({placeWhileUp([&] { button->click(); }, escape), over});
        });
    }
    PromptRunner::install(runner);
    expectCentred(notes, "the language note");
}

// Closed by a click on its button or by its key, over the main window or over
// a tool window of the program's, as the lidar's box is.
TEST_F(DialogsUnderWindowManager, the_first_click_on_a_ribbon_button_after_a_box_closed_acts)
{
    int clicks = 0;
    QObject::connect(disconnect, &QToolButton::clicked, [&] { ++clicks; });
    QWidget tool;
    tool.setWindowTitle("Lidar");
    auto* inTool = new QPushButton("Scan", &tool);
    tool.setGeometry(300, 200, 400, 300);
    struct Case {
        const char* label;
        QWidget* parent;
        bool byKey;
    };
    for (const Case& c : {Case{"a box of the tool window, clicked", inTool, false},
                          Case{"a box of the tool window, keyed", inTool, true},
                          Case{"a box of the main window, clicked", disconnect, false},
                          Case{"a box of the main window, keyed", disconnect, true}}) {
        tool.show();
        tool.raise();
        tool.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tool, shownDeadlineMs)) << c.label;
        MessageBoxPrompt prompt;
        prompt.icon = QMessageBox::Critical;
        prompt.title = "Lidar";
        prompt.text = "The lidar at 127.0.0.1:2368 does not answer.";
        prompt.parent = c.parent;
        placeWhileUp([&] { QtPromptRunner().askMessageBox(prompt); }, [&](QDialog& box) {
            if (c.byKey) return pressKeys({"Return"});
            auto* ok = box.findChild<QDialogButtonBox*>()->buttons().front();
            click(ok->mapToGlobal(ok->rect().center()));
        });
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << c.label << ": the box did not close";
        const int before = clicks;
        click(disconnect->mapToGlobal(disconnect->rect().center()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == before + 1; }, shownDeadlineMs))
            << c.label << ": the first click was eaten";
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
