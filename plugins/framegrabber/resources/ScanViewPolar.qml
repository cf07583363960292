import QtQuick 2.12
import ScanViewPaintedItem 1.0

// The polar grid and the dots on it. R (outerRadius) is half the smaller side
// of the scene area, not of this item, which is twice the area so it can pan.
Item {
    id: polar
    property real outerRadius: 100
    property int equipotentialRadiusStep: 100
    property int startAngle: -90
    property int endAngle: 270
    property int angleStep: 30
    property real range: 10000
    property bool isShowLaserBeam: false
    property bool isShowBlindZone: false
    property var mouseArea: null
    property real offsetX: 0
    property real offsetY: 0
    property real storedOffsetX: 0
    property real storedOffsetY: 0
    readonly property real axisWidth: 0.005 * outerRadius
    readonly property real outermostRadius: 0.87 * outerRadius
    readonly property real dotRadius: Math.max(0.003 * outerRadius, 0.6)
    readonly property real centerX: width / 2 + offsetX
    readonly property real centerY: height / 2 + offsetY

    signal selectionChanged(string text)

    function requestGridPaint() { grid.requestPaint(); }

    function recenter() {
        offsetX = 0; offsetY = 0;
        storedOffsetX = 0; storedOffsetY = 0;
    }

    function paintDots(strOfDots) {
        dots.setParams(startAngle, outermostRadius, range, isShowLaserBeam, isShowBlindZone, centerX, centerY);
        if (mouseArea && mouseArea.containsMouse) {
            var p = mouseArea.mapToItem(polar, mouseArea.mouseX, mouseArea.mouseY);
            selectionChanged(dots.paintDots(strOfDots, true, p.x, p.y));
        } else {
            dots.paintDots(strOfDots, false, 0, 0);
        }
    }

    onCenterXChanged: grid.requestPaint()
    onCenterYChanged: grid.requestPaint()
    onOuterRadiusChanged: grid.requestPaint()

    Canvas {
        id: grid
        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d");
            ctx.reset();
            ctx.lineWidth = polar.axisWidth;
            ctx.font = "14px 'Segoe UI', Verdana, sans-serif";
            ctx.textAlign = "center";
            ctx.textBaseline = "middle";
            var cx = polar.centerX, cy = polar.centerY, R = polar.outerRadius;
            var lineColour = Qt.rgba(0.25, 0.25, 0.25, 1);
            var textColour = Qt.rgba(0.9, 0.9, 0.9, 1);
            function spoke(angle, labelRadius) {
                var a = angle * Math.PI / 180;
                ctx.strokeStyle = lineColour;
                ctx.beginPath();
                ctx.moveTo(cx, cy);
                ctx.lineTo(cx + Math.cos(a) * 0.9 * R, cy + Math.sin(a) * 0.9 * R);
                ctx.stroke();
                ctx.fillStyle = textColour;
                ctx.fillText(angle - polar.startAngle, cx + Math.cos(a) * labelRadius * R,
                             cy + Math.sin(a) * labelRadius * R);
            }
            for (var angle = polar.startAngle; angle < polar.endAngle; angle += polar.angleStep)
                spoke(angle, 0.92);
            if (Math.abs(polar.endAngle - polar.startAngle - 360) >= 15)
                spoke(polar.endAngle, 0.95);
            var start = polar.startAngle * Math.PI / 180, end = polar.endAngle * Math.PI / 180;
            ctx.textBaseline = "bottom";
            for (var r = polar.outermostRadius; r > 10; r -= polar.equipotentialRadiusStep) {
                ctx.strokeStyle = lineColour;
                ctx.beginPath();
                ctx.arc(cx, cy, r, start, end, false);
                ctx.stroke();
                ctx.fillStyle = textColour;
                ctx.fillText(Math.floor(polar.range * r / polar.outermostRadius), cx, cy - r - 2);
            }
        }
    }

    ScanViewPaintedItem {
        id: dots
        objectName: "dots"
        anchors.fill: parent
        dotWidth: Math.max(1, Math.round(polar.dotRadius * 2))
        lineWidth: Math.max(1, Math.round(polar.axisWidth))
    }

    Timer {
        id: panTimer
        interval: 100
        repeat: true
        running: true
        property bool dragging: false
        property real pressX: 0
        property real pressY: 0
        onTriggered: {
            var m = polar.mouseArea;
            if (!m) return;
            var pressed = m.containsMouse && (m.pressedButtons & Qt.LeftButton);
            if (pressed && !dragging) {
                dragging = true;
                pressX = m.mouseX; pressY = m.mouseY;
            } else if (pressed) {
                polar.offsetX = polar.storedOffsetX + m.mouseX - pressX;
                polar.offsetY = polar.storedOffsetY + m.mouseY - pressY;
            } else if (dragging) {
                dragging = false;
                polar.storedOffsetX = polar.offsetX;
                polar.storedOffsetY = polar.offsetY;
            }
        }
    }
}
