/*
 * Drives the lidar windows of a running program the way an operator would and reports what came
 * up. Both entry points open the Lidars panel, script the answers to the coming menu and dialog,
 * send a right-click that sets them off, and then wait for the panel's first row to read
 * connected. One stops there and returns the row; the other goes on through the row's dialogs,
 * prompts and scan view. Answers have to be scripted before the click that needs them, and Qt's
 * own prompts are reached by swapping the prompt runner for a moment.
 */
#include "lidar_windows.h"

#include "plugin_sweep.h"

#include "host_api/widgets/prompt_runner.h"
#include "support/app/scripted_prompt_runner.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Bounds each wait by itself, not the whole run; a wait ends as soon as its condition holds, so a
// long bound costs time only when something fails.
constexpr int deadlineMs = 20000;

// The text as the frame grabber shows it in the chosen language.
QString grabberText(const char* context, const char* text)
{
    // Without a translation loaded, translate gives the source text back, so the same lookup also
    // serves a run in English.
    return QCoreApplication::translate((QByteArray("vemo::kairon::pilot_deck::") + context).constData(), text);
}

// The window's name without the plug-in's namespace.
QString shortName(const QWidget& window)
{
    // Takes what follows the last "::", so "a::b::Dlg" gives "Dlg"; a name without "::" comes back
    // whole.
    return windowName(window).section("::", -1);
}

// As the right mouse button does: a scroll area takes it on its viewport.
void rightClick(QWidget& widget)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    QWidget& target = area != nullptr ? *area->viewport() : widget;
    const QPoint at = target.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target.mapToGlobal(at));
    // sendEvent delivers at once and leaves the event to its owner, so it can live on the stack. A
    // menu the handler runs inline is answered before this returns.
    QApplication::sendEvent(&target, &event);
    QApplication::processEvents();
}

// Searches the whole subtree and gives the first match, or null. Widget may be any QObject type
// with a meta-object; actionNamed passes QAction.
template <class Widget, class Match>
Widget* childWhere(const QObject& parent, Match match)
{
    for (Widget* child : parent.findChildren<Widget*>())
        if (match(*child)) return child;
    return nullptr;
}

QAction* actionNamed(const QWidget& owner, const QString& text)
{
    return childWhere<QAction>(owner, [&](const QAction& action) { return action.text() == text; });
}

// With enabled set, a button that is there but greyed out counts as missing, which lets a caller
// wait until it can be clicked.
QToolButton* toolNamed(const QWidget& owner, const QString& toolTip, bool enabled = false)
{
    return childWhere<QToolButton>(owner, [&](const QToolButton& button) {
        return button.toolTip() == toolTip && (!enabled || button.isEnabled());
    });
}

bool showsStatus(const QWidget& entry, const QStringList& statuses)
{
    return childWhere<QLabel>(entry, [&](const QLabel& label) { return statuses.contains(label.text()); }) != nullptr;
}

// The next dialog the scripted runner runs is shown, looked at and refused.
void lookAtNextDialog(ScriptedPromptRunner& prompts, const std::function<void(QWidget&, const QString&)>& note)
{
    // The handler runs after this function has returned, so it holds its own copy of note.
    prompts.actOnDialog([note](QDialog& dialog) {
        dialog.show();
        note(dialog, shortName(dialog));
        dialog.hide();
        return int(QDialog::Rejected);
    });
}

// Runs act under the program's Qt prompt runner and hands the first modal
// window it shows to note, then closes it as its title bar's close does.
void lookAtQtPrompt(const std::function<void()>& act, const QString& name,
                    const std::function<void(QWidget&, const QString&)>& note)
{
    // Installing null brings in the Qt runner and hands back the scripted one, which goes back in
    // once act returns.
    const auto scripted = PromptRunner::install(nullptr);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        // Stopped before note runs: if note handles events, another tick would report the same
        // window twice.
        poll.stop();
        note(*modal, name + ": " + shortName(*modal));
        modal->close();
    });
    poll.start(50);
    // Blocks here while the prompt is up; the prompt's own event loop keeps the timer ticking, and
    // closing the prompt lets act return.
    act();
    PromptRunner::install(scripted);
}

// Double-clicks the workspace tab holding the widget, which takes the tab's
// page out into a window of its own; that window, null when none showed.
QWidget* detachTabOf(const QWidget& mainWindow, QWidget& widget)
{
    for (QTabWidget* tabs : mainWindow.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            if (!page->isAncestorOf(&widget)) continue;
            const QPoint at = tabs->tabBar()->tabRect(i).center();
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tabs->tabBar(), Qt::LeftButton, {}, at);
            // The page itself becomes the window, so the pointer taken before the double-click is
            // the one to watch and return.
            return QTest::qWaitFor([page] { return page->isWindow() && page->isVisible(); }, deadlineMs) ? page
                                                                                                         : nullptr;
        }
    return nullptr;
}

// Each tab of the manual connection dialog in turn, then the lidar connected on the "Tcp Server" tab.
int connectByHand(QDialog& dialog, int lidarPort, const std::function<void(QWidget&, const QString&)>& note)
{
    auto* tabs = dialog.findChild<QTabWidget*>();
    if (tabs == nullptr) return QDialog::Rejected;
    dialog.show();
    int server = -1;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        note(dialog, shortName(dialog) + ": " + tabs->tabText(i));
        if (tabs->tabText(i) != grabberText("ManualConnectLidarDlg", "Tcp Server")) continue;
        server = i;
        saveWindow(dialog, "lidar_manual_connect_1024x768_tcp_server.png");
    }
    if (server < 0) return QDialog::Rejected;
    // The loop leaves the last tab current: with three tabs and the server on index 1 it ends on
    // 2. The fields below are looked up on the current page, so the server tab must be chosen
    // again.
    tabs->setCurrentIndex(server);
    QWidget& form = *tabs->currentWidget();
    form.findChild<QLineEdit*>("addressEdit")->setText("127.0.0.1");
    form.findChild<QLineEdit*>("portEdit")->setText(QString::number(lidarPort));
    const QString connectText = grabberText("ManualConnectLidarDlg", "Connect");
    if (QPushButton* connect =
            childWhere<QPushButton>(dialog, [&](const QPushButton& button) { return button.text() == connectText; }))
        connect->click();
    dialog.hide();
    // Connect's click runs its handlers before it returns, so the result reads what they set;
    // hiding the dialog does not change it.
    return dialog.result();
}

// The Lidars panel, opened by its command; null when it never showed.
QTreeWidget* openLidarsPanel(QWidget& mainWindow)
{
    if (const auto command = commandById("pilotdeck.plugin.framegrabber.command_lidars")) command->execute(nullptr);
    QTreeWidget* panel = nullptr;
    (void)QTest::qWaitFor([&] { return (panel = mainWindow.findChild<QTreeWidget*>("LidarsWidget")) != nullptr; },
                          deadlineMs);
    return panel;
}

// The panel's first row, chosen, once its lidar is connected; null when it never connected.
QWidget* connectedFirstRow(QTreeWidget& panel)
{
    // The row's status labels are translated under the bare class name, its actions under the
    // namespaced one, hence two lookups.
    const auto status = [](const char* text) { return QCoreApplication::translate("LidarEntryView", text); };
    if (!QTest::qWaitFor([&] { return panel.topLevelItemCount() > 0; }, deadlineMs)) return nullptr;
    QTreeWidgetItem* row = panel.topLevelItem(0);
    panel.setCurrentItem(row);
    // The row's widget can be destroyed while the waits handle events; the guarded pointer then
    // turns null instead of dangling.
    const QPointer<QWidget> entry = panel.itemWidget(row, 0);
    if (entry.isNull()) return nullptr;
    // "Disconnect" as a status means not connected. A row with another status is left alone and
    // only waited for.
    if (showsStatus(*entry, {status("Disconnect")}))
        actionNamed(*entry, grabberText("LidarEntryView", "Connect"))->trigger();
    const QStringList connected{status("Connected"), status("Scanning"), status("Stopped")};
    if (!QTest::qWaitFor([&] { return !entry.isNull() && showsStatus(*entry, connected); }, deadlineMs))
        return nullptr;
    return entry;
}

} // namespace

QWidget* connectLidarByHand(QWidget& mainWindow, ScriptedPromptRunner& prompts, int lidarPort)
{
    QTreeWidget* panel = openLidarsPanel(mainWindow);
    if (panel == nullptr) return nullptr;
    prompts.chooseMenuAction(grabberText("LidarsWidget", "Manual Connnect to Lidar..."));
    const auto unnoted = [](QWidget&, const QString&) {};
    // The lambda borrows locals of this function, which holds because the right-click below runs
    // the dialog before they go out of scope.
    prompts.actOnDialog([&](QDialog& dialog) { return connectByHand(dialog, lidarPort, unnoted); });
    rightClick(*panel);
    return connectedFirstRow(*panel);
}

std::vector<std::string> openLidarWindows(QWidget& mainWindow, ScriptedPromptRunner& prompts, int lidarPort,
                                          const WindowLook& look)
{
    std::vector<std::string> seen;
    const auto note = [&](QWidget& shown, const QString& name) {
        look(shown, name);
        seen.push_back(name.toStdString());
    };
    QTreeWidget* panel = openLidarsPanel(mainWindow);
    if (panel == nullptr) return seen;

    // Menu, action and tool names are plain source texts from here on, so this walk fits a run
    // whose interface shows them untranslated.
    prompts.chooseMenuAction("Manual Connnect to Lidar...");
    prompts.actOnDialog([&](QDialog& dialog) { return connectByHand(dialog, lidarPort, note); });
    rightClick(*panel);
    prompts.chooseMenuAction("Auto Discovery to Lidar...");
    lookAtNextDialog(prompts, note);
    rightClick(*panel);

    const QPointer<QWidget> entry = connectedFirstRow(*panel);
    // Without a connected row the names gathered so far are still returned.
    if (entry.isNull()) return seen;

    prompts.chooseMenuAction("Device Info Report...");
    lookAtNextDialog(prompts, note);
    rightClick(*entry);
    lookAtNextDialog(prompts, note);
    if (QToolButton* address = toolNamed(*entry, "IP Config")) address->click();
    lookAtQtPrompt([&] { actionNamed(*entry, "Reset")->trigger(); }, "Reset", note);

    // The scan view's Dump Data saves the scan of a scanning lidar.
    if (QToolButton* view = toolNamed(*entry, "Peer Scan")) view->click();
    // The scan is started first because the wait below accepts Dump Data only once it is enabled.
    actionNamed(*entry, "Scan")->trigger();
    QToolButton* dump = nullptr;
    if (QTest::qWaitFor([&] { return (dump = toolNamed(mainWindow, "Dump Data", true)) != nullptr; }, deadlineMs))
        lookAtQtPrompt([&] { dump->click(); }, "Dump Data", note);
    if (dump != nullptr)
        if (QWidget* view = detachTabOf(mainWindow, *dump)) {
            note(*view, "Peer Scan: " + shortName(*view));
            view->close();
        }
    // Ends the scan whether or not the dump and the detached view were reached.
    actionNamed(*entry, "Stop")->trigger();
    return seen;
}

} // namespace vemo::kairon::pilot_deck::test
