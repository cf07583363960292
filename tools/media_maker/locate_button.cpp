/*
 * Paints the locate button's picture for one of three modes and maps mode names to those modes.
 * Painting starts from a transparent square, lays down a dark translucent plate, then draws the
 * mode's symbol over it. The symbol helpers take their colour from the painter's current pen, so
 * the pen must be set after the plate and before they run. All symbols share one centre point.
 */
#include "locate_button.h"

#include <QPainter>
#include <QPainterPath>

namespace pilotdeck::media {
namespace {

constexpr QPointF centre(locateButtonSize / 2.0, locateButtonSize / 2.0);
constexpr double ringRadius = 8.5;

// The heads-up text's blue marks the modes that follow the robot.
const QColor idleColour(235, 235, 235);
const QColor followColour(0, 184, 255);

// Leaves the painter without a pen and with the plate's brush; the caller must set both before
// drawing a symbol.
void drawPlate(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40, 190));
    painter.drawRoundedRect(QRectF(1, 1, locateButtonSize - 2, locateButtonSize - 2), 6, 6);
}

// Four ticks on the compass points, from the ring's inner radius out.
void drawTicks(QPainter& painter, double inner, double outer)
{
    for (const QPointF direction : {QPointF(1, 0), QPointF(0, 1), QPointF(-1, 0), QPointF(0, -1)})
        painter.drawLine(centre + direction * inner, centre + direction * outer);
}

// A ring broken where the ticks would cross it, with no centre: nothing held.
void drawOpenTarget(QPainter& painter)
{
    const QRectF ring(centre.x() - ringRadius, centre.y() - ringRadius, 2 * ringRadius, 2 * ringRadius);
    // Qt counts arc angles in sixteenths of a degree from three o'clock. The arcs span 20 to 70
    // degrees, 110 to 160 and so on, leaving a 40-degree gap around each tick.
    for (int quarter = 0; quarter < 4; ++quarter)
        painter.drawArc(ring, (quarter * 90 + 20) * 16, 50 * 16);
    drawTicks(painter, ringRadius + 1.5, ringRadius + 4.5);
}

// The ticks run from radius 5.5 to 13, crossing the ring, where the open target's start outside it
// at 10.
void drawLockedTarget(QPainter& painter)
{
    painter.drawEllipse(centre, ringRadius, ringRadius);
    drawTicks(painter, ringRadius - 3, ringRadius + 4.5);
    // Set only after the ring is drawn, so that the dot is filled and the ring stays hollow.
    painter.setBrush(painter.pen().color());
    painter.drawEllipse(centre, 2.5, 2.5);
}

// The ring with an arrow up the screen: the robot's heading stays up.
void drawHeadingTarget(QPainter& painter)
{
    painter.drawEllipse(centre, ringRadius + 2, ringRadius + 2);
    QPainterPath arrow;
    // y grows downwards, so -7.5 puts the tip at the top; the point at y 3, above the corners at
    // 6, notches the tail.
    arrow.moveTo(centre + QPointF(0, -7.5));
    arrow.lineTo(centre + QPointF(5.5, 6));
    arrow.lineTo(centre + QPointF(0, 3));
    arrow.lineTo(centre + QPointF(-5.5, 6));
    arrow.closeSubpath();
    painter.setBrush(painter.pen().color());
    painter.drawPath(arrow);
}

} // namespace

// The match is exact and case-sensitive; any other name, the empty one included, gives nullopt.
std::optional<LocateButton> locateButtonNamed(const QString& name)
{
    if (name == QLatin1String("free"))
        return LocateButton::free;
    if (name == QLatin1String("follow"))
        return LocateButton::follow;
    if (name == QLatin1String("heading-locked"))
        return LocateButton::headingLocked;
    return std::nullopt;
}

QImage paintLocateButton(LocateButton button)
{
    QImage image(locateButtonSize, locateButtonSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPlate(painter);
    // Without this the plate's brush would still be set and would fill the rings.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(button == LocateButton::free ? idleColour : followColour, 2, Qt::SolidLine, Qt::RoundCap));
    switch (button) {
    case LocateButton::free:
        drawOpenTarget(painter);
        break;
    case LocateButton::follow:
        drawLockedTarget(painter);
        break;
    case LocateButton::headingLocked:
        drawHeadingTarget(painter);
        break;
    }
    // Painting must finish before the image is converted to the returned format, whose alpha is
    // not premultiplied.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace pilotdeck::media
