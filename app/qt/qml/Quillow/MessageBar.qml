import QtQuick
import Quillow.Host

// What a screen reports (an export's file, why something did not happen) as
// a bar the scene lays out below its content, never over a control: it shows
// when the screen writes a message and leaves a few seconds later, or at a
// click. A message written again while the bar is gone shows it again.
Rectangle {
    id: bar
    objectName: "messageBar"
    required property string screen
    property string outletName: "labelMessage"
    // How long a message stays.
    property int holdMs: 5000
    // The timer that ends a message (tests fire it rather than wait).
    readonly property Timer timer: hideTimer
    property bool open: false
    readonly property bool showing: open && message.text.length > 0

    OutletState { id: message; screen: bar.screen; name: bar.outletName }

    function showMessage() {
        open = message.text.length > 0;
        if (open) hideTimer.restart(); else hideTimer.stop();
    }
    Connections {
        target: message.o
        function onChanged() { bar.showMessage() }
    }
    Component.onCompleted: showMessage()

    height: showing ? messageText.implicitHeight + 22 : 0
    visible: showing
    radius: Theme.radius
    color: Theme.ink
    // A click sends the bar away; a screen reader hears the message.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message.text
    Accessible.onPressAction: bar.open = false

    Text {
        id: messageText
        objectName: bar.outletName
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
        text: message.text
        wrapMode: Text.Wrap
        font.family: Theme.fontFamily
        font.pixelSize: Theme.small + 1
        color: "#ffffff"
    }
    // The bar takes its own clicks: one sends it away, none reaches what lies under it.
    MouseArea {
        anchors.fill: parent
        onClicked: bar.open = false
    }
    Timer {
        id: hideTimer
        interval: bar.holdMs
        onTriggered: bar.open = false
    }
}
