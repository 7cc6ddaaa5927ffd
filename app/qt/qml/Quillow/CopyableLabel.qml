import QtQuick
import Quillow.Host

// A label whose text the user may copy: a long press or a right click asks
// the app for its edit menu, which offers Copy alone.
Item {
    id: label
    property string screen
    property string name
    readonly property bool menuShown: Bridge.editMenu.shown === true && Bridge.editMenu.outlet === name
                                      && Bridge.editMenu.screen === screen

    OutletState { id: outlet; screen: label.screen; name: label.name }

    objectName: "copyable_" + name
    implicitHeight: body.implicitHeight
    visible: !outlet.hidden

    Text {
        id: body
        width: parent.width
        wrapMode: Text.WordWrap
        text: outlet.text
        lineHeight: 1.15
        font.family: Theme.fontFamily
        font.pixelSize: Theme.body + 1
        color: Theme.ink
    }
    Rectangle {
        anchors.fill: body
        anchors.margins: -4
        radius: 6
        color: Theme.greenSoft
        opacity: label.menuShown ? 0.7 : 0
        z: -1
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressAndHold: Bridge.longPress(label.name)
        onClicked: (mouse) => { if (mouse.button === Qt.RightButton) Bridge.longPress(label.name) }
    }
    // The edit menu: a dark bubble over the top of the label.
    Rectangle {
        objectName: "copyMenu_" + label.name
        visible: label.menuShown
        z: 2
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top }
        width: copyText.implicitWidth + 32
        height: 36
        radius: 8
        color: "#2b2f2c"
        Text {
            id: copyText
            anchors.centerIn: parent
            text: L10n.tr("Copy")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body
            color: "#ffffff"
        }
        MouseArea { anchors.fill: parent; onClicked: Bridge.chooseMenuCommand("copy:") }
    }
}
