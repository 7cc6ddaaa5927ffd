import QtQuick
import Quillow.Host

// The head of the photo credits, scrolling with them: the introduction and,
// coming from a plant, that plant's credit on a tint. The credits scene fills
// in its texts.
Column {
    id: head
    property string introText
    // The focused credit as rich text, and whether there is one.
    property string focusCredit
    property bool focusShown: false
    width: ListView.view ? ListView.view.width : 0
    spacing: 10
    bottomPadding: 10
    Text {
        width: Math.min(parent.width - 32, Theme.readableWidth)
        x: Math.round((parent.width - width) / 2)
        wrapMode: Text.WordWrap
        text: head.introText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.body
        color: Theme.muted
    }
    Rectangle {
        objectName: "focusCredit"
        width: Math.min(parent.width - 32, Theme.readableWidth)
        x: Math.round((parent.width - width) / 2)
        visible: head.focusShown
        height: visible ? focusText.implicitHeight + 24 : 0
        radius: Theme.radius
        color: Theme.greenSoft
        Text {
            id: focusText
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: head.focusCredit
            font.family: Theme.fontFamily
            font.pixelSize: Theme.small + 1
            color: Theme.ink
            linkColor: Theme.greenDark
            onLinkActivated: (link) => Bridge.tap("openLink:" + link)
        }
    }
}
