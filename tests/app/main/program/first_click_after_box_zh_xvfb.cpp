// The first click after a box, as a Chinese operator on a 1024 x 768 screen
// under a real window manager meets it in the whole program: a box through
// the program's Qt runner, closed by a real click on its button, then one
// real click on a button of the main window's ribbon or of the map editor
// acts. The box comes as the program's own do: over the window, from a press
// in the robot's 3D view (a native window), and from a button's own click.
// The same holds for an item of the lidar row's menu, opened by a real
// right-click after the row's own boxes and dialogs, the fake lidar
// connected, and for the robot row's Disconnect after a box over the lidar row.
#include "small_screen_fixture.h"

#include "lidar_windows.h"
#include "plugin_sweep.h"

#include "commands/menu_button.h"
#include "context/application_context.h"
#include "host_api/services/i_config_manager.h"
#include "host_api/widgets/prompt_runner.h"
#include "main/nrvn_pilot_deck_main_window.h"
#include "map_editor/nrvn_map_editor_form.h"
#include "program/desktop.h"
#include "program/fake_peer_process.h"
#include "robots/nrvn_auto_discovery_widget.h"
#include "robots/robot_manager.h"
#include "support/app/schedule_deadline.h"
#include "support/app/screenshot.h"
#include "support/simulated_robot/simulated_robot.h"
#include "views/nrvn_main_frm_map_view.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

namespace schedule = pilotdeck::test::schedule;
using robot_platforms::kairon::gui::NrvnMainFrmMapView;

// Bounds a hang only: a loaded machine takes seconds to frame a window.
constexpr int shownDeadlineMs = 20000;

// A button of the ribbon's shown tab that a click runs.
QAbstractButton* shownRibbonButton(NrvnPilotDeckMainWindow& window)
{
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (tabs->currentWidget() == nullptr) continue;
        for (MenuButton* button : tabs->currentWidget()->findChildren<MenuButton*>())
            if (button->isVisible() && button->isEnabled() && !button->isCheckable() && !button->autoRepeat())
                return button;
    }
    return nullptr;
}

NrvnMainFrmMapView* shownMapView(NrvnPilotDeckMainWindow& window)
{
    for (NrvnMainFrmMapView* view : window.findChildren<NrvnMainFrmMapView*>())
        if (view->isVisible()) return view;
    return nullptr;
}

// The button of a box that closes it: its first.
QAbstractButton* firstButton(QDialog& box)
{
    return box.findChild<QDialogButtonBox*>()->buttons().front();
}

// Closes the next box or dialog the program shows, once openbox has framed
// it, by a real click on its button.
class BoxCloser {
public:
    explicit BoxCloser(std::function<QAbstractButton*(QDialog&)> button = firstButton)
    {
        clock_.start();
        QObject::connect(&look_, &QTimer::timeout, [this, button] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // openbox gives the focus to a window it has placed and framed.
            if (box == nullptr || !box->isVisible() || !box->isActiveWindow()) {
                if (clock_.elapsed() > shownDeadlineMs && box != nullptr) box->reject();
                return;
            }
            look_.stop();
            QApplication::processEvents();
            QAbstractButton* shown = button(*box);
            click(shown->mapToGlobal(shown->rect().center()));
            clicked_ = true;
        });
        look_.start(20);
    }
    // Whether the box was clicked and is gone.
    bool closed() const { return clicked_ && QApplication::activeModalWidget() == nullptr; }

private:
    QElapsedTimer clock_;
    QTimer look_;
    bool clicked_ = false;
};

// Shows a box over the widget's window through the program's Qt runner and
// closes it by a real click on its button; whether it closed.
bool boxClosedByClick(QWidget& over)
{
    const BoxCloser closer;
    MessageBoxPrompt prompt;
    prompt.icon = QMessageBox::Critical;
    prompt.title = "激光雷达";
    prompt.text = "127.0.0.1:2368 处的激光雷达没有应答。";
    prompt.parent = &over;
    PromptRunner::current().askMessageBox(prompt);
    return closer.closed();
}

// Whether one real click on the button ran it; whatever it opened is refused.
bool oneClickActs(QAbstractButton& button)
{
    int clicks = 0;
    const auto counted = QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    QTimer refuse;
    QObject::connect(&refuse, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    refuse.start(50);
    click(button.mapToGlobal(button.rect().center()));
    const bool acted = QTest::qWaitFor([&] { return clicks > 0; }, shownDeadlineMs);
    QObject::disconnect(counted);
    return acted;
}

std::string outcome(const std::string& label, bool closed, QAbstractButton& button)
{
    if (!closed) return label + ": the box did not close";
    return label + (oneClickActs(button) ? ": acted" : ": eaten");
}

// A box over the button's active window.
std::string afterABoxOver(const std::string& label, QAbstractButton* button)
{
    if (button == nullptr) return label + ": no button";
    QWidget& window = *button->window();
    window.raise();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, shownDeadlineMs)) return label + ": the window never became active";
    return outcome(label, boxClosedByClick(*button), *button);
}

// A box asked from inside a real press on the widget, as a map tool asks.
class BoxOnPress : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && !asked) {
            asked = true;
            closed = boxClosedByClick(*static_cast<QWidget*>(watched));
        }
        return false;
    }
    bool asked = false;
    bool closed = false;
};

std::string afterABoxOnAPressIn(const std::string& label, QWidget* pressed, QAbstractButton* button)
{
    if (pressed == nullptr || button == nullptr) return label + ": nothing to press";
    BoxOnPress box;
    pressed->installEventFilter(&box);
    click(pressed->mapToGlobal(pressed->rect().center()));
    (void)QTest::qWaitFor([&] { return box.closed; }, shownDeadlineMs);
    pressed->removeEventFilter(&box);
    return outcome(label, box.closed, *button);
}

// A box asked from the button's own click, as a command asks from its run.
std::string afterABoxOnItsClick(const std::string& label, QAbstractButton* button)
{
    if (button == nullptr) return label + ": no button";
    bool asked = false;
    bool closed = false;
    const auto asking = QObject::connect(button, &QAbstractButton::clicked, [&] {
        if (asked) return;
        asked = true;
        closed = boxClosedByClick(*button);
    });
    click(button->mapToGlobal(button->rect().center()));
    (void)QTest::qWaitFor([&] { return closed; }, shownDeadlineMs);
    QObject::disconnect(asking);
    return outcome(label, closed, *button);
}

// Whether a real right-click on the row and one real click on its menu's
// item, which the row's own code runs, ran the item: done tells.
bool oneMenuClickActs(QWidget& row, const QString& item, const std::function<bool()>& done)
{
    bool clicked = false;
    QElapsedTimer clock;
    clock.start();
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A menu the click left open is closed, so its own loop ends.
        if (clock.elapsed() > shownDeadlineMs && menu != nullptr) menu->close();
        if (clicked || menu == nullptr || !menu->isVisible()) return;
        for (QAction* action : menu->actions()) {
            if (action->text() != item) continue;
            clicked = true;
            QApplication::processEvents();
            click(menu->mapToGlobal(menu->actionGeometry(action).center()));
        }
    });
    look.start(20);
    click(row.mapToGlobal(row.rect().center()), 3);
    return QTest::qWaitFor([&] { return clicked && done(); }, shownDeadlineMs);
}

// The row's item as its menu shows it in the chosen language.
QString lidarItem(const char* text)
{
    return QCoreApplication::translate("vemo::kairon::pilot_deck::LidarEntryView", text);
}

// Whether the row's status reads the text, in the chosen language.
bool rowReads(const QWidget& row, const char* status)
{
    const QString text = QCoreApplication::translate("LidarEntryView", status);
    for (QLabel* label : row.findChildren<QLabel*>())
        if (label->text() == text) return true;
    return false;
}

// The row again connected by its item (Connect, or Scan, which also shows
// the scan live in its view), once it reads the status, or null.
QWidget* reconnected(QWidget* row, const char* item = "Connect", const char* status = "Connected")
{
    if (row == nullptr) return nullptr;
    for (QAction* action : row->findChildren<QAction*>())
        if (action->text() == lidarItem(item)) action->trigger();
    return QTest::qWaitFor([row, status] { return rowReads(*row, status); }, shownDeadlineMs) ? row : nullptr;
}

// Whether one click on the row's Disconnect, its menu opened by a right-click, disconnected the lidar.
bool disconnectActs(QWidget& row)
{
    return oneMenuClickActs(*row.findChild<QLabel*>("DeviceName"), lidarItem("Disconnect"),
                            [&] { return rowReads(row, "Disconnect"); });
}

// The row's window raised and active, as after the operator's click on it.
bool activated(QWidget& row)
{
    QWidget& window = *row.window();
    window.raise();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window, shownDeadlineMs);
}

// The lidar row's Disconnect chosen from its menu by one click after a box over the row.
std::string afterABoxOverTheLidarRow(const std::string& label, QWidget* row)
{
    if (row == nullptr) return label + ": the lidar never connected";
    if (!activated(*row)) return label + ": the window never became active";
    if (!boxClosedByClick(*row)) return label + ": the box did not close";
    return label + (disconnectActs(*row) ? ": acted" : ": eaten");
}

// The same after the box that the row's own Reset asks, refused by a click on its Cancel.
std::string afterTheLidarResetBox(const std::string& label, QWidget* row)
{
    if (row == nullptr) return label + ": the lidar never connected";
    if (!activated(*row)) return label + ": the window never became active";
    const BoxCloser closer([](QDialog& box) { return static_cast<QMessageBox&>(box).button(QMessageBox::Cancel); });
    if (!oneMenuClickActs(*row->findChild<QLabel*>("DeviceName"), lidarItem("Reset"), [&] { return closer.closed(); }))
        return label + ": the box did not close";
    return label + (disconnectActs(*row) ? ": acted" : ": eaten");
}

// The same after the row's own IP Config dialog, refused by a click on its Cancel.
std::string afterTheLidarAddressDialog(const std::string& label, QWidget* row)
{
    if (row == nullptr) return label + ": the lidar never connected";
    if (!activated(*row)) return label + ": the window never became active";
    QAbstractButton* tool = nullptr;
    for (QAbstractButton* button : row->findChildren<QAbstractButton*>())
        if (button->toolTip() == lidarItem("IP Config")) tool = button;
    if (tool == nullptr || !tool->isVisible()) return label + ": no IP Config";
    const BoxCloser closer([](QDialog& dialog) {
        const QString cancel = QCoreApplication::translate("vemo::kairon::pilot_deck::LidarIPConfigDlg", "Cancel");
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->text() == cancel) return button;
        return firstButton(dialog);
    });
    click(tool->mapToGlobal(tool->rect().center()));
    if (!QTest::qWaitFor([&] { return closer.closed(); }, shownDeadlineMs)) return label + ": the dialog did not close";
    return label + (disconnectActs(*row) ? ": acted" : ": eaten");
}

// The connected robot's Disconnect button in the Robots panel's row, once
// the panel shows it whole. Null when there is none.
QAbstractButton* robotRowDisconnect(NrvnPilotDeckMainWindow& window)
{
    const QString disconnect =
        QCoreApplication::translate("vemo::kairon::pilot_deck::NrvnDeviceEntryView", "Disconnect");
    for (auto* robots : window.findChildren<NrvnAutoDiscoveryWidget*>())
        for (QTreeWidgetItemIterator at(robots); *at != nullptr; ++at) {
            QWidget* row = robots->itemWidget(*at, 0);
            auto* button = row ? row->findChild<QAbstractButton*>("ConnectButton") : nullptr;
            if (button == nullptr || button->text() != disconnect || !button->isVisible()) continue;
            const auto inSight = [robots, button] {
                const QRect shown(button->mapTo(robots->viewport(), QPoint()), button->size());
                return robots->viewport()->rect().contains(shown);
            };
            return QTest::qWaitFor(inSight, shownDeadlineMs) ? button : nullptr;
        }
    return nullptr;
}

// The robot row's Disconnect, clicked once after a box over the lidar row, as the operator met it.
std::string afterALidarBox(const std::string& label, QWidget* lidarRow, QAbstractButton* button)
{
    if (lidarRow == nullptr || button == nullptr) return label + ": no lidar row or no button";
    if (!activated(*button)) return label + ": the window never became active";
    return outcome(label, boxClosedByClick(*lidarRow), *button);
}

class FirstClickAfterBoxZhTest : public SmallScreenTest {};

TEST_F(FirstClickAfterBoxZhTest, the_first_click_on_a_ribbon_button_after_a_box_acts)
{
    runOnceInChinese();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(linkShippedPlugins(hooks.dataFolder + "/plugins"), 19);

    pilotdeck::test::SimulatedRobot robot(0, "SIM-FIRSTCLICK");
    FakePeerProcess lidar(hooks.dataFolder + ".lidar", "PILOTDECK_FAKE_LIDAR", "--tcp", {"--model", "C1"});
    ASSERT_TRUE(lidar.start()) << lidar.output().toStdString();
    std::vector<std::string> seen;
    hooks.windowShown = [&](NrvnPilotDeckMainWindow& window) {
        QTimer::singleShot(0, &window, [&] {
            QWidget* const lidarRow = connectLidarByHand(window, *prompts, lidar.port());
            // The program's own runner, as the operator's program runs it.
            const auto scripted = PromptRunner::install(nullptr);
            seen.push_back(afterABoxOver("ribbon, no robot", shownRibbonButton(window)));
            const auto manager = boost::dynamic_pointer_cast<RobotManager>(
                context::getApplicationContext()->findServiceByType(typeid(IRobotManager)));
            if (manager) manager->connectToRobotByInputIP(robot.port(), "127.0.0.1");
            const bool viewLive =
                manager && QTest::qWaitFor(
                               [&] { return manager->getSelectedRobot() != nullptr && shownMapView(window) != nullptr; },
                               schedule::deadlineMs(schedule::connectedAndPolled({"map"})));
            if (viewLive) {
                seen.push_back(afterABoxOver("ribbon, 3D view live", shownRibbonButton(window)));
                seen.push_back(
                    afterABoxOnAPressIn("ribbon, box on a press in the 3D view", shownMapView(window), shownRibbonButton(window)));
                seen.push_back(afterABoxOnItsClick("ribbon, box on the button's click", shownRibbonButton(window)));
                seen.push_back(afterTheLidarResetBox("lidar row's menu, disconnect after its reset box", lidarRow));
                seen.push_back(afterABoxOverTheLidarRow("lidar row's menu, disconnect", reconnected(lidarRow)));
                seen.push_back(afterTheLidarAddressDialog("lidar row's menu, disconnect after its IP config dialog",
                                                          reconnected(lidarRow)));
                seen.push_back(afterABoxOverTheLidarRow("lidar row's menu, disconnect while it scans",
                                                        reconnected(lidarRow, "Scan", "Scanning")));
                saveScreenshot(window, "lidar_disconnected_after_a_box_zh");
                window.showMapEditor();
                NrvnMapEditorForm* editor = window.mapEditor();
                auto* save = editor ? editor->findChild<QAbstractButton*>("btnSaveFile") : nullptr;
                seen.push_back(afterABoxOver("map editor, save to file", save));
                if (editor) saveScreenshot(*editor, "map_editor_after_a_box_zh");
                seen.push_back(afterABoxOnItsClick(
                    "map editor, download, box on its click",
                    editor ? editor->findChild<QAbstractButton*>("btnDownloadFromKairon") : nullptr));
                // Last: it takes the robot away.
                seen.push_back(afterALidarBox("robot row, disconnect, after a lidar box", lidarRow,
                                              robotRowDisconnect(window)));
                saveScreenshot(window, "robot_disconnected_after_a_lidar_box_zh");
            } else {
                seen.push_back("the robot's 3D view never came");
            }
            PromptRunner::install(scripted);
            window.close();
        });
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"ribbon, no robot: acted", "ribbon, 3D view live: acted",
                                              "ribbon, box on a press in the 3D view: acted",
                                              "ribbon, box on the button's click: acted",
                                              "lidar row's menu, disconnect after its reset box: acted",
                                              "lidar row's menu, disconnect: acted",
                                              "lidar row's menu, disconnect after its IP config dialog: acted",
                                              "lidar row's menu, disconnect while it scans: acted",
                                              "map editor, save to file: acted",
                                              "map editor, download, box on its click: acted",
                                              "robot row, disconnect, after a lidar box: acted"}));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
