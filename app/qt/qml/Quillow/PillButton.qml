import QtQuick
import QtQuick.Controls

// A rounded button in the app's greens; `outline` for the quieter variant.
Button {
    id: pill
    property bool outline: false
    property color tint: Theme.green
    // White on the greens; a light tint (the accent) wants dark text.
    property color textColor: outline ? tint : "#ffffff"

    implicitHeight: 48
    implicitWidth: Math.max(140, contentItem.implicitWidth + 48)
    font.family: Theme.fontFamily
    font.pixelSize: Theme.body + 1
    font.weight: Font.DemiBold

    contentItem: Text {
        text: pill.text
        font: pill.font
        color: pill.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: height / 2
        color: pill.outline ? (pill.down ? Theme.greenSoft : "transparent")
                            : (pill.down ? Qt.darker(pill.tint, 1.2) : pill.tint)
        border.width: pill.outline ? 1.5 : 0
        border.color: pill.tint
    }
}
