/*
 * Starts the installed program, and the simulated robot where a test needs one, then drives the
 * main window by clicks and keys and judges it by its log, its widgets and pictures of the screen.
 * startProgram has to run first, since it fills mainWindow, whose corner turns window coordinates
 * into screen ones. Tabs are found through the widget probe but their buttons in a picture of the
 * screen, so nothing may cover the window. TearDown stops the program and reads the log a last
 * time.
 */
#include "program/program_fixture.h"

#include "program/command_bar.h"

#include "support/app/schedule_deadline.h"
#include "support/app/screenshot.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace vemo::kairon::pilot_deck::test {

using namespace std::chrono_literals;
namespace schedule = pilotdeck::test::schedule;

// startProgram compares this list with the log both by id and by number, so a plug-in added to or
// dropped from the installation has to change here too. The order does not matter.
const QStringList shippedPlugins = {
    "pilotdeck.plugin.audit_log",        "pilotdeck.plugin.config_tool",
    "pilotdeck.plugin.coverage_area",    "pilotdeck.plugin.dangerous_area",
    "pilotdeck.plugin.elevator_area",    "pilotdeck.plugin.forbidden_area",
    "pilotdeck.plugin.framegrabber",     "pilotdeck.plugin.maintenance_area",
    "pilotdeck.plugin.measure",          "pilotdeck.plugin.patrol",
    "pilotdeck.plugin.peer_log",         "pilotdeck.plugin.poi",
    "pilotdeck.plugin.relocation",       "pilotdeck.plugin.schedule_area",
    "pilotdeck.plugin.sensor_map",       "pilotdeck.plugin.simple_virtual_track",
    "pilotdeck.plugin.simple_virtual_wall", "pilotdeck.plugin.vexel_cfg_tool",
    "pilotdeck.plugin.virtualtrack",
};

const QString mainWindowTitle = "Norvane Pilotdeck";
// The host's own tabs and those the plug-ins add (Lidars, the two
// configuration tools, Set Map Id, the logs, the measuring tool and the POI tab).
const std::vector<TabRow> tabsWithoutRobot = {{"File", 6}, {"View", 2}, {"Tool", 2}, {"Help", 3}};
// With the simulated robot's features the six area tabs, Virtual Track, Patrol
// and Auxiliary join them. SLAM's Pause Loop Closure and Pause Mapping stand
// pressed side by side, and read as one.
const std::vector<TabRow> tabsWithRobot = {
    {"File", 6},          {"View", 2},          {"SLAM", 8},            {"Motion", 6},           {"Virtual Wall", 7},
    {"Virtual Track", 7}, {"Auxiliary", 2},     {"Tool", 2},            {"Help", 3},             {"Debug", 3},
    {"Diagnosis", 1},     {"Home Dock", 2},     {"Restricted Area", 7}, {"Patrol", 4},           {"POI", 12},
    {"Maintenance Area", 5}, {"Forbidden Area", 7}, {"Elevator Area", 8}, {"Dangerous Area", 5}, {"Coverage Area", 7}};

// Compares the characters, not the pointers, and case counts. In tabsWithRobot "SLAM" gives 2; an
// unlisted name gives -1, which openTab and openRobotTab turn down.
int tabIndex(const std::vector<TabRow>& tabs, const char* name)
{
    const auto found = std::find_if(tabs.begin(), tabs.end(), [&](const TabRow& row) { return qstrcmp(row.name, name) == 0; });
    return found == tabs.end() ? -1 : int(found - tabs.begin());
}

// Each channel is held to the tolerance by itself, limits included: around 127 a tolerance of 24
// takes 103 to 151. Alpha plays no part.
int pixelsNear(const QImage& image, QRgb colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (std::abs(qRed(pixel) - qRed(colour)) <= tolerance && std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
                std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance)
                ++count;
        }
    return count;
}

int textPixels(const QImage& picture, int brighterThan)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            count += std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > brighterThan;
        }
    return count;
}

// Only pixels that share an edge join a patch; two that touch at a corner make two patches. The
// rectangles are bounds, so those of separate patches may overlap.
QVector<QRect> patchesNear(const QImage& image, QRgb colour, int tolerance, int smallest)
{
    const auto near = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return std::abs(qRed(pixel) - qRed(colour)) <= tolerance && std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
               std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance;
    };
    QVector<bool> seen(image.width() * image.height(), false);
    QVector<QRect> patches;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (seen[y * image.width() + x] || !near(x, y)) continue;
            // One patch, flooded from its first pixel.
            QVector<QPoint> open{QPoint(x, y)};
            seen[y * image.width() + x] = true;
            QRect bounds(x, y, 1, 1);
            int size = 0;
            while (!open.isEmpty()) {
                const QPoint at = open.takeLast();
                bounds |= QRect(at, QSize(1, 1));
                ++size;
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = at + step;
                    // The bounds check has to come first, because the flat index does not notice a
                    // step off the side: in a picture 10 wide, x -1 in row 2 gives 19, the last
                    // pixel of row 1.
                    if (!image.rect().contains(next) || seen[next.y() * image.width() + next.x()] || !near(next.x(), next.y()))
                        continue;
                    // Marked when queued, not when taken out, so a pixel with several neighbours
                    // in the patch is queued and counted once.
                    seen[next.y() * image.width() + next.x()] = true;
                    open.append(next);
                }
            }
            if (size >= smallest) patches.append(bounds);
        }
    return patches;
}

// The members are built in the order the header declares them: folder, then data, then the two
// processes whose arguments use data. Reordering them there would hand over an unbuilt path.
ProgramFixture::ProgramFixture()
    : data(QString::fromStdString(folder.file("data"))), robot(data + ".robot", "PILOTDECK_FAKE_ROBOT", "--port"), program(data)
{
}

void ProgramFixture::TearDown()
{
    // The handler captures this fixture and asks the running program, so it has to go before the
    // program stops and the fixture is destroyed.
    setInputHandled(nullptr);
    const int exitCode = program.stop();
    EXPECT_EQ(exitCode, 0) << "the program did not end cleanly:\n" << tail(data + ".out");
    // Unloading the plug-ins at exit logs too.
    expectAHealthyLog();
}

void ProgramFixture::expectAHealthyLog() const
{
    EXPECT_TRUE(program.complaints().isEmpty()) << program.complaints().join('\n').toStdString();
}

// Keeps the last 6000 bytes, enough to stream into a failure message, and gives an empty string
// when the file cannot be opened.
std::string ProgramFixture::tail(const QString& file)
{
    QFile output(file);
    if (!output.open(QIODevice::ReadOnly)) return {};
    return output.readAll().right(6000).toStdString();
}

// A failed ASSERT leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
// mainWindow is set at the very end and is not usable after an early return.
void ProgramFixture::startProgram()
{
    ASSERT_TRUE(program.start()) << InstalledProgram::folder().toStdString();
    ASSERT_TRUE(program.waitForLog("main window shown", 120s))
        << "no window: " << program.ending().toStdString() << "\n" << tail(data + ".out");
    ASSERT_TRUE(program.widgets().sync()) << "the widget probe does not answer:\n" << tail(data + ".out");
    // Set only after the probe has answered once; before that, a slow start would be reported as
    // unhandled input.
    setInputHandled([this] {
        if (!program.widgets().sync())
            ADD_FAILURE() << "the program did not handle the input in time: " << saveScreen("e2e_input_unhandled").toStdString();
    });
    // The outcome of the wait is ignored because the checks below say more. The first names the
    // absent plug-ins; the second catches extra ones, as when 20 ids are logged and all 19 listed
    // are among them.
    waitUntil([&] { return program.initializedPlugins().size() >= shippedPlugins.size(); }, 60s);
    const QStringList loaded = program.initializedPlugins();
    QStringList missing;
    for (const QString& id : shippedPlugins)
        if (!loaded.contains(id)) missing << id;
    EXPECT_TRUE(missing.isEmpty()) << "not loaded: " << missing.join(", ").toStdString();
    EXPECT_EQ(loaded.size(), shippedPlugins.size()) << loaded.join(", ").toStdString();
    const auto window = waitForWindow(mainWindowTitle);
    ASSERT_TRUE(window);
    // The whole screen, as an operator opens it: a robot with every feature
    // fills the tab row wider than the window's first size.
    const auto resized = placeWindow(*window, QRect(0, 0, 1920, 1080));
    ASSERT_TRUE(resized) << saveScreen("e2e_not_resized").toStdString();
    mainWindow = *resized;
}

// The robot starts first, so that its port is there to type and it can answer when Return closes
// the dialog. The log lines are then awaited in turn, and the tabs last.
void ProgramFixture::startConnected()
{
    ASSERT_TRUE(robot.start()) << robot.output().toStdString();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    std::optional<DesktopWindow> dialog;
    ASSERT_NO_FATAL_FAILURE(openConnectDialog(dialog));
    const QString title = "Connect to KAIRON";
    ASSERT_NO_FATAL_FAILURE(fillField(withObjectName("txtEditIp", title), "127.0.0.1", "the robot's IP"));
    ASSERT_NO_FATAL_FAILURE(fillField(withObjectName("txtEditPort", title), QString::number(robot.port()), "the robot's port"));
    saveScreen("e2e_connect_dialog", dialog->geometry);
    pressKeys({"Return"});
    ASSERT_TRUE(program.waitForLog("connect and init OK.", schedule::withMargin(schedule::connected())))
        << robot.output().toStdString();
    ASSERT_TRUE(program.waitForLog("sync full map update done", schedule::withMargin(schedule::fullMapSynced())));
    const auto tabs = waitForTabs(int(tabsWithRobot.size()));
    ASSERT_EQ(tabs.size(), int(tabsWithRobot.size())) << saveScreen("e2e_unexpected_tabs").toStdString();
}

// The dialog comes back through a parameter because ASSERT macros need a function that returns
// void.
void ProgramFixture::openConnectDialog(std::optional<DesktopWindow>& dialog) const
{
    const auto buttons = openTab(waitForTabs(int(tabsWithoutRobot.size())), tabIndex(tabsWithoutRobot, "File"));
    ASSERT_EQ(buttons.size(), 6);
    pressButton(buttons[1]);
    // A fixed place in the window, so it depends on the size startProgram gives the window and on
    // the panel's layout.
    click(onScreen(QPoint(60, 169)), 3);
    ASSERT_TRUE(waitForMenu()) << saveScreen("e2e_no_robots_menu").toStdString();
    pressKeys({"Down", "Return"});
    dialog = waitForWindow("Connect to KAIRON");
    ASSERT_TRUE(dialog) << saveScreen("e2e_no_connect_dialog").toStdString();
}

// The order of the checks picks the message: no such field, then wrong text, then right text that
// took more than one attempt. The last fails too, since it means keys were lost.
void ProgramFixture::fillField(const std::function<bool(const ShownWidget&)>& field, const QString& text,
                               const QString& what) const
{
    const Typing typing = program.widgets().typeInto(field, text);
    ASSERT_TRUE(typing.field) << "no field for " << what.toStdString() << " shown: "
                              << saveScreen("e2e_no_field").toStdString();
    ASSERT_EQ(typing.field->text.toStdString(), text.toStdString())
        << what.toStdString() << " after " << typing.attempts << " attempts at typing"
        << (typing.field->focused ? "" : ", without the focus") << ": "
        << saveScreen("e2e_field_not_typed").toStdString();
    // Once the field has the focus, it takes every key of the first attempt.
    ASSERT_EQ(typing.attempts, 1) << what.toStdString() << " took the text only at attempt " << typing.attempts << ": "
                                  << saveScreen("e2e_field_typed_again").toStdString();
}

QImage ProgramFixture::commandStrip() const
{
    return grabScreen(QRect(mainWindow.geometry.topLeft(), QSize(mainWindow.geometry.width(), 130)));
}

QRect ProgramFixture::liveView() const
{
    // The view's grey ground, wherever the docked panels leave it: the rows
    // and columns where much of it shows.
    const QImage window = mainWindowPicture();
    const QRgb ground = qRgb(127, 127, 127);
    QVector<int> columns(window.width(), 0);
    QVector<int> rows(window.height(), 0);
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            if (window.pixel(x, y) == ground) {
                ++columns[x];
                ++rows[y];
            }
    // The first and last index whose count reaches 100, so stray pixels of the same grey do not
    // widen the view. Counts of 0, 150, 200, 0 give 1 and 2. When none reaches 100, four entries
    // give 4 and -1, and the crossed pair becomes the empty rectangle below.
    const auto span = [](const QVector<int>& counts) {
        const auto first = std::find_if(counts.begin(), counts.end(), [](int count) { return count >= 100; });
        const auto last = std::find_if(counts.rbegin(), counts.rend(), [](int count) { return count >= 100; });
        return std::make_pair(int(first - counts.begin()), int(counts.rend() - last) - 1);
    };
    const auto [left, right] = span(columns);
    const auto [top, bottom] = span(rows);
    if (left > right || top > bottom) return QRect();
    // QRect takes both corners as inside, so columns 300 to 1899 make a width of 1600.
    return QRect(QPoint(left, top) + mainWindow.geometry.topLeft(), QPoint(right, bottom) + mainWindow.geometry.topLeft());
}

// Asks the probe anew at each call. No value means either that the program did not answer or that
// no such row is shown.
std::optional<ShownWidget> ProgramFixture::tabRow() const
{
    const auto widgets = program.widgets().shown();
    if (!widgets) return std::nullopt;
    // The topmost tab bar of the main window with the File tab; the
    // workspace's and the docks' tab bars stand lower.
    std::optional<ShownWidget> row;
    for (const ShownWidget& widget : *widgets)
        if (widget.className.endsWith("TabBar") && widget.window == mainWindowTitle && widget.items.contains("File") &&
            (!row || widget.geometry.top() < row->geometry.top()))
            row = widget;
    return row;
}

bool ProgramFixture::waitForMenu() const
{
    return bool(program.widgets().waitFor([](const ShownWidget& widget) { return widget.className == "QMenu"; }, 10s));
}

// Running out of time is not reported here: the caller gets the centres of the row as last seen,
// or none, and has to check their number. They are relative to the window, as onScreen expects.
QVector<QPoint> ProgramFixture::waitForTabs(int count, std::chrono::milliseconds deadline) const
{
    std::optional<ShownWidget> row;
    waitUntil([&] { return (row = tabRow()) && row->items.size() == count; }, deadline);
    QVector<QPoint> centres;
    if (row)
        for (const QRect& tab : row->itemGeometries) centres.append(tab.center() - mainWindow.geometry.topLeft());
    return centres;
}

QVector<QRect> ProgramFixture::openTab(const QVector<QPoint>& tabs, int index) const
{
    const auto row = tabRow();
    if (!row || index < 0 || index >= row->items.size() || index >= tabs.size()) {
        ADD_FAILURE() << "no tab " << index << " to open: " << saveScreen("e2e_no_tab").toStdString();
        return {};
    }
    const QString name = row->items[index];
    // Remembered only while the row has as many tabs as tabsWithRobot, because an index into a
    // shorter row may mean another tab. -1 matches no tab, so openRobotTab then goes through
    // openTab.
    shownTab_ = tabs.size() == int(tabsWithRobot.size()) ? index : -1;
    if (row->text != name) {
        // Every tab takes its own click: the account slot stands beside the tabs, never over them.
        click(onScreen(tabs[index]));
        const auto current = [&] {
            const auto now = tabRow();
            return now && now->text == name;
        };
        if (!waitUntil(current, 10s)) {
            ADD_FAILURE() << "the click did not open the tab " << name.toStdString() << ": "
                          << saveScreen("e2e_tab_not_opened").toStdString();
            return {};
        }
    }
    // The strip has drawn the tab's buttons once two looks agree.
    QVector<QRect> buttons;
    QVector<QRect> last;
    // Each look moves the previous buttons into last, so the first can never agree. Looks that
    // find 5, 6 and the same 6 buttons end at the third. After 10 seconds the latest look is
    // returned as it is, and callers check the number.
    waitUntil([&] {
        last = std::exchange(buttons, commandButtons(mainWindowPicture()));
        return !buttons.isEmpty() && buttons == last;
    }, 10s);
    return buttons;
}

// shownTab_ changes only in openTab, so a test that switches tabs by another route would get the
// buttons of the wrong tab here. A wrong number of buttons fails the test but still returns them.
QVector<QRect> ProgramFixture::openRobotTab(const char* name) const
{
    const int index = tabIndex(tabsWithRobot, name);
    EXPECT_GE(index, 0) << name;
    const auto tabs = waitForTabs(int(tabsWithRobot.size()));
    if (index < 0 || tabs.size() != int(tabsWithRobot.size())) return {};
    // A click on the shown tab changes nothing to wait for.
    const auto buttons = index == shownTab_ ? commandButtons(mainWindowPicture()) : openTab(tabs, index);
    EXPECT_EQ(buttons.size(), tabsWithRobot[size_t(index)].buttons) << name;
    return buttons;
}

void ProgramFixture::pressRobotButton(const char* tab, int index) const
{
    const auto buttons = openRobotTab(tab);
    ASSERT_GT(buttons.size(), index) << tab << " " << index;
    pressButton(buttons[index]);
}

// Tabs are opened by position and their names are not compared, so the list has to run left to
// right as the row does. A wrong number of tabs ends the check, a wrong number of buttons does
// not. With the prefix "e2e_", Virtual Wall is saved as e2e_tab_virtual_wall.png.
void ProgramFixture::expectTabs(const std::vector<TabRow>& expected, const QString& prefix) const
{
    const auto tabs = waitForTabs(int(expected.size()));
    ASSERT_EQ(tabs.size(), int(expected.size())) << saveScreen(prefix + "unexpected_tabs").toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto buttons = openTab(tabs, int(i));
        const QString name = QString(expected[i].name).toLower().replace(' ', '_');
        commandStrip().save(screenshotPath(prefix + "tab_" + name + ".png"));
        EXPECT_EQ(buttons.size(), expected[i].buttons) << expected[i].name;
    }
}

} // namespace vemo::kairon::pilot_deck::test
