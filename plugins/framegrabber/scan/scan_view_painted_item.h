// The scene item that draws a lidar scan: the dot string's points round the
// centre (red), the selected one with its beam (blue), optionally every beam
// and the blind zone behind the lidar. The scene passes the view's geometry
// with setParams and each scan with paintDots. GUI (scene) thread.
#pragma once

#include "framegrabber/lidar/lidar_scan_point.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>

#include <vector>

namespace vemo::kairon::pilot_deck {

class ScanViewPaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(int lineWidth READ lineWidth WRITE setLineWidth)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(int dotWidth READ dotWidth WRITE setDotWidth)
public:
    static constexpr int searchRounds = 51;

    explicit ScanViewPaintedItem(QQuickItem* parent = nullptr);

    int lineWidth() const { return lineWidth_; }
    void setLineWidth(int width) { lineWidth_ = width; }
    QColor color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    int dotWidth() const { return dotWidth_; }
    void setDotWidth(int width) { dotWidth_ = width; }

    // The selected point's "A: angle\nD: distance" (one decimal each), or empty.
    Q_INVOKABLE QString paintDots(const QString& strOfDots, bool selectedDot, double xSelected, double ySelected);
    Q_INVOKABLE void setParams(int startAngle, double outerEquipotentialRadius, int range, bool isShowLaserBeam,
                               bool isShowBlindZone, double xCenter, double yCenter);

    void paint(QPainter* painter) override;

    int selectedIndex() const { return selected_; }
    const std::vector<LidarScanPoint>& points() const { return points_; }
    // The index of the point nearest in angle to (x, y), for points in one revolution's order.
    int nearestPoint(double x, double y) const;

private:
    int lineWidth_ = 1;
    QColor color_ = Qt::black;
    int dotWidth_ = 3;
    int startAngle_ = -90;
    double outerRadius_ = 200.0;
    int range_ = 10000;
    bool showLaserBeam_ = false;
    bool showBlindZone_ = false;
    double centerX_ = 100.0;
    double centerY_ = 100.0;
    int selected_ = -1;
    std::vector<LidarScanPoint> points_;
};

} // namespace vemo::kairon::pilot_deck
