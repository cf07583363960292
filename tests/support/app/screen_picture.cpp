/*
 * Composes one image by grabbing each window and painting it at its frame, then saves it through
 * screenshotPath.
 */
#include "support/app/screen_picture.h"

#include "support/app/screenshot.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace vemo::kairon::pilot_deck::test {

std::string saveScreenPicture(const QSize& screen, const std::vector<PlacedWindow>& windows, const std::string& name)
{
    QImage picture(screen, QImage::Format_RGB32);
    picture.fill(QColor(20, 24, 28));
    QPainter painter(&picture);
    for (const PlacedWindow& placed : windows) {
        // Scales the grab when its size differs from the frame's.
        painter.drawPixmap(placed.frame, placed.window->grab());
        painter.setPen(QPen(QColor(0, 122, 204), 2));
        // drawRect reaches one pixel past the size it is given, so a 100-pixel-wide frame is
        // outlined with 99.
        painter.drawRect(placed.frame.adjusted(0, 0, -1, -1));
    }
    painter.end();
    const QString path = screenshotPath(QString::fromStdString(name) + ".png");
    return picture.save(path) ? path.toStdString() : std::string();
}

} // namespace vemo::kairon::pilot_deck::test
