/*
 * Draws a lidar scan in a Qt Quick item and finds the point a picked position belongs to.
 * setParams only stores the geometry; paintDots parses the points, selects one and asks for a
 * repaint, and paint later works from what both have stored. setParams therefore has to come
 * before paintDots, or selection and drawing use the earlier geometry. Angles are in degrees:
 * paint adds startAngle_ to a point's angle, and nearestPoint subtracts it from the picked
 * direction.
 */
#include "framegrabber/scan/scan_view_painted_item.h"

#include "core/pi.h"
#include "framegrabber/scan/lidar_dot_string.h"

#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QVector>

#include <cmath>
#include <utility>

namespace vemo::kairon::pilot_deck {

namespace {

using vemo::core::pi;
const QColor selectedColour(0, 122, 204, 255);
const QColor dotColour(204, 0, 0, 255);
const QColor beamColour(204, 0, 0, 204);

// Brings an angle into 0 to 360, both ends included: -90 gives 270, 450 gives 90, and 360 stays
// 360.
double intoCircle(double degrees)
{
    while (degrees < 0) degrees += 360;
    while (degrees > 360) degrees -= 360;
    return degrees;
}

QPen roundPen(const QColor& colour, int width)
{
    return QPen(QBrush(colour, Qt::SolidPattern), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

ScanViewPaintedItem::ScanViewPaintedItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void ScanViewPaintedItem::setParams(int startAngle, double outerEquipotentialRadius, int range, bool isShowLaserBeam,
                                    bool isShowBlindZone, double xCenter, double yCenter)
{
    startAngle_ = startAngle;
    outerRadius_ = outerEquipotentialRadius;
    range_ = range;
    showLaserBeam_ = isShowLaserBeam;
    showBlindZone_ = isShowBlindZone;
    centerX_ = xCenter;
    centerY_ = yCenter;
}

QString ScanViewPaintedItem::paintDots(const QString& strOfDots, bool selectedDot, double xSelected,
                                       double ySelected)
{
    points_ = parseDots(strOfDots);
    selected_ = selectedDot ? nearestPoint(xSelected, ySelected) : -1;
    update();
    // For an empty scan nearestPoint returns 0, which is no valid index; the upper bound catches
    // that.
    if (selected_ < 0 || selected_ >= static_cast<int>(points_.size())) return {};
    const LidarScanPoint& point = points_[static_cast<size_t>(selected_)];
    return QStringLiteral("A: ") + QString::number(point.angle, 'f', 1) + QStringLiteral("\nD: ") +
           QString::number(point.distance, 'f', 1);
}

int ScanViewPaintedItem::nearestPoint(double x, double y) const
{
    const double dx = x - centerX_;
    // Screen y grows downwards, so 90 is below the centre and -90 above. With startAngle_ at -90,
    // a pick straight above gives a target of 0.
    const double target = std::fabs(dx) < 0.001 ? (y - centerY_ > 0 ? 90.0 : -90.0) - startAngle_
                                                : std::atan2(y - centerY_, dx) * 180.0 / pi - startAngle_;
    const int count = static_cast<int>(points_.size());
    int lo = 0;
    int hi = count / 2;
    // Halves an index interval on the ring of points. With 36 points 10 degrees apart and a target
    // of 103, lo and hi go 0-18, 9-18, 9-13, 9-11, 10-11 and 10-10, the point at 100. A swap does
    // not shrink the interval, so the number of rounds needs a limit.
    for (int round = 0; round < searchRounds && lo != hi; ++round) {
        const double d1 = intoCircle(target - points_[static_cast<size_t>(lo)].angle);
        const double d2 = intoCircle(points_[static_cast<size_t>(hi)].angle - points_[static_cast<size_t>(lo)].angle);
        // Lets the interval run across the end of the vector: with 360 points, 350 to 10 becomes
        // 350 to 370, whose middle 360 wraps to 0 below. The angles are read before this, as the
        // raised index lies past the end.
        if (hi < lo) hi += count;
        // The target's place between lo and hi: the first half moves hi, the second moves lo, and
        // a target outside swaps them to search the other arc.
        const double f = d1 / d2;
        const double mid = (lo + hi) / 2.0;
        if (f > 0 && f < 0.5) {
            hi = static_cast<int>(std::floor(mid));
        } else if (f < 0.5) {
            std::swap(lo, hi);
        } else if (f < 1) {
            lo = static_cast<int>(std::ceil(mid));
        } else {
            std::swap(lo, hi);
        }
        if (hi >= count) hi -= count;
        if (lo >= count) lo -= count;
    }
    return lo;
}

void ScanViewPaintedItem::paint(QPainter* painter)
{
    // range_ is the divisor of the scale below.
    if (range_ <= 0) return;
    const std::vector<LidarScanPoint> points = points_;
    const QPointF centre(centerX_, centerY_);
    QVector<QPointF> dots;
    QVector<QLineF> beams;
    dots.reserve(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        // A distance equal to the range lands on the outer radius; with a radius of 200 and a
        // range of 10000, 5000 is drawn 100 from the centre.
        const double r = points[i].distance * outerRadius_ / range_;
        const double a = (startAngle_ + points[i].angle) * pi / 180.0;
        const QPointF position(std::cos(a) * r + centerX_, std::sin(a) * r + centerY_);
        if (static_cast<int>(i) == selected_) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(roundPen(selectedColour, lineWidth_));
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter->setBrush(Qt::NoBrush);
            painter->drawLine(centre, position);
            painter->setPen(roundPen(selectedColour, dotWidth_));
            painter->drawPoint(position);
            // Keeps the selected point out of the red batches; as it is drawn first, red dots and
            // beams can cover it.
            continue;
        }
        dots.push_back(position);
        if (showLaserBeam_) beams.push_back(QLineF(centre, position));
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(roundPen(dotColour, dotWidth_));
    painter->drawPoints(dots.constData(), dots.size());
    // Comes after the dots and before the beams, so the beams lie on top of the zone.
    if (!dots.isEmpty() && showBlindZone_) {
        const int radius = static_cast<int>(outerRadius_);
        painter->setBrush(QBrush(Qt::darkGray, Qt::BDiagPattern));
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->setPen(Qt::NoPen);
        // drawPie counts in sixteenths of a degree, anticlockwise from three o'clock: the pie
        // starts at 225 degrees and spans 90, a quarter centred straight below the centre.
        painter->drawPie(QRectF(centerX_ - radius, centerY_ - radius, 2.0 * radius, 2.0 * radius), 3600, 1440);
    }
    if (showLaserBeam_) {
        painter->setPen(roundPen(beamColour, lineWidth_));
        painter->drawLines(beams.constData(), beams.size());
    }
}

} // namespace vemo::kairon::pilot_deck
