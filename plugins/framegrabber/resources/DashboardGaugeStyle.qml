import QtQuick 2.12
import QtQuick.Controls.Styles 1.4

CircularGaugeStyle {
    id: gaugeStyle
    readonly property real ring: outerRadius * 0.04
    readonly property bool hzMode: control ? control.hzMode : true

    tickmarkInset: ring
    minorTickmarkInset: ring
    labelInset: outerRadius * 0.23
    tickmarkStepSize: hzMode ? 5 : 100
    labelStepSize: hzMode ? 5 : 200

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: gaugeStyle.ring
            border.color: Qt.rgba(0.2, 0.2, 0.2, 1)
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: gaugeStyle.ring / 2
            border.color: Qt.rgba(0.4, 0.4, 0.4, 1)
        }
        Canvas {
            anchors.fill: parent
            onPaint: {
                var ctx = getContext("2d");
                ctx.reset();
                var c = width / 2, R = gaugeStyle.outerRadius;
                var gradient = ctx.createRadialGradient(c, c, 0.8 * R, c, c, R);
                gradient.addColorStop(0, Qt.rgba(0.2, 0.2, 0.2, 1));
                gradient.addColorStop(0.7, Qt.rgba(0.25, 0.25, 0.25, 1));
                gradient.addColorStop(1, Qt.rgba(0.5, 0.5, 0.5, 1));
                ctx.fillStyle = gradient;
                ctx.beginPath();
                ctx.arc(c, c, R - gaugeStyle.ring, 0, 2 * Math.PI);
                ctx.fill();
            }
        }
        Text {
            id: valueText
            objectName: "gaugeValueText"
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height / 2 + gaugeStyle.outerRadius * 0.1
            color: "white"
            font.pixelSize: Math.max(1, gaugeStyle.outerRadius * 0.3)
            text: control.value.toFixed(2)
        }
        Text {
            objectName: "gaugeUnitText"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: valueText.bottom
            color: "white"
            font.pixelSize: Math.max(1, gaugeStyle.outerRadius * 0.15)
            text: gaugeStyle.hzMode ? "Hz" : "rpm"
            MouseArea {
                anchors.fill: parent
                onClicked: control.hzMode = !control.hzMode
            }
        }
    }

    needle: Item {
        readonly property real baseWidth: gaugeStyle.outerRadius * 0.06
        readonly property real tipWidth: gaugeStyle.outerRadius * 0.02
        implicitWidth: baseWidth
        implicitHeight: gaugeStyle.outerRadius - 1.25 * gaugeStyle.ring
        Canvas {
            anchors.fill: parent
            onPaint: {
                var ctx = getContext("2d");
                ctx.reset();
                var mid = width / 2, h = height, base = parent.baseWidth / 2, tip = parent.tipWidth / 2;
                ctx.globalAlpha = 0.66;
                ctx.fillStyle = Qt.rgba(0.66, 0, 0, 1);
                ctx.beginPath();
                ctx.moveTo(mid, h);
                ctx.lineTo(mid - base, h);
                ctx.lineTo(mid - tip, 0);
                ctx.lineTo(mid, 0);
                ctx.closePath();
                ctx.fill();
                ctx.globalAlpha = 1;
                ctx.fillStyle = Qt.lighter(Qt.rgba(0.66, 0, 0, 1), 1.5);
                ctx.beginPath();
                ctx.moveTo(mid, h);
                ctx.lineTo(mid + base, h);
                ctx.lineTo(mid + tip, 0);
                ctx.lineTo(mid, 0);
                ctx.closePath();
                ctx.fill();
            }
        }
    }

    foreground: null
}
