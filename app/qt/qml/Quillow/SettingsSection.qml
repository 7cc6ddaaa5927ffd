import QtQuick
import Quillow.Host

// A group of settings rows on a card, with its title above and a note below.
Column {
    id: section
    property string title
    property string note: ""
    default property alias rows: card.data
    width: parent ? parent.width : 0
    spacing: 6
    topPadding: 18

    Text {
        x: 32
        width: section.width - 64
        visible: section.title.length > 0
        text: section.title.toUpperCase()
        font.family: Theme.fontFamily
        font.pixelSize: Theme.small
        font.letterSpacing: 0.6
        color: Theme.muted
    }
    Rectangle {
        x: 16
        width: section.width - 32
        height: card.height
        radius: Theme.radius
        color: Theme.surface
        clip: true
        Column { id: card; width: parent.width }
    }
    Text {
        x: 32
        width: section.width - 64
        visible: section.note.length > 0
        wrapMode: Text.WordWrap
        text: section.note
        font.family: Theme.fontFamily
        font.pixelSize: Theme.small
        color: Theme.muted
    }
}
