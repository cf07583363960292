import QtQuick 2.12
import QtQuick.Window 2.12

// One lidar's live scan: the polar view, the speed and sample-rate texts and
// the blinking disconnect picture, fed by the view's lidarDataNotifier.
Window {
    id: root
    visible: false
    color: "#2D2D2D"
    title: "Lidar Rotation Speed Dashboard"

    signal scanViewMenuPopuped(real x, real y)

    Item {
        id: area
        objectName: "sceneArea"
        anchors.fill: parent
        readonly property real side: Math.min(width, height)

        ScanViewPolar {
            id: polar
            objectName: "polar"
            width: area.width * 2
            height: area.height * 2
            x: (area.width - width) / 2
            y: (area.height - height) / 2
            outerRadius: area.side / 2
            equipotentialRadiusStep: 100
            startAngle: -90
            endAngle: 270
            angleStep: 30
            range: 10000
            mouseArea: sceneMouse
            onSelectionChanged: infoText.text = text
        }

        Text {
            id: speedText
            objectName: "speedText"
            anchors.left: parent.left
            anchors.top: parent.top
            color: "white"
            font.family: "Segoe UI"
            font.pixelSize: 32
            horizontalAlignment: Text.AlignLeft
            text: ""
        }
        Text {
            id: infoText
            objectName: "infoText"
            anchors.left: parent.left
            anchors.top: speedText.bottom
            color: "white"
            font.family: "Segoe UI"
            font.pixelSize: 32
            horizontalAlignment: Text.AlignLeft
            text: ""
        }

        Text {
            id: sampleRateText
            objectName: "sampleRateText"
            anchors.right: parent.right
            anchors.rightMargin: area.side * 0.03
            anchors.top: parent.top
            color: "white"
            font.pixelSize: 32
            horizontalAlignment: Text.AlignRight
            text: "0k"
        }
        Rectangle {
            anchors.top: sampleRateText.bottom
            anchors.right: sampleRateText.right
            width: sampleRateText.width
            height: sampleRateText.height / 5
            color: Qt.rgba(0.8, 0, 0, 1)
        }
        Image {
            id: disconnectPicture
            objectName: "disconnectPicture"
            anchors.right: sampleRateText.left
            anchors.verticalCenter: sampleRateText.verticalCenter
            width: sampleRateText.height
            height: sampleRateText.height
            source: "qrc:/FrameGrabber/res/Disconnect.png"
            visible: false
        }
        Timer {
            id: blinkTimer
            objectName: "blinkTimer"
            interval: 500
            repeat: true
            running: false
            onTriggered: disconnectPicture.visible = !disconnectPicture.visible
        }

        MouseArea {
            id: sceneMouse
            objectName: "sceneMouse"
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            hoverEnabled: true
            onWheel: {
                var step = wheel.angleDelta.y * ((wheel.modifiers & Qt.ControlModifier) ? 10 : 1);
                polar.range = Math.max(1000, Math.min(100000, polar.range + step));
                polar.requestGridPaint();
            }
            onDoubleClicked: polar.recenter()
            onClicked: {
                if (mouse.button === Qt.RightButton)
                    root.scanViewMenuPopuped(mouse.x, mouse.y);
            }
        }
    }

    Connections {
        target: lidarDataNotifier
        function onScanDotsChanged(strOfDots) { polar.paintDots(strOfDots); }
        function onScanSpeedChanged(speedInHz) {
            speedText.text = speedInHz.toFixed(2) + " Hz (" + (speedInHz * 60).toFixed(0) + " rpm)";
        }
        function onLidarStartScan(sampleDuration) {
            if (sampleDuration > 0)
                sampleRateText.text = Math.round(1000 / sampleDuration) + "K";
        }
        function onLidarStopScan() { sampleRateText.text = "0K"; }
        function onLidarLost() {
            speedText.text = "";
            sampleRateText.text = "0K";
        }
        function onSetRange(range) {
            polar.range = range;
            polar.requestGridPaint();
        }
        function onResetScanCenter() { polar.recenter(); }
        function onSetShowLaserBeam(isShowLaserBeam) { polar.isShowLaserBeam = isShowLaserBeam; }
        function onSetShowBlindZone(isShowBlindZone) { polar.isShowBlindZone = isShowBlindZone; }
        function onLidarConnect() {
            blinkTimer.stop();
            disconnectPicture.visible = false;
        }
        function onLidarDisconnect() { blinkTimer.start(); }
    }
}
