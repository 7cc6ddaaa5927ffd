import QtQuick
import Quillow.Host

// A short information page that closes itself with its button.
Rectangle {
    id: scene
    required property string screenClass
    objectName: "infoScene"
    color: frame.wide ? Theme.faint : Theme.background
    // Escape closes the page as its button does.
    Keys.onEscapePressed: Bridge.tap("onButton:")

    SheetFrame {
        id: frame
        Column {
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 32 }
            spacing: 18
            // Drawn: a font's "i" would follow whatever face the system has.
            BadgeIcon { objectName: "infoIcon"; kind: "info"; Accessible.ignored: true }
            Text {
                objectName: "infoTitle"
                width: parent.width
                wrapMode: Text.WordWrap
                text: L10n.tr("About Quillow")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.title
                font.weight: Font.DemiBold
                color: Theme.ink
            }
            Text {
                objectName: "infoText"
                width: parent.width
                wrapMode: Text.WordWrap
                text: L10n.tr("Quillow compares the light where you stand with what your plant needs.")
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body + 1
                color: Theme.ink
            }
            PillButton {
                objectName: "imageCreditsButton"
                width: parent.width
                outline: true
                text: L10n.tr("Image credits")
                onClicked: Bridge.tap("onImageCredits:")
            }
            PillButton {
                objectName: "infoButton"
                width: parent.width
                focus: true
                text: L10n.tr("Close")
                onClicked: Bridge.tap("onButton:")
            }
        }
    }
}
