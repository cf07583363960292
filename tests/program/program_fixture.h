// What every end-to-end test shares: a data folder of its own, the fake robot
// and the installed program as processes, the program's main window and its
// tab row, driven by real input events. Test thread.
#pragma once

#include "program/desktop.h"
#include "program/program_run.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVector>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

// A tab of the command bar and how many buttons it shows.
struct TabRow {
    const char* name;
    int buttons;
};

extern const QStringList shippedPlugins;
extern const QString mainWindowTitle;
extern const std::vector<TabRow> tabsWithoutRobot;
// What a robot that reports every feature the plug-ins check shows, left to right.
extern const std::vector<TabRow> tabsWithRobot;

int tabIndex(const std::vector<TabRow>& tabs, const char* name);
// Pixels of the picture near the colour.
int pixelsNear(const QImage& image, QRgb colour, int tolerance = 24);
// Pixels whose brightest channel passes the level: text, white or coloured, on a dark field.
int textPixels(const QImage& picture, int brighterThan = 150);
// The bounds of the patches of pixels near the colour, of at least `smallest`
// pixels each, in the picture's coordinates, by their first pixel top to bottom.
QVector<QRect> patchesNear(const QImage& image, QRgb colour, int tolerance, int smallest);

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture();
    void TearDown() override;

    // No error and no warning of the plug-in host so far.
    void expectAHealthyLog() const;
    static std::string tail(const QString& file);

    // Starts the installed program and waits for its window and every plug-in.
    void startProgram();
    // Starts the robot and the program, connects through the Robots panel's
    // dialog and waits for the robot's map and every tab.
    void startConnected();
    // The Robots panel, its menu on "Local", Manual Connect Robot.
    void openConnectDialog(std::optional<DesktopWindow>& dialog) const;

    QImage mainWindowPicture() const { return grabScreen(mainWindow.geometry); }
    QPoint onScreen(QPoint inWindow) const { return mainWindow.geometry.topLeft() + inWindow; }
    QImage commandStrip() const;
    // The 3D view beside the Robots panel, in screen coordinates.
    QRect liveView() const;

    // Waits until the tab row shows the tabs; the row's tab centres.
    QVector<QPoint> waitForTabs(int count, std::chrono::milliseconds deadline = std::chrono::seconds(90)) const;
    // Shows the tab and returns its command buttons, once the program shows
    // it current and the strip stands still; fails the test when the click
    // did not change the tab.
    QVector<QRect> openTab(const QVector<QPoint>& tabs, int index) const;
    // The main window's row of category tabs, as the program shows it now.
    std::optional<ShownWidget> tabRow() const;
    // Waits until a pop-up menu shows; whether one did.
    bool waitForMenu() const;
    // The tab of tabsWithRobot, with its buttons checked against the row.
    QVector<QRect> openRobotTab(const char* name) const;
    // Types the text into the field the check finds through the widget probe;
    // fails the test unless the program then reads the field as the text
    // after the first attempt.
    void fillField(const std::function<bool(const ShownWidget&)>& field, const QString& text, const QString& what) const;
    void pressButton(const QRect& button) const { click(onScreen(button.center())); }
    // Presses the button of the tab of tabsWithRobot.
    void pressRobotButton(const char* tab, int index) const;
    // Every tab with its buttons, each saved as a picture.
    void expectTabs(const std::vector<TabRow>& expected, const QString& prefix) const;

    pilotdeck::test::TempFolder folder;
    const QString data;
    FakePeerProcess robot;
    InstalledProgram program;
    DesktopWindow mainWindow;

private:
    mutable int shownTab_ = -1;
};

} // namespace vemo::kairon::pilot_deck::test
