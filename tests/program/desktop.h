// The test's own X display driven as an operator drives it: real pointer and
// key events and window look-ups through xdotool, pictures of the screen
// through Qt. Test thread; a QGuiApplication must exist.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace vemo::kairon::pilot_deck::test {

struct DesktopWindow {
    QString id;
    QRect geometry;
};

// Runs xdotool with the arguments; its standard output, or nothing when it failed.
std::optional<QString> xdotool(const QStringList& arguments);

// The first visible window whose title is the text, within the deadline.
std::optional<DesktopWindow> waitForWindow(const QString& title,
                                           std::chrono::milliseconds deadline = std::chrono::seconds(30));
// Whether no visible window has the title once the deadline has passed or earlier.
bool waitUntilGone(const QString& title, std::chrono::milliseconds deadline = std::chrono::seconds(15));

// The ids of every visible window with a title.
QStringList visibleWindows();
// The first visible window not among those, within the deadline, once its
// place stands still.
std::optional<DesktopWindow> waitForNewWindow(const QStringList& before,
                                              std::chrono::milliseconds deadline = std::chrono::seconds(20));
// Moves and sizes the window; the window once it stands there, or none.
std::optional<DesktopWindow> placeWindow(const DesktopWindow& window, const QRect& where,
                                         std::chrono::milliseconds deadline = std::chrono::seconds(20));
// Closes a window as its Escape key does, or hides it where Escape does not;
// whether it is gone.
bool dismiss(const DesktopWindow& window);

// What every input helper waits for once the X server has taken its input:
// the program's handling of it (ProgramWidgets::sync), which fails the test
// when the program does not answer. None when unset.
void setInputHandled(std::function<void()> handled);

void click(QPoint point, int button = 1);
// Gives the keyboard's focus to the window at the point, as a window manager
// does when the window is clicked; whether a window took it.
bool focusWindowAt(QPoint point);
// A left-button drag in steps, as a hand moves the mouse.
void drag(QPoint from, QPoint to);
// Holds the key down until release() is called.
void hold(const QString& key);
void release(const QString& key);
void pressKeys(const QStringList& keys);
void typeText(const QString& text);

// What the screen shows inside the rectangle (the whole screen when empty).
QImage grabScreen(const QRect& area = QRect());
// Asks until the answer is yes or the deadline, which only bounds a hang, has passed; the last answer.
bool waitUntil(const std::function<bool()>& yes, std::chrono::milliseconds deadline = std::chrono::seconds(30));
// Grabs the rectangle until a picture satisfies the test or the deadline passes; the last picture.
QImage waitForPicture(const QRect& area, const std::function<bool(const QImage&)>& shows,
                      std::chrono::milliseconds deadline = std::chrono::seconds(30));
// Saves the picture under the screenshot folder as <name>.png; its path.
QString saveScreen(const QString& name, const QRect& area = QRect());

} // namespace vemo::kairon::pilot_deck::test
