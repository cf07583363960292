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

// Whole-pixel pauses between polls and after input, for the program to answer.
constexpr std::chrono::milliseconds pollPause{100};
constexpr std::chrono::milliseconds settlePause{400};

void pause(std::chrono::milliseconds length)
{
    QThread::msleep(static_cast<unsigned long>(length.count()));
}

std::optional<QRect> geometryOf(const QString& id)
{
    // "X=…\nY=…\nWIDTH=…\nHEIGHT=…" in the shell form.
    const auto text = xdotool({"getwindowgeometry", "--shell", id});
    if (!text) return std::nullopt;
    int values[4] = {-1, -1, -1, -1};
    const char* keys[4] = {"X=", "Y=", "WIDTH=", "HEIGHT="};
    for (const QString& line : text->split('\n'))
        for (int i = 0; i < 4; ++i)
            if (line.startsWith(keys[i])) values[i] = line.mid(int(qstrlen(keys[i]))).toInt();
    if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

std::optional<DesktopWindow> findWindow(const QString& title)
{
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
        pause(pollPause);
    }
}

QImage waitForPicture(const QRect& area, const std::function<bool(const QImage&)>& shows,
                      std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        QImage picture = grabScreen(area);
        if (shows(picture) || std::chrono::steady_clock::now() > end) return picture;
        pause(pollPause);
    }
}

std::optional<DesktopWindow> waitForWindow(const QString& title, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (auto window = findWindow(title)) {
            pause(settlePause);
            return window;
        }
        if (std::chrono::steady_clock::now() > end) return std::nullopt;
        pause(pollPause);
    }
}

bool waitUntilGone(const QString& title, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (findWindow(title)) {
        if (std::chrono::steady_clock::now() > end) return false;
        pause(pollPause);
    }
    return true;
}

QStringList visibleWindows()
{
    const auto ids = xdotool({"search", "--onlyvisible", "--name", "."});
    return ids ? ids->split('\n', Qt::SkipEmptyParts) : QStringList();
}

std::optional<DesktopWindow> waitForNewWindow(const QStringList& before, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        for (const QString& id : visibleWindows())
            if (!before.contains(id))
                if (const auto geometry = geometryOf(id)) {
                    pause(settlePause * 3);
                    return DesktopWindow{id, geometryOf(id).value_or(*geometry)};
                }
        if (std::chrono::steady_clock::now() > end) return std::nullopt;
        pause(pollPause);
    }
}

std::optional<DesktopWindow> placeWindow(const DesktopWindow& window, const QRect& where,
                                         std::chrono::milliseconds deadline)
{
    xdotool({"windowmove", window.id, QString::number(where.x()), QString::number(where.y())});
    xdotool({"windowsize", window.id, QString::number(where.width()), QString::number(where.height())});
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (const auto geometry = geometryOf(window.id); geometry && *geometry == where) {
            pause(settlePause);
            return DesktopWindow{window.id, *geometry};
        }
        if (std::chrono::steady_clock::now() > end) return std::nullopt;
        pause(pollPause);
    }
}

void dismiss(const DesktopWindow& window)
{
    xdotool({"windowfocus", "--sync", window.id});
    xdotool({"key", "Escape"});
    pause(settlePause);
    if (visibleWindows().contains(window.id)) xdotool({"windowunmap", "--sync", window.id});
    pause(settlePause);
}

void click(QPoint point, int button)
{
    xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y())});
    xdotool({"click", QString::number(button)});
    pause(settlePause);
}

void drag(QPoint from, QPoint to)
{
    constexpr int steps = 8;
    const auto moveTo = [](QPoint point) {
        xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y())});
    };
    moveTo(from);
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= steps; ++step) {
        moveTo(from + (to - from) * step / steps);
        pause(pollPause / 2);
    }
    xdotool({"mouseup", "1"});
    pause(settlePause);
}

void hold(const QString& key)
{
    xdotool({"keydown", key});
}

void release(const QString& key)
{
    xdotool({"keyup", key});
    pause(settlePause);
}

void pressKeys(const QStringList& keys)
{
    xdotool(QStringList{"key", "--delay", "50"} + keys);
    pause(settlePause);
}

void typeText(const QString& text)
{
    xdotool({"type", "--delay", "30", text});
    pause(settlePause);
}

QImage grabScreen(const QRect& area)
{
    const QImage whole = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    return area.isEmpty() ? whole : whole.copy(area);
}

QString saveScreen(const QString& name, const QRect& area)
{
    const QString path = screenshotPath(name + ".png");
    return grabScreen(area).save(path) ? path : QString();
}

} // namespace vemo::kairon::pilot_deck::test
