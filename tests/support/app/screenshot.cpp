#include "support/app/screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace vemo::kairon::pilot_deck::test {

QString screenshotPath(const QString& fileName)
{
    // Read at run time, not compiled in, so a checkout in another folder reuses cached objects.
    QString folder = qEnvironmentVariable("PILOTDECK_SCREENSHOT_DIR");
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath() + "/../screenshots";
    folder = QDir::cleanPath(folder);
    QDir().mkpath(folder);
    return folder + "/" + fileName;
}

std::string saveScreenshot(QWidget& widget, const std::string& name)
{
    // Pending layouts and paints first, so the picture is what a user would see.
    QCoreApplication::processEvents();
    const QString path = screenshotPath(QString::fromStdString(name) + ".png");
    return widget.grab().save(path) ? path.toStdString() : std::string();
}

} // namespace vemo::kairon::pilot_deck::test
