pragma ComponentBehavior: Bound

import QtQuick
import Quillow.Host

// One picture of a quiz question (`bImageN`) with its marks: the wrong
// answer's red frame (`viewWN`), the right answer's green frame (`viewRN`)
// and "Correct!" on it (`labelRN`). Frames take their width, corners and
// colour from the outlets; each mark shows at its outlet's alpha.
Item {
    id: picture
    required property string screen
    // Which of the question's pictures: 1, 2 or 3.
    required property int number
    // Whether the picture takes a click now (the question is in front and
    // not yet answered); only then it shows its key and its hover look.
    property bool live: false
    signal chosen()

    OutletState { id: photo; screen: picture.screen; name: "bImage" + picture.number }
    OutletState { id: wrong; screen: picture.screen; name: "viewW" + picture.number }
    OutletState { id: right; screen: picture.screen; name: "viewR" + picture.number }
    OutletState { id: correct; screen: picture.screen; name: "labelR" + picture.number }

    function colourOf(list, fallback) {
        return list && list.length === 4 ? Qt.rgba(list[0], list[1], list[2], list[3]) : fallback;
    }
    function numberOf(value, fallback) { return value !== undefined ? value : fallback; }

    readonly property real frameWidth: numberOf(photo.fields.borderWidth, 0)
    readonly property real frameRadius: numberOf(photo.fields.cornerRadius, Theme.radius)
    readonly property bool wrongShown: wrong.shown && wrong.alpha > 0
    readonly property bool rightShown: right.shown && right.alpha > 0

    objectName: "bImage" + number
    visible: photo.shown && photo.alpha > 0
    opacity: photo.alpha

    // By keyboard: Tab or the arrow keys go from picture to picture, Enter
    // or Space chooses (as do the keys 1, 2 and 3). A screen reader hears
    // the picture's number only: its plant's name would give the answer away.
    activeFocusOnTab: live
    Keys.onReturnPressed: if (picture.live) picture.chosen()
    Keys.onEnterPressed: if (picture.live) picture.chosen()
    Keys.onSpacePressed: if (picture.live) picture.chosen()
    Keys.onLeftPressed: picture.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    Keys.onUpPressed: picture.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    Keys.onRightPressed: picture.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    Keys.onDownPressed: picture.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    Accessible.role: Accessible.Button
    Accessible.name: L10n.tr("Picture %1", "Quiz question - one of the three pictures, for a screen reader; %1 its number").arg(picture.number)
    Accessible.description: picture.rightShown ? correct.text.length > 0 ? correct.text : L10n.tr("Right answer", "Quiz question - the picture that was right, for a screen reader")
                          : picture.wrongShown ? L10n.tr("Wrong answer", "Quiz question - the picture chosen wrongly, for a screen reader")
                          : L10n.tr("Press %1 or Enter to choose it", "Quiz question - how to choose a picture, for a screen reader; %1 its number").arg(picture.number)
    Accessible.onPressAction: if (picture.live) picture.chosen()
    FocusRing { shown: picture.activeFocus && picture.live; radius: picture.frameRadius + 3 }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: picture.frameRadius
        color: Theme.greenSoft
        scale: area.pressed ? 0.98 : 1
        Behavior on scale { NumberAnimation { duration: 90 } }

        // Inside the frame, so the square corners of the photo stay under
        // the rounded frame drawn over them.
        Image {
            id: image
            objectName: "bImage" + picture.number + "_photo"
            Accessible.ignored: true
            anchors { fill: parent; margins: picture.frameWidth }
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            smooth: true
            mipmap: true
            sourceSize.width: 512
            sourceSize.height: 512
            // The plant provider keeps decoded photos; a second cache would hold them twice.
            cache: false
            source: photo.image !== "" ? "image://plant/" + encodeURIComponent(photo.image) + "?size=512" : ""
        }

        Rectangle {
            objectName: "bImage" + picture.number + "_frame"
            anchors.fill: parent
            radius: picture.frameRadius
            color: "transparent"
            border.width: picture.frameWidth
            border.color: picture.colourOf(photo.fields.borderColor, Theme.ink)
        }

        // The key that chooses the picture.
        Rectangle {
            objectName: "bImage" + picture.number + "_key"
            anchors { left: parent.left; top: parent.top; margins: picture.frameWidth + 8 }
            width: 26
            height: 26
            radius: 13
            color: "#e6ffffff"
            visible: picture.live
            Text {
                anchors.centerIn: parent
                text: picture.number
                font.family: Theme.fontFamily
                font.pixelSize: Theme.small + 1
                font.weight: Font.Bold
                color: Theme.greenDark
            }
        }

        Mark {
            objectName: "viewW" + picture.number
            outlet: wrong
            glyph: "✗"
            badgeColour: Theme.danger
        }
        Mark {
            objectName: "viewR" + picture.number
            outlet: right
            glyph: "✓"
            badgeColour: Theme.green
        }

        Rectangle {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: picture.frameWidth + 10 }
            visible: correct.shown && correct.alpha > 0 && correctText.text.length > 0
            opacity: correct.alpha
            width: Math.min(parent.width - 20, correctText.implicitWidth + 28)
            height: correctText.implicitHeight + 12
            radius: height / 2
            color: Theme.green
            Text {
                id: correctText
                objectName: "labelR" + picture.number
                anchors.centerIn: parent
                width: parent.width - 20
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: correct.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.body + 1
                font.weight: Font.Bold
                color: "#ffffff"
            }
        }

        MouseArea {
            id: area
            anchors.fill: parent
            enabled: picture.live
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: picture.chosen()
        }
        // The hover look of a picture that takes a click.
        Rectangle {
            objectName: "bImage" + picture.number + "_hover"
            anchors.fill: parent
            radius: picture.frameRadius
            color: "#ffffff"
            opacity: area.containsMouse && picture.live ? 0.12 : 0
        }
    }

    // An answer's mark: the outlet's frame over the picture, a wash of its
    // colour and a badge, all at the outlet's alpha.
    component Mark: Rectangle {
        id: mark
        required property OutletState outlet
        required property string glyph
        required property color badgeColour
        readonly property var fields: outlet ? outlet.fields : ({})
        readonly property color frameColour: picture.colourOf(fields.borderColor, badgeColour)

        anchors.fill: parent
        visible: outlet !== null && outlet.shown && outlet.alpha > 0
        opacity: outlet ? outlet.alpha : 0
        radius: picture.numberOf(fields.cornerRadius, picture.frameRadius)
        color: Qt.rgba(frameColour.r, frameColour.g, frameColour.b, 0.22)
        border.width: picture.numberOf(fields.borderWidth, 3)
        border.color: frameColour

        Rectangle {
            anchors { right: parent.right; top: parent.top; margins: mark.border.width + 8 }
            width: 40
            height: 40
            radius: 20
            color: mark.badgeColour
            border.width: 2
            border.color: "#ffffff"
            Text {
                anchors.centerIn: parent
                text: mark.glyph
                font.family: Theme.fontFamily
                font.pixelSize: Theme.scaled(22)
                font.weight: Font.Bold
                color: "#ffffff"
            }
        }
    }
}
