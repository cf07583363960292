/*
 * Turns desktop actions and look-ups into single runs of xdotool and reads the answers from its
 * text output, where a failed run becomes an empty optional. Input helpers send their event and
 * then call one process-wide handler, so that a test goes on only after the program has dealt with
 * the input. The waits look first, then compare a steady clock with the deadline and pause, so
 * even a zero deadline gets one look and a slow look can overrun it. Pictures come from Qt's grab
 * of the primary screen instead.
 */
#include "program/desktop.h"

#include "support/app/screenshot.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Between two looks of a poll inside a deadline loop.
constexpr std::chrono::milliseconds pollPause{100};
// How long a dismissed window may take to go.
constexpr std::chrono::seconds goneDeadline{10};

// Holds the one handler all input helpers share. The reference lets setInputHandled() replace it
// in place, and the static inside the function exists from the first call on, whatever the
// initialisation order.
std::function<void()>& inputHandled()
{
    static std::function<void()> handled;
    return handled;
}

// An empty std::function throws when called, so an unset handler is skipped.
void afterInput()
{
    if (inputHandled()) inputHandled()();
}

void pollInterval()
{
    QThread::msleep(static_cast<unsigned long>(pollPause.count()));
}

std::optional<QRect> geometryOf(const QString& id)
{
    // "X=…\nY=…\nWIDTH=…\nHEIGHT=…" in the shell form.
    const auto text = xdotool({"getwindowgeometry", "--shell", id});
    if (!text) return std::nullopt;
    // A line that is missing leaves -1 and one that is no number gives 0; either in width or
    // height refuses the geometry. X and Y go unchecked, since a window may stand left of or above
    // the screen's origin.
    int values[4] = {-1, -1, -1, -1};
    const char* keys[4] = {"X=", "Y=", "WIDTH=", "HEIGHT="};
    for (const QString& line : text->split('\n'))
        for (int i = 0; i < 4; ++i)
            if (line.startsWith(keys[i])) values[i] = line.mid(int(qstrlen(keys[i]))).toInt();
    if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

// The pointer's place and the window under it, from "X=…\nY=…\nSCREEN=…\nWINDOW=…".
struct PointerPlace {
    QPoint at;
    QString window;
};

std::optional<PointerPlace> pointerPlace()
{
    const auto text = xdotool({"getmouselocation", "--shell"});
    if (!text) return std::nullopt;
    PointerPlace place;
    for (const QString& line : text->split('\n')) {
        if (line.startsWith("X=")) place.at.setX(line.mid(2).toInt());
        if (line.startsWith("Y=")) place.at.setY(line.mid(2).toInt());
        if (line.startsWith("WINDOW=")) place.window = line.mid(7);
    }
    return place;
}

void movePointer(QPoint point)
{
    // A synchronous move waits for the pointer to move, which it never does
    // when it stands there already.
    if (const auto place = pointerPlace(); place && place->at == point) return;
    xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y())});
}

std::optional<DesktopWindow> findWindow(const QString& title)
{
    // The title is escaped and anchored because xdotool takes a regular expression: "Setup (1)"
    // then matches neither "Setup 1" nor "Setup (1) - copy". A window that goes between the search
    // and its geometry look-up is passed over.
    const auto ids = xdotool({"search", "--onlyvisible", "--name", "^" + QRegularExpression::escape(title) + "$"});
    if (!ids) return std::nullopt;
    for (const QString& id : ids->split('\n', Qt::SkipEmptyParts))
        if (const auto geometry = geometryOf(id)) return DesktopWindow{id, *geometry};
    return std::nullopt;
}

} // namespace

std::optional<QString> xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start("xdotool", arguments);
    // A start that fails and a run longer than ten seconds both end the wait with false. A search
    // without a match also exits with a failure code, so callers get the same empty result for it.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool waitUntil(const std::function<bool()>& yes, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (yes()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        pollInterval();
    }
}

QImage waitForPicture(const QRect& area, const std::function<bool(const QImage&)>& shows,
                      std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        QImage picture = grabScreen(area);
        // The picture is returned on both outcomes, so a caller that must know whether it
        // satisfied the test has to check it again.
        if (shows(picture) || std::chrono::steady_clock::now() > end) return picture;
        pollInterval();
    }
}

std::optional<DesktopWindow> waitForWindow(const QString& title, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (auto window = findWindow(title)) return window;
        if (std::chrono::steady_clock::now() > end) return std::nullopt;
        pollInterval();
    }
}

bool waitUntilGone(const QString& title, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (findWindow(title)) {
        if (std::chrono::steady_clock::now() > end) return false;
        pollInterval();
    }
    return true;
}

QStringList visibleWindows()
{
    // The pattern asks for at least one character, which leaves out windows without a title.
    const auto ids = xdotool({"search", "--onlyvisible", "--name", "."});
    return ids ? ids->split('\n', Qt::SkipEmptyParts) : QStringList();
}

// The list has to be taken before the action that opens the window, or the new window counts as
// old.
std::optional<DesktopWindow> waitForNewWindow(const QStringList& before, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    // A window may size itself to its contents once mapped: it counts once two looks agree.
    std::optional<DesktopWindow> seen;
    for (;;) {
        std::optional<DesktopWindow> found;
        for (const QString& id : visibleWindows())
            if (!before.contains(id))
                if (const auto geometry = geometryOf(id)) found = DesktopWindow{id, *geometry};
        // Looks of 200x100, 640x480 and 640x480 return at the third. A look that finds nothing new
        // clears the memory, so the two that agree must follow each other.
        if (found && seen && found->id == seen->id && found->geometry == seen->geometry) return found;
        seen = found;
        if (std::chrono::steady_clock::now() > end) return std::nullopt;
        pollInterval();
    }
}

std::optional<DesktopWindow> placeWindow(const DesktopWindow& window, const QRect& where,
                                         std::chrono::milliseconds deadline)
{
    xdotool({"windowmove", window.id, QString::number(where.x()), QString::number(where.y())});
    xdotool({"windowsize", window.id, QString::number(where.width()), QString::number(where.height())});
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        // Only the exact rectangle counts: a window that keeps a larger minimum size runs into the
        // deadline and gives none.
        if (const auto geometry = geometryOf(window.id); geometry && *geometry == where) {
            afterInput();
            return DesktopWindow{window.id, *geometry};
        }
        if (std::chrono::steady_clock::now() > end) return std::nullopt;
        pollInterval();
    }
}

bool dismiss(const DesktopWindow& window)
{
    // Compares the id, not the title, so another window with the same title does not hold up the
    // wait.
    const auto gone = [&] { return !visibleWindows().contains(window.id); };
    // Escape goes to whichever window has the focus, so the focus must have arrived before the key
    // is sent. With the unmapping as second try, the two waits can take about twenty seconds
    // together.
    xdotool({"windowfocus", "--sync", window.id});
    xdotool({"key", "Escape"});
    afterInput();
    if (waitUntil(gone, goneDeadline)) return true;
    xdotool({"windowunmap", "--sync", window.id});
    afterInput();
    return waitUntil(gone, goneDeadline);
}

void setInputHandled(std::function<void()> handled)
{
    // The handler stays for the whole process until replaced, so whatever it captures must live as
    // long; an empty function switches it off.
    inputHandled() = std::move(handled);
}

void click(QPoint point, int button)
{
    movePointer(point);
    xdotool({"click", QString::number(button)});
    afterInput();
}

bool focusWindowAt(QPoint point)
{
    movePointer(point);
    // Read after the move, because the window is identified as the one under the pointer.
    const auto place = pointerPlace();
    if (!place || place->window.isEmpty()) return false;
    // Not synchronous: the program may hand the focus on to a window of its own.
    const bool focused = bool(xdotool({"windowfocus", place->window}));
    afterInput();
    return focused;
}

void drag(QPoint from, QPoint to)
{
    constexpr int steps = 8;
    movePointer(from);
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing makes the last step land exactly on the end point. From (0,
        // 0) to (80, 40) the stops are (10, 5), (20, 10) and on to (80, 40). In a very short drag
        // some stops round to the same pixel, where movePointer() returns at once.
        movePointer(from + (to - from) * step / steps);
        // Each step reaches the program as a move of its own, not one jump.
        afterInput();
    }
    xdotool({"mouseup", "1"});
    afterInput();
}

void hold(const QString& key)
{
    // The X server keeps the key down across later calls, so a modifier held here also applies to
    // clicks and drags until release() gets the same key name.
    xdotool({"keydown", key});
    afterInput();
}

void release(const QString& key)
{
    xdotool({"keyup", key});
    afterInput();
}

void pressKeys(const QStringList& keys)
{
    // The keys go down and up one after another, 50 ms apart; a combination is one entry, such as
    // "ctrl+s". The handler runs once, after the last of them.
    xdotool(QStringList{"key", "--delay", "50"} + keys);
    afterInput();
}

void typeText(const QString& text)
{
    xdotool({"type", "--delay", "30", text});
    afterInput();
}

QImage grabScreen(const QRect& area)
{
    const QImage whole = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    // The rectangle is in the coordinates of the whole picture; parts of it beyond the edge come
    // back as zero pixels.
    return area.isEmpty() ? whole : whole.copy(area);
}

QString saveScreen(const QString& name, const QRect& area)
{
    const QString path = screenshotPath(name + ".png");
    // An empty path tells the caller that the picture could not be written.
    return grabScreen(area).save(path) ? path : QString();
}

} // namespace vemo::kairon::pilot_deck::test
