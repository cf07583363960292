#include "support/app/screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace vemo::kairon::pilot_deck::test {

std::string saveScreenshot(QWidget& widget, const std::string& name)
{
    const QString folder = PILOTDECK_SCREENSHOT_DIR;
    QDir().mkpath(folder);
    // Pending layouts and paints first, so the picture is what a user would see.
    QCoreApplication::processEvents();
    const QString path = folder + "/" + QString::fromStdString(name) + ".png";
    return widget.grab().save(path) ? path.toStdString() : std::string();
}

} // namespace vemo::kairon::pilot_deck::test
