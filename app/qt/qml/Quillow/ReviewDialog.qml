import QtQuick
import QtQuick.Controls
import Quillow.Host

// The desktop's review prompt: a small dialog offering the store page.
Popup {
    id: dialog
    objectName: "reviewDialog"
    parent: Overlay.overlay
    modal: true
    anchors.centerIn: parent
    width: Math.min(320, parent ? parent.width - 48 : 320)
    padding: 20
    background: Rectangle { radius: Theme.radius; color: Theme.surface }
    Overlay.modal: Rectangle { color: "#66000000" }
    // Escape closes it (the popup's own policy); the keyboard starts on the store button.
    focus: true

    contentItem: Column {
        spacing: 12
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: "⭐"; font.pixelSize: Theme.scaled(36); Accessible.ignored: true }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: L10n.tr("Enjoying Quillow? A review on the store page helps others find it.")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body
            color: Theme.ink
        }
        PillButton {
            objectName: "reviewOpenStore"
            width: parent.width
            focus: true
            text: L10n.tr("Open the store page")
            onClicked: { Bridge.openStorePage(); dialog.close() }
        }
        PillButton {
            objectName: "reviewNotNow"
            width: parent.width
            outline: true
            text: L10n.tr("Not now")
            onClicked: dialog.close()
        }
    }
}
