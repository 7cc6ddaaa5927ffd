import QtQuick
import Quillow.Host

// A question of the FAQ: its text wraps, and a tap opens the answer.
Rectangle {
    id: row
    required property string screen
    required property string name
    property bool last: false

    OutletState { id: cell; screen: row.screen; name: row.name }

    objectName: "row_" + name

    // The keyboard: Tab stops here, the arrows go to the questions around,
    // Enter or Space opens the answer.
    activeFocusOnTab: true
    Keys.onReturnPressed: Bridge.tap(row.name)
    Keys.onEnterPressed: Bridge.tap(row.name)
    Keys.onSpacePressed: Bridge.tap(row.name)
    Keys.onUpPressed: row.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    Keys.onDownPressed: row.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    Accessible.role: Accessible.ListItem
    Accessible.name: question.text
    Accessible.onPressAction: Bridge.tap(row.name)
    width: parent ? parent.width : 0
    height: question.implicitHeight + 28
    color: cell.selected || press.pressed ? Theme.greenSoft : Theme.surface

    Text {
        id: question
        anchors { left: parent.left; leftMargin: 16; right: chevron.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        wrapMode: Text.WordWrap
        text: cell.fields.text || ""
        font.family: Theme.fontFamily
        font.pixelSize: Theme.body + 1
        color: Theme.ink
    }
    Text {
        id: chevron
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        text: "›"
        font.pixelSize: Theme.title + 4
        color: Theme.muted
        Accessible.ignored: true
    }
    FocusRing { gap: 0; radius: 4 }
    Rectangle {
        visible: !row.last
        anchors { left: parent.left; leftMargin: 16; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.faint
    }
    MouseArea { id: press; anchors.fill: parent; z: -1; onClicked: Bridge.tap(row.name) }
}
