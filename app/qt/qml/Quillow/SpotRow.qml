import QtQuick
import Quillow.Host

// One row of the spots screens' lists (a TextRowCell): a stripe in the
// colour of its light class, the title over the detail, the value at the
// end and, when the row has them, the last days as small bars.
Rectangle {
    id: row
    // What the row shows: a list hands each value from its model's roles, or
    // the row's whole cell, from which each value then comes.
    property var cell: ({})
    property string title: row.cell.title ?? ""
    property string detail: row.cell.detail ?? ""
    property string value: row.cell.value ?? ""
    // The light class, 1..4; 0 for none.
    property int lightClass: row.cell.lightClass ?? 0
    // One value a day, oldest first; null for a day without readings.
    property var history: row.cell.history ?? []
    property bool selected: false
    // No line under the last row of a card.
    property bool last: false
    property int titleSize: Theme.body + 1
    // A row of a plain column takes the keyboard itself (a list's rows
    // leave it to their list): Tab stops on it, the arrows go to the
    // rows around it, Enter or Space chooses it.
    property bool tabStop: false
    signal chosen()
    activeFocusOnTab: row.tabStop
    Keys.onReturnPressed: row.chosen()
    Keys.onEnterPressed: row.chosen()
    Keys.onSpacePressed: row.chosen()
    Keys.onUpPressed: row.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    Keys.onDownPressed: row.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)

    readonly property color classColour: row.lightClass >= 1 && row.lightClass <= 4 ? Theme.bandColours[row.lightClass - 1]
                                                                                    : Theme.faint

    implicitHeight: Math.max(54, texts.implicitHeight + 18)

    // Read out as one item: the spot's name, then its reading and when.
    Accessible.role: Accessible.ListItem
    Accessible.name: row.title
    Accessible.description: row.detail.length > 0 ? (row.value.length > 0 ? row.value + ", " + row.detail : row.detail) : row.value
    Accessible.selectable: true
    Accessible.selected: row.selected
    Accessible.onPressAction: row.chosen()
    color: selected ? Theme.greenSoft : press.pressed ? Qt.darker(Theme.surface, 1.04) : Theme.surface

    Rectangle {
        id: stripe
        objectName: "lightStripe"
        anchors { left: parent.left; leftMargin: 10; top: parent.top; bottom: parent.bottom; margins: 10 }
        width: 5
        radius: 2.5
        visible: row.lightClass > 0
        color: row.classColour
        Accessible.ignored: true
    }

    Column {
        id: texts
        anchors { left: stripe.right; leftMargin: 12; right: trailing.left; rightMargin: 10
                  verticalCenter: parent.verticalCenter }
        spacing: 3
        Text {
            objectName: "rowTitle"
            width: parent.width
            text: row.title
            // A spot's name is what the user looks for: two lines before it is cut.
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: row.titleSize
            font.weight: Font.DemiBold
            color: Theme.ink
        }
        Text {
            objectName: "rowDetail"
            width: parent.width
            visible: text.length > 0
            text: row.detail
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Theme.small + 1
            color: Theme.muted
        }
    }

    Column {
        id: trailing
        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
        spacing: 6
        Text {
            objectName: "rowValue"
            anchors.right: parent.right
            visible: text.length > 0
            text: row.value
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body
            font.weight: Font.DemiBold
            color: Theme.ink
        }
        Sparkline {
            objectName: "rowHistory"
            anchors.right: parent.right
            visible: row.history.length > 0
            values: row.history
            colour: row.lightClass > 0 ? Qt.darker(row.classColour, 1.15) : Theme.green
        }
    }

    Rectangle {
        visible: !row.last
        anchors { left: parent.left; leftMargin: 27; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.faint
    }

    FocusRing { gap: 0; radius: 4 }

    MouseArea {
        id: press
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.chosen()
    }
}
