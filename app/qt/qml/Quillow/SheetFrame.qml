import QtQuick

// Where a sheet lays out its content. In a phone-wide window it is the whole
// window, as on the phone; in a wide one a card of phone width in the middle,
// so lines and buttons do not stretch across the screen.
Item {
    id: frame
    default property alias content: card.data
    // Wider than this, the sheet becomes a card.
    readonly property int wideFrom: 600
    readonly property bool wide: parent ? parent.width > frame.wideFrom : false
    anchors.fill: parent

    Rectangle {
        id: card
        objectName: "sheetCard"
        anchors.centerIn: parent
        width: frame.wide ? 440 : frame.width
        height: frame.wide ? Math.min(frame.height - 64, 760) : frame.height
        radius: frame.wide ? Theme.radius + 6 : 0
        color: Theme.background
        border.width: frame.wide ? 1 : 0
        border.color: Theme.faint
        clip: frame.wide
    }
}
