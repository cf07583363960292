/*
 * Runs xwininfo on a window's id and parses its text into a QRect, which the second function
 * shifts by a widget's offset.
 */
#include "support/app/x_geometry.h"

#include <QProcess>
#include <QRegularExpression>

namespace vemo::kairon::pilot_deck::test {

QRect xGeometry(QWidget& window)
{
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-id", QString::number(window.winId())});
    if (!xwininfo.waitForFinished(10000) || xwininfo.exitStatus() != QProcess::NormalExit || xwininfo.exitCode() != 0)
        return {};
    const QString text = QString::fromUtf8(xwininfo.readAllStandardOutput());
    // "Width: 640" yields 640; the optional minus keeps positions left of or above the screen, and
    // an absent line yields 0.
    const auto value = [&text](const char* key) {
        const QRegularExpression line(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(key)));
        return line.match(text).captured(1).toInt();
    };
    return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")};
}

QRect xGeometryInWindow(QWidget& widget)
{
    QWidget& window = *widget.window();
    const QRect shown = xGeometry(window);
    if (shown.isEmpty()) return {};
    // A window at (100, 50) with the widget at (10, 20) gives (110, 70).
    return {shown.topLeft() + widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

} // namespace vemo::kairon::pilot_deck::test
