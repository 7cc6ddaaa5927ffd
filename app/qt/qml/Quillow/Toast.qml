import QtQuick

// A short message at the bottom of the window that fades away. A long one
// wraps within the window and stays a little longer, so it can be read.
Rectangle {
    id: toast
    objectName: "toast"
    property alias text: label.text
    function show(message) {
        label.text = message;
        opacity = 1;
        hide.interval = Math.min(6000, 2200 + 40 * message.length);
        hide.restart();
    }
    z: 200
    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 96 }
    width: Math.min(label.implicitWidth, parent.width - 64) + 32
    height: label.height + 20
    radius: 20
    color: "#e61d2b22"
    opacity: 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 250 } }
    Accessible.role: Accessible.AlertMessage
    Accessible.name: label.text
    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, toast.parent.width - 64)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: "#ffffff"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.body - 1
    }
    Timer { id: hide; interval: 2200; onTriggered: toast.opacity = 0 }
}
