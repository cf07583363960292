/*
 * Joins a file name to a folder fixed at compile time, creating that folder first.
 */
#include "support/app/screenshot_path.h"

#include <QDir>

namespace pilotdeck::test {

QString screenshotPath(const QString& file)
{
    const QString folder = QStringLiteral(PILOTDECK_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + file;
}

} // namespace pilotdeck::test
