import QtQuick
import Quillow.Host

// Shown once after an upgrade.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "whatsNewScene"
    color: frame.wide ? Theme.faint : Theme.background
    // Escape goes on as Continue does.
    Keys.onEscapePressed: Bridge.tap("onContinue:")

    SheetFrame {
        id: frame
        Column {
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 32 }
            spacing: 18
            Text { text: "✨"; font.pixelSize: Theme.scaled(64); Accessible.ignored: true }
            Text {
                objectName: "whatsNewTitle"
                text: L10n.tr("What's new")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headline
                font.weight: Font.Bold
                color: Theme.greenDark
            }
            Text {
                objectName: "whatsNewText"
                width: parent.width
                wrapMode: Text.WordWrap
                text: L10n.tr("Quillow now measures in three ways: on a leaf, on a sheet of white paper "
                           + "(best under coloured grow lights) and straight at the window.")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body + 1
                lineHeight: 1.2
                color: Theme.ink
            }
            PillButton {
                objectName: "whatsNewContinue"
                width: parent.width
                focus: true
                text: L10n.tr("Continue")
                onClicked: Bridge.tap("onContinue:")
            }
        }
    }
}
