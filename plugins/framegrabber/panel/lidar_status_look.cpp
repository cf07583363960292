/*
 * Turns a lidar's status, model and name into what its row shows. Each function is a lookup or
 * string step on its arguments and falls back to a neutral result for a value it does not know.
 * wrappableDisplayName takes what lidarDisplayName made.
 */
#include "framegrabber/panel/lidar_status_look.h"

#include "framegrabber/lidar/i_lidar.h"

#include <QCoreApplication>

#include <map>

namespace vemo::kairon::pilot_deck {

namespace {

const char* const grey = "QLabel { color: #696969; }";
const char* const white = "QLabel { color: white; }";

// The context must equal the one in the QT_TRANSLATE_NOOP marks below, or the lookup misses and
// the English text is shown.
QString translated(const char* text)
{
    return QCoreApplication::translate("LidarEntryView", text);
}

} // namespace

LidarStatusLook statusLook(int status)
{
    switch (status) {
    case ILidar::statusDisconnected:
        return {translated(QT_TRANSLATE_NOOP("LidarEntryView", "Disconnect")), grey};
    case ILidar::statusConnected:
        return {translated(QT_TRANSLATE_NOOP("LidarEntryView", "Connected")), white};
    case ILidar::statusScanning:
        return {translated(QT_TRANSLATE_NOOP("LidarEntryView", "Scanning")), "QLabel { color: #61DE67; }"};
    case ILidar::statusScanStopped:
        return {translated(QT_TRANSLATE_NOOP("LidarEntryView", "Stopped")), white};
    default:
        return {translated(QT_TRANSLATE_NOOP("LidarEntryView", "Unknown")), grey};
    }
}

QString lidarDisplayName(const QString& model, const QString& name)
{
    const int bracket = model.indexOf(QLatin1Char('('));
    const QString head = bracket < 0 ? model : model.left(bracket);
    // simplified drops the blank left before the bracket: "B1R1 (x)" with the name "lab" gives
    // "B1R1-lab".
    return head.simplified() + QLatin1Char('-') + name;
}

QString wrappableDisplayName(const QString& displayName)
{
    // The added characters are invisible but real, so the result is for display and no longer
    // equals the display name.
    static const QChar zeroWidthSpace(0x200B);
    QString wrappable;
    for (const QChar c : displayName) {
        wrappable += c;
        if (c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char(':')) wrappable += zeroWidthSpace;
    }
    return wrappable;
}

QString lidarAvatarPath(const QString& model)
{
    static const std::map<QString, QString> pictures = {
        {"A1", "A1.png"}, {"A2", "A2.png"}, {"A3", "A3.png"}, {"B1", "B1.png"},
        {"B2", "B2.png"}, {"C1", "C1.png"}, {"TX", "Terrox.png"}, {"TR", "Terrox.png"},
    };
    // The match is case-sensitive; a model shorter than two characters finds no picture.
    const auto found = pictures.find(model.left(2));
    return found == pictures.end() ? QString() : QStringLiteral(":/Lidars/res/lidars/") + found->second;
}

} // namespace vemo::kairon::pilot_deck
