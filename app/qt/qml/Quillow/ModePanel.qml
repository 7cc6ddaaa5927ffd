import QtQuick
import Quillow.Host

// The explanation card of a newly chosen detection mode: a small drawing of
// what to aim at, a few words, and Ok.
Rectangle {
    id: card
    required property string screen
    required property string outletName
    required property string heading
    required property string body
    required property string okAction
    required property string kind   // leaf, window or paper: which drawing

    OutletState { id: outlet; screen: card.screen; name: card.outletName }

    objectName: outletName
    visible: outlet.shown
    opacity: outlet.alpha
    radius: 20
    color: Theme.surface
    border.color: Theme.faint

    // Laid out from the bottom of the space it is given: the texts and Ok
    // always fit, the drawing takes what is left (and goes in a short
    // window); should even the texts not fit, the card grows upwards.
    readonly property int padding: 22
    readonly property int okArea: okButton.implicitHeight + 20 + 16
    // Worked out again whenever a text wraps anew or the card changes
    // height: as bindings they would read a text's height while a new window
    // size is laying it out, and loop.
    property real textsHeight: 0
    property real neededHeight: 0
    property real drawingHeight: 0
    // What is left over sits evenly above and below the drawing and texts.
    property real blockTop: padding
    function layOut() {
        textsHeight = titleText.height + 10 + bodyText.height;
        neededHeight = padding + textsHeight + okArea;
        const drawingRoom = Math.min(120, height - neededHeight - 14);
        drawingHeight = drawingRoom >= 56 ? drawingRoom : 0;
        blockTop = padding + Math.max(0, (height - neededHeight - (drawingHeight > 0 ? drawingHeight + 14 : 0)) / 2);
        titleText.y = blockTop + (drawingHeight > 0 ? drawingHeight + 14 : 0);
    }
    Component.onCompleted: layOut()
    onHeightChanged: layOut()
    Connections {
        target: titleText
        function onHeightChanged() { card.layOut() }
    }
    Connections {
        target: bodyText
        function onHeightChanged() { card.layOut() }
    }
    anchors.bottom: parent ? parent.bottom : undefined
    height: Math.max(parent ? parent.height : 0, neededHeight)

    // The scale's cursor and caption must not peek past the rounded corners.
    Rectangle {
        z: -1
        anchors { fill: parent; margins: -12 }
        color: Theme.background
    }
    MouseArea { anchors.fill: parent }  // the card takes the taps under it

    // The drawing: a phone aimed at a leaf, a window or a sheet of paper.
    Item {
        id: drawing
        objectName: card.outletName + "_drawing"
        anchors { left: parent.left; right: parent.right; margins: card.padding }
        y: card.blockTop
        height: card.drawingHeight
        visible: height > 0
        clip: true
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: card.kind === "window" ? "#dcecf6" : Theme.greenSoft
        }
        Item {
            // The picture at its full size, scaled down with a shorter frame.
            width: parent.width
            height: 120
            anchors.centerIn: parent
            scale: Math.min(1, parent.height / 120)
            Rectangle {
                visible: card.kind === "window"
                anchors.centerIn: parent
                width: 110; height: 86
                color: "#bfe0f2"; border.color: "#ffffff"; border.width: 6
                Rectangle { anchors.centerIn: parent; width: 6; height: parent.height; color: "#ffffff" }
                Rectangle { anchors.centerIn: parent; width: parent.width; height: 6; color: "#ffffff" }
                Text { x: 14; y: 6; text: "☀️"; font.pixelSize: Theme.scaled(22) }
            }
            Rectangle {
                visible: card.kind === "paper"
                anchors.centerIn: parent
                width: 96; height: 70; rotation: -8
                color: "#ffffff"; border.color: "#cfd8cf"
                Text { anchors { right: parent.right; bottom: parent.bottom; margins: 4 } text: "🪴"; font.pixelSize: Theme.scaled(22) }
            }
            Text {
                visible: card.kind === "leaf"
                anchors.centerIn: parent
                text: "🍃"
                font.pixelSize: Theme.scaled(64)
            }
            Rectangle {
                anchors { right: parent.right; bottom: parent.bottom; rightMargin: 26; bottomMargin: 10 }
                width: 34; height: 62; radius: 7; rotation: 14
                color: Theme.ink
                Rectangle { anchors { fill: parent; margins: 3 } radius: 5; color: "#3c5647" }
            }
        }
    }
    Text {
        id: titleText
        objectName: card.outletName + "_title"
        anchors { left: parent.left; right: parent.right; margins: card.padding }
        // Placed by the card's layOut().
        wrapMode: Text.WordWrap
        text: card.heading
        color: Theme.ink
        font.family: Theme.fontFamily
        font.pixelSize: Theme.title
        font.weight: Font.Bold
    }
    Text {
        id: bodyText
        objectName: card.outletName + "_text"
        anchors { left: parent.left; right: parent.right; top: titleText.bottom; topMargin: 10
                  leftMargin: card.padding; rightMargin: card.padding }
        wrapMode: Text.WordWrap
        text: card.body
        color: Theme.muted
        lineHeight: 1.2
        font.family: Theme.fontFamily
        font.pixelSize: Theme.body
    }
    PillButton {
        id: okButton
        objectName: card.outletName + "_ok"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 20 }
        width: parent.width - 2 * card.padding
        text: L10n.tr("Ok")
        onClicked: Bridge.tap(card.okAction)
    }
}
