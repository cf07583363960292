import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Extras 1.4

// The rotation speed the lidar reaches, on a circular gauge in Hz or rpm.
Window {
    id: root
    visible: false
    color: "#2D2D2D"
    title: "Lidar Rotation Speed Dashboard"

    Item {
        id: area
        width: root.width
        height: Math.min(root.width, root.height)
        anchors.centerIn: parent

        CircularGauge {
            id: gauge
            objectName: "gauge"
            property bool hzMode: true
            width: area.height
            height: area.height
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            value: 0
            maximumValue: 30
            style: DashboardGaugeStyle {}
        }
    }

    Connections {
        target: lidarDataNotifier
        function onScanSpeedChanged(speedInHz) {
            if (gauge.hzMode) {
                gauge.maximumValue = 30;
                gauge.value = speedInHz;
            } else {
                gauge.maximumValue = 2000;
                gauge.value = speedInHz * 60;
            }
        }
    }
}
