import QtQuick
import Quillow.Host

// A tab whose screen is not in the desktop app yet.
Rectangle {
    id: placeholder
    required property string screenClass
    property string caption: ""
    property string glyph: "🌱"
    objectName: "placeholderScene"
    color: Theme.background

    Column {
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 14
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: placeholder.glyph
            font.pixelSize: Theme.scaled(56)
            Accessible.ignored: true
        }
        Text {
            objectName: "placeholderTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: placeholder.caption.length > 0 ? placeholder.caption : L10n.tr("This screen")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.title
            font.weight: Font.DemiBold
            color: Theme.ink
        }
        Text {
            objectName: "placeholderText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: L10n.tr("Coming soon to the desktop app.")
            font.family: Theme.fontFamily
            font.pixelSize: Theme.body
            color: Theme.muted
        }
    }
}
