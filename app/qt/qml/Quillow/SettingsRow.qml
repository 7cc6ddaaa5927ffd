import QtQuick
import Quillow.Host

// One row of the settings list, bound to its cell: a tap selects the row as
// the app's own table would, and the cell's check mark shows at its end.
Rectangle {
    id: row
    required property string screen
    required property string name
    property string text
    // What the row shows at its end besides a check mark (the version line).
    property string detail: ""
    default property alias trailing: trailingSlot.data
    property bool last: false
    // A row the table does not hold runs this action of the screen instead,
    // and shows its own disclosure mark.
    property string action: ""
    property bool disclosure: false
    // One of a group of choices, the chosen one checked (read out so).
    property bool choice: false
    // What Enter or Space runs when it is not the row's own tap (a row
    // whose switch is the control).
    property string keyAction: ""
    readonly property string tapAction: row.action.length > 0 ? row.action : row.name
    readonly property bool checked: cell.fields.accessory === "checkmark"

    activeFocusOnTab: row.visible
    Keys.onReturnPressed: Bridge.tap(row.keyAction.length > 0 ? row.keyAction : row.tapAction)
    Keys.onEnterPressed: Bridge.tap(row.keyAction.length > 0 ? row.keyAction : row.tapAction)
    Keys.onSpacePressed: Bridge.tap(row.keyAction.length > 0 ? row.keyAction : row.tapAction)
    Keys.onUpPressed: row.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    Keys.onDownPressed: row.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    Accessible.role: row.choice ? Accessible.RadioButton : row.disclosure || row.action.length > 0 ? Accessible.Button
                                                                                                   : Accessible.ListItem
    Accessible.name: row.text
    Accessible.description: row.detail
    Accessible.checkable: row.choice
    Accessible.checked: row.checked
    Accessible.onPressAction: Bridge.tap(row.tapAction)

    OutletState { id: cell; screen: row.screen; name: row.action.length > 0 ? "" : row.name }

    objectName: "row_" + name
    visible: row.action.length > 0 || !cell.hidden
    width: parent ? parent.width : 0
    height: visible ? 50 : 0
    color: cell.selected || press.pressed ? Theme.greenSoft : Theme.surface

    Text {
        anchors { left: parent.left; leftMargin: 16; right: trailingArea.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        text: row.text
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: Theme.body + 1
        color: Theme.ink
    }
    Row {
        id: trailingArea
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 8
        Text {
            visible: row.detail.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: row.detail
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body
            color: Theme.muted
        }
        Item { id: trailingSlot; width: childrenRect.width; height: childrenRect.height; anchors.verticalCenter: parent.verticalCenter }
        Text {
            objectName: "check_" + row.name
            visible: row.checked
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
            text: "✓"
            font.pixelSize: Theme.title
            font.weight: Font.Bold
            color: Theme.green
        }
        Text {
            visible: row.disclosure || cell.fields.accessory === "disclosure"
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
            text: "›"
            font.pixelSize: Theme.title + 4
            color: Theme.muted
        }
    }
    Rectangle {
        visible: !row.last
        anchors { left: parent.left; leftMargin: 16; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.faint
    }
    MouseArea {
        id: press
        anchors.fill: parent
        z: -1
        onClicked: Bridge.tap(row.tapAction)
    }
    FocusRing { gap: 0; radius: 4 }
}
