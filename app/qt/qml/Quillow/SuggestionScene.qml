import QtQuick
import Quillow.Host

// A sheet inviting a suggestion: Write opens a mail to the makers.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "suggestionScene"
    color: frame.wide ? Theme.faint : Theme.background
    // Escape closes the sheet as Cancel does.
    Keys.onEscapePressed: Bridge.tap("onCancel:")

    SheetFrame {
        id: frame
        Column {
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 32 }
            spacing: 18
            BadgeIcon { objectName: "suggestionIcon"; kind: "message"; Accessible.ignored: true }
            Text {
                objectName: "suggestionTitle"
                width: parent.width
                wrapMode: Text.WordWrap
                text: L10n.tr("Your ideas grow Quillow")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title + 4
                font.weight: Font.DemiBold
                color: Theme.ink
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: L10n.tr("Tell us what would make measuring light for your plants easier. We read every message.")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body + 1
                color: Theme.ink
            }
            PillButton {
                objectName: "writeButton"
                width: parent.width
                focus: true
                text: L10n.tr("Write")
                onClicked: Bridge.tap("onWrite:")
            }
            PillButton {
                objectName: "cancelButton"
                width: parent.width
                outline: true
                text: L10n.tr("Cancel")
                onClicked: Bridge.tap("onCancel:")
            }
        }
    }
}
