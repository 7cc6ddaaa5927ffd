pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillow.Host

// A labelled row of choices, one selected: the import's mode, the sort order.
// Each choice is a button outlet of the screen; arrow keys move between them.
Row {
    id: bar
    required property string screenClass
    required property string labelName
    required property var buttonNames
    spacing: 6

    OutletState { id: label; screen: bar.screenClass; name: bar.labelName }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: label.text
        font.family: Theme.fontFamily
        font.pixelSize: Theme.small + 1
        color: Theme.muted
    }
    Repeater {
        model: bar.buttonNames
        delegate: AbstractButton {
            id: choice
            required property string modelData
            required property int index
            OutletState { id: outlet; screen: bar.screenClass; name: choice.modelData }
            objectName: choice.modelData
            checkable: false
            height: 34
            width: choice.contentItem.implicitWidth + 24
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.RadioButton
            Accessible.name: outlet.title
            Accessible.checked: outlet.selected
            onClicked: Bridge.tap(choice.modelData)
            Keys.onReturnPressed: Bridge.tap(choice.modelData)
            Keys.onEnterPressed: Bridge.tap(choice.modelData)
            Keys.onRightPressed: nextItemInFocusChain(true).forceActiveFocus()
            Keys.onLeftPressed: nextItemInFocusChain(false).forceActiveFocus()
            contentItem: Text {
                text: outlet.title
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.small + 1
                font.weight: outlet.selected ? Font.Bold : Font.Normal
                color: outlet.selected ? "#ffffff" : Theme.green
            }
            background: Rectangle {
                radius: 17
                color: outlet.selected ? Theme.green : choice.down ? Theme.greenSoft : Theme.surface
                border.width: choice.visualFocus ? 3 : 1
                border.color: choice.visualFocus ? Theme.accent : Theme.faint
            }
        }
    }
}
