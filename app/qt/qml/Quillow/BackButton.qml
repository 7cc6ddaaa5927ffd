import QtQuick
import QtQuick.Controls
import Quillow.Host

// The way back from a pushed screen, one look everywhere: a small white pill
// with a chevron and its caption ("Back" unless a scene names its own).
AbstractButton {
    id: back
    text: L10n.tr("Back", "navigation button: back to the previous screen")
    implicitHeight: 36
    implicitWidth: back.contentItem.implicitWidth + 28
    font.family: Theme.fontFamily
    font.pixelSize: Theme.body

    Accessible.role: Accessible.Button
    Accessible.name: back.text
    FocusRing { shown: back.visualFocus; radius: height / 2 }
    // Enter on the focused button, as Space already does.
    Keys.onReturnPressed: back.clicked()
    Keys.onEnterPressed: back.clicked()

    background: Rectangle {
        radius: height / 2
        color: back.down ? Theme.greenSoft : Theme.surface
        border.width: 1
        border.color: Theme.faint
    }
    contentItem: Text {
        Accessible.ignored: true
        text: "‹ " + back.text
        font: back.font
        color: Theme.green
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
